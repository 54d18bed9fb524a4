// The help window comes back where it was closed, but never off the
// display, even when the remembered place lies outside it; the help names
// the controls the pages show.

#include "analysis_fixture.h"

#include "app/ui/help_controller.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/display.h>
#include <wx/html/helpfrm.h>
#include <wx/menuitem.h>
#include <wx/notebook.h>
#include <wx/regex.h>

#include <set>

namespace {

TEST(HelpWindow, KeptInsideMovesThenShrinks)
{
    const wxRect area(0, 30, 800, 570);
    struct Case {
        wxRect window, kept;
    };
    for (const Case& c : {
             Case{{100, 100, 300, 200}, {100, 100, 300, 200}},  // inside: left alone
             Case{{700, 500, 300, 200}, {500, 400, 300, 200}},  // over the right and bottom edges
             Case{{-400, -50, 300, 200}, {0, 30, 300, 200}},    // over the left and top edges
             Case{{5000, 4000, 300, 200}, {500, 400, 300, 200}},  // on a display no longer there
             Case{{50, 60, 1200, 900}, {0, 30, 800, 570}},      // larger than the display
         })
        EXPECT_EQ(KeptInside(c.window, area), c.kept) << c.window.x << "," << c.window.y;
}

TEST(HelpWindow, ARememberedPlaceOffTheDisplayIsBroughtBack)
{
    // The place and size the help window had when it was last closed, on a
    // larger display than this one.
    wxConfigBase* config = wxConfigBase::Get(true);
    config->Write("/wxWindows/wxHtmlHelpController/hcX", 3000);
    config->Write("/wxWindows/wxHtmlHelpController/hcY", 2000);
    config->Write("/wxWindows/wxHtmlHelpController/hcW", 5000);
    config->Write("/wxWindows/wxHtmlHelpController/hcH", 300);
    config->Flush();

    wxHtmlHelpController* help = wxGetApp().m_helpController;
    ASSERT_NE(dynamic_cast<HelpController*>(help), nullptr);
    wxCommandEvent event(wxEVT_MENU, ID_HELP_CONTENTS);
    wxGetApp().m_mainFrame->GetEventHandler()->ProcessEvent(event);
    wxHtmlHelpFrame* frame = help->GetFrame();
    ASSERT_NE(frame, nullptr);
    wxTheApp->Yield(true);
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect rect = frame->GetRect();
    EXPECT_TRUE(area.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                     << " in " << area.width << "x" << area.height;
    EXPECT_EQ(rect.height, 300) << "a size that fits is kept";
    frame->Raise();
    uitest::SaveScreenshotIfAsked("help_window_kept.png");
    help->Quit();
}

// The labels of the shown controls under `window` (mnemonics and a
// caption's colon dropped).
void ShownLabels(const wxWindow* window, std::set<wxString>& labels)
{
    for (const wxWindow* child : window->GetChildren()) {
        if (!child->IsShown())
            continue;
        wxString label = wxMenuItem::GetLabelText(child->GetLabel()).Strip(wxString::both);
        if (label.EndsWith(":"))  // a caption
            label.RemoveLast();
        if (!label.empty())
            labels.insert(label);
        ShownLabels(child, labels);
    }
}

TEST(HelpPages, TheCollocationsPageNamesWhatTheTwoPagesShow)
{
    // Every name the help sets in bold is a page's title or the label of a
    // control the Collocations or Cooccurrence page shows.
    MyFrame& f = *wxGetApp().m_mainFrame;
    std::set<wxString> labels;
    for (size_t page : {3u, 4u}) {
        labels.insert(f.m_mainNotebook->GetPageText(page));
        ShownLabels(f.m_mainNotebook->GetPage(page), labels);
    }
    const wxString help =
        wxString::FromUTF8(testenv::ReadFile(wxString(TARVELO_SOURCE_DIR) + "/resources/kivhelp/collocations.html"));
    wxRegEx bold("<b>([^<]*)</b>");
    wxString rest = help;
    int names = 0;
    while (bold.Matches(rest)) {
        size_t start = 0, length = 0;
        bold.GetMatch(&start, &length, 0);
        wxString name = bold.GetMatch(rest, 1);
        name.Replace("\n", " ");
        EXPECT_EQ(labels.count(name), 1u)
            << "the help names \"" << name.utf8_string() << "\", which the pages do not show";
        ++names;
        rest = rest.Mid(start + length);
    }
    EXPECT_GT(names, 10);
}

}  // namespace
