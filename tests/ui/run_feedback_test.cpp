// What a person sees of a run on the real main window: the progress of a
// one-item project moving while the item is read, and the key count of the
// Concordance page fully shown beside the keys-table button.

#include "analysis_fixture.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/checkbox.h>
#include <wx/xml/xml.h>

#include <set>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

void Click(wxWindow* control)
{
    wxCommandEvent event(wxEVT_BUTTON, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Samples the Concordance page's progress while a run yields.
class ProgressSampler : public wxTimer {
public:
    explicit ProgressSampler(MyFrame& frame) : m_frame(frame) { Start(5); }
    void Notify() override
    {
        if (!m_frame.IsRunning() || !m_frame.m_concordanceGauge->IsShown())
            return;
        const wxGauge* gauge = m_frame.m_concordanceGauge;
        if (gauge->GetValue() > 0 && gauge->GetValue() < gauge->GetRange())
            ++partialGauges;
        if (!m_frame.m_concordanceProgressLabel->GetLabel().Strip(wxString::both).empty())
            texts.insert(m_frame.m_concordanceProgressLabel->GetLabel());
    }
    int partialGauges = 0;
    std::set<wxString> texts;

private:
    MyFrame& m_frame;
};

}  // namespace

TEST(RunFeedback, ProgressMovesWhileTheOnlyItemIsRead)
{
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {uitest::GeneratedText(10000, 7)}).empty());
    f.m_keyText->ChangeValue("zebra");
    {
        ProgressSampler sampler(f);
        Click(f.m_kwicButton);
        EXPECT_GT(sampler.partialGauges, 0);
        // Besides the item's own step ("File 1/1  100.00%"), shares below it.
        EXPECT_GE(sampler.texts.size(), 2u);
        for (const wxString& text : sampler.texts)
            EXPECT_TRUE(text.StartsWith("File 1/1  ")) << "[" << text.utf8_string() << "]";
    }
    EXPECT_EQ(f.m_concordanceDoc->GetRoot()->GetName(), "KwicConcordance");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(RunFeedback, KeyCountIsFullyShownBesideTheTableButton)
{
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {"the cat sat\n", "the dog\n"}).empty());
    const wxString keys[] = {"the", "cat", "sat", "dog", "a", "b", "c", "d", "e", "f", "g", "h"};
    for (const wxString& key : keys) {
        f.m_keyText->ChangeValue(key);
        Click(f.m_lineButton);
    }
    uitest::Pump(50);
    wxStaticText* label = f.m_keysCountLabel;
    EXPECT_EQ(label->GetLabel(), "12");
    const wxRect shown = label->GetRect();
    EXPECT_GE(shown.width, label->GetBestSize().x);
    EXPECT_GE(shown.height, label->GetBestSize().y);
    EXPECT_FALSE(shown.Intersects(f.m_keysTableButton->GetRect()));
    EXPECT_FALSE(shown.Intersects(f.m_useKeysTableCheck->GetRect()));
    EXPECT_TRUE(wxRect(label->GetParent()->GetClientSize()).Contains(shown));
    // The count is the keys table's: emptying the typed key leaves it.
    f.m_keyText->ChangeValue(wxEmptyString);
    Click(f.m_lineButton);
    EXPECT_EQ(label->GetLabel(), "12");
}
