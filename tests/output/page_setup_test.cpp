/*
 * Checks how page and font settings reach the writers. The first test converts millimetres to
 * twips directly; the others build a MyFrameCore from an app and a host, and read the page through
 * GetPaperSize or the whole set through MakeWriterSettings. A host with its own paper, margins and
 * font shows that the values come from the host and not from defaults.
 */
#include "app/myframe_core.h"
#include "output/page_setup.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

namespace {

// A twip is 1/1440 inch, so twips = mm * 1440 / 25.4. Margins are truncated (10 mm is 566.9 and
// gives 566), but the paper is rounded (210 mm is 11905.5 and gives 11906). Landscape swaps the
// paper's width and height and leaves the margins in place. One missing paper dimension makes both
// zero.
TEST(PageTwips, MillimetresGiveTwips)
{
    struct Case {
        PageSetupMM mm;
        PageTwips twips;
    } cases[] = {
        // A4 portrait, 25 mm margins (1417.32 twips, truncated)
        {{1, 210.0, 297.0, 25, 25, 25, 25}, {1, 1417, 1417, 1417, 1417, 11906, 16838}},
        // Letter: the paper database gives 215.9 x 279.4 mm
        {{1, 215.9, 279.4, 10, 20, 10, 20}, {1, 566, 1133, 566, 1133, 12240, 15840}},
        // landscape lays the paper on its side
        {{2, 210.0, 297.0, 25, 25, 25, 25}, {2, 1417, 1417, 1417, 1417, 16838, 11906}},
        {{2, 215.9, 279.4, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 15840, 12240}},
        // no paper known
        {{1, 0.0, 297.0, 25, 25, 25, 25}, {1, 1417, 1417, 1417, 1417, 0, 0}},
    };
    for (const Case& c : cases) {
        PageTwips t = PageSetupTwips(c.mm);
        EXPECT_EQ(t.orientation, c.twips.orientation);
        EXPECT_EQ(t.left, c.twips.left);
        EXPECT_EQ(t.top, c.twips.top);
        EXPECT_EQ(t.right, c.twips.right);
        EXPECT_EQ(t.bottom, c.twips.bottom);
        EXPECT_EQ(t.paperWidth, c.twips.paperWidth) << c.mm.paperWidth;
        EXPECT_EQ(t.paperHeight, c.twips.paperHeight) << c.mm.paperHeight;
    }
}

class LetterLandscapeHost : public RecordingHost {
public:
    void PageSetup(PageSetupMM& page) override { page = {2, 215.9, 279.4, 10, 25, 10, 25}; }
    // Must not read through the font pointer: a later test passes the address of a host cast to
    // wxFont*.
    bool DescribeFont(const wxFont*, FontSpec& spec) override
    {
        spec.face = "Gentium";
        spec.points = 13;
        return true;
    }
};

TEST(PageTwips, TheMainWindowCoreAsksTheHost)
{
    Kiv5AppCore app;
    RecordingHost a4;  // the default host: A4 portrait, 25 mm margins
    MyFrameCore frame{app, a4};
    int o, l, t, r, b, w, h;
    frame.GetPaperSize(o, l, t, r, b, w, h);
    EXPECT_EQ((std::vector<int>{o, l, t, r, b, w, h}), (std::vector<int>{1, 1417, 1417, 1417, 1417, 11906, 16838}));

    LetterLandscapeHost letter;
    MyFrameCore other{app, letter};
    other.GetPaperSize(o, l, t, r, b, w, h);
    // The 25 mm top and bottom margins give 1417, the 10 mm sides 566.
    EXPECT_EQ((std::vector<int>{o, l, t, r, b, w, h}), (std::vector<int>{2, 566, 1417, 566, 1417, 15840, 12240}));
}

// Gives the sources differing values, so that a setting taken from the wrong one shows up: bold is
// false in the options but true in the frame, and the two reference separators must arrive in
// separate fields.
TEST(WriterSettings, TakenFromRunCopiesOptionsProjectAndHost)
{
    Kiv5AppCore app;
    app.m_options.citRefs = false;
    app.m_options.refSep = "; ";
    app.m_options.bold = false;
    app.m_options.defaultReferencesFacename = "Liberation Mono";
    app.m_options.defaultReferencesPointsize = 9;
    LetterLandscapeHost host;
    MyFrameCore frame{app, host};
    frame.m_optBold = true;  // the run copy wins over the option changed since
    frame.m_optContext = 50;
    frame.m_optRefSep = ", ";
    frame.m_optWordlistWidth = 70;
    frame.m_maxReferenceWidth = 14;
    frame.m_project.charset = 204;
    frame.m_project.maxwordwidth = 12;
    frame.m_project.maxdigits = 4;

    // Without a project font: the project's face name, else the default.
    WriterSettings s = frame.MakeWriterSettings();
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.context, 50);
    EXPECT_EQ(s.runRefSep, ", ");
    EXPECT_EQ(s.refSep, "; ");
    EXPECT_FALSE(s.citRefs);
    EXPECT_EQ(s.wordlistWidth, 70);
    EXPECT_EQ(s.maxReferenceWidth, 14);
    EXPECT_EQ(s.referencesFont.face, "Liberation Mono");
    EXPECT_EQ(s.referencesFont.points, 9);
    EXPECT_EQ(s.projectFont.face, app.m_defaultProjectFaceName);
    EXPECT_EQ(s.charset, 204);
    EXPECT_EQ(s.maxWordWidth, 12);
    EXPECT_EQ(s.maxDigits, 4);
    EXPECT_EQ(s.page.orientation, 2);
    EXPECT_EQ(s.page.paperWidth, 15840);

    // With one, the host describes it.
    frame.m_project.font = reinterpret_cast<wxFont*>(&host);  // opaque to the core
    // The settings are a copy made at the call, so a font set afterwards shows only in a new one.
    s = frame.MakeWriterSettings();
    EXPECT_EQ(s.projectFont.face, "Gentium");
    EXPECT_EQ(s.projectFont.points, 13);
}

}  // namespace
