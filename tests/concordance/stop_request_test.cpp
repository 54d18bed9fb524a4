// A stop requested while an engine runs ends it cleanly: no entries when the
// text was still being read, the entries made so far while they are built.

#include "concordance_harness.h"

#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/xml/xml.h>

#include <functional>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

// Stops the run at the n-th yield from now on.
void StopAfter(Harness& h, long n)
{
    const long start = h.host.yields;
    h.host.onYield = [&h, start, n](long count) {
        if (count - start >= n)
            h.frame.m_stopRequested = true;
    };
}

TEST(StopRequest, WhileReadingNoEntriesAreMade)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.Project({"a cat\nthe cat\nno cat\n"});
    StopAfter(h, 4);
    EXPECT_EQ(U(h.Line("Keys", "word", "cat")), "<LineConcordance></LineConcordance>");
    EXPECT_TRUE(h.frame.m_stopRequested);
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.host.busyDepth, 0);
    // A stop already requested ends the next call at once.
    h.host.onYield = nullptr;
    h.frame.m_stopRequested = true;
    int count = 0;
    h.frame.lineConcordance("Keys", "word", h.SplitKeys("cat"), wxArrayLong(), false, false, count, true);
    EXPECT_EQ(count, 0);
}

TEST(StopRequest, WhileBuildingTheEntriesMadeStay)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.Project({"a cat\nthe cat\nno cat\n"});
    const long before = h.host.yields;
    h.Kwic("Keys", "word", "cat");
    ASSERT_EQ(h.count, 3);
    // The entries are built last, with one yield per hit: stopping at the
    // run's last yield leaves the first two citations.
    StopAfter(h, h.host.yields - before);
    std::string doc = U(h.Kwic("Keys", "word", "cat"));
    EXPECT_TRUE(h.frame.m_stopRequested);
    EXPECT_EQ(h.count, 2);
    EXPECT_NE(doc.find("<word f=\"0\" w=\"cat\">"), std::string::npos);
    EXPECT_EQ(h.host.busyDepth, 0);
}

// A project of these texts whose vocabulary is a, b and c.
project& ThreeWordProject(Harness& h, const std::string& text)
{
    h.Project({text});
    project& p = h.frame.m_project;
    for (const char* w : {"a", "b", "c"}) {
        p.vocabIndex.Add(static_cast<long>(p.vocabWords.size()));
        p.vocabWords.Add(w);
        p.vocabFreqs.Add(1);
    }
    p.vocabcount = 3;
    return p;
}

TEST(StopRequest, CollocationPassOneReportsStopping)
{
    Harness h;
    project& p = ThreeWordProject(h, "a b a c\n");
    long records = -1;
    StopAfter(h, 5);
    h.frame.MakeCollocationsFile(p, h.dir + "/pos.bin", records);
    EXPECT_GE(records, 0);
    EXPECT_LT(records, 4);
    ASSERT_FALSE(h.host.results.empty());
    EXPECT_EQ(h.host.results.back(), "Stopping...");
}

// A three-word project with a vocabulary and its position file, pos.bin.
long CollocationProject(Harness& h)
{
    project& p = ThreeWordProject(h, "a b a c\nb c a\n");
    long records = -1;
    h.frame.MakeCollocationsFile(p, h.dir + "/pos.bin", records);
    return records;
}

// Collocations pass 2 over every word with a window of one; true when pairs
// were found.
bool PassTwo(Harness& h, long records)
{
    project& p = h.frame.m_project;
    h.frame.FindCollocations(p, h.dir + "/pos.bin", records, 1, 1, p.vocabWords, p.vocabIndex);
    return !h.frame.m_collocPairFrequencies.empty();
}

TEST(StopRequest, AStopAtTheStartOfALongStepEndsItAndIsKept)
{
    // Only the run's own scope clears a stop request: a step that begins
    // after the request (or sees it at its first yields) ends at once and
    // leaves the request for its driver to report.
    struct Case {
        const char* step;
        long stopAtYield;  // of the step; 0: requested before it begins
        // Runs the step; true when it went to its end.
        std::function<bool(Harness&, long)> run;
    };
    const Case cases[] = {
        {"collocations pass 2", 0, PassTwo},
        {"collocations pass 2", 1, PassTwo},
        {"collocations pass 2", 2, PassTwo},
        {"filtered vocabulary", 0,
         [](Harness& h, long) {
             wxArrayString words;
             wxArrayLong freqs, indices;
             return h.frame.VocabFiltered(words, freqs, indices);
         }},
        {"text view", 0,
         [](Harness& h, long) {
             wxString html, text;
             return h.frame.fillviewtextOLD(html, text, 0, "L");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.step << ", stop at yield " << c.stopAtYield);
        Harness h;
        const long records = CollocationProject(h);
        ASSERT_EQ(records, 7);
        // Whole without a stop.
        ASSERT_TRUE(c.run(h, records));
        if (c.stopAtYield == 0)
            h.frame.m_stopRequested = true;
        else
            StopAfter(h, c.stopAtYield);
        EXPECT_FALSE(c.run(h, records));
        EXPECT_TRUE(h.frame.m_stopRequested);
        EXPECT_EQ(h.host.busyDepth, 0);
    }
}

TEST(StopRequest, AStoppedWebsiteBuildEndsUnfinished)
{
    // Stopped after its first page, the build says so; the builder then
    // drops the hidden folder it wrote into, and the old site stays.
    Harness h;
    h.Project({"the cat\n", "a cat\n"});
    h.Line("Keys", "word", "cat");
    for (int technology : {0, 1}) {
        SCOPED_TRACE(technology);
        const wxString target = testenv::MakeTempDir("stopped_site");
        wxString error;
        StopAfter(h, 1);
        EXPECT_FALSE(h.frame.DoConcordanceXmlSaveHtmlWebSite(h.frame.m_concordanceDoc, false, target, "t", technology,
                                                             true, error));
        EXPECT_EQ(U(error), "Stopped by request");
        h.host.onYield = nullptr;
        h.frame.m_stopRequested = false;
        EXPECT_TRUE(h.frame.DoConcordanceXmlSaveHtmlWebSite(h.frame.m_concordanceDoc, false, target, "t", technology,
                                                            true, error))
            << U(error);
    }
}

}  // namespace
