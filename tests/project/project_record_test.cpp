/*
 * Checks what ClearData resets in the project record and what a copy of a record shares with its
 * source. The first test fills the frame's own record through a reference, calls ClearData and
 * reads the same record again. The second works on bare records and needs no frame.
 */
#include "app/myframe_core.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectRecord, ClearDataResetsAllButEncodingAndOccurrences)
{
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame(app, host);
    project& p = frame.m_project;
    p.title = "T";
    p.urllist.Add("a.txt");
    p.enc.Add("UTF8");
    p.urlcount = 1;
    p.fontEncoding = 33;
    // Each flag starts opposite to its reset value, so one that ClearData skipped would show.
    p.buildvocabcheck = false;
    p.referoption = false;
    p.commentsOn = false;
    p.capitaloption = true;
    p.rmcontext = "1";
    p.refInUse['L'] = 1;
    p.refValue['A'] = "value";
    p.vocabWords.Add("w");
    p.vocabFreqs.Add(3);
    p.vocabIndex.Add(0);
    p.vocabRequired.Add(1);
    p.requiredWords.Add("w");
    p.requiredFreqs.Add(3);
    p.requiredIndex.Add(0);
    p.firstOccurrence.Add(4);
    p.lastOccurrence.Add(5);
    p.previousOccurrence.Add(-1);

    frame.ClearData();

    EXPECT_TRUE(p.title.empty());
    EXPECT_EQ(p.urlcount, 0);
    EXPECT_TRUE(p.urllist.empty());
    EXPECT_TRUE(p.enc.empty());
    EXPECT_TRUE(p.buildvocabcheck);
    EXPECT_TRUE(p.referoption);
    EXPECT_TRUE(p.commentsOn);
    EXPECT_FALSE(p.capitaloption);
    EXPECT_TRUE(p.rmcontext.empty());
    EXPECT_EQ(p.fontEncoding, 33);
    EXPECT_EQ(p.refInUse['L'], 0);
    EXPECT_TRUE(p.refValue['A'].empty());
    for (const wxArrayString* a : {&p.vocabWords, &p.requiredWords})
        EXPECT_TRUE(a->empty());
    for (const wxArrayLong* a : {&p.vocabFreqs, &p.vocabIndex, &p.vocabRequired, &p.requiredFreqs, &p.requiredIndex})
        EXPECT_TRUE(a->empty());
    // ClearData leaves these three arrays filled, so code that needs them empty must clear them
    // itself.
    EXPECT_EQ(p.firstOccurrence.size(), 1u);
    EXPECT_EQ(p.lastOccurrence.size(), 1u);
    EXPECT_EQ(p.previousOccurrence.size(), 1u);
}

TEST(ProjectRecord, CopiesShareTheFontButNotTheArrays)
{
    project a;
    // A made-up address works because neither copying nor destroying a record touches the font
    // behind the pointer.
    wxFont* font = reinterpret_cast<wxFont*>(0x1234);  // never dereferenced
    a.font = font;
    a.urllist.Add("x");
    project b = a;
    EXPECT_EQ(b.font, font);
    b.urllist.Add("y");
    b.title = "changed";
    EXPECT_EQ(a.urllist.size(), 1u);
    EXPECT_TRUE(a.title.empty());
}

}  // namespace
