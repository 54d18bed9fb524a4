// File > Open and a recent-file item that fail to load leave the current
// project as it was, its folder included: its relative items must go on
// reading the files beside it.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "analysis_fixture.h"
#include "support/failing_allocations.h"
#include "support/test_env.h"
#include "ui/file_chooser.h"
#include "ui/script_test_support.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Answers the file box with `path` and every other box with OK.
class Answers : public wxModalDialogHook {
public:
    explicit Answers(const wxString& path) : path_(path) { Register(); }
    ~Answers() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            EXPECT_TRUE(ChooseFile(*files, path_)) << "the file chooser did not take " << path_;
        } else if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            shown_ << box->GetMessage() << "\n";
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

public:
    // The messages the boxes showed.
    const wxString& Shown() const { return shown_; }

private:
    wxString path_;
    wxString shown_;
};

// Keeps what is logged while it lives.
class LogCapture : public wxLog {
public:
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }
    wxString text;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { text << msg << "\n"; }

private:
    wxLog* previous_;
};

// The small project of the fixtures, opened as the project every test
// starts from.
bool OpenSmallProject(MyFrame& f, const wxString& fixtures)
{
    Answers quiet(fixtures + "/small_project.kiv");
    return f.OpenKivProject(fixtures + "/small_project.kiv", "UTF8");
}

TEST(OpenFailure, KeepsTheProjectFolderThroughBothHandlers)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString fixtures = testenv::Fixture("project/fixtures");
    ASSERT_TRUE(OpenSmallProject(f, fixtures));
    ASSERT_EQ(f.m_projectDirectory, fixtures);
    const wxString elsewhere = testenv::MakeTempDir("elsewhere") + "/broken.kiv";
    testenv::WriteFile(elsewhere, "<kiv5><parameters>");

    {
        Answers answers(elsewhere);
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        f.GetEventHandler()->ProcessEvent(open);
    }
    EXPECT_EQ(f.m_projectDirectory, fixtures);
    EXPECT_EQ(f.m_project.title, "Small");

    f.m_fileHistory->AddFileToHistory(elsewhere);
    {
        Answers answers(elsewhere);
        wxCommandEvent recent(wxEVT_MENU, wxID_FILE1);
        f.GetEventHandler()->ProcessEvent(recent);
    }
    EXPECT_EQ(f.m_projectDirectory, fixtures);
    EXPECT_EQ(f.m_project.title, "Small");
}

// A project file nested a million deep, opened by File > Open or imported
// as a previous-format project, is refused with the line where it went too
// deep; the program goes on with the project it had.
TEST(OpenFailure, AFileNestedTooDeeplyIsRefusedAndTheProjectStays)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString fixtures = testenv::Fixture("project/fixtures");
    ASSERT_TRUE(OpenSmallProject(f, fixtures));
    const wxString dir = testenv::MakeTempDir("deep");
    std::string deep;
    for (int i = 0; i < 1000000; ++i)
        deep += "<x>";
    testenv::WriteFile(dir + "/deep.kiv", "<kiv5>\n<parameters>\n" + deep);
    testenv::WriteFile(dir + "/old.kiv", "<kiv producedby=\"kiv4.0\">\n<title>x</title>\n" + deep);
    const struct {
        int command;
        const char* file;
    } cases[] = {{wxID_OPEN, "deep.kiv"}, {ID_TOOLS_IMPORT_KIV4, "old.kiv"}};
    for (const auto& c : cases) {
        LogCapture log;
        Answers answers(dir + "/" + c.file);
        wxCommandEvent open(wxEVT_MENU, c.command);
        f.GetEventHandler()->ProcessEvent(open);
        EXPECT_EQ(f.m_project.title, "Small") << c.file;
        EXPECT_EQ(f.m_projectDirectory, fixtures) << c.file;
        EXPECT_TRUE(f.GetTitle().EndsWith("[small_project.kiv]")) << c.file << ": " << f.GetTitle();
        // The box itself names the reason, not only the log.
        const wxString told = answers.Shown();
        EXPECT_TRUE(told.Contains(c.file + wxString(": line 3: elements nested too deeply")) ||
                    told.Contains(dir + "/" + c.file + ", line 3: elements nested too deeply"))
            << c.file << ": " << told << "\nlog: " << log.text;
    }
    EXPECT_FALSE(wxFileName::Exists(dir + "/old5.kiv"));
}

// The resident memory at its peak since the last call, in megabytes.
long PeakMegabytesSinceLast()
{
    long peak = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stol(line.substr(6)) / 1024;
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    return peak;
}

// A script that opens a project whose defaults grow past the bound (the
// English example with a default of 30 references to an entity of 10 KB
// for each of its entries, 40 KB in all: it took a gigabyte) is told which
// file was refused and why, within a bound on memory; one that opens a
// project whose text takes more memory than there is is told that the file
// is too large, not asked for fewer keys or texts. Each box shows and a
// person ends it (with TARVELO_SCREENSHOTS set to a folder, it is saved
// there); the project stays.
TEST(OpenFailure, AScriptOpeningAFileTooLargeIsToldWhichFile)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString fixtures = testenv::Fixture("project/fixtures");
    ASSERT_TRUE(OpenSmallProject(f, fixtures));
    const wxString dir = testenv::MakeTempDir("too_large");
    std::string grown = testenv::ReadFile(wxString(TARVELO_SOURCE_DIR) + "/resources/examples/English/kjv.kiv");
    std::string references;
    for (int i = 0; i < 30; ++i)
        references += "&t;";
    grown.insert(grown.find('\n', grown.find("<!ELEMENT e (w, f)>")) + 1,
                 "<!ENTITY t '" + std::string(10240, 'x') + "'>\n<!ATTLIST e z CDATA \"" + references + "\">\n");
    testenv::WriteFile(dir + "/grown.kiv", grown);
    std::string big = testenv::ReadFile(fixtures + "/small_project.kiv");
    big.insert(big.find("<parameters>"), "<!--" + std::string(4 << 20, 'c') + "-->");
    testenv::WriteFile(dir + "/big.kiv", big);
    // Refused at the 28th entry, where the defaults pass ten times the file
    // and the tree's allowance (kXmlTreeGrowthFrom).
    size_t refused = 0;
    for (int entry = 0; entry < 28; ++entry)
        refused = grown.find("<e>", refused + 1);
    const std::string line = std::to_string(1 + std::count(grown.begin(), grown.begin() + refused, '\n'));
    const struct {
        const char* file;
        size_t failFrom;  // allocations of this many bytes fail (0: none)
        std::string told;
    } cases[] = {
        {"grown.kiv", 0,
         ": line " + line +
             ": the defaults its document type gives attributes stand in for more than 10 times the file's own text: "
             "the file is not read"},
        {"big.kiv", 8 << 20, ": the file is too large to read in the memory there is: the file is not read"},
    };
    for (const auto& c : cases) {
        testenv::WriteFile(dir + "/open.kvx", std::string("<kvx><open>") + c.file + "</open></kvx>");
        scripttest::Dialogs dialogs;  // the box shows, and a person ends it
        dialogs.byPerson = true;
        dialogs.onShown = [&c] { uitest::SaveScreenNowIfAsked(wxString("open_") + c.file + ".png"); };
        PeakMegabytesSinceLast();
        const long before = PeakMegabytesSinceLast();
        {
            std::unique_ptr<FailingAllocations> failing;
            if (c.failFrom > 0)
                failing = std::make_unique<FailingAllocations>(c.failFrom);
            f.RunScriptFile(dir + "/open.kvx");
        }
#if !defined(__SANITIZE_ADDRESS__)  // its shadow and quarantine take memory of their own
        EXPECT_LT(PeakMegabytesSinceLast() - before, 100) << c.file;
#endif
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.file;
        EXPECT_EQ(dialogs.messages[0].utf8_string(),
                  (dir + "/" + c.file).utf8_string() + " was NOT read correctly\n" + c.file + c.told);
        EXPECT_EQ(dialogs.unanswered, 0) << dialogs.failure;
        EXPECT_EQ(f.m_project.title, "Small") << c.file;
        EXPECT_TRUE(f.GetTitle().EndsWith("[small_project.kiv]")) << c.file << ": " << f.GetTitle();
    }
}

}  // namespace

namespace {

TEST(RecentFiles, AProjectOpenedInThisRunIsOfferedAtOnce)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString dir = testenv::MakeTempDir("recent");
    const wxString path = dir + "/recent_one.kiv";
    testenv::WriteFile(path, testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv")));
    {
        Answers quiet(path);
        ASSERT_TRUE(f.OpenKivProject(path, "UTF8"));
    }
    wxMenuItem* item = f.GetMenuBar()->FindItem(wxID_FILE1);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->GetItemLabelText().Contains("recent_one.kiv")) << item->GetItemLabelText();
}

// A project file in UTF-16 without a byte-order mark is read as the parser
// reads it: one nested a million deep is refused with its line (its
// characters U+2F3C and U+3C2F are "</" in the other byte order) and the
// project stays; an ordinary one opens.
TEST(OpenFailure, AProjectInUtf16WithoutAMarkIsReadAsTheParserReadsIt)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString fixtures = testenv::Fixture("project/fixtures");
    ASSERT_TRUE(OpenSmallProject(f, fixtures));
    const wxString dir = testenv::MakeTempDir("utf16");
    const auto write = [&dir](const wxString& name, const wxString& text, bool bigEndian) {
        const wxCharBuffer bytes = bigEndian ? text.mb_str(wxMBConvUTF16BE()) : text.mb_str(wxMBConvUTF16LE());
        testenv::WriteFile(dir + "/" + name, std::string(bytes.data(), bytes.length()));
    };
    for (const bool bigEndian : {false, true}) {
        wxString deep = "\n<kiv5>\n";
        const wxString between(wchar_t(bigEndian ? 0x3C2F : 0x2F3C));
        for (int i = 0; i < 1000000; ++i)
            deep << "<x>" << between;
        write("deep.kiv", deep, bigEndian);
        Answers answers(dir + "/deep.kiv");
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        f.GetEventHandler()->ProcessEvent(open);
        EXPECT_EQ(f.m_project.title, "Small") << bigEndian;
        EXPECT_TRUE(answers.Shown().Contains("deep.kiv: line 3: elements nested too deeply"))
            << bigEndian << ": " << answers.Shown();
    }
    wxString ordinary = wxString::FromUTF8(testenv::ReadFile(fixtures + "/small_project.kiv"));
    ordinary = "\n" + ordinary.AfterFirst('\n');  // no declaration: it names UTF-8
    ASSERT_TRUE(ordinary.Replace("<title>Small</title>", "<title>Wide</title>") == 1);
    for (const bool bigEndian : {false, true}) {
        write("wide.kiv", ordinary, bigEndian);
        Answers answers(dir + "/wide.kiv");
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        f.GetEventHandler()->ProcessEvent(open);
        EXPECT_EQ(f.m_project.title, "Wide") << bigEndian << ": " << answers.Shown();
        EXPECT_EQ(f.m_projectDirectory, dir) << bigEndian;
    }
}

}  // namespace
