// The result views on the real main window: the page loaded with its
// summary and zoom, no page file left behind, a view that cannot make its
// page file; the word list view's count labels; the statistics texts and
// the letter grids of a real project.

#include "analysis_fixture.h"
#include "result_pages_support.h"

#include "support/test_env.h"
#include "vocabulary/wordlist.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

using namespace pagetest;

namespace {

// Lists the application's temp directory and keeps the names that begin with the prefix, so an
// empty result after a view means its page file was removed again.
std::vector<wxString> PageFiles(MyFrame& f, const char* prefix)
{
    std::vector<wxString> found;
    for (const wxString& name : FilesIn(f.m_app.TempDir()))
        if (name.StartsWith(prefix))
            found.push_back(name);
    return found;
}

// The search resumes one character after each hit, not after its end, so overlapping hits count
// too: "aa" is found twice in "aaa".
size_t Occurrences(const wxString& text, const wxString& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != wxString::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// Does nothing unless the named environment variable is set; its value is the path of the PNG to
// write, so an ordinary run leaves no picture.
void Screenshot(MyFrame& f, const char* variable)
{
    const char* shot = std::getenv(variable);
    if (!shot)
        return;
    f.Raise();
    // The picture is copied from the screen, not drawn by the window, so the raised window must
    // have handled its paint events first; the yields before and after the pause serve them.
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    wxMilliSleep(500);
    wxTheApp->Yield(true);
    // The window as the screen shows it, through the toolkit.
    const wxRect rect = f.GetScreenRect();
    wxBitmap bitmap(rect.GetWidth(), rect.GetHeight());
    {
        // The block ends the memory DC before the bitmap is saved: a bitmap should not be used
        // elsewhere while it is still selected into a DC.
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    // A second screenshot in the same process finds the handler already there; AddHandler takes
    // ownership of the new one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(bitmap.SaveFile(shot, wxBITMAP_TYPE_PNG));
}

// The words of a page's first row as the view lays them out: text and left
// and right edges in pixels.
struct LaidOutWord {
    wxString text;
    int left = 0;
    int right = 0;
    // Words with an equal top count as one row in FirstRowWords.
    int top = 0;
};

// Walks the siblings and goes down into each container before moving on, so the words come out in
// document order. Callers rely on that order when they step from a word to its neighbours.
void CollectWords(const wxHtmlCell* cell, std::vector<LaidOutWord>& words)
{
    for (; cell; cell = cell->GetNext()) {
        if (const wxHtmlCell* child = cell->GetFirstChild()) {
            CollectWords(child, words);
            continue;
        }
        // Cells that give no text once blanks are stripped are left out, so neighbours in the list
        // are neighbouring words.
        const wxString text = cell->ConvertToText(nullptr).Strip(wxString::both);
        if (!text.empty()) {
            // Absolute positions are needed because each cell's own position is relative to its
            // container; only so can words from different table cells be compared.
            const wxPoint at = cell->GetAbsPos();
            words.push_back({text, at.x, at.x + cell->GetWidth(), at.y});
        }
    }
}

// Takes the first word of the page as the measure and keeps the words whose top is exactly equal
// to it. A word of the same line that stands even a pixel higher or lower is left out, and a
// window without a page gives an empty row.
std::vector<LaidOutWord> FirstRowWords(wxHtmlWindow* html)
{
    std::vector<LaidOutWord> words;
    if (const wxHtmlContainerCell* page = html->GetInternalRepresentation())
        CollectWords(page->GetFirstChild(), words);
    std::vector<LaidOutWord> row;
    for (const LaidOutWord& w : words)
        if (!words.empty() && w.top == words.front().top)
            row.push_back(w);
    return row;
}

}  // namespace

// Shows one document twice, first with the index radio and zoom step 2, then with the concordance
// radio and step 0. The first call passes a count of 1 and the second 4 for the same document, so
// the number in the label is the caller's, and the radio decides between "reference" and
// "citations".
TEST(ResultViews, ConcordanceViewShowsThePageSummaryAndZoom)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    auto doc = LoadFixtureDocument("line_concordance.xml");
    f.m_indexRadio->SetValue(true);
    // Slider position 2 must give a factor of 1.44, which is 1.2 times 1.2.
    f.m_zoomSlider->SetValue(2);
    // The gauge is shown and Stop enabled beforehand, so that the checks below see the view hide
    // and grey them rather than find them so.
    f.m_concordanceGauge->Show();
    f.m_concordanceStopButton->Enable();
    wxArrayString keys;
    for (const char* k : {"a", "b", "c"})
        keys.Add(k);

    f.m_mainNotebook->SetSelection(0);
    f.DoConcordanceXmlView(doc.get(), "Kwic", 0, 1, keys, "Keys", 1.0f);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_NE(f.m_concordanceHtml->ToText().Find(wxString::FromUTF8("λόγος")), wxNOT_FOUND)
        << f.m_concordanceHtml->ToText().utf8_string();
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), " 3 keys, 1 reference");
    EXPECT_FALSE(f.m_concordanceGauge->IsShown());
    EXPECT_FALSE(f.m_concordanceStopButton->IsEnabled());
    EXPECT_EQ(f.m_zoomStep, 2);
    EXPECT_FLOAT_EQ(f.m_zoomFactor, 1.44f);
    EXPECT_TRUE(PageFiles(f, "7kiv").empty());

    f.m_zoomSlider->SetValue(0);
    f.m_indexRadio->SetValue(false);
    f.m_concordanceRadio->SetValue(true);
    // Clears what the first call loaded, so that the second call's page is not mistaken for it.
    f.m_concordanceHtml->SetPage(wxEmptyString);
    f.m_concordanceHtml->SetSize(f.m_concordanceHtml->GetParent()->GetClientSize());
    // With "anyKey" as the key group the label opens with that text, and the three keys are not
    // counted as they were under "Keys".
    f.DoConcordanceXmlView(doc.get(), "Kwic", 0, 4, keys, "anyKey", 1.0f);
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), " anyKey, 4 citations");
    EXPECT_EQ(f.m_zoomStep, 0);
    EXPECT_TRUE(PageFiles(f, "7kiv").empty());
    Screenshot(f, "TARVELO_SCREENSHOT_CONCORDANCE");
}

TEST(ResultViews, ALargeResultIsShownInPartWithANote)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    auto doc = LoadFixtureDocument("line_concordance.xml");  // 4 citations
    // The limit is a member of the main window, which outlives this test, so it is put back right
    // after the view, before any check can fail.
    f.m_viewCitationLimit = 3;
    wxArrayString keys;
    keys.Add("x");
    f.DoConcordanceXmlView(doc.get(), "", 0, 4, keys, "Keys", 1.0f);
    f.m_viewCitationLimit = kViewCitationLimit;
    const wxString text = f.m_concordanceHtml->ToText();
    EXPECT_NE(text.Find(wxString::FromUTF8("В начале было")), wxNOT_FOUND);  // the third citation
    EXPECT_EQ(text.Find("x < y"), wxNOT_FOUND);                              // the fourth
    EXPECT_NE(text.Find("The view shows the first 3 of 4 citations; Save, Preview and Print give them all."),
              wxNOT_FOUND);
    // The label counts the whole result, not the three citations shown.
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), " 1 key, 4 citations");
    EXPECT_EQ(CountCitations(doc.get()), 4);  // the result itself is whole
}

// Every view of a result shown in part says so where it opens and where it
// ends.
TEST(ResultViews, TheNoteOfAViewShownInPartStandsAtItsTopAndItsEnd)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    // Member pointers let one loop drive three views that share a signature; each case pairs a
    // view with the HTML window it fills.
    struct Case {
        const char* fixture;
        void (MyFrame::*view)(wxXmlDocument*, wxString, long, int, wxArrayString, wxString, float);
        wxHtmlWindow* MyFrame::*html;
        const char* keyGroup;
    };
    const Case cases[] = {
        {"line_concordance.xml", &MyFrame::DoConcordanceXmlView, &MyFrame::m_concordanceHtml, "Keys"},
        {"kwic_concordance.xml", &MyFrame::DoConcordanceXmlView, &MyFrame::m_concordanceHtml, "Keys"},
        {"line_index.xml", &MyFrame::DoConcordanceXmlView, &MyFrame::m_concordanceHtml, "Keys"},
        {"collocations.xml", &MyFrame::DoCollocationsXmlView, &MyFrame::m_collocationsHtml, "collocate"},
        {"line_concordance.xml", &MyFrame::DoCooccurrenceXmlView, &MyFrame::m_cooccurrenceHtml, "collocate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        auto doc = LoadFixtureDocument(c.fixture);
        const long total = CountCitations(doc.get());
        // A result of one citation would fit the limit of 1 and carry no note.
        ASSERT_GT(total, 1);
        // The call passes a count of 1, yet the note must name the document's own total: the cut
        // is worked out from the document, not from the argument.
        f.m_viewCitationLimit = 1;
        (f.*c.view)(doc.get(), "", 0, 1, wxArrayString(), c.keyGroup, 1.0f);
        f.m_viewCitationLimit = kViewCitationLimit;
        const wxString note = wxString::Format(
            "The view shows the first 1 of %ld citations; Save, Preview and Print give them all.", total);
        // Only leading blanks are trimmed here, for the check of the start; the Trim() two lines
        // below takes the trailing ones before the check of the end.
        wxString shown = (f.*c.html)->ToText().Trim(false);
        EXPECT_TRUE(shown.StartsWith(note)) << shown.utf8_string();
        EXPECT_TRUE(shown.Trim().EndsWith(note)) << shown.utf8_string();
    }

    wxArrayString words;
    wxArrayLong freqs;
    for (long i = 0; i < 2000; ++i) {
        words.Add(wxString::Format("w%ld", i));
        freqs.Add(i + 1);
    }
    f.SetWordListDoc(MakeWordListDocument(words, freqs, 2000, 6));
    // The word list is cut by the length of its text, not by a number of words, so how many words
    // fit is not fixed here. The test therefore takes the note from the first line, checks its
    // ending, and expects the same note again at the end.
    f.m_viewTextLimit = 100;
    // The null argument leaves the view with the document set just above.
    f.DoWordListXmlView2(nullptr);
    f.m_viewTextLimit = kViewTextLimit;
    wxString shown = f.m_wordListHtml->ToText().Trim(false);
    const wxString lead = "The view shows the first ";
    ASSERT_TRUE(shown.StartsWith(lead)) << shown.Left(300).utf8_string();
    const wxString note = shown.BeforeFirst('\n').Trim();
    EXPECT_TRUE(note.EndsWith(" of 2000 words; Save, Preview and Print give them all.")) << note.utf8_string();
    EXPECT_TRUE(shown.Trim().EndsWith(note)) << shown.Right(300).utf8_string();
    EXPECT_TRUE(dialogs.messages.empty());
}

// Long lines with a verse reference every few words: Line of "the" with
// references on cites each line once per verse. The view shows the first
// citations while their text fits its bound and says how many of how many;
// Save writes them all.
TEST(ResultViews, AViewOfLongCitationsHoldsABoundedText)
{
    MyFrame& f = Frame();
    const char* const marks[] = {"marka", "markb", "markc", "markd", "marke", "markf", "markg", "markh"};
    std::string text;
    int verse = 0;
    // The verse number runs on across the lines: 8 lines of 10 verses give 80 verses with one
    // "the" each, hence 80 citations. Each line has a mark of its own, which tells how far into
    // the text the view reached.
    for (const char* mark : marks) {
        for (int v = 0; v < 10; ++v)
            text += "<V " + std::to_string(++verse) + "> the " + mark +
                    " cat sat on a mat and a dog ran by a hat with a bat in a big red box ";
        text += "\n";
    }
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, {text}).empty());
    f.m_project.referoption = false;  // references read
    // The code tables and then the vocabulary are built here because the reference option was
    // changed after the project had been opened.
    ASSERT_TRUE(f.Create_code_tablesKPM(f.m_project));
    ASSERT_TRUE(f.GetVocabulary(f.m_project));
    Dialogs dialogs;
    f.m_keyChoiceCombo->SetValue("Keys");
    f.m_keyText->ChangeValue("the");
    f.m_concordanceRadio->SetValue(true);
    // V is the code in the "<V n>" tags of the generated text.
    f.m_referenceCodesText->ChangeValue("V");
    f.m_mainNotebook->SetSelection(0);
    f.m_viewTextLimit = 20000;  // some 25 of the citations, each a line of some 800 characters
    wxCommandEvent click(wxEVT_BUTTON, f.m_lineButton->GetId());
    click.SetEventObject(f.m_lineButton);
    // ProcessEvent returns only when the handler has, so the run and its view are over here and
    // the text limit can be put back on the next line.
    f.m_lineButton->GetEventHandler()->ProcessEvent(click);
    f.m_viewTextLimit = kViewTextLimit;
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    EXPECT_EQ(CountCitations(f.m_concordanceDoc), 80);
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), " 1 key, 80 citations");

    const wxString shown = f.m_concordanceHtml->ToText();
    const wxString lead = "The view shows the first ";
    const int at = shown.Find(lead);
    ASSERT_NE(at, wxNOT_FOUND) << shown.Right(300).utf8_string();
    long n = 0;
    // Reads the number that follows the lead, up to the next blank; the full note is then rebuilt
    // from it and compared.
    ASSERT_TRUE(shown.Mid(at + lead.length()).BeforeFirst(' ').ToLong(&n));
    EXPECT_TRUE(shown.Mid(at).StartsWith(
        wxString::Format("The view shows the first %ld of 80 citations; Save, Preview and Print give them all.", n)));
    // A range rather than an exact number, since the length of a citation's text is only roughly
    // known: 20000 / 800 gives about 25.
    EXPECT_GE(n, 1);
    EXPECT_LT(n, 40);
    EXPECT_NE(shown.Find("marka"), wxNOT_FOUND);
    // The verses of "markh" are 71 to 80, well past the fewer than 40 citations allowed above.
    EXPECT_EQ(shown.Find("markh"), wxNOT_FOUND);
    EXPECT_LT(shown.length(), 40000u);
    // The note opens the view too; each citation's reference stands at the
    // top of its row, beside the line's first words.
    EXPECT_TRUE(wxString(shown).Trim(false).StartsWith(lead)) << shown.Left(300).utf8_string();
    std::vector<LaidOutWord> words;
    CollectWords(f.m_concordanceHtml->GetInternalRepresentation(), words);
    const auto first = std::find_if(words.begin(), words.end(), [](const LaidOutWord& w) { return w.text == "marka"; });
    // The code below steps back two words from the first "marka", to the line's "the" and to the
    // reference before it, so both must exist.
    ASSERT_TRUE(first != words.end() && first - words.begin() >= 2);
    const LaidOutWord& reference = *(first - 2);
    const LaidOutWord& lineStart = *(first - 1);
    auto tenth = first;  // the line's last verse, in the same citation
    // Nine further finds lead from the first "marka" to the tenth. The test against end() keeps
    // tenth + 1 from stepping past the list when a find fails.
    for (int i = 1; i < 10 && tenth != words.end(); ++i)
        tenth = std::find_if(tenth + 1, words.end(), [](const LaidOutWord& w) { return w.text == "marka"; });
    ASSERT_TRUE(tenth != words.end());
    // The next check means something only if the citation is wrapped over several lines: in a row
    // one line high, a reference at the top and one in the middle would stand at the same place.
    // In a row more than 50 pixels high, a centred one would be some 25 pixels lower, beyond the 8
    // allowed.
    EXPECT_GT(tenth->top, lineStart.top + 50) << "the citation is some lines high";
    EXPECT_LT(std::abs(reference.top - lineStart.top), 8)
        << reference.text.utf8_string() << " at " << reference.top << ", " << lineStart.text.utf8_string() << " at "
        << lineStart.top;

    const wxString path = testenv::MakeTempDir("long_citations") + "/result.txt";
    // Saving after a shortened view must still write the whole result: each mark stands 10 times
    // in its line and the line is cited 10 times, which makes 100.
    ASSERT_TRUE(f.DoOnFileSave1(false, path, false, 1.0f, true));
    const wxString saved = wxString::FromUTF8(testenv::ReadFile(path));
    for (const char* mark : marks)  // ten verses of the line, each cited with it
        EXPECT_EQ(Occurrences(saved, mark), 100u) << mark;
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ResultViews, CollocationAndCooccurrenceViewsSummariseTheirRuns)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    auto collocations = LoadFixtureDocument("collocations.xml");
    auto cooccurrence = LoadFixtureDocument("cooccurrence.xml");
    f.m_concordanceStopButton->Enable();

    // A marker text: the Collocations view must leave this label as the run set it, whereas the
    // co-occurrence view below writes its own count.
    f.m_collocationsStatusLabel->SetLabel("from the run");
    f.DoCollocationsXmlView(collocations.get(), "", 0, 3, wxArrayString(), "", 1.0f);
    EXPECT_EQ(f.m_collocationsStatusLabel->GetLabel(), "from the run");
    EXPECT_FALSE(f.m_collocationsHtml->ToText().empty());

    f.DoCooccurrenceXmlView(cooccurrence.get(), "", 0, 7, wxArrayString(), "collocateequality", 1.0f);
    EXPECT_EQ(f.m_cooccurrenceStatusLabel->GetLabel(), " 7 citations");
    EXPECT_EQ(f.m_cooccurrenceKeyGroup, "collocateequality");
    EXPECT_FALSE(f.m_concordanceStopButton->IsEnabled());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(PageFiles(f, "7kiv").empty());
}

TEST(ResultViews, CollocationColumnHeadsStandApart)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    auto collocations = LoadFixtureDocument("collocations.xml");
    // The page is brought to the front and the yields below let its layout settle, so the pixel
    // positions are those a person would see.
    f.m_mainNotebook->SetSelection(3);
    f.DoCollocationsXmlView(collocations.get(), "", 0, 3, wxArrayString(), "", 1.0f);
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    const std::vector<LaidOutWord> heads = FirstRowWords(f.m_collocationsHtml);
    std::vector<wxString> texts;
    for (const LaidOutWord& w : heads)
        texts.push_back(w.text);
    // This must stop the test on a mismatch, since the loop below reads heads[4].
    ASSERT_EQ(texts, (std::vector<wxString>{"Frequency", "Word", "Frequency", "Collocate", "Pair", "Frequency"}));
    const int space = f.m_collocationsHtml->GetTextExtent(" ").GetWidth();
    // Checks the gaps after the first four words only; the last two, "Pair" and "Frequency", are
    // words of one head and need no column gap.
    for (size_t i : {0, 1, 2, 3})
        EXPECT_GE(heads[i + 1].left - heads[i].right, space) << heads[i].text << " | " << heads[i + 1].text;
    Screenshot(f, "TARVELO_SCREENSHOT_COLLOCATIONS");
}

TEST(ResultViews, AViewWithoutItsPageFileSaysSoAndKeepsItsPage)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    auto doc = LoadFixtureDocument("line_concordance.xml");
    f.m_concordanceHtml->SetPage("<html><body>earlier result</body></html>");
    f.m_concordanceResultLabel->SetLabel(" 1 key, 2 citations");
    const wxString temp = f.m_app.TempDir();
    // Without its directory the page file cannot be created, which is the failure wanted here.
    ASSERT_TRUE(wxFileName::Rmdir(temp, wxPATH_RMDIR_RECURSIVE));

    wxArrayString keys;
    keys.Add("x");
    // The count of 9 differs from the 2 in the label set above, so a label wrongly updated would
    // show.
    f.DoConcordanceXmlView(doc.get(), "", 0, 9, keys, "Keys", 1.0f);
    // Made again before the checks, because a failing ASSERT leaves the test at once and later
    // tests need the directory.
    ASSERT_TRUE(wxFileName::Mkdir(temp, 0700));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].Contains(temp));
    EXPECT_EQ(f.m_concordanceHtml->ToText(), "earlier result");
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), " 1 key, 2 citations");
}

TEST(ResultViews, WordListViewCountLabels)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    // The cases fix the order of the rules: a filtered list says "Filtered" even when the KeyWords
    // radio is on, and "listed/total" appears only where the two differ. With the All radio and no
    // filter the total stands alone, so 5 listed of 40 reads "40 words".
    struct {
        bool filtered, all;
        long listed, total;
        const char* label;
    } cases[] = {
        {true, true, 40, 40, "40 words Filtered"},
        {true, false, 120, 3500, "120/3500 words Filtered"},
        {false, true, 5, 40, "40 words"},
        {false, false, 40, 40, "40 words (KeyWords)"},
        {false, false, 5, 40, "5/40 words (KeyWords)"},
    };
    for (const auto& c : cases) {
        f.m_filteredReferencesCheck->SetValue(c.filtered);
        f.m_wordListAllRadio->SetValue(c.all);
        f.m_wordListKeyWordsRadio->SetValue(!c.all);
        wxArrayString words;
        wxArrayLong freqs;
        for (long i = 0; i < c.listed; ++i) {
            words.Add(wxString::Format("w%ld", i));
            freqs.Add(i + 1);
        }
        f.SetWordListDoc(MakeWordListDocument(words, freqs, c.total, 6));
        f.DoWordListXmlView2(nullptr);
        EXPECT_EQ(f.m_wordListCountLabel->GetLabel(), c.label);
    }
    // The last case lists five words, w0 to w4, so w4 is the end of the list.
    EXPECT_NE(f.m_wordListHtml->ToText().Find("w4"), wxNOT_FOUND);
    EXPECT_TRUE(PageFiles(f, "9kiv").empty());

    // A document of another kind is not shown.
    f.SetWordListDoc(LoadFixtureDocument("statistics.xml").release());
    // The label must still be that of the last case: the view refuses the document without a
    // message and without changing what it showed.
    f.DoWordListXmlView2(nullptr);
    EXPECT_EQ(f.m_wordListCountLabel->GetLabel(), "5/40 words (KeyWords)");
    EXPECT_TRUE(dialogs.messages.empty());
    // The check box belongs to the shared window and is cleared for the tests that follow.
    f.m_filteredReferencesCheck->SetValue(false);
}

TEST(ResultViews, StatisticsAndLetterGridsOfARealProject)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseTwoItemProject(f);
    f.m_statisticsAllRadio->SetValue(true);
    // Setting a radio button from code sends no event, so the flag is set by hand as well.
    f.m_statisticsAll = true;
    // The view below shows what this computes, so it has to run first.
    ASSERT_GT(f.MakeStatistics(), 0);
    f.DoStatisticsView();

    EXPECT_EQ(f.m_wordProfileLabel->GetLabel(), "Word Frequency Profile of 9 words based on the whole vocabulary");
    EXPECT_EQ(f.m_projectStatisticsLabel->GetLabel(), "Statistics of 9 words based on the whole vocabulary");
    EXPECT_TRUE(f.m_wordProfileText->GetValue().StartsWith("     Word       Number"));
    EXPECT_TRUE(f.m_projectStatisticsText->GetValue().StartsWith("Analysis based on the whole vocabulary\n"));
    EXPECT_NE(f.m_projectStatisticsText->GetValue().Find("Yule's k = "), wxNOT_FOUND);

    // Nine words: the vocabulary keeps "The" and "the", "A" and "a" apart.
    // One row per letter; "a" counted in "cat", "sat", "cat", "a", "hat", "ate", "hat".
    ASSERT_EQ(f.m_letterGrid->GetNumberRows(), 26);
    // Columns 0 and 1 hold the capital and its count, columns 2 and 3 the small letter and its
    // count; row 0 is A and row 25 is Z.
    EXPECT_EQ(f.m_letterGrid->GetCellValue(0, 0), "A");
    EXPECT_EQ(f.m_letterGrid->GetCellValue(0, 1), "1");
    EXPECT_EQ(f.m_letterGrid->GetCellValue(0, 2), "a");
    EXPECT_EQ(f.m_letterGrid->GetCellValue(0, 3), "7");
    EXPECT_EQ(f.m_letterGrid->GetCellValue(25, 0), "Z");
    EXPECT_EQ(f.m_letterGrid->GetCellValue(25, 1), "1");
    EXPECT_EQ(f.m_letterGrid->GetCellValue(1, 1), "0");  // no "B" in the texts (the reference is not text)
    std::vector<wxString> others;
    // Each sign is joined with its count, as in "!=1", so that the checks do not depend on the
    // order of the rows.
    for (int r = 0; r < f.m_nonLetterGrid->GetNumberRows(); ++r)
        others.push_back(f.m_nonLetterGrid->GetCellValue(r, 0) + "=" + f.m_nonLetterGrid->GetCellValue(r, 1));
    EXPECT_NE(std::find(others.begin(), others.end(), "!=1"), others.end());
    EXPECT_NE(std::find(others.begin(), others.end(), ",=1"), others.end());
    EXPECT_NE(std::find(others.begin(), others.end(), ".=2"), others.end());
    EXPECT_TRUE(dialogs.messages.empty());

    f.m_mainNotebook->SetSelection(2);
    // The selected pages also decide what Save writes below.
    f.m_statisticsNotebook->SetSelection(2);
    Screenshot(f, "TARVELO_SCREENSHOT_LETTERS");

    // Save on the Letter Frequencies page writes the project's census.
    const wxString dir = testenv::MakeTempDir("letters");
    ASSERT_TRUE(f.DoOnFileSave1(false, dir + "/letters.txt", false, 1.0f, true));
    const std::string text = testenv::ReadFile(dir + "/letters.txt");
    // The 17 characters are the heading with its line end, 8, and the row of A with its tabs and
    // line end, 9.
    EXPECT_EQ(text.substr(0, 17), "LETTERS\nA\t1\ta\t7\t\n");
    EXPECT_NE(text.find("Z\t1\tz\t0\t\n"), std::string::npos);
    EXPECT_NE(text.find("NON-LETTERS\n"), std::string::npos);
    EXPECT_NE(text.find("!\t1\n"), std::string::npos);
    // The calls differ only in the file name, so its extension chooses between text, HTML and RTF.
    ASSERT_TRUE(f.DoOnFileSave1(false, dir + "/letters.htm", false, 1.0f, true));
    EXPECT_NE(testenv::ReadFile(dir + "/letters.htm").find("<TITLE>kiv letter frequencies</TITLE>"), std::string::npos);
    ASSERT_TRUE(f.DoOnFileSave1(false, dir + "/letters.rtf", false, 1.0f, true));
    EXPECT_EQ(testenv::ReadFile(dir + "/letters.rtf").substr(0, 5), "{\\rtf");
    EXPECT_TRUE(dialogs.messages.empty());
}

// What a person reads on the Statistics page of a project stored with a small
// font and a large census: both texts from their first line, the letters no
// smaller than the numbers beside them and in the middle of their rows, the
// letter summary whole in its box.
TEST(ResultViews, StatisticsPageIsReadable)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseTwoItemProject(f);
    f.m_projectFont = wxFont(wxFontInfo(8).FaceName("Courier New"));
    // The project keeps a pointer, so the font is a member of the window and not a local that
    // would end with the test.
    f.m_project.font = &f.m_projectFont;
    // Raising the entries to eight digits makes the grid numbers and the summary wide enough to
    // test the room they get.
    for (auto& entry : f.freqhashmapCLet)
        entry.second = 16903001;
    f.m_statisticsAllRadio->SetValue(true);
    f.m_statisticsAll = true;
    f.m_mainNotebook->SetSelection(2);
    f.m_statisticsNotebook->SetSelection(0);
    f.DoOnStatistics();  // as the page's button runs it, zoom applied after
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);

    for (wxTextCtrl* text : {f.m_wordProfileText, f.m_projectStatisticsText})
        EXPECT_EQ(text->GetInsertionPoint(), 0) << text->GetValue().Left(20);
    EXPECT_GE(f.m_wordProfileText->PositionToCoords(0).y, 0) << "the first line is scrolled out of sight";

    f.m_statisticsNotebook->SetSelection(2);
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    const int numberSize = f.m_letterGrid->GetCellFont(0, 1).GetPointSize();
    // Columns 0 and 2 hold the letters; column 1, a number, gave the size to compare with.
    for (int col : {0, 2})
        EXPECT_GE(f.m_letterGrid->GetCellFont(0, col).GetPointSize(), numberSize) << "column " << col;
    EXPECT_GE(f.m_nonLetterGrid->GetCellFont(0, 0).GetPointSize(), numberSize);
    int horizontal = 0, vertical = 0;
    f.m_letterGrid->GetCellAlignment(0, 0, &horizontal, &vertical);
    EXPECT_EQ(vertical, wxALIGN_CENTRE);

    // Rows one line of text high, so that the grids show many at once.
    for (wxGrid* grid : {f.m_letterGrid, f.m_nonLetterGrid}) {
        int line = 0;
        // The tallest font among the columns sets the line height, since letters and numbers may
        // differ in size. A line of 20 pixels allows rows of 20 to 30.
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            int w = 0, h = 0;
            const wxFont font = grid->GetCellFont(0, col);
            grid->GetTextExtent("Mgy", &w, &h, nullptr, nullptr, &font);
            line = std::max(line, h);
        }
        EXPECT_GE(grid->GetRowSize(0), line);
        EXPECT_LE(grid->GetRowSize(0), line * 3 / 2) << "rows of " << grid->GetRowSize(0) << " px for a line of " << line;
    }

    const wxString summary = f.m_letterInfoText->GetValue();
    // The total is 3 x 16903001 = 50709003 plus 26: three raised entries and the letters counted
    // outside that table.
    EXPECT_TRUE(summary.StartsWith("50709029 letters, ")) << summary;
    // The client width must exceed the width of the text, so the summary is readable without
    // scrolling.
    EXPECT_GT(f.m_letterInfoText->GetClientSize().GetWidth(), f.m_letterInfoText->GetTextExtent(summary).GetWidth())
        << summary;
    Screenshot(f, "TARVELO_SCREENSHOT_READABLE_LETTERS");
    EXPECT_TRUE(dialogs.messages.empty());
}
