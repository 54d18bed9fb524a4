// A command during which an allocation fails ends with a message, not the
// program: Line is clicked as the toolkit delivers a click, memory runs out
// in the middle of the run (the run's yield fails as an allocation would),
// and the window stays usable, its project and other results kept.

#include "analysis_fixture.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "ui/script_test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <new>
#include <string>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

void ClickLine(MyFrame& f)
{
    wxCommandEvent click(wxEVT_BUTTON, f.m_lineButton->GetId());
    click.SetEventObject(f.m_lineButton);
    f.m_lineButton->HandleWindowEvent(click);  // as the toolkit delivers it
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

}  // namespace
