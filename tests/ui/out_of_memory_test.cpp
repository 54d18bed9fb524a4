// A command during which an allocation fails ends with a message, not the
// program: Line is clicked as the toolkit delivers a click, memory runs out
// in the middle of the run (the run's yield fails as an allocation would),
// and the window stays usable, its project and other results kept. Memory
// that runs out while a result is put on show (an allocation failing in the
// page's parse, or in the statistics' texts and grids) leaves each result
// view usable, its header claiming nothing it does not show.

#include "analysis_fixture.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "ui/failing_allocations.h"
#include "ui/script_test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/html/htmlproc.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->HandleWindowEvent(click);  // as the toolkit delivers it
}

void ClickLine(MyFrame& f)
{
    Click(f.m_lineButton);
}

TEST(OutOfMemory, ACommandEndsWithAMessageAndTheWindowGoesOn)
{
    MyFrame& f = Frame();
    std::string text;
    for (int verse = 1; verse <= 400; ++verse)
        text += "<V " + std::to_string(verse) + "> the cat sat on the mat and the dog ran\n";
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {text}).empty());
    f.m_project.referoption = false;  // references read
    ASSERT_TRUE(f.Create_code_tablesKPM(f.m_project));
    ASSERT_TRUE(f.GetVocabulary(f.m_project));
    const wxString projectPath = f.m_projectPath;
    f.DoOnWordList();
    ASSERT_NE(f.m_wordListDoc, nullptr);
    const wxXmlDocument* wordList = f.m_wordListDoc;

    f.m_keyChoiceCombo->SetValue("Keys");
    f.m_keyText->ChangeValue("the");
    f.m_concordanceRadio->SetValue(true);
    f.m_mainNotebook->SetSelection(0);
    f.SetYieldInterval(0);
    int yields = 0;
    f.m_onRunYield = [&yields] {
        if (++yields == 20)
            throw std::bad_alloc();
    };
    scripttest::Dialogs dialogs;
    ClickLine(f);
    ASSERT_EQ(yields, 20);  // the run was under way
    f.m_onRunYield = nullptr;

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].StartsWith("There was not enough memory to finish the concordance"))
        << dialogs.messages[0];
    EXPECT_FALSE(f.IsRunning());
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(f.m_concordanceDoc, nullptr);  // nothing unfinished to save or print
    EXPECT_TRUE(f.m_concordanceHtml->ToText().empty());
    EXPECT_FALSE(f.m_concordanceGauge->IsShown());
    EXPECT_TRUE(f.m_lineButton->IsEnabled());
    EXPECT_FALSE(f.m_stopRequested);
    EXPECT_EQ(f.m_wordListDoc, wordList);  // the other results stay
    EXPECT_EQ(f.m_projectPath, projectPath);

    // Line again, with memory enough: the whole result.
    ClickLine(f);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    EXPECT_TRUE(f.m_concordanceResultLabel->GetLabel().StartsWith(" 1 key, "))
        << f.m_concordanceResultLabel->GetLabel();
    EXPECT_FALSE(wxIsBusy());
}

// Arms the failing allocation when a page's parse begins in the window it
// is added to (the window owns it), and keeps the last page it saw.
class ArmAtParse : public wxHtmlProcessor {
public:
    long nth = 0;
    bool on = false;
    mutable wxString page;
    wxString Process(const wxString& text) const override
    {
        if (!text.empty())
            page = text;
        if (on && !text.empty())
            uitest::ArmAllocations(nth);
        return text;
    }
};

// A result view: its page set up, the command that makes it, its header
// (what it claims) and what it shows.
struct ResultView {
    const char* work;  // as the message names it
    std::function<void(MyFrame&)> setUp;
    std::function<wxWindow*(MyFrame&)> button;
    wxHtmlWindow* (*html)(MyFrame&);  // none: the statistics' texts and grids
    std::function<wxString(MyFrame&)> header;
    std::function<wxString(MyFrame&)> shown;
};

const std::vector<ResultView>& ResultViews()
{
    static const std::vector<ResultView> views = {
        {"the word list", [](MyFrame& f) { f.m_mainNotebook->SetSelection(1); },
         [](MyFrame& f) { return f.FindWindow(ID_WORDLIST_BUTTON); },
         [](MyFrame& f) -> wxHtmlWindow* { return f.m_wordListHtml; },
         [](MyFrame& f) { return f.m_wordListCountLabel->GetLabel(); },
         [](MyFrame& f) { return f.m_wordListHtml->ToText(); }},
        {"the concordance",
         [](MyFrame& f) {
             f.m_mainNotebook->SetSelection(0);
             f.m_keyChoiceCombo->SetValue("Keys");
             f.m_keyText->ChangeValue("the");
             f.m_concordanceRadio->SetValue(true);
         },
         [](MyFrame& f) -> wxWindow* { return f.m_lineButton; },
         [](MyFrame& f) -> wxHtmlWindow* { return f.m_concordanceHtml; },
         [](MyFrame& f) { return f.m_concordanceResultLabel->GetLabel(); },
         [](MyFrame& f) { return f.m_concordanceHtml->ToText(); }},
        {"the collocations", [](MyFrame& f) { f.m_lowestPairFrequencySpin->SetValue(1); },
         [](MyFrame& f) { return f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON); },
         [](MyFrame& f) -> wxHtmlWindow* { return f.m_collocationsHtml; },
         [](MyFrame& f) { return f.m_collocationsStatusLabel->GetLabel(); },
         [](MyFrame& f) { return f.m_collocationsHtml->ToText(); }},
        {"the statistics", [](MyFrame& f) { f.m_mainNotebook->SetSelection(2); },
         [](MyFrame& f) { return f.FindWindow(ID_STATISTICS_BUTTON); }, nullptr,
         [](MyFrame& f) { return f.m_projectStatisticsLabel->GetLabel() + f.m_letterInfoText->GetValue(); },
         [](MyFrame& f) {
             return f.m_projectStatisticsText->GetValue() +
                    (f.m_letterGrid->GetNumberRows() > 0 ? f.m_letterGrid->GetCellValue(0, 0) : wxString());
         }},
    };
    return views;
}

// Memory runs out at points spread over the build of each view's page (the
// page's parse, from the start of its tree to its layout; the statistics'
// texts and grids): each time one message, the view's result dropped and its
// header empty; the window is drawn, the view makes its result again and a
// word list follows.
class ResultViewOutOfMemory : public testing::TestWithParam<size_t> {};

TEST_P(ResultViewOutOfMemory, LeavesAUsableWindow)
{
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {uitest::GeneratedText(40, 5)}).empty());
    scripttest::Dialogs dialogs;
    {
        const ResultView& view = ResultViews()[GetParam()];
        view.setUp(f);
        Click(view.button(f));
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
        ASSERT_FALSE(view.header(f).empty());
        ASSERT_FALSE(view.shown(f).empty());

        // The allocations of the page's build alone, counted.
        ArmAtParse* arm = nullptr;
        if (view.html) {
            arm = new ArmAtParse;
            view.html(f)->AddProcessor(arm);
            Click(view.button(f));
            arm->nth = -1;
            arm->on = true;
            view.html(f)->SetPage(arm->page);
            arm->on = false;
        } else {
            uitest::ArmAllocations(-1);
            f.DoStatisticsView();
        }
        uitest::DisarmAllocations();
        const long allocations = uitest::AllocationsCounted();
        ASSERT_GT(allocations, 100);

        for (const int eighth : {1, 3, 7}) {
            SCOPED_TRACE(eighth);
            const long nth = allocations * eighth / 8;
            if (arm) {
                arm->nth = nth;
                arm->on = true;
                Click(view.button(f));
                arm->on = false;
            } else {
                // The statistics' run, its page's build failing as the
                // toolkit's handler of the click would see it.
                try {
                    const MyFrame::RunScope run(f, RunPage::Statistics);
                    uitest::ArmAllocations(nth);
                    f.DoStatisticsView();
                } catch (const std::bad_alloc&) {
                    uitest::DisarmAllocations();
                    f.RanOutOfMemory();
                }
            }
            uitest::DisarmAllocations();
            ASSERT_TRUE(uitest::AllocationFailed());
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.messages[0].StartsWith("There was not enough memory to finish " + wxString(view.work)))
                << dialogs.messages[0];
            EXPECT_TRUE(view.header(f).empty()) << view.header(f);
            EXPECT_TRUE(view.shown(f).empty());
            EXPECT_FALSE(f.IsRunning());
            EXPECT_FALSE(wxIsBusy());
            dialogs.messages.clear();

            // The window is drawn, then the view made again with memory enough.
            f.Refresh();
            f.Update();
            uitest::Pump(30);
            Click(view.button(f));
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_FALSE(view.header(f).empty());
            EXPECT_FALSE(view.shown(f).empty());
            dialogs.messages.clear();
        }
        // The next command: a word list.
        Click(f.FindWindow(ID_WORDLIST_BUTTON));
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_FALSE(f.m_wordListCountLabel->GetLabel().empty());
        EXPECT_FALSE(f.m_wordListHtml->ToText().empty());
        dialogs.messages.clear();
    }
}

std::string ViewName(const testing::TestParamInfo<size_t>& info)
{
    const char* names[] = {"WordList", "Concordance", "Collocations", "Statistics"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(OutOfMemory, ResultViewOutOfMemory, testing::Values(0, 1, 2, 3), ViewName);

}  // namespace
