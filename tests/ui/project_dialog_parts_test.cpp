// Parts of the project dialog on the real main window: opening a text or a
// zip file as a new project, the encoding of an added file, the font
// choice, the URL button and the URL spider against a local server.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "app/zip_members.h"
#include "projectdialogs/ui/encoding_dialog.h"
#include "projectdialogs/ui/font_choice_dialog.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/local_http_server.h"
#include "support/test_env.h"
#include "ui/analysis_fixture.h"
#include "ui/project_dialog_responder.h"
#include "ui/screen_pixels.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dirctrl.h>
#include <wx/listbox.h>
#include <wx/filehistory.h>
#include <wx/fontmap.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/timer.h>
#include <wx/zipstrm.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

void MakeZip(const wxString& path, const std::vector<std::string>& names)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const std::string& name : names) {
        zip.PutNextEntry(wxString::FromUTF8(name));
        zip.Write("story text\n", 11);
    }
    zip.Close();
}

// A dialog made on the main window, not shown.
struct ShownDialog {
    ShownDialog() : dialog(new KivProjectDialog(&Frame(), wxID_ANY, "Test")) { dialog->SetDefault(true); }
    ~ShownDialog() { dialog->Destroy(); }
    KivProjectDialog* dialog;
};

// The messages of File > Open of an archive that must open no project
// dialog (one shown would be cancelled, and fail the test).
std::vector<wxString> MessagesOfAnOpeningWithNoDialog(const wxString& zip)
{
    Responder responder;
    bool shown = false;
    responder.onProject = [&](KivProjectDialog& d) {
        shown = true;
        Click(d, wxID_CANCEL);
    };
    EXPECT_TRUE(Frame().OpenKivProject(zip, "UTF8"));
    EXPECT_FALSE(shown) << "a project dialog opened";
    return responder.messages;
}

}  // namespace

TEST(OpeningAsProject, ATextFileInAnyCaseProposesItsProject)
{
    const wxString folder = testenv::MakeTempDir("notes");
    testenv::WriteFile(folder + "/NOTES.TXT", "one\n");
    Responder responder;
    wxArrayString rows, encodings;
    wxString title, path;
    responder.onProject = [&](KivProjectDialog& d) {
        rows = Column(d.m_filesList, 0);
        encodings = Column(d.m_filesList, 1);
        title = d.m_titleText->GetValue();
        path = d.m_projectPathText->GetValue();
        Click(d, wxID_CANCEL);
    };
    const wxString before = Frame().m_project.title;
    EXPECT_TRUE(Frame().OpenKivProject(folder + "/NOTES.TXT", "CP1252"));
    EXPECT_EQ(rows, wxArrayString(1, folder + "/NOTES.TXT"));
    EXPECT_EQ(encodings, wxArrayString(1, "CP1252"));
    EXPECT_EQ(title, "NOTES");
    EXPECT_EQ(path, folder + "/NOTES.kiv");
    EXPECT_EQ(Frame().m_project.title, before);
}

TEST(OpeningAsProject, AZipOffersItsTextMembersAndIsReadThroughThem)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("story");
    const wxString zip = folder + "/story.zip";
    MakeZip(zip, {"one.txt", "cover.png", "two.TXT", "../x.txt"});
    const size_t history = f.m_fileHistory->GetCount();
    Responder responder;
    wxArrayString rows;
    wxString path;
    responder.onProject = [&](KivProjectDialog& d) {
        rows = Column(d.m_filesList, 0);
        path = d.m_projectPathText->GetValue();
        Click(d, wxID_OK);
    };
    EXPECT_TRUE(f.OpenKivProject(zip, "UTF8"));
    EXPECT_EQ(rows, wxSplit(zip + "#zip:one.txt," + zip + "#zip:two.TXT", ','));
    EXPECT_EQ(path, folder + "/story.kiv");
    EXPECT_EQ(f.m_project.wordcount, 4);  // "story text" twice
    EXPECT_EQ(f.m_fileHistory->GetCount(), history);  // not saved, not listed
}

// A member named like a location of a local file ("a#file:/..."): its item
// reads the member's words, never the local file's.
TEST(OpeningAsProject, AMemberNamedLikeALocalFileIsReadAsThatMember)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("named_member");
    const wxString local = folder + "/local.txt";
    testenv::WriteFile(local, "private words here\n");
    const wxString zip = folder + "/sent.zip";
    MakeZip(zip, {"a#file:" + local.utf8_string(), "plain.txt"});
    Responder responder;
    wxArrayString rows;
    responder.onProject = [&](KivProjectDialog& d) {
        rows = Column(d.m_filesList, 0);
        Click(d, wxID_OK);
    };
    EXPECT_TRUE(f.OpenKivProject(zip, "UTF8"));
    EXPECT_EQ(rows, wxSplit(zip + "#zip:a#file:" + local + "|" + zip + "#zip:plain.txt", '|'));
    wxArrayString words = f.m_project.vocabWords;
    words.Sort();
    EXPECT_EQ(words, wxSplit("story,text", ','));  // "story text" in each member
    EXPECT_EQ(f.m_project.wordcount, 4);
}

TEST(OpeningAsProject, AZipWithoutTextsOpensNoDialog)
{
    const wxString folder = testenv::MakeTempDir("no_texts");
    const wxString zip = folder + "/pictures.zip";
    MakeZip(zip, {"a.png", "b.doc"});
    EXPECT_EQ(MessagesOfAnOpeningWithNoDialog(zip), std::vector<wxString>{zip + " holds no text files"});
}

// An archive whose 3,000 members all share one text's data (a zip bomb):
// refused at once with one message naming it, no dialog, nothing read.
TEST(OpeningAsProject, AZipWhoseMembersOverlapIsRefusedWithOneMessage)
{
    const wxString zip = testenv::MakeTempDir("overlapping") + "/bomb.zip";
    testenv::WriteZipOfOverlappingMembers(zip, "story text\n", 3000);
    EXPECT_EQ(MessagesOfAnOpeningWithNoDialog(zip), std::vector<wxString>{OverlappingMembersText(zip)});
}

TEST(EncodingChoice, MarksDecideElseTheDialogOnceForAll)
{
    const wxString folder = testenv::MakeTempDir("encodings");
    testenv::WriteFile(folder + "/marked.txt", "\xEF\xBB\xBFmarked");
    testenv::WriteFile(folder + "/le32.txt", std::string("\xFF\xFE\x00\x00", 4));
    testenv::WriteFile(folder + "/plain1.txt", "caf\xE9");
    testenv::WriteFile(folder + "/plain2.txt", "plain");
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    Responder responder;
    int asked = 0;
    responder.other = [&](wxDialog* dialog) {
        auto* encoding = dynamic_cast<EncodingDialog*>(dialog);
        if (!encoding)
            return int(wxID_CANCEL);
        ++asked;
        encoding->FillList();
        EXPECT_TRUE(encoding->SelectEncoding("cp1252"));
        encoding->m_chosenEncoding = "CP1252";
        encoding->m_repeatForAllCheck->SetValue(true);
        return int(wxID_CLOSE);
    };
    for (const char* name : {"marked.txt", "le32.txt", "plain1.txt", "plain2.txt", "plain1.txt"})
        d.filesencAppendToList(folder + "/" + name, wxEmptyString);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Column(d.m_filesList, 1), wxSplit("UTF8,UTF32LE,CP1252,CP1252", ','));
}

TEST(EncodingChoice, ThePreviewReadsTheSelectedEncoding)
{
    const wxString folder = testenv::MakeTempDir("preview");
    testenv::WriteFile(folder + "/cafe.txt", "caf\xE9 one\nline two\nthree\n");
    EncodingDialog dialog(&Frame(), wxID_ANY, "Select Encoding");
    dialog.ImportFile(folder + "/cafe.txt");
    dialog.FillList();
    for (long row = 0; row < dialog.m_encodingList->GetItemCount(); ++row) {
        const wxString description = dialog.m_encodingList->GetItemText(row, 1).Lower();
        EXPECT_FALSE(description.StartsWith("unknown") || description.StartsWith("default")) << description;
    }
#if wxCHECK_VERSION(3, 2, 2) && !wxCHECK_VERSION(3, 2, 3)
    EXPECT_EQ(dialog.m_encodingList->GetItemCount(), 90);  // the toolkit's descriptions decide
#endif
    ASSERT_TRUE(dialog.SelectEncoding("CP1252"));
    wxTheApp->Yield(true);
    EXPECT_EQ(dialog.m_chosenEncoding, "CP1252");
    EXPECT_TRUE(dialog.m_previewText->GetValue().StartsWith(wxString::FromUTF8("café one\nline two\n")))
        << dialog.m_previewText->GetValue();
    // The scanner reads bytes that are not UTF-8 as Latin-1, and the preview
    // shows that and says so.
    dialog.m_lineCountSpin->SetValue(1);
    ASSERT_TRUE(dialog.SelectEncoding("UTF8"));
    wxTheApp->Yield(true);
    EXPECT_EQ(dialog.m_chosenEncoding, "UTF8");
    EXPECT_EQ(dialog.m_previewText->GetValue(),
              "The file is not valid in UTF8: it is read as ISO8859_1\n" + wxString::FromUTF8("café one\n"));
}

// The row of an encoding in the dialog's list, or -1.
static long RowOf(const EncodingDialog& dialog, const wxString& name)
{
    for (long row = 0; row < dialog.m_encodingList->GetItemCount(); ++row)
        if (dialog.m_encodingList->GetItemText(row) == name)
            return row;
    return -1;
}

TEST(EncodingChoice, ArrowingDownToCP1258InTheShownDialogPreviewsItAndReturns)
{
    const wxString path = testenv::Fixture("scanner/fixtures/cp1258_vietnamese.txt");
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    Responder responder;
    wxString preview;
    responder.other = [&](wxDialog* dialog) {
        auto* encoding = dynamic_cast<EncodingDialog*>(dialog);
        if (!encoding)
            return int(wxID_CANCEL);
        encoding->CallAfter([&preview, encoding] {
            // On CP1257, one row above, the user presses the down arrow.
            const long row = RowOf(*encoding, "CP1257");
            encoding->m_encodingList->SetFocus();
            encoding->m_encodingList->Focus(row);
            encoding->m_encodingList->Select(row);
            wxUIActionSimulator().Char(WXK_DOWN);
            for (int i = 0; i < 200 && encoding->m_chosenEncoding != "CP1258"; ++i) {
                wxMilliSleep(10);
                wxTheApp->Yield(true);
            }
            preview = encoding->m_previewText->GetValue();
            Click(*encoding, wxID_CLOSE);
        });
        return int(wxID_NONE);  // shown for real
    };
    d.filesencAppendToList(path, wxEmptyString);
    EXPECT_EQ(preview, wxString::FromUTF8("Tiếng Việt có dấu\nViệt Nam\n"));
    EXPECT_EQ(Column(d.m_filesList, 1), wxSplit("CP1258", ','));
}

TEST(FontChoice, OkRefusesPairsTheTestRejectsAndUnknownCodePages)
{
    Responder responder;
    FontChoiceDialog::s_availability = [](wxFontEncoding, const wxString& face) { return face != "Refused Face"; };
    FontChoiceDialog dialog(&Frame());
    dialog.SetupFont(true, "Refused Face", wxFONTENCODING_CP1251, nullptr);
    EXPECT_EQ(dialog.m_codePageText->GetValue(), wxFontMapperBase::GetEncodingName(wxFONTENCODING_CP1251));
    Click(dialog, wxID_OK);
    dialog.m_faceNameText->SetValue("Good Face");
    dialog.m_codePageText->SetValue("NO-SUCH-CODEPAGE");
    Click(dialog, wxID_OK);
    dialog.m_codePageText->SetValue("windows-1251");
    EXPECT_TRUE(dialog.ChoiceIsValid());
    FontChoiceDialog::s_availability = nullptr;
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0], "This combination of font facename(Refused Face) and codepage(" +
                                         wxFontMapperBase::GetEncodingName(wxFONTENCODING_CP1251) +
                                         ") is not valid - try again");
    EXPECT_EQ(responder.messages[1],
              "This combination of font facename(Good Face) and codepage(NO-SUCH-CODEPAGE) is not valid - try again");
}

TEST(FontChoice, TheProjectDialogTakesTheChosenFaceAndCodePage)
{
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    Responder responder;
    responder.other = [](wxDialog* dialog) {
        auto* font = dynamic_cast<FontChoiceDialog*>(dialog);
        if (!font)
            return int(wxID_CANCEL);
        font->m_fixedWidthCheck->SetValue(false);
        font->m_codePageText->SetValue("WINDOWS-1251");
        return int(wxID_OK);
    };
    Click(d, ID_PD_FONT_BUTTON);
    EXPECT_EQ(d.m_fontEncoding, wxFONTENCODING_CP1251);
    EXPECT_EQ(d.m_charset, 204);
    EXPECT_FALSE(d.m_fixedWidthOnly);
    EXPECT_EQ(d.m_encodingText->GetValue(), wxFontMapperBase::GetEncodingDescription(wxFONTENCODING_CP1251));
}

TEST(WebItems, TheUrlButtonChecksTheAddress)
{
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    Responder responder;
    for (const char* typed : {"example.test", "http://site.test/a.html", "http://site.test/a.html"}) {
        responder.typed = typed;
        Click(d, ID_PD_URL);
    }
    EXPECT_EQ(responder.messages, std::vector<wxString>{"error in URL Found no protocol which can get this URL"});
    EXPECT_EQ(Column(d.m_filesList, 0), wxArrayString(1, "http://site.test/a.html"));
    EXPECT_EQ(Column(d.m_filesList, 1), wxArrayString(1, "UTF8"));
}

TEST(WebItems, TheSpiderAddsThePageAndTheLinksOfItsSite)
{
    LocalHttpServer server;
    const std::string other = "http://other.invalid/";
    server.Route("/dir/index.html", {200, "", "<a href=\"page1.html\">1</a> <A HREF='/abs.html'>2</A>"
                                              "<a href=\"#top\">t</a><a href=\"mailto:x@y.test\">m</a>"
                                              "<a href=\"" + other + "x.html\">o</a><a href=\"page1.html\">again</a>"});
    server.Route("/away", {302, "Location: " + other + "\r\n", ""});
    server.Start();
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    Responder responder;
    responder.typed = server.Url("/dir/index.html");
    Click(d, ID_PD_SPIDER);
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(Column(d.m_filesList, 0),
              wxSplit(server.Url("/dir/index.html") + "," + server.Url("/dir/page1.html") + "," +
                          server.Url("/abs.html"),
                      ','));
    // A missing page and a page that moved to another site: the start
    // address only, and the reason.
    for (const char* path : {"/missing.html", "/away"}) {
        responder.messages.clear();
        responder.typed = server.Url(path);
        Click(d, ID_PD_SPIDER);
        ASSERT_EQ(responder.messages.size(), 1u) << path;
        EXPECT_TRUE(responder.messages[0].StartsWith("The page " + server.Url(path) + " could not be read: "))
            << responder.messages[0];
    }
    EXPECT_EQ(d.m_filesList->GetItemCount(), 5);
}

// The pages the spider adds carry no encoding of their own ("UTF8"),
// whatever the start page declares (its server's, its own), so that each
// reads in the one it declares; only an encoding the user chose for the
// start address (its row, in the list before) is given to them.
TEST(WebItems, TheSpidersPagesCarryOnlyAnEncodingChosenForTheStartAddress)
{
    LocalHttpServer server;
    const std::string links = "<a href=\"a.html\">a</a>";
    server.Route("/ru/index.html", {200, "Content-Type: text/html; charset=windows-1251\r\n", links});
    server.Route("/meta/index.html",
                 {200, "Content-Type: text/html\r\n", "<head><meta charset=\"koi8-r\"></head>" + links});
    server.Route("/none/index.html", {200, "Content-Type: text/html\r\n", links});
    server.Route("/chosen/index.html", {200, "Content-Type: text/html; charset=windows-1251\r\n", links});
    server.Start();
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    d.filesencAppendToList(server.Url("/chosen/index.html"), "KOI8");
    Responder responder;
    for (const char* site : {"/ru/", "/meta/", "/none/", "/chosen/"}) {
        responder.typed = server.Url(std::string(site) + "index.html");
        Click(d, ID_PD_SPIDER);
    }
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(Column(d.m_filesList, 0),
              wxSplit(server.Url("/chosen/index.html") + "," + server.Url("/ru/index.html") + "," +
                          server.Url("/ru/a.html") + "," + server.Url("/meta/index.html") + "," +
                          server.Url("/meta/a.html") + "," + server.Url("/none/index.html") + "," +
                          server.Url("/none/a.html") + "," + server.Url("/chosen/a.html"),
                      ','));
    EXPECT_EQ(Column(d.m_filesList, 1), wxSplit("KOI8,UTF8,UTF8,UTF8,UTF8,UTF8,UTF8,KOI8", ','));
}

// A server that never finishes its page: the fetch yields, and Cancel ends
// it (not the dialog) without adding anything.
TEST(WebItems, CancelEndsTheSpidersFetchAndAddsNothing)
{
    LocalHttpServer server;
    LocalHttpServer::Response endless;
    endless.stall = true;
    server.Route("/endless.html", endless);
    server.Start();
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    Responder responder;
    responder.typed = server.Url("/endless.html");
    // Cancel once the server holds the request (looked at while the fetch yields).
    bool fetching = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (server.Requests() == 0)
            return;
        timer.Stop();
        fetching = d.IsApplying();
        Click(d, wxID_CANCEL);
    });
    timer.Start(20);
    Click(d, ID_PD_SPIDER);
    EXPECT_TRUE(fetching);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(d.m_filesList->GetItemCount(), 0);
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_FALSE(d.IsApplying());
    EXPECT_FALSE(Frame().m_stopRequested);
    EXPECT_FALSE(Frame().IsRunning());
}

// The files are made in an order other than their names' order: the list
// and the project take them by name, numbers by their value.
TEST(ProjectItems, AFolderListsItsTextFilesByNameAndAddsTheSelectedOnes)
{
    const wxString folder = testenv::MakeTempDir("browse");
    for (const char* name : {"ch10.txt", "c.doc", "ch2.txt", "b.Asc", "ch1.txt", "A.TXT"})
        testenv::WriteFile(folder + "/" + name, "\xEF\xBB\xBFtext");
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    Responder responder;
    d.m_dirTree->SetPath(folder);
    wxTheApp->Yield(true);
    EXPECT_EQ(d.m_dirFilesList->GetStrings(), wxSplit("A.TXT,b.Asc,ch1.txt,ch2.txt,ch10.txt", ','));
    Click(d, ID_PD_ADD_FILES);
    EXPECT_EQ(responder.messages, std::vector<wxString>{"none selected"});
    Click(d, ID_PD_SELECT_ALL);
    Click(d, ID_PD_ADD_FILES);
    Click(d, ID_PD_ADD_FILES);  // nothing twice
    wxArrayString expected;
    for (const char* name : {"A.TXT", "b.Asc", "ch1.txt", "ch2.txt", "ch10.txt"})
        expected.Add(folder + "/" + name);
    EXPECT_EQ(Column(d.m_filesList, 0), expected);
    EXPECT_EQ(Column(d.m_filesList, 1), wxSplit("UTF8,UTF8,UTF8,UTF8,UTF8", ','));
}

// Files added with the dialog's own buttons: the files list's header shows
// the new columns as soon as the window has painted, not the old ones over
// the new rows until some later repaint.
TEST(ProjectItems, TheHeaderShowsTheNewColumnsOnceFilesAreAdded)
{
    const wxString folder = testenv::MakeTempDir("header");
    for (const char* name : {"alpha.txt", "beta.txt"})
        testenv::WriteFile(folder + "/" + name, "\xEF\xBB\xBFtext");
    Responder responder;
    std::vector<unsigned long> shown, repainted;
    responder.onProject = [&](KivProjectDialog& d) {
        wxListView* list = d.m_filesList;
        wxWindow* header = nullptr;  // the topmost child: the rows lie below it
        for (wxWindow* child : list->GetChildren())
            if (!header || child->GetPosition().y < header->GetPosition().y)
                header = child;
        uitest::Pump(300);  // the dialog as the user first sees it
        d.m_dirTree->SetPath(folder);
        Click(d, ID_PD_SELECT_ALL);
        Click(d, ID_PD_ADD_FILES);
        EXPECT_EQ(list->GetItemCount(), 2);
        uitest::Pump(300);  // the window paints what changed
        shown = uitest::ScreenPixels(header);
        list->Refresh();  // a later repaint of the whole list
        list->Update();
        uitest::Pump(300);
        repainted = uitest::ScreenPixels(header);
        Click(d, wxID_CANCEL);
    };
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    Frame().OnNewClick(event);
    ASSERT_FALSE(shown.empty()) << "the display cannot be read";
    EXPECT_TRUE(shown == repainted) << "the header showed other columns until repainted";
}

TEST(ProjectItems, ADroppedRowMovesBeforeTheRowUnderThePointer)
{
    ShownDialog shown;
    KivProjectDialog& d = *shown.dialog;
    d.Show();
    for (const char* name : {"r0", "r1", "r2", "r3"})
        d.filesencAppendToList(name, "UTF8");
    wxTheApp->Yield(true);
    DnDText target(d.m_filesList);
    // Drops arrive in the coordinates of the list's rows area (below the header).
    auto pointAt = [&](long row) {
        wxRect rect;
        d.m_filesList->GetItemRect(row, rect);
        wxPoint rows;  // the lowest child: the rows area
        for (wxWindow* child : d.m_filesList->GetChildren())
            if (child->GetPosition().y > rows.y)
                rows = child->GetPosition();
        return rect.GetPosition() - rows + wxPoint(5, rect.height / 2);
    };
    const wxPoint onRow2 = pointAt(2);
    target.OnDropText(onRow2.x, onRow2.y, "0");
    EXPECT_EQ(Column(d.m_filesList, 0), wxSplit("r1,r0,r2,r3", ','));
    target.OnDropText(onRow2.x, onRow2.y, "not a row");
    target.OnDropText(onRow2.x, onRow2.y, "9");
    EXPECT_EQ(Column(d.m_filesList, 0), wxSplit("r1,r0,r2,r3", ','));
    const wxPoint below = pointAt(3) + wxPoint(0, 200);
    target.OnDropText(below.x, below.y, "1");
    EXPECT_EQ(Column(d.m_filesList, 0), wxSplit("r1,r2,r3,r0", ','));
    for (long row = 0; row < d.m_filesList->GetItemCount(); ++row)
        EXPECT_EQ(d.m_filesList->GetItemData(row), static_cast<wxUIntPtr>(row));
    d.Hide();
}
