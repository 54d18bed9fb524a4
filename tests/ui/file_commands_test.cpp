// Save, Preview and Print on the real main window: the dispatcher per page
// and extension (compared with the writers' expected files), refusals, an
// unwritable folder, the Save command with its dialog and trial page, the
// preview frame and a PostScript print.

#include "analysis_fixture.h"
#include "box_ending.h"
#include "result_pages_support.h"

#include "files/remove_tree.h"
#include "output/ui/result_printer.h"
#include "support/disk_limit.h"
#include "support/test_env.h"
#include "support/user_access.h"
#include "vocabulary/wordlist.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/generic/prntdlgg.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

using namespace pagetest;

namespace {

enum { Concordance, WordList, Statistics, Collocations, Cooccurrence };

std::string Expected(const char* name)
{
    return testenv::ReadFile(testenv::Fixture(wxString("output/fixtures/expected/") + name));
}

// Puts a fixture document on its page and selects the page.
void ShowOnPage(MyFrame& f, int page, const char* fixture, int statisticsPage = 0)
{
    wxXmlDocument* doc = LoadFixtureDocument(fixture).release();
    if (page == WordList) {
        f.SetWordListDoc(doc);
    } else if (page == Statistics) {
        f.SetStatisticsDoc(doc);
    } else {
        wxXmlDocument*& slot = page == Concordance    ? f.m_concordanceDoc
                               : page == Collocations ? f.m_collocationsDoc
                                                      : f.m_cooccurrenceDoc;
        delete slot;
        slot = doc;
    }
    f.m_mainNotebook->SetSelection(page);
    f.m_statisticsNotebook->SetSelection(statisticsPage);
}

// Widths measured in the window's fonts: HTML column widths and the RTF
// table columns, which follow the widest reference.
std::string WithoutWidths(const std::string& page)
{
    const std::string html = std::regex_replace(page, std::regex("width:[0-9]+pt"), "width:?pt");
    return std::regex_replace(html, std::regex("\\\\cellx[0-9]+"), "\\cellx?");
}

std::vector<wxString> TrialFiles(MyFrame& f)
{
    std::vector<wxString> found;
    for (const wxString& name : FilesIn(f.m_app.TempDir()))
        if (name.StartsWith("11kiv") || name.StartsWith("12x") || name.StartsWith("13x"))
            found.push_back(name);
    return found;
}

// The pages of a PostScript file, by its page comments.
int PostScriptPages(const std::string& file)
{
    std::istringstream in(file);
    std::string line;
    int pages = 0;
    while (std::getline(in, line))
        pages += line.rfind("%%Page: ", 0) == 0 ? 1 : 0;
    return pages;
}

// Answers the print dialog as a user who presses OK at once: it takes the
// choices the dialog shows. Message boxes are answered with OK.
class PrintDialogOk : public wxModalDialogHook {
public:
    PrintDialogOk() { Register(); }
    ~PrintDialogOk() override { Unregister(); }
    int printDialogs = 0;
    bool allPagesShown = false;
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* print = dynamic_cast<wxGenericPrintDialog*>(dialog)) {
            ++printDialogs;
            print->InitDialog();
            allPagesShown = print->m_rangeRadioBox->GetSelection() == 0;
            print->TransferDataFromWindow();
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

TEST(FileSave, EveryPageAndExtensionWritesTheWritersFile)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    f.m_wordListLayoutCombo->SetValue("Columns Left Aligned");
    f.m_wordListFrequenciesCheck->SetValue(true);
    const struct {
        int page;
        const char* fixture;
        int statisticsPage;
        const char* file;
        bool forPrint;
        const char* expected;
    } cases[] = {
        {Concordance, "line_concordance.xml", 0, "a.htm", false, "line_concordance.htm"},
        {Concordance, "line_concordance.xml", 0, "a.rtf", false, "line_concordance.rtf"},
        {Concordance, "line_concordance.xml", 0, "a.txt", false, "line_concordance.txt"},
        {Concordance, "line_concordance.xml", 0, "a.xml", false, "line_concordance.xml"},
        {Concordance, "kwic_index.xml", 0, "a.htm", true, "kwic_index.page.htm"},
        {WordList, "wordlist.xml", 0, "a.htm", false, "wordlist.left.htm"},
        {WordList, "wordlist.xml", 0, "a.HTM", false, "wordlist.left.htm"},
        {WordList, "wordlist.xml", 0, "a.rtf", false, "wordlist.left.rtf"},
        {WordList, "wordlist.xml", 0, "a.txt", false, "wordlist.left.txt"},
        {WordList, "wordlist.xml", 0, "a.xml", false, "wordlist.xml"},
        {Statistics, "statistics.xml", 0, "a.htm", false, "statistics.profile.htm"},
        {Statistics, "statistics.xml", 0, "a.Txt", false, "statistics.profile.txt"},
        {Statistics, "statistics.xml", 0, "a.rtf", false, "statistics.profile.rtf"},
        {Statistics, "statistics.xml", 1, "a.htm", false, "statistics.project.htm"},
        {Statistics, "statistics.xml", 1, "a.txt", false, "statistics.project.txt"},
        {Statistics, "statistics.xml", 1, "a.rtf", false, "statistics.project.rtf"},
        {Collocations, "collocations.xml", 0, "a.htm", false, "collocations.htm"},
        {Collocations, "collocations.xml", 0, "a.rtf", false, "collocations.rtf"},
        {Collocations, "collocations.xml", 0, "a.txt", false, "collocations.txt"},
        {Collocations, "collocations.xml", 0, "a.xml", false, "collocations.xml"},
        {Collocations, "collocations.xml", 0, "a.htm", true, "collocations.page.htm"},
        {Cooccurrence, "cooccurrence.xml", 0, "a.htm", false, "cooccurrence.htm"},
        {Cooccurrence, "cooccurrence.xml", 0, "a.txt", false, "cooccurrence.txt"},
        {Cooccurrence, "cooccurrence.xml", 0, "a.xml", false, "cooccurrence.xml"},
        {Cooccurrence, "cooccurrence.xml", 0, "a.htm", true, "cooccurrence.page.htm"},
    };
    f.m_cooccurrenceKeyGroup = "collocate";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ShowOnPage(f, c.page, c.fixture, c.statisticsPage);
        const wxString path = testenv::MakeTempDir("save") + "/" + c.file;
        EXPECT_TRUE(f.DoOnFileSave1(c.forPrint, path, false, 1.0f, !c.forPrint));
        // Column widths follow the references font as the screen measures it.
        EXPECT_EQ(WithoutWidths(testenv::ReadFile(path)), WithoutWidths(Expected(c.expected)));
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(FileSave, RefusedExtensionsAndAnUnwritableFolder)
{
    MyFrame& f = Frame();
    UseFixtureSettings(f);
    const struct {
        int page;
        const char* fixture;
        const char* file;
        const char* message;
    } cases[] = {
        {Concordance, "line_concordance.xml", "a.HTM", "File extension HTM not allowed"},
        {Concordance, "line_concordance.xml", "a.html", "File extension html not allowed"},
        {Concordance, "line_concordance.xml", "a", "File extension  not allowed"},
        {WordList, "wordlist.xml", "a.doc", "File extension doc not allowed"},
        {Statistics, "statistics.xml", "a.xml", "File extension xml not allowed"},
        {Collocations, "collocations.xml", "a.Rtf", "File extension Rtf not allowed"},
        {Cooccurrence, "cooccurrence.xml", "a.TXT", "File extension TXT not allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Dialogs dialogs;
        ShowOnPage(f, c.page, c.fixture);
        const wxString dir = testenv::MakeTempDir("refused");
        EXPECT_FALSE(f.DoOnFileSave1(false, dir + "/" + c.file, false, 1.0f, true));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], c.message);
        EXPECT_TRUE(FilesIn(dir).empty());
    }

    for (int page : {Concordance, WordList, Statistics}) {
        Dialogs dialogs;
        const char* fixtures[] = {"line_concordance.xml", "wordlist.xml", "statistics.xml"};
        ShowOnPage(f, page, fixtures[page]);
        const wxString path = testenv::ScratchHome() + "/no such folder/result.rtf";
        EXPECT_FALSE(f.DoOnFileSave1(false, path, false, 1.0f, true));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "could not write " + path + "\n" + wxSysErrorMsgStr(ENOENT));
    }
}

// The disk fills while the user picks the file's name.
class DiskFillsOnSave : public Dialogs {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog))
            m_full.emplace(100);
        return Dialogs::Enter(dialog);
    }

private:
    std::optional<DiskLimit> m_full;
};

// The error the system gives to a new file at `path`, 0 when it can be made.
int CreateError(const wxString& path)
{
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return errno;
    close(fd);
    unlink(path.fn_str());
    return 0;
}

// File > Save into a place that cannot take the file: the message names the
// file and, on a line of its own, the system's reason; an old file there
// stays as it was.
TEST(FileSave, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    MyFrame& f = Frame();
    UseFixtureSettings(f);
    ShowOnPage(f, Concordance, "line_concordance.xml");
    const wxString dir = testenv::MakeTempDir("unwritable");
    testenv::WriteFile(dir + "/read-only.htm", "old");
    chmod((dir + "/read-only.htm").fn_str(), 0444);  // refused even to the superuser
    testenv::WriteFile(dir + "/full.htm", "old");
    // A folder no one may write in, the superuser included.
    const wxString closed = "/sys/naomi.htm";
    const int closedError = CreateError(closed);
    ASSERT_NE(closedError, 0) << "a file could be made in /sys";
    const struct {
        wxString path;
        int error;
        bool diskFills;
    } cases[] = {
        {closed, closedError, false},
        {dir + "/read-only.htm", EACCES, false},
        {dir + "/full.htm", EFBIG, true},
    };
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    for (const auto& c : cases) {
        const wxString& path = c.path;
        SCOPED_TRACE(path.utf8_string());
        std::vector<wxString> messages;
        {
            auto dialogs = c.diskFills ? std::make_unique<DiskFillsOnSave>() : std::make_unique<Dialogs>();
            dialogs->savePath = path;
            f.ProcessWindowEvent(save);
            EXPECT_EQ(dialogs->fileDialogs, 1);
            messages = dialogs->messages;
        }  // the disk has room again
        EXPECT_EQ(messages, std::vector<wxString>{"could not write " + path + "\n" + wxSysErrorMsgStr(c.error)});
    }
    EXPECT_EQ(testenv::ReadFile(dir + "/read-only.htm"), "old");
    EXPECT_EQ(testenv::ReadFile(dir + "/full.htm"), "old");
    std::vector<wxString> left = FilesIn(dir);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<wxString>{"full.htm", "read-only.htm"}));
    EXPECT_TRUE(TrialFiles(f).empty());
}

// The disk fills while the user picks the file's name, and has room again
// once the save has failed; the box that says so is shown on the screen,
// where a person clicks OK.
class DiskFillsAndABoxIsShown : public Dialogs {
public:
    std::optional<DiskLimit> full;
    uitest::BoxEnder person;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog))
            full.emplace(100);
        const int answer = Dialogs::Enter(dialog);
        if (!dynamic_cast<wxMessageDialogBase*>(dialog))
            return answer;
        full.reset();
        person.Start(dialog, uitest::Ending::ClickOk);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { person.Stop(); }
};

// A save through a link to no file fails on a full disk, and two renames
// race the removal of the file the link made: the first moves that file
// away and puts a folder of the user's (0700, with a file in it) at its
// name, so the folder is taken out of it instead; the next puts a file of
// the user's there before the folder can go back. Both stay whole, and the
// box that says the save failed names where the folder is kept.
TEST(FileSave, WhatTwoRenamesLeaveAsAFailedSaveIsTakenBackIsNamed)
{
    MyFrame& f = Frame();
    UseFixtureSettings(f);
    ShowOnPage(f, Concordance, "line_concordance.xml");
    const wxString dir = testenv::MakeTempDir("save_two_renames");
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/real"));
    const wxString link = dir + "/result.htm";
    ASSERT_EQ(::symlink("real/new.htm", link.fn_str()), 0);
    const wxString real = std::filesystem::canonical((dir + "/real").utf8_string()).string();
    const wxString made = real + "/new.htm", thesis = real + "/thesis", notes = real + "/notes.txt";
    ASSERT_TRUE(wxFileName::Mkdir(thesis, 0700));
    testenv::WriteFile(thesis + "/chapter1.txt", "the user's chapter");
    testenv::WriteFile(notes, "the user's notes");
    int step = 0;
    SetRemovalHookForTests([&](const char* name) {
        if (step == 0 && std::strcmp(name, "new.htm") == 0) {
            ++step;
            EXPECT_EQ(::rename(made.fn_str(), (dir + "/away.htm").fn_str()), 0);
            EXPECT_EQ(::rename(thesis.fn_str(), made.fn_str()), 0);
        } else if (step == 1) {
            ++step;
            EXPECT_EQ(::rename(notes.fn_str(), made.fn_str()), 0);
        }
    });
    std::vector<wxString> messages;
    {
        DiskFillsAndABoxIsShown dialogs;
        dialogs.savePath = link;
        dialogs.person.onShown = [] { uitest::SaveScreenNowIfAsked("save_two_renames.png"); };
        wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
        f.ProcessWindowEvent(save);
        EXPECT_TRUE(dialogs.person.acted);
        EXPECT_TRUE(dialogs.person.failure.empty()) << dialogs.person.failure;
        messages = dialogs.messages;
    }
    SetRemovalHookForTests(nullptr);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(testenv::ReadFile(made), "the user's notes");
    wxString hidden;
    for (const wxString& name : testenv::EntriesOf(real))
        if (name.EndsWith(".kept") && testenv::ReadFile(real + "/" + name + "/chapter1.txt") == "the user's chapter")
            hidden = real + "/" + name;
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(testenv::ModeOf(hidden), 0700u);
    EXPECT_EQ(messages, std::vector<wxString>{"could not write " + link + "\n" + wxSysErrorMsgStr(EFBIG) +
                                              "\nAs the save was taken back, something else was put at " + made +
                                              " in the moment its file was removed; it is kept as " + hidden});
}

TEST(FileSave, SaveAsksForANameAfterItsTrialAndLeavesNoTrialFiles)
{
    MyFrame& f = Frame();
    UseFixtureSettings(f);
    ShowOnPage(f, Concordance, "line_concordance.xml");
    const wxString dir = testenv::MakeTempDir("saved");
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    {
        Dialogs dialogs;  // cancels the Save dialog
        f.ProcessWindowEvent(save);
        EXPECT_EQ(dialogs.fileDialogs, 1);
        EXPECT_EQ(dialogs.wildcard, "Rtf files (*.rtf)|*.rtf|Html files (*.htm)|*.htm|Text files (*.txt)|*.txt"
                                    "|XML files (*.xml)|*.xml");
        EXPECT_TRUE(dialogs.messages.empty());
    }
    {
        // A name typed without extension takes the chosen type's.
        Dialogs dialogs;
        EXPECT_TRUE(f.SaveChosenFile(dir + "/result", 2));
        EXPECT_EQ(testenv::ReadFile(dir + "/result.txt"), Expected("line_concordance.txt"));
        EXPECT_TRUE(f.SaveChosenFile(dir + "/result", 3));
        EXPECT_EQ(testenv::ReadFile(dir + "/result.xml"), Expected("line_concordance.xml"));
        EXPECT_TRUE(dialogs.messages.empty());
    }
    {
        // The Statistics page offers no XML and refuses it when typed.
        ShowOnPage(f, Statistics, "statistics.xml");
        Dialogs dialogs;
        f.ProcessWindowEvent(save);
        EXPECT_EQ(dialogs.wildcard, "Rtf files (*.rtf)|*.rtf|Html files (*.htm)|*.htm|Text files (*.txt)|*.txt");
        EXPECT_FALSE(f.SaveChosenFile(dir + "/stats.xml", 0));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "File extension xml not allowed");
        EXPECT_FALSE(wxFileExists(dir + "/stats.xml"));
    }
    {
        // No result: no dialog, and the user is told.
        delete f.m_collocationsDoc;
        f.m_collocationsDoc = nullptr;
        f.m_mainNotebook->SetSelection(Collocations);
        Dialogs dialogs;
        f.ProcessWindowEvent(save);
        EXPECT_EQ(dialogs.fileDialogs, 0);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "There is no result on this page to save.");
    }
    EXPECT_TRUE(TrialFiles(f).empty());
}

TEST(FileSave, ATypedNameWithoutExtensionTakesTheChosenType)
{
    const struct {
        const char* typed;
        int filter;
        const char* saved;
    } cases[] = {
        {"/d/result", 0, "/d/result.rtf"}, {"/d/result", 1, "/d/result.htm"}, {"/d/result", 2, "/d/result.txt"},
        {"/d/result", 3, "/d/result.xml"}, {"/d/result.RTF", 2, "/d/result.RTF"}, {"/d/a.b/result", 1, "/d/a.b/result.htm"},
        {"/d/result.", 1, "/d/result."},   {"/d/result", -1, "/d/result"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyFrame::WithFilterExtension(c.typed, c.filter), c.saved) << c.typed;
}

TEST(FilePrint, PreviewAndPrintOfAPageWithoutResultSaySo)
{
    MyFrame& f = Frame();
    delete f.m_cooccurrenceDoc;
    f.m_cooccurrenceDoc = nullptr;
    f.m_mainNotebook->SetSelection(Cooccurrence);
    for (int id : {int(wxID_PREVIEW), int(wxID_PRINT)}) {
        Dialogs dialogs;
        wxCommandEvent command(wxEVT_MENU, id);
        f.ProcessWindowEvent(command);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "There is no result on this page to print.");
    }
    for (wxWindow* w : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxPreviewFrame*>(w), nullptr);
    EXPECT_TRUE(TrialFiles(f).empty());
}

TEST(FilePrint, PreviewOpensThePreviewFrame)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    ShowOnPage(f, WordList, "wordlist.xml");
    wxCommandEvent preview(wxEVT_MENU, wxID_PREVIEW);
    f.ProcessWindowEvent(preview);
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* p = dynamic_cast<wxPreviewFrame*>(w))
            frame = p;
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    frame->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(TrialFiles(f).empty());
}

TEST(FilePrint, PrintWritesPostScriptWithTheResult)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    UseFixtureSettings(f);
    wxArrayString words;
    wxArrayLong freqs;
    for (const char* w : {"quokka", "zebra"}) {
        words.Add(w);
        freqs.Add(3);
    }
    f.SetWordListDoc(MakeWordListDocument(words, freqs, 2, 6));
    f.m_mainNotebook->SetSelection(WordList);
    const wxString ps = testenv::MakeTempDir("print") + "/page.ps";
    f.m_htmlPrinter->GetPrintData()->SetFilename(ps);
    wxCommandEvent print(wxEVT_MENU, wxID_PRINT);
    f.ProcessWindowEvent(print);
    const std::string bytes = testenv::ReadFile(ps);
    EXPECT_EQ(bytes.substr(0, 4), "%!PS");
    EXPECT_NE(bytes.find("quokka"), std::string::npos);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(TrialFiles(f).empty());
    if (const char* keep = std::getenv("TARVELO_KEEP_PS"))
        testenv::WriteFile(keep, bytes);
}

// A word list of several pages printed to a file through the print dialog
// as it opens: every page is printed, as many as without the dialog.
TEST(FilePrint, PrintOffersEveryPageOfTheResult)
{
    MyFrame& f = Frame();
    UseFixtureSettings(f);
    wxArrayString words;
    wxArrayLong freqs;
    for (int i = 0; i < 300; ++i) {
        words.Add(wxString::Format("word%03d", i));
        freqs.Add(1);
    }
    f.SetWordListDoc(MakeWordListDocument(words, freqs, 1, 7));
    f.m_wordListLayoutCombo->SetValue("One Column");
    f.m_mainNotebook->SetSelection(WordList);
    const wxString folder = testenv::MakeTempDir("print_every_page");
    PrintDialogOk dialogs;
    auto printedPages = [&](bool dialogShown) {
        const wxString ps = folder + (dialogShown ? "/with_dialog.ps" : "/without_dialog.ps");
        f.m_htmlPrinter->GetPrintData()->SetFilename(ps);
        f.m_htmlPrinter->SetPrintDialogShown(dialogShown);
        wxCommandEvent print(wxEVT_MENU, wxID_PRINT);
        f.ProcessWindowEvent(print);
        f.m_htmlPrinter->SetPrintDialogShown(false);
        return PostScriptPages(testenv::ReadFile(ps));
    };
    const int pages = printedPages(false);
    ASSERT_GT(pages, 2);
    EXPECT_EQ(dialogs.printDialogs, 0);
    EXPECT_EQ(printedPages(true), pages);
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_TRUE(dialogs.allPagesShown);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(TrialFiles(f).empty());
}

// Margins that leave no printable height once made the printer count pages
// for ever; Preview and Print now refuse such a setup and say so.
TEST(FilePrint, MarginsWithoutRoomAreRefused)
{
    MyFrame& f = Frame();
    UseFixtureSettings(f);
    ShowOnPage(f, WordList, "wordlist.xml");
    f.m_htmlPrinter->GetPageSetupData()->SetMarginTopLeft(wxPoint(20, 150));
    f.m_htmlPrinter->GetPageSetupData()->SetMarginBottomRight(wxPoint(20, 150));
    const wxString ps = testenv::MakeTempDir("print") + "/page.ps";
    f.m_htmlPrinter->GetPrintData()->SetFilename(ps);
    for (int id : {int(wxID_PRINT), int(wxID_PREVIEW)}) {
        Dialogs dialogs;
        wxCommandEvent command(wxEVT_MENU, id);
        f.ProcessWindowEvent(command);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].StartsWith("The margins of the page setup leave no room to print"));
    }
    EXPECT_FALSE(wxFileExists(ps));
    EXPECT_TRUE(TrialFiles(f).empty());
}
