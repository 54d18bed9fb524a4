// The stream hands the usual symbol into the ring without its full path; the
// ring must hold the same symbols, values, places and references as when the
// scanner program cuts every symbol and each goes the full path.

#include "concordance_harness.h"

#include "scanner/symbol_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using conctest::Harness;
using conctest::Rules;

// Two slots are equal only if all six fields agree, so a symbol with the right text but a wrong
// place or reference still counts as a difference.
struct Slot {
    wxString text;
    long type, value;
    int fileIndex;
    long lineNumber;
    wxString reference;
    bool operator==(const Slot& o) const
    {
        return text == o.text && type == o.type && value == o.value && fileIndex == o.fileIndex &&
               lineNumber == o.lineNumber && reference == o.reference;
    }
};

// Scans the project once from its start and copies out each symbol before consuming it. If the
// scan cannot begin, the result is empty, which the size check in the test turns into a failure.
std::vector<Slot> ReadRing(Harness& h)
{
    std::vector<Slot> out;
    MyFrameCore& f = h.frame;
    if (!f.BeginSymbolScan())
        return out;
    long pos = f.m_ringStart;
    // The cap ends the loop even if the final end symbol never arrives.
    while (out.size() < 10000) {
        out.push_back({f.RingText(pos), f.RingType(pos), f.RingValue(pos), f.RingFileIndex(pos),
                       f.RingLineNumber(pos), f.RingReference(pos)});
        // The end symbol is stored before the loop stops, so it is compared too, but it is not
        // consumed.
        if (f.RingType(pos) == CODE_FINAL_EOF)
            break;
        f.ConsumeSymbol(pos);
    }
    f.EndSymbolScan();
    return out;
}

TEST(OrdinaryStreamSymbol, RingHoldsWhatTheFullPathGives)
{
    Rules comments;
    comments.begincomment = "((";
    comments.endcomment = "))";
    Rules lines;
    lines.join = "+";
    lines.endhyphen = "=";
    lines.eol = "/";
    struct Case {
        const char* name;
        std::vector<std::string> items;
        Rules rules;
        const char* referenceCodes;
        bool filtered;  // lines other than line 2 fail the filters
    };
    // In the last case the literal is split before b because a hex escape would take b as a
    // further digit, and the NUL is added as a char because a literal converted to std::string
    // ends at its first NUL.
    const std::vector<Case> cases = {
        {"items", {"In the Beginning, God\ncreated  the\n\n", "heaven\tand earth"}, Rules(), "L", false},
        {"comments", {"a ((b\nc)) d)) e\n((x)) y\n"}, comments, "L:", false},
        {"references", {"<B Intro> a\n<L 120a>b\nc\n<Bx> d <L\n7> e\n"}, Rules(), "BL", false},
        {"joins and end hyphens", {"ab=\ncd e+ skipped\nf / g\n"}, lines, ":", false},
        {"filtered lines", {"one a\ntwo b\nthree c\n"}, Rules(), "L", true},
        {"beyond the alphabet", {std::string("caf\xC3\xA9 a\xF0\x9F\x98\x80" "b\r\nx") + '\0' + "y\rz"}, Rules(),
         "L", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.Project(c.items, c.rules);
        h.frame.m_referenceCodes = c.referenceCodes;
        if (c.filtered) {
            h.frame.m_filteredReferences = true;
            h.frame.m_filterRowCount = 1;
            h.frame.m_filterPatterns[0]['L'] = "2";
        }
        // This scan has to come first: the starts cleared below are not put back, and only the
        // next case's new Harness has them again.
        const std::vector<Slot> fast = ReadRing(h);
        // Without the routine starts the program cuts every symbol.
        h.frame.m_routineStarts.clear();
        const std::vector<Slot> full = ReadRing(h);
        ASSERT_GT(full.size(), 3u);
        // The loop indexes both vectors by the size of one, so unequal sizes must end the test
        // here.
        ASSERT_EQ(fast.size(), full.size());
        for (size_t k = 0; k < full.size(); ++k)
            EXPECT_TRUE(fast[k] == full[k]) << "symbol " << k << ": \"" << fast[k].text.utf8_string() << "\" "
                                            << fast[k].type << " / \"" << full[k].text.utf8_string() << "\" "
                                            << full[k].type;
    }
}

}  // namespace
