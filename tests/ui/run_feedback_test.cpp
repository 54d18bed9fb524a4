// What a person sees of a run on the real main window: the progress of a
// one-item project moving while the item is read, the key count of the
// Concordance page fully shown beside the keys-table button, the last item
// shown when a run ends, and runs that leave the run buttons where they were
// and the pages as wide as they were.

#include "analysis_fixture.h"
#include "screen_pixels.h"
#include "x_input.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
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

// A one-line project open, the window raised on the Concordance page.
bool ShowConcordanceOfOneLine(MyFrame& f)
{
    if (uitest::OpenGeneratedProject(f, {"the cat\n"}).empty())
        return false;
    f.Show();
    f.Raise();
    f.m_mainNotebook->SetSelection(0);
    return true;
}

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
        // Besides the item's own step ("File 1/1  100.00%"), shares below it;
        // then the result being shown.
        EXPECT_GE(sampler.texts.size(), 2u);
        for (const wxString& text : sampler.texts)
            EXPECT_TRUE(text.StartsWith("File 1/1  ") || text == "Displaying...") << "[" << text.utf8_string() << "]";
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

TEST(RunFeedback, AStopWhileTheResultIsBuiltEndsTheRun)
{
    // After its scan a run sorts its hits and builds its result ("Building
    // the result ..."): Stop clicked then ends it, with nothing to save.
    struct Case {
        wxButton* MyFrame::*button;
        const char* name;
    };
    for (const Case c : {Case{&MyFrame::m_lineButton, "Line"}, Case{&MyFrame::m_kwicButton, "Kwic"}}) {
        SCOPED_TRACE(c.name);
        uitest::Dialogs dialogs;
        MyFrame& f = Frame();
        ASSERT_FALSE(uitest::OpenGeneratedProject(f, {uitest::GeneratedText(20000, 3)}).empty());
        f.m_keyText->ChangeValue("the");
        wxString clickedAt;
        wxTimer sampler;
        sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const wxString label = f.m_concordanceProgressLabel->GetLabel();
            if (clickedAt.empty() && f.IsRunning() && label.StartsWith("Building the result ... ") &&
                f.m_concordanceStopButton->IsEnabled()) {
                clickedAt = label;
                Click(f.m_concordanceStopButton);
            }
        });
        {
            FrequentYields frequent(f);
            sampler.Start(1);
            Click(f.*c.button);
            sampler.Stop();
        }
        ASSERT_FALSE(clickedAt.empty());
        EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), "STOPPED by Request") << clickedAt;
        EXPECT_EQ(f.m_concordanceDoc, nullptr);
        EXPECT_FALSE(f.m_concordanceStopButton->IsEnabled());
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST(RunFeedback, StopCountsUntilTheResultIsShownThenItIsGreyed)
{
    // The view loads the result's page in one step that cannot yield. The
    // label says so first, and a Stop clicked up to then still counts; once
    // the step begins Stop is greyed: it could no longer act.
    // The Collocations page's status label already says it ("Displaying 7
    // results...").
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {"the cat\n"}).empty());
    struct Case {
        MyFrame::RunPage page;
        wxButton* MyFrame::*stop;
        wxStaticText* MyFrame::*label;
        const char* text;
    };
    const Case cases[] = {
        {MyFrame::RunPage::Concordance, &MyFrame::m_concordanceStopButton, &MyFrame::m_concordanceProgressLabel,
         "Displaying..."},
        {MyFrame::RunPage::Cooccurrence, &MyFrame::m_cooccurrenceStopButton, &MyFrame::m_cooccurrenceStatusLabel,
         "Displaying..."},
        {MyFrame::RunPage::Collocations, &MyFrame::m_collocationsStopButton, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (const bool click : {true, false}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(c.page) << (click ? ", Stop clicked" : ", no Stop"));
            wxButton* stopButton = f.*c.stop;
            MyFrame::RunScope run(f, c.page);
            MyFrame::RunStopScope stop(f);
            ASSERT_TRUE(stopButton->IsEnabled());
            bool stopShown = false;
            f.CallAfter([&] {  // served by the step's last yield
                stopShown = stopButton->IsEnabled();
                if (click)
                    Click(stopButton);
            });
            if (c.label) {
                f.BeginShowingResult(f.*c.label, c.text);
                EXPECT_EQ((f.*c.label)->GetLabel(), c.text);
            } else {
                f.BeginShowingResult();
            }
            EXPECT_TRUE(stopShown);
            EXPECT_EQ(f.m_stopRequested, click);
            EXPECT_EQ(stopButton->IsEnabled(), click);
        }
        EXPECT_FALSE((f.*c.stop)->IsEnabled());
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(RunFeedback, StopIsDrawnGreyedBeforeTheResultIsLoaded)
{
    // The page load that follows cannot yield, so nothing would repaint Stop
    // during it: Stop is drawn greyed before the load begins, as it is drawn
    // once the window has settled.
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_TRUE(ShowConcordanceOfOneLine(f));
    wxButton* stop = f.m_concordanceStopButton;
    std::vector<unsigned long> enabled, atLoad, greyed;
    {
        MyFrame::RunScope run(f, MyFrame::RunPage::Concordance);
        MyFrame::RunStopScope stopScope(f);
        uitest::Pump(300);
        enabled = uitest::ScreenPixels(stop);
        f.BeginShowingResult(f.m_concordanceProgressLabel, "Displaying...");
        atLoad = uitest::ScreenPixels(stop);  // the load begins here
        ASSERT_FALSE(stop->IsEnabled());
        uitest::Pump(300);
        greyed = uitest::ScreenPixels(stop);
    }
    ASSERT_FALSE(greyed.empty());
    ASSERT_NE(greyed, enabled) << "the display shows no difference between the two states";
    EXPECT_EQ(atLoad, greyed) << (atLoad == enabled ? "Stop is still drawn enabled" : "Stop is drawn half changed");
}

TEST(RunFeedback, InputGivenWhileStopIsDrawnGreyedReachesTheWindowAfterwards)
{
    // Drawing the greyed Stop before the load serves the toolkit's drawing
    // alone: a key and a click on the close box given meanwhile are neither
    // dropped nor served before the load; they wait, as during the load, and
    // reach the window once it is done.
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_TRUE(ShowConcordanceOfOneLine(f));
    wxButton* stop = f.m_concordanceStopButton;
    wxWindow* page = stop->GetParent();
    int keys = 0, closes = 0;
    bool sent = false;
    auto onKey = [&](wxKeyEvent& event) {
        keys += event.GetKeyCode() == 'Q';
        event.Skip();
    };
    auto onClose = [&](wxCloseEvent& event) {
        ++closes;
        event.Veto();  // the window stays for the test
    };
    auto onPaint = [&](wxPaintEvent& event) {  // the greyed Stop is being drawn
        if (!stop->IsEnabled() && !sent)
            sent = uitest::SendKeyAndClose(&f, 'q');  // a Latin-1 key's symbol is its code
        event.Skip();
    };
    f.Bind(wxEVT_CHAR_HOOK, onKey);
    f.Bind(wxEVT_CLOSE_WINDOW, onClose);
    page->Bind(wxEVT_PAINT, onPaint);
    {
        MyFrame::RunScope run(f, MyFrame::RunPage::Concordance);
        MyFrame::RunStopScope stopScope(f);
        uitest::Pump(300);
        f.BeginShowingResult(f.m_concordanceProgressLabel, "Displaying...");
        page->Unbind(wxEVT_PAINT, onPaint);
        ASSERT_TRUE(sent);
        // Served now, the close would stop a run whose result is being shown.
        EXPECT_EQ(keys + closes, 0) << "input was served before the load";
        EXPECT_FALSE(f.m_stopRequested);
    }
    uitest::Pump(300);
    f.Unbind(wxEVT_CHAR_HOOK, onKey);
    f.Unbind(wxEVT_CLOSE_WINDOW, onClose);
    EXPECT_EQ(keys, 1) << "the key was dropped";
    EXPECT_EQ(closes, 1) << "the close was dropped";
    EXPECT_FALSE(f.IsRunning());
}

TEST(RunFeedback, AFinishedRunShowsItsLastItem)
{
    // Whichever item the scan reported last (an item without the key is
    // passed over), a finished run shows the last one, whole, rather than
    // the count of the result it built.
    struct Case {
        int button;
        wxStaticText* MyFrame::*label;
        int items;
    };
    for (const Case c : {Case{ID_LINE_BUTTON, &MyFrame::m_concordanceProgressLabel, 2},
                         Case{ID_LINE_BUTTON, &MyFrame::m_concordanceProgressLabel, 3},
                         Case{ID_KWIC_BUTTON, &MyFrame::m_concordanceProgressLabel, 3},
                         Case{ID_FIND_COOCCURRENCES_BUTTON, &MyFrame::m_cooccurrenceProgressLabel, 3}}) {
        uitest::Dialogs dialogs;
        MyFrame& f = Frame();
        std::vector<std::string> texts = {"zebra one\n"};
        for (int i = 1; i < c.items; ++i)
            texts.push_back(uitest::GeneratedText(200, static_cast<unsigned>(i)));
        ASSERT_FALSE(uitest::OpenGeneratedProject(f, texts).empty());
        f.m_keyText->ChangeValue("zebra");
        f.m_firstWordText->ChangeValue("zebra");
        f.m_secondWordText->ChangeValue("one");
        Click(f.FindWindow(c.button));
        EXPECT_EQ((f.*c.label)->GetLabel().utf8_string(),
                  wxString::Format("File %d/%d  100.00%%", c.items, c.items).utf8_string())
            << c.items << " items, button " << c.button;
    }
}

namespace {

wxRect OnScreen(const wxWindow* window)
{
    return window->GetScreenRect();
}

// Looks at the Concordance page while a run shows its progress: the run
// buttons where they were, the progress text whole and beside the gauge.
class LayoutSampler : public wxTimer {
public:
    LayoutSampler(MyFrame& frame, const std::vector<wxRect>& buttons)
        : m_frame(frame), m_buttons(buttons), m_frequent(frame)
    {
        Start(1);
    }
    void Notify() override
    {
        wxStaticText* label = m_frame.m_concordanceProgressLabel;
        if (!m_frame.IsRunning() || !label->IsShown() || !label->GetLabel().StartsWith("Building the result"))
            return;
        ++looks;
        const wxWindow* buttons[] = {m_frame.m_kwicButton, m_frame.m_lineButton, m_frame.m_concordanceStopButton};
        for (size_t i = 0; i < m_buttons.size(); ++i)
            moved += OnScreen(buttons[i]) != m_buttons[i] ? 1 : 0;
        if (label->GetSize().x < label->GetTextExtent(label->GetLabel()).x)
            cut.insert(label->GetLabel());
        if (m_frame.m_concordanceGauge->IsShown() && OnScreen(label).Intersects(OnScreen(m_frame.m_concordanceGauge)))
            ++overlaps;
    }
    int looks = 0, moved = 0, overlaps = 0;
    std::set<wxString> cut;

private:
    MyFrame& m_frame;
    std::vector<wxRect> m_buttons;
    FrequentYields m_frequent;
};

}  // namespace

TEST(RunFeedback, RunsLeaveTheRunButtonsAndThePagesWidthAlone)
{
    // Runs whose texts differ in length (a large result being built, no
    // hits, all words, the statistics, a co-occurrence): Kwic,
    // Line and Stop stay where they were, the progress text is never covered
    // by the gauge nor cut, and the pages keep their width, so the top bar
    // shows "Filtered References" whole.
    uitest::Dialogs dialogs;
    MyFrame& f = Frame();
    ASSERT_FALSE(
        uitest::OpenGeneratedProject(f, {uitest::GeneratedText(6000, 3), uitest::GeneratedText(300, 4)}).empty());
    uitest::Pump(100);
    const std::vector<wxRect> buttons = {OnScreen(f.m_kwicButton), OnScreen(f.m_lineButton),
                                         OnScreen(f.m_concordanceStopButton)};
    const wxSize pages = f.m_mainPanel->GetSize();
    auto expectUnmoved = [&](const char* after) {
        uitest::Pump(50);
        f.m_mainNotebook->SetSelection(0);
        uitest::Pump(50);
        EXPECT_EQ(OnScreen(f.m_kwicButton), buttons[0]) << after;
        EXPECT_EQ(OnScreen(f.m_lineButton), buttons[1]) << after;
        EXPECT_EQ(OnScreen(f.m_concordanceStopButton), buttons[2]) << after;
        EXPECT_EQ(f.m_mainPanel->GetSize().x, pages.x) << after;
        const wxRect shown(f.m_mainScroller->GetScreenPosition(), f.m_mainScroller->GetClientSize());
        EXPECT_TRUE(shown.Contains(OnScreen(f.m_filteredReferencesButton)))
            << after << ": \"Filtered References\" is cut";
    };
    {
        f.m_keyText->ChangeValue("the");
        LayoutSampler sampler(f, buttons);
        Click(f.m_lineButton);
        sampler.Stop();
        EXPECT_GT(sampler.looks, 0);
        EXPECT_EQ(sampler.moved, 0);
        EXPECT_EQ(sampler.overlaps, 0);
        EXPECT_TRUE(sampler.cut.empty()) << sampler.cut.begin()->utf8_string();
    }
    expectUnmoved("a Line run of a frequent word");
    f.m_keyText->ChangeValue("zebra");
    Click(f.m_kwicButton);
    expectUnmoved("a KWIC run without hits");
    f.m_concordanceAllRadio->SetValue(true);
    Click(f.m_kwicButton);
    f.m_matchPrefixRadio->SetValue(true);
    expectUnmoved("a KWIC run over all words");
    f.m_mainNotebook->SetSelection(2);
    Click(f.FindWindow(ID_STATISTICS_BUTTON));
    f.m_statisticsNotebook->SetSelection(2);
    expectUnmoved("a Statistics run");
    f.m_mainNotebook->SetSelection(4);
    f.m_firstWordText->ChangeValue("the");
    f.m_secondWordText->ChangeValue("and");
    Click(f.FindWindow(ID_FIND_COOCCURRENCES_BUTTON));
    expectUnmoved("a co-occurrence run");
    EXPECT_TRUE(dialogs.messages.empty());
}
