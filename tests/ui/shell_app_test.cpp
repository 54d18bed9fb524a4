// The application object: command line, help book, About, first-run
// examples and the pictures.

#include "app/ui/app_bitmaps.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/log_capture.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

// Works on the running application object and its main frame through wxGetApp(), so a change made
// there, such as the language, stays for later tests unless it is put back. Command lines pass
// through the application's own option setup, the parser and then the parsed hook, and a refusal
// at either of the last two steps gives false. The examples tests unpack archives into temporary
// folders, and About is opened by a menu event while a modal hook answers the dialog, so no box
// waits for a person.
bool ParseCommandLine(const wxString& arguments)
{
    wxCmdLineParser parser;
    // The options must be declared on the parser before Parse, or it would know none of them.
    wxGetApp().OnInitCmdLine(parser);
    parser.SetCmdLine(arguments);
    // Parse returns 0 only for a well-formed line; a request for help and a syntax error both give
    // another value. The false argument keeps it from showing the usage text.
    if (parser.Parse(false) != 0)
        return false;
    return wxGetApp().OnCmdLineParsed(parser);
}

TEST(CommandLine, LocaleOptionSetsTheLanguage)
{
    Kiv5App& app = wxGetApp();
    const int before = app.m_language;
    // A language can be given as a bare code, as a code with its region, or by its English name.
    const struct {
        const char* arguments;
        int language;
    } cases[] = {{"--locale=de", wxLANGUAGE_GERMAN}, {"-l fr_FR", wxLANGUAGE_FRENCH_FRANCE},
                 {"--locale=German", wxLANGUAGE_GERMAN}};
    for (const auto& c : cases) {
        // Each case starts from the original language, so its result does not depend on the case
        // before it.
        app.m_language = before;
        EXPECT_TRUE(ParseCommandLine(c.arguments)) << c.arguments;
        EXPECT_EQ(app.m_language, c.language) << c.arguments;
    }
    // Puts the shared language back, which also lets the empty command line show that it is
    // accepted and changes nothing.
    app.m_language = before;
    EXPECT_TRUE(ParseCommandLine(""));
    EXPECT_EQ(app.m_language, before);
}

TEST(CommandLine, UnknownLocaleIsRefusedWithItsName)
{
    LogCapture log;
    EXPECT_FALSE(ParseCommandLine("--locale=xx_NOWHERE"));
    EXPECT_TRUE(log.m_text.Contains("Locale \"xx_NOWHERE\" is unknown.")) << log.m_text;
}

TEST(CommandLine, OnlyTheDashStartsAnOption)
{
    // A slash is not an option character: "/l" is an unexpected parameter.
    wxLogNull quiet;
    EXPECT_FALSE(ParseCommandLine("/l de"));
}

TEST(HelpBook, OpensWithItsCopyrightSection)
{
    // The base name has no extension: AddBook needs the .hhp file itself, while the controller's
    // Initialize looks for the book's file from the base name.
    wxString book = wxString(TARVELO_SHARE_DIR) + "/kivhelp";
    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(book + ".hhp"));
    bool found = false;
    const wxHtmlHelpDataItems& contents = data.GetContentsArray();
    for (size_t i = 0; i < contents.size(); ++i)
        found = found || contents[i].name == "KIV Copyright and Legals";
    EXPECT_TRUE(found);
    wxHtmlHelpController controller(wxHF_DEFAULT_STYLE, nullptr);
    EXPECT_TRUE(controller.Initialize(book));
}

// Answers every modal dialog with OK and remembers the last one's texts.
class DialogRecorder : public wxModalDialogHook {
public:
    // The hook works from construction to destruction, so a test creates it just before the dialog
    // it wants answered.
    DialogRecorder() { Register(); }
    ~DialogRecorder() override { Unregister(); }
    wxString m_title, m_message;
    int m_count = 0;

protected:
    // Any result other than wxID_NONE becomes the return value of ShowModal and the dialog is not
    // shown. Only message boxes have a message to read, so for another kind of dialog m_message
    // keeps its earlier text.
    int Enter(wxDialog* dialog) override
    {
        ++m_count;
        m_title = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            m_message = box->GetMessage();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

TEST(About, NamesVersionPlatformAndPaths)
{
    MyFrame& frame = *wxGetApp().m_mainFrame;
    wxString text = frame.AboutText();
    EXPECT_TRUE(text.StartsWith("Tarvelo 5.0.9-452(")) << text;
    EXPECT_TRUE(text.Contains("Developed using wxWidgets https://www.wxwidgets.org")) << text;
    EXPECT_TRUE(text.Contains("\n\nCurrent Operating System Description\n ")) << text;
    EXPECT_TRUE(text.Contains("\n Language: ")) << text;
    EXPECT_TRUE(text.Contains("ExecutablePath: ")) << text;
    EXPECT_TRUE(text.Contains("Options Location: ")) << text;
    EXPECT_TRUE(text.EndsWith("KIV5ProjectsDir: " + wxGetApp().m_projectsDir + "\n")) << text;

    DialogRecorder dialogs;
    wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
    // ProcessEvent runs the handler before it returns, so the recorder already holds the dialog's
    // title and text for the checks below.
    frame.GetEventHandler()->ProcessEvent(about);
    EXPECT_EQ(dialogs.m_count, 1);
    EXPECT_EQ(dialogs.m_title, "About Tarvelo");
    EXPECT_TRUE(dialogs.m_message.StartsWith("Tarvelo 5.0.9")) << dialogs.m_message;
}

// A zip with a project folder, a file that tries to climb out and one with
// an absolute name.
wxString MakeExamplesArchive()
{
    wxString path = testenv::MakeTempDir("archive") + "/examples5.zip";
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    zip.PutNextDirEntry("demo/");
    zip.PutNextEntry("demo/demo.kiv");
    zip.Write("project", 7);
    zip.PutNextEntry("../escaped.txt");
    zip.Write("no", 2);
    zip.PutNextEntry("/tmp/absolute-example.txt");
    zip.Write("no", 2);
    // Closing the zip stream writes the archive's central directory into the file stream, so it
    // must come before the file is closed.
    zip.Close();
    file.Close();
    return path;
}

TEST(Examples, UnpackedOnceIntoANewProjectsFolder)
{
    wxString archive = MakeExamplesArchive();
    wxString home = testenv::MakeTempDir("documents");
    // The parent folder exists but the projects folder does not, which is the state of a first
    // start. An entry that climbed out with "../" would land in the parent.
    wxString projects = home + "/KIV5Projects";
    // The count covers the files written, demo.kiv and the one with the absolute name; the folder
    // entry and the refused "../" entry do not add to it.
    EXPECT_EQ(UnpackExamples(archive, projects), 2);
    EXPECT_EQ(testenv::ReadFile(projects + "/demo/demo.kiv"), "project");
    EXPECT_FALSE(wxFileExists(home + "/escaped.txt"));
    // The toolkit's writer stores the absolute name as a relative one: it
    // lands inside the folder.
    EXPECT_FALSE(wxFileExists("/tmp/absolute-example.txt"));
    EXPECT_TRUE(wxFileExists(projects + "/tmp/absolute-example.txt"));

    // The folder exists now: nothing is copied again, even when emptied.
    wxRemoveFile(projects + "/demo/demo.kiv");
    EXPECT_EQ(UnpackExamples(archive, projects), -1);
    EXPECT_FALSE(wxFileExists(projects + "/demo/demo.kiv"));

    // A missing archive must not leave an empty target folder behind, because an existing folder
    // stops later unpacking.
    EXPECT_EQ(UnpackExamples(archive + ".missing", home + "/other"), -1);
    EXPECT_FALSE(wxDirExists(home + "/other"));
}

TEST(Examples, AMissingOrDamagedArchiveIsNamedOnTheFirstStart)
{
    const wxString home = testenv::MakeTempDir("documents_fault");
    const wxString missing = home + "/examples5.zip";
    wxString fault;
    EXPECT_EQ(UnpackExamples(missing, home + "/first", &fault), -1);
    EXPECT_EQ(fault, "The examples archive " + missing +
                         " is missing from the installation: no example projects were installed.");

    const wxString damaged = home + "/damaged.zip";
    testenv::WriteFile(damaged, "not an archive");
    fault.clear();
    // The result is 0 here and not -1: the archive was found, but no file came out of it.
    EXPECT_EQ(UnpackExamples(damaged, home + "/second", &fault), 0);
    EXPECT_EQ(fault, "The examples archive " + damaged +
                         " of the installation is damaged: no example projects were installed.");

    // Later starts, with the projects folder there, say nothing.
    fault.clear();
    // The archive is as missing as in the first call, which did report a fault. The difference is
    // the "second" folder left by the damaged run, and its presence is what keeps this call
    // silent.
    EXPECT_EQ(UnpackExamples(missing, home + "/second", &fault), -1);
    EXPECT_TRUE(fault.empty());
}

TEST(Pictures, AllValidAtTheirSizes)
{
    const Kiv5App& app = wxGetApp();
    const int sizes[] = {16, 32, 48, 64};
    for (int i = 0; i < APP_BITMAP_COUNT; ++i) {
        ASSERT_NE(app.m_appBitmaps[i], nullptr);
        EXPECT_TRUE(app.m_appBitmaps[i]->IsOk());
        // The pictures repeat the four sizes in order, so the index modulo 4 gives the width:
        // index 6 has remainder 2 and must be 48 wide.
        EXPECT_EQ(app.m_appBitmaps[i]->GetWidth(), sizes[i % 4]) << i;
    }
    wxBitmap lock = MakeLockBitmap(false);
    EXPECT_EQ(lock.GetSize(), wxSize(13, 16));
    EXPECT_TRUE(MakeLockBitmap(true).IsOk());
    wxBitmap splash = MakeSplashBitmap();
    ASSERT_TRUE(splash.IsOk());
    // The size is in physical pixels; with the scale factor of 2 the picture is 499 units wide on
    // the screen.
    EXPECT_EQ(splash.GetSize(), wxSize(998, 561));
    EXPECT_DOUBLE_EQ(splash.GetScaleFactor(), 2.0);
    EXPECT_FALSE(MakeWindowIcons().IsEmpty());

    MyFrame& frame = *app.m_mainFrame;
    EXPECT_TRUE(frame.GetBitmapResource("bitmaps/triangle_16x16.xpm").IsOk());
    EXPECT_TRUE(frame.GetBitmapResource("bitmaps/new.xpm").IsOk());
    // An unknown name gives an invalid bitmap, so a caller has to check IsOk before drawing it.
    EXPECT_FALSE(frame.GetBitmapResource("bitmaps/unknown.xpm").IsOk());
    EXPECT_FALSE(frame.GetIconResource("anything").IsOk());
}

}  // namespace
