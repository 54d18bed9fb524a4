// Citations end where the line, the item or the input ends, and never hold
// more than the characters the scanner holds of a line at once.

#include "concordance_harness.h"

#include "scanner/kpm.h"

#include <gtest/gtest.h>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

// The texts of the <line> citations of a document.
std::vector<std::string> CitedLines(const wxString& doc)
{
    const std::string d = U(doc);
    std::vector<std::string> lines;
    for (size_t p = d.find("<line>"); p != std::string::npos; p = d.find("<line>", p)) {
        p += 6;
        const size_t q = d.find("</line>", p);
        lines.push_back(d.substr(p, q - p));
    }
    return lines;
}

class LineEndLimits : public ::testing::Test {
protected:
    Harness h;
    void SetUp() override
    {
        h.frame.m_referenceCodes = "L";
        h.app.m_options.repeated = 1;
    }
};

TEST_F(LineEndLimits, ACitationStopsAtTheEndOfTheInput)
{
    // The join takes the last line end, so the ring's padding follows the hit.
    conctest::Rules joined;
    joined.join = "+";
    h.Project({"the+cat\n"}, joined);
    EXPECT_EQ(U(h.Line("Keys", "word", "the")),
              U("<LineConcordance><word f=\"0\" w=\"the\">" + R(1) + "<line>the</line></word></LineConcordance>"));
    h.Project({"one the", "the two\n"});
    EXPECT_EQ(CitedLines(h.Line("Keys", "word", "the")), (std::vector<std::string>{"one the", "the two"}));
}

TEST_F(LineEndLimits, ALongLineIsCitedAsOneLineWithinTheLimit)
{
    // 300,000 characters in one line: the scanner reads it in two pieces,
    // but it is one line, cited around its hits within the limit. Hits near
    // each other cite the same part of it, so the work grows with the parts
    // and not with the hits: the first 20 hits the start, the last 10 the
    // end.
    std::string text = "start ";
    for (int i = 0; i < 150000; ++i)
        text += i % 5000 == 0 ? "k " : "x ";
    h.Project({text + "\n"});
    std::vector<std::string> lines = CitedLines(h.Line("Keys", "word", "k"));
    ASSERT_EQ(lines.size(), 30u);
    const std::string first = lines[0], last = lines[29];
    EXPECT_EQ(first, text.substr(0, first.size()));
    EXPECT_EQ(last, text.substr(text.size() - last.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), static_cast<size_t>(MSIZE));
        EXPECT_EQ(lines[i], i < 20 ? first : last) << i;
    }
    // Without repeats each part is cited once.
    h.app.m_options.repeated = 0;
    EXPECT_EQ(CitedLines(h.Line("Keys", "word", "k")), (std::vector<std::string>{first, last}));
}

TEST_F(LineEndLimits, JoinedLinesAreCitedAroundTheHitWithinTheLimit)
{
    conctest::Rules joined;
    joined.join = "+";
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += std::string(i == 1500 ? "k" : "x") + std::string(48, ' ') + std::string(48, 'y') + " +\n";
    h.Project({text + "end\n"}, joined);
    const std::vector<std::string> lines = CitedLines(h.Line("Keys", "word", "k"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), static_cast<size_t>(MSIZE));
    const size_t hit = lines[0].find('k');
    ASSERT_NE(hit, std::string::npos);
    EXPECT_GT(hit, static_cast<size_t>(MSIZE) / 3);
    EXPECT_LT(hit, static_cast<size_t>(MSIZE) * 2 / 3);
}

}  // namespace

namespace {

TEST(LineCounters, StayAtTheirLimit)
{
    Harness h;
    h.frame.m_referenceCodes = "L/";
    h.Project({"<L 9223372036854775807>a\nb\n"});
    const std::vector<conctest::Symbol> symbols = h.StreamSymbols();
    ASSERT_FALSE(symbols.empty());
    for (const conctest::Symbol& s : symbols)
        EXPECT_FALSE(s.reference.Contains("-")) << U(s.reference);
    EXPECT_TRUE(symbols.back().reference.Contains("<v>9223372036854775807</v>")) << U(symbols.back().reference);
}

}  // namespace
