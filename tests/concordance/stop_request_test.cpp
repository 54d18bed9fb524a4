// A stop requested while an engine runs ends it cleanly: no entries when the
// text was still being read, the entries made so far while they are built.

#include "concordance_harness.h"

#include <gtest/gtest.h>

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

TEST(StopRequest, CollocationPassOneReportsStopping)
{
    Harness h;
    h.Project({"a b a c\n"});
    project& p = h.frame.m_project;
    for (const char* w : {"a", "b", "c"}) {
        p.vocabIndex.Add(static_cast<long>(p.vocabWords.size()));
        p.vocabWords.Add(w);
        p.vocabFreqs.Add(1);
    }
    p.vocabcount = 3;
    long records = -1;
    StopAfter(h, 5);
    h.frame.MakeCollocationsFile(p, h.dir + "/pos.bin", records);
    EXPECT_GE(records, 0);
    EXPECT_LT(records, 4);
    ASSERT_FALSE(h.host.results.empty());
    EXPECT_EQ(h.host.results.back(), "Stopping...");
}

}  // namespace
