// The citation renderer escapes into bytes itself: its text must be the
// document escaper's, character for character, and plain ASCII.

#include "concordance/marked_text.h"
#include "output/escapers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

wxString Wide(std::initializer_list<wchar_t> chars)
{
    wxString text;
    for (wchar_t c : chars)
        text.append(1, c);
    return text;
}

TEST(MarkedText, EscapesAsTheDocumentEscaper)
{
    const wxString cases[] = {
        "plain words, and a full stop.",
        "a & b < c > d \"quoted\" 'single'",
        Wide({L'\t', L'\n', L'\r', 1, 31, 127}),                   // controls: kept, dropped, DEL as it is
        Wide({128, 160, 233, 255, 256, 0x3b1, 0x5d0, 0xfffd}),      // references, decimal then hex
        Wide({0xd800, 0xdfff, 0xfffe, 0xffff}),                    // not XML characters: dropped
        Wide({0x1f600, 0x10ffff, 0x110000}),                       // beyond the basic plane, and past the last
        Wide({L'x', 0x301, L'&', 0x200d, L' '}),
        "",
    };
    for (const wxString& text : cases) {
        std::string out = "kept:";
        markedtext::AppendEscaped(out, text);
        const wxString expected = "kept:" + StringToXMLwithSpace(text);
        EXPECT_EQ(wxString::FromUTF8(out), expected) << expected;
        for (char c : out)
            EXPECT_TRUE(static_cast<unsigned char>(c) < 128) << expected;
    }
}

TEST(MarkedText, MarksTheMatchedPart)
{
    struct Case {
        const char* raw;
        const char* form;
        const char* key;
        int mode;
        bool bold;
        bool kdot;
        const char* expected;
    };
    const Case cases[] = {
        {"Lord", "lord", "lord", 3, true, false, "<B>Lord</B>"},
        {"Lord", "lord", "lord", 3, true, true, "<B>L.</B>"},
        {"Lo", "lo", "lo", 3, true, true, "<B>Lo</B>"},           // too short to shorten
        {"Lord", "lord", "lord", 3, false, true, "L."},
        {"Lord", "lord", "lord", 3, false, false, "Lord"},
        {"Lordship", "lordship", "lord", 1, true, false, "<B>Lord</B>ship"},
        {"Lord", "lord", "lordly", 1, true, false, "<B>Lord</B>"},  // key longer than the word
        {"Lordship", "lordship", "ship", 2, true, false, "Lord<B>ship</B>"},
        {"hip", "hip", "ship", 2, true, false, "<B>hip</B>"},
        {"AT&T's", "at&t's", "t&t", 4, true, false, "A<B>T&amp;T</B>&#39;s"},
        {"word", "word", "xyz", 4, true, false, "word"},           // key not in the form
        {"word", "word", "", 4, true, false, "word"},
        {"Lordship", "lordship", "lord", 1, false, true, "Lordship"},
        {"a<b", "a<b", "a<b", 5, true, false, "<B>a&lt;b</B>"},
    };
    for (const Case& c : cases) {
        std::string out;
        markedtext::AppendMarkedWord(out, c.raw, c.form, c.key, c.mode, c.bold, c.kdot);
        EXPECT_EQ(out, c.expected) << c.raw << " " << c.key << " mode " << c.mode;
    }
}

}  // namespace
