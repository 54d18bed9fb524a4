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
#include <wx/regex.h>
#include <wx/xml/xml.h>

#include <set>
#include <vector>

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

// While it lives, the window serves a yield every millisecond or so, so a
// sampler sees a run's progress however fast the build is.
class FrequentYields {
public:
    explicit FrequentYields(MyFrame& frame) : m_frame(frame), m_interval(frame.YieldInterval())
    {
        m_frame.SetYieldInterval(1);
    }
    ~FrequentYields() { m_frame.SetYieldInterval(m_interval); }

private:
    MyFrame& m_frame;
    long m_interval;
};

// Samples the Concordance page's progress while a run yields.
class ProgressSampler : public wxTimer {
public:
    explicit ProgressSampler(MyFrame& frame) : m_frame(frame), m_frequent(frame) { Start(1); }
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
    FrequentYields m_frequent;
};

}  // namespace

TEST(RunFeedback, ProgressMovesWhileTheOnlyItemIsRead)
{
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {uitest::GeneratedText(60000, 7)}).empty());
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

namespace {

// The percentages of a page's "File n/3  p%" progress text, in the order
// they showed while a run yielded.
class PercentSampler : public wxTimer {
public:
    PercentSampler(MyFrame& frame, wxStaticText* label) : m_frame(frame), m_label(label), m_frequent(frame)
    {
        Start(1);
    }
    void Notify() override
    {
        const wxString text = m_label->GetLabel();
        if (!m_frame.IsRunning() || text == m_last)
            return;
        m_last = text;
        static const wxRegEx pattern("^File [0-9]+/3 +([0-9.]+)%$");
        double percent = 0;
        if (pattern.Matches(text) && pattern.GetMatch(text, 1).ToCDouble(&percent))
            percents.push_back(percent);
    }
    std::vector<double> percents;

private:
    MyFrame& m_frame;
    wxStaticText* m_label;
    wxString m_last;
    FrequentYields m_frequent;
};

void ExpectClimbing(const std::vector<double>& percents, const char* run)
{
    // Shares were shown, each at least the one before (how many the timer
    // sees depends on the machine's speed).
    EXPECT_GE(percents.size(), 1u) << run;
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_GE(percents[i], percents[i - 1]) << run << ", step " << i;
}

}  // namespace

TEST(RunFeedback, ProgressOfSeveralLargeItemsOnlyClimbs)
{
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {uitest::GeneratedText(1500, 1), uitest::GeneratedText(3000, 2),
                                                  uitest::GeneratedText(1000, 3)})
                     .empty());
    f.m_keyText->ChangeValue("zebra");
    {
        PercentSampler sampler(f, f.m_concordanceProgressLabel);
        Click(f.m_kwicButton);
        ExpectClimbing(sampler.percents, "concordance");
    }
    EXPECT_EQ(f.m_concordanceProgressLabel->GetLabel(), "File 3/3  100.00%");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(RunFeedback, ItemStepsShowTheShareOfTheRunsBytes)
{
    // An engine that reports each item as it begins ("File n/3  p%" of the
    // items counted) over items of 1000, 3000 and 1000 bytes: the text
    // shows the share of the bytes read, so it never falls back when the
    // next, larger item begins.
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    const std::string kilobyte = std::string(999, 'a') + "\n";
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {kilobyte, kilobyte + kilobyte + kilobyte, kilobyte}).empty());
    MyFrame::RunScope run(f, MyFrame::RunPage::Collocations);
    f.SetProgressRange(3);
    char bytes[1500];
    struct Step {
        int item;    // the item the reader opens, -1 to close it
        int bytes;   // read of it
        const char* engine;  // what the engine reports, or null for a yield
        const char* shown;
    };
    const Step steps[] = {
        {-1, 0, "File 1/3 33.33%", "File 1/3 0.00%"},
        {0, 500, nullptr, "File 1/3 10.00%"},
        {-1, 0, "File 2/3 66.67%", "File 2/3 20.00%"},
        {1, 1500, nullptr, "File 2/3 50.00%"},
        {-1, 0, "File 3/3 100.00%", "File 3/3 80.00%"},
        {2, 0, nullptr, "File 3/3 80.00%"},
        {-1, 0, nullptr, "File 3/3 100.00%"},
    };
    for (const Step& s : steps) {
        if (s.item < 0) {
            f.m_kpm.KPMclose();
        } else {
            ASSERT_FALSE(f.m_kpm.KPMopen(f.ResolveLocation(f.m_project.urllist[s.item]), s.item, "UTF8"));
            f.m_kpm.m_inputStream->Read(bytes, s.bytes);
        }
        if (s.engine) {
            f.SetProgressText(s.engine);
        } else {
            wxMilliSleep(45);  // a yield is served every 40 ms
            f.Yield();
        }
        EXPECT_EQ(f.m_collocationsProgressLabel->GetLabel(), s.shown) << (s.engine ? s.engine : "yield");
    }
    f.HideProgress();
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

TEST(RunFeedback, AYieldOutsideARunServesTheWindowButNotTheUser)
{
    // Work outside a guarded run (a vocabulary build from the project
    // dialog) yields: the window's own events are served, the user's input
    // is dropped, so nothing else starts meanwhile.
    MyFrame& f = Frame();
    ASSERT_FALSE(f.IsRunning());
    bool called = false;
    f.CallAfter([&] { called = true; });
    int commands = 0;
    auto count = [&](wxCommandEvent&) { ++commands; };
    f.Bind(wxEVT_MENU, count, wxID_HIGHEST + 77);
    wxQueueEvent(&f, new wxCommandEvent(wxEVT_MENU, wxID_HIGHEST + 77));
    wxQueueEvent(&f, new wxCloseEvent(wxEVT_CLOSE_WINDOW, f.GetId()));
    wxMilliSleep(50);  // a yield is due
    f.Yield();
    EXPECT_TRUE(called);
    EXPECT_EQ(commands, 0);
    EXPECT_TRUE(f.IsShown());
    // Once the work is over, input reaches the window again.
    wxQueueEvent(&f, new wxCommandEvent(wxEVT_MENU, wxID_HIGHEST + 77));
    wxTheApp->Yield(true);
    EXPECT_EQ(commands, 1);
    f.Unbind(wxEVT_MENU, count, wxID_HIGHEST + 77);
}

TEST(RunFeedback, AfterTheScanTheBuildOfTheResultShowsItsOwnCount)
{
    // A frequent word: after its scan the hits become the result; the label
    // says so, with a count of the hits built, rather than standing at 100%.
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {uitest::GeneratedText(20000, 3)}).empty());
    f.m_keyText->ChangeValue("the");
    std::vector<wxString> building;
    wxTimer sampler;
    sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const wxString label = f.m_concordanceProgressLabel->GetLabel();
        if (f.IsRunning() && label.StartsWith("Building the result ... ") &&
            (building.empty() || building.back() != label))
            building.push_back(label);
    });
    {
        FrequentYields frequent(f);
        sampler.Start(1);
        Click(f.m_lineButton);
        sampler.Stop();
    }
    ASSERT_FALSE(building.empty());
    static const wxRegEx count("^Building the result \\.\\.\\. ([0-9]+)/([0-9]+)$");
    long done = 0, total = 0;
    ASSERT_TRUE(count.Matches(building.back())) << building.back();
    ASSERT_TRUE(count.GetMatch(building.back(), 1).ToLong(&done) && count.GetMatch(building.back(), 2).ToLong(&total));
    EXPECT_GT(total, 1000);
    EXPECT_LE(done, total);
}

TEST(RunFeedback, AFinishedRunShowsItsLastItem)
{
    // Whichever item the scan reported last (an item without the key is
    // passed over), a finished run shows the last one, whole.
    struct Case {
        wxButton* MyFrame::*button;
        int items;
    };
    for (const Case c : {Case{&MyFrame::m_lineButton, 2}, Case{&MyFrame::m_lineButton, 3},
                         Case{&MyFrame::m_kwicButton, 3}}) {
        uitest::Dialogs dialogs;
        MyFrame& f = Frame();
        std::vector<std::string> texts = {"zebra one\n"};
        for (int i = 1; i < c.items; ++i)
            texts.push_back(uitest::GeneratedText(200, static_cast<unsigned>(i)));
        ASSERT_FALSE(uitest::OpenGeneratedProject(f, texts).empty());
        f.m_keyText->ChangeValue("zebra");
        Click(f.*c.button);
        EXPECT_EQ(f.m_concordanceProgressLabel->GetLabel(),
                  wxString::Format("File %d/%d  100.00%%", c.items, c.items))
            << c.items << " items";
    }
}
