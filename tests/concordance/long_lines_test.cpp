// A line longer than the scanner holds at once is read in pieces, yet every
// reader sees it as the one line it is: the pieces are cut between words, so
// the words, the counts and the line numbers are those of the same text on
// short lines.

#include "concordance_harness.h"

#include "scanner/kpm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using conctest::Harness;
using conctest::U;

// The hits of a line concordance: the line number and the cited line.
struct Citation {
    long line;
    std::string text;
};

std::vector<Citation> Citations(const wxString& doc)
{
    const std::string d = U(doc);
    std::vector<Citation> out;
    for (size_t p = d.find("<theRef>"); p != std::string::npos; p = d.find("<theRef>", p + 1)) {
        const size_t v = d.find("<v>", p) + 3;
        std::string number = d.substr(v, d.find("</v>", v) - v);
        for (size_t k; (k = number.find("&nbsp;")) != std::string::npos;)
            number.erase(k, 6);
        const size_t l = d.find("<line>", p) + 6;
        out.push_back({std::stol(number), d.substr(l, d.find("</line>", l) - l)});
    }
    return out;
}

// The characters of an escaped citation (a character reference is one).
size_t CharacterCount(const std::string& escaped)
{
    size_t count = 0;
    for (size_t k = 0; k < escaped.size(); ++k, ++count)
        if (escaped[k] == '&')
            k = escaped.find(';', k);
    return count;
}

// How often `word` stands between blanks in `text`.
int WordCount(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t p = 0; p < text.size();) {
        const size_t q = std::min(text.find(' ', p), text.size());
        count += text.compare(p, q - p, word) == 0;
        p = q + 1;
    }
    return count;
}

// Repeats a word with a blank after it, starting a new line every `perLine`
// words when `perLine` is not 0.
std::string Words(const std::string& word, int count, int perLine)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (perLine != 0 && i % perLine == perLine - 1) ? word + "\n" : word + " ";
    return out;
}

class LongLines : public ::testing::Test {
protected:
    Harness h;
    conctest::Rules rules;

    void SetUp() override
    {
        h.Alphabet(wxString::FromUTF8("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x89"),
                   wxString::FromUTF8("abcdefghijklmnopqrstuvwxyz\xC3\xA9"), wxString('1', 27));
        rules.eol = "/";
        rules.endhyphen = "-";
        rules.begincomment = "[";
        rules.endcomment = "]";
        h.frame.m_referenceCodes = "L";
        h.app.m_options.repeated = 1;
    }

    // The code points of a line the scanner holds at once.
    int Room()
    {
        h.Project({""}, rules);
        h.frame.KPMload();
        return MSIZE + 1 - h.frame.m_kpm.m_inputStart;
    }

    // A vocabulary of the project's one text: its words with their
    // frequencies, then the two line counts.
    std::vector<std::string> Vocabulary(const std::string& text)
    {
        h.Project({text}, rules);
        project& p = h.frame.m_project;
        EXPECT_TRUE(h.frame.GetVocabulary(p));
        std::vector<std::string> out;
        for (size_t i = 0; i < p.vocabWords.size(); ++i)
            out.push_back(U(p.vocabWords[i]) + " " + std::to_string(p.vocabFreqs[i]));
        out.push_back("lines " + std::to_string(p.totallinecount) + " " + std::to_string(p.totalline));
        return out;
    }
};

TEST_F(LongLines, ACutWordIsReadWholeAndTheLineStaysOneLine)
{
    // The room ends inside `target`, before its code point `offset`; "zeta"
    // follows it, "next" stands on the line after the long one.
    struct Case {
        const char* what;
        std::string target;
        int offset;
        long zetaLine, nextLine;
    };
    const std::vector<Case> cases = {
        {"inside a word", "alpha", 2, 2, 3},
        {"at a blank", "omega", 0, 2, 3},
        {"inside a two-byte letter", "caf\xC3\xA9s", 3, 2, 3},
        {"right after an end hyphen", "co-op", 3, 2, 3},
        {"inside a comment", "[al pha]", 4, 2, 3},
        {"inside a reference code", "<L 40>", 4, 40, 41},
    };
    const int room = Room();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int filler = (room - c.offset) / 6;
        const std::string blanks(room - c.offset - 6 * filler, ' ');
        const std::string tail = " zeta " + Words("omega", 200, 0);
        const std::string longText =
            "first line\n" + Words("alpha", filler, 0) + blanks + c.target + tail + "\nnext line\n";
        const std::string shortText = "first line\n" + Words("alpha", filler, 100) + blanks + c.target + " zeta\n" +
                                      Words("omega", 200, 100) + "\nnext line\n";
        // A middle line that fits gives the line counts.
        std::vector<std::string> expected = Vocabulary(shortText);
        expected.back() = Vocabulary("first line\n" + c.target + " zeta\nnext line\n").back();

        h.host.messages.clear();
        EXPECT_EQ(Vocabulary(longText), expected);
        ASSERT_EQ(h.host.messages.size(), 1u);
        EXPECT_TRUE(h.host.messages[0].Contains("cut between words")) << U(h.host.messages[0]);

        const std::vector<Citation> zeta = Citations(h.Line("Keys", "word", "zeta"));
        ASSERT_EQ(zeta.size(), 1u);
        EXPECT_EQ(zeta[0].line, c.zetaLine);
        // The citation holds the line on both sides of the cut.
        EXPECT_NE(zeta[0].text.find("alpha"), std::string::npos);
        EXPECT_NE(zeta[0].text.find("omega"), std::string::npos);
        EXPECT_LE(CharacterCount(zeta[0].text), static_cast<size_t>(MSIZE));
        const std::vector<Citation> next = Citations(h.Line("Keys", "word", "next"));
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].line, c.nextLine);
        EXPECT_EQ(next[0].text, "next line");
    }
}

// A reference code left open on a long line ends at the line's end, as on a
// short one; its value keeps what a line the scanner holds may hold, in the
// word reader and in the concordance stream alike.
TEST_F(LongLines, AReferenceLeftOpenOnALongLineKeepsAValueALineHolds)
{
    const size_t room = static_cast<size_t>(Room());
    const std::string words = Words("alpha", static_cast<int>(room / 3), 0);
    const std::string text = "first <L x " + words + "\nsecond <B y " + words + "\nnext line\n";
    const auto bounded = [&](const wxString& value, const char* start) {
        EXPECT_LE(value.length(), room);
        EXPECT_GT(value.length() + 6, room);
        EXPECT_TRUE(value.StartsWith(start)) << U(value.Left(20));
    };
    EXPECT_EQ(Vocabulary(text), (std::vector<std::string>{"first 1", "line 1", "next 1", "second 1", "lines 3 3"}));
    {
        SCOPED_TRACE("word reader");
        bounded(h.frame.m_lineNumberSuffix, "x alpha alpha");
        EXPECT_LE(h.frame.m_project.refMaxLength['B'], static_cast<int>(room));
        EXPECT_GT(h.frame.m_project.refMaxLength['B'], static_cast<int>(room / 2));
    }
    // The long line and the open reference, in the build's one message.
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].Contains(": Line exceeds MSIZE=")) << U(h.host.messages[0]);
    EXPECT_TRUE(h.host.messages[0].EndsWith(": Missing End Reference > found near line 1")) << U(h.host.messages[0]);

    h.frame.m_lineNumberSuffix.clear();
    h.host.messages.clear();
    const std::vector<Citation> next = Citations(h.Line("Keys", "word", "next"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].text, "next line");
    {
        SCOPED_TRACE("concordance stream");
        bounded(h.frame.m_lineNumberSuffix, "x alpha alpha");
        bounded(h.frame.m_referenceValues['B'], "y alpha alpha");
    }
    EXPECT_EQ(h.host.messages.size(), 1u);
}

TEST_F(LongLines, ALineWhoseFirstPieceIsBlankCountsAsALineWithContent)
{
    EXPECT_EQ(Vocabulary(std::string(250000, ' ') + "word\nnext\n"),
              (std::vector<std::string>{"next 1", "word 1", "lines 2 2"}));
}

TEST_F(LongLines, TheLinesOfTheIssueCountAsOnShortLines)
{
    const std::string text = Words("alpha", 50000, 0) + "\n" + Words("omega", 50001, 0) + "\nnext line";
    EXPECT_EQ(Vocabulary(text),
              (std::vector<std::string>{"alpha 50000", "line 1", "next 1", "omega 50001", "lines 3 3"}));
    const std::vector<Citation> next = Citations(h.Line("Keys", "word", "next"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].line, 3);
    // Without repeats the hits of the long line cite its parts, the first
    // from its start, each once and within the limit: they join up into the
    // line, and each occurrence is cited once.
    h.app.m_options.repeated = 0;
    const std::vector<Citation> omega = Citations(h.Line("Keys", "word", "omega"));
    ASSERT_EQ(omega.size(), 2u);
    std::string joined;
    for (const Citation& c : omega) {
        EXPECT_EQ(c.line, 2);
        EXPECT_LE(c.text.size(), static_cast<size_t>(MSIZE));
        joined += c.text;
    }
    EXPECT_EQ(joined, Words("omega", 50001, 0).substr(0, joined.size()));
    EXPECT_EQ(WordCount(joined, "omega"), 50001);
}

TEST_F(LongLines, ThePartsOfALongLineFollowEachOtherAndEachIsCitedOnce)
{
    // One line of 540,000 characters whose hits begin 180,000 characters in:
    // the first hit is cited amid the limit's worth of text around it, the
    // later ones by the parts that follow, up to the line's end.
    std::string line;
    int ks = 0, qs = 0;
    for (int i = 0; i < 90000; ++i) {
        const bool k = i >= 30000 && i % 150 == 0, q = i >= 30000 && i % 70 == 35;
        ks += k;
        qs += q;
        line += k ? "k     " : q ? "q     " : "omega ";
    }
    h.Project({"first\n" + line + "\nlast\n"}, rules);
    h.app.m_options.repeated = 0;
    const std::vector<Citation> parts = Citations(h.Line("Keys", "word", "k q"));
    // The entry of each key cites the same three parts.
    ASSERT_EQ(parts.size(), 6u);
    for (size_t key = 0; key < 2; ++key) {
        std::string joined;
        for (size_t i = 0; i < 3; ++i) {
            const Citation& c = parts[key * 3 + i];
            EXPECT_EQ(c.line, 2);
            EXPECT_LE(c.text.size(), static_cast<size_t>(MSIZE));
            EXPECT_EQ(c.text, parts[i].text);
            joined += c.text;
        }
        EXPECT_EQ(joined, line.substr(line.size() - joined.size()));
        EXPECT_GT(joined.size(), line.size() - 180000);
        EXPECT_EQ(WordCount(joined, key == 0 ? "k" : "q"), key == 0 ? ks : qs);
    }
    // The run kept no more of the line than its citations needed.
    EXPECT_LT(h.frame.m_ringMask + 1, static_cast<long>(line.size()));
    // With repeats every hit is cited, by its part.
    h.app.m_options.repeated = 1;
    const std::vector<Citation> hits = Citations(h.Line("Keys", "word", "k"));
    ASSERT_EQ(hits.size(), static_cast<size_t>(ks));
    for (const Citation& c : hits)
        EXPECT_TRUE(c.text == parts[0].text || c.text == parts[1].text || c.text == parts[2].text);
}

}  // namespace
