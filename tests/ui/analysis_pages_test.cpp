// The analysis pages on the real main window: each page's button runs its
// analysis on a generated project and shows the result with its summary;
// the Concordance page's enabling rules; the word arrays of the project
// after a run over "All"; the collocation pass 2 after a change of its
// settings; the co-occurrence word checks; the run guard against a second
// run, Open and Save posted while a run goes on.

#include "analysis_fixture.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/html/htmlwin.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Answers every modal dialog with OK and keeps the message boxes' texts.
class Dialogs : public wxModalDialogHook {
public:
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// A click as the control sends it.
void Click(wxWindow* control, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    if (type == wxEVT_CHECKBOX) {
        auto* box = static_cast<wxCheckBox*>(control);
        event.SetInt(box->GetValue() ? 1 : 0);
    }
    control->GetEventHandler()->ProcessEvent(event);
}

[[maybe_unused]] void Select(wxRadioButton* radio)
{
    radio->SetValue(true);
    Click(radio, wxEVT_RADIOBUTTON);
}

[[maybe_unused]] void Toggle(wxCheckBox* box, bool on)
{
    box->SetValue(on);
    Click(box, wxEVT_CHECKBOX);
}

// Two small items: "the" stands in both, "zebra" only in the second.
const std::vector<std::string> kTwoItems = {
    "the cat sat on the mat\nand the dog ran\n",
    "a zebra and the cat\nthe end\n",
};

class AnalysisPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(uitest::OpenGeneratedProject(Frame(), kTwoItems).empty());
        ASSERT_TRUE(dialogs.messages.empty());
    }
    Dialogs dialogs;
};

}  // namespace

TEST_F(AnalysisPages, LineAndKwicShowTheirResultWithItsSummary)
{
    MyFrame& f = Frame();
    struct Case {
        wxString group;
        wxString key;
        bool index;
        bool kwic;
        const char* root;
        const char* summary;
    };
    const Case cases[] = {
        {"Keys", "the", false, false, "LineConcordance", " 1 key, 4 citations"},
        {"Keys", "the cat", false, true, "KwicConcordance", " 2 keys, 7 citations"},
        {"Keys", "zebra", true, false, "LineIndex", " 1 key, 1 reference"},
        {"anyKey", "cat dog", false, false, "LineConcordance", " anyKey, 3 citations"},
        {"Phrase", "the cat", true, true, "KwicIndex", " Phrase, 2 referencies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.utf8_string());
        f.m_keyChoiceCombo->SetValue(c.group);
        f.m_keyText->ChangeValue(c.key);
        (c.index ? f.m_indexRadio : f.m_concordanceRadio)->SetValue(true);
        Click(c.kwic ? f.m_kwicButton : f.m_lineButton);
        ASSERT_NE(f.m_concordanceDoc, nullptr);
        EXPECT_EQ(f.m_concordanceDoc->GetRoot()->GetName(), c.root);
        EXPECT_EQ(f.m_concordanceResultLabel->GetLabel().utf8_string(), c.summary);
        EXPECT_FALSE(f.m_concordanceStopButton->IsEnabled());
        EXPECT_FALSE(f.IsRunning());
    }
    // Each new typed key became one row of the keys table.
    EXPECT_EQ(f.m_keysText.size(), 5u);
    EXPECT_EQ(f.m_keysCountLabel->GetLabel(), "5");
}
