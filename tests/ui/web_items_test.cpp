// Web pages as project items on the real main window: pages added with the
// URL spider are read by their blocks, in the vocabulary and in a line
// concordance.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/local_http_server.h"
#include "support/test_env.h"
#include "ui/script_test_support.h"
#include "ui/analysis_fixture.h"
#include "ui/project_dialog_responder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// The words of a concordance's entries with the line number of each
// citation: "cherry 3 7".
std::vector<wxString> EntriesWithLines(const wxXmlDocument* doc)
{
    std::vector<wxString> entries;
    for (const wxXmlNode* word = doc->GetRoot()->GetChildren(); word; word = word->GetNext()) {
        wxString entry = word->GetAttribute("w");
        for (const wxXmlNode* part = word->GetChildren(); part; part = part->GetNext())
            if (part->GetName() == "theRef") {
                wxString number = part->GetNodeContent().AfterFirst('v').Mid(1).BeforeFirst('<');
                number.Replace("&nbsp;", "");  // padding to the widest number
                entry << " " << number;
            }
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

TEST(WebPagesAsItems, TheSpidersPagesReadByTheirBlocks)
{
    LocalHttpServer server;
    server.Route("/site/index.html",
                 {200, "Content-Type: text/html; charset=utf-8\r\n",
                  "<html><head><title>Orchard</title></head>\n<body><h1>Fruit</h1><p>cherry</p>"
                  "<a href=\"b.html\">back</a><ul><li>plum</li><li>pe<b>ar</b></li></ul></body></html>"});
    server.Route("/site/b.html", {200, "Content-Type: text/html\r\n",
                                  "<table><tr><td>cherry</td><td>red</td></tr></table>pear<br>lime"});
    server.Start();
    MyFrame& f = Frame();
    Responder responder;  // No to every question: nothing is saved
    responder.typed = server.Url("/site/index.html");
    responder.onProject = [&](KivProjectDialog& d) {
        Click(d, ID_PD_SPIDER);
        Click(d, wxID_OK);
    };
    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    f.OnNewClick(menu);
    ASSERT_EQ(f.m_project.urllist.size(), 2u);
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), "2 files, 10 lines, 10 words, 8 word vocabulary");
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' '), "back cherry fruit lime orchard pear plum red");

    f.m_keyText->ChangeValue("cherry back pear");
    wxCommandEvent line(wxEVT_BUTTON, f.m_lineButton->GetId());
    line.SetEventObject(f.m_lineButton);
    f.m_lineButton->GetEventHandler()->ProcessEvent(line);
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    EXPECT_EQ(EntriesWithLines(f.m_concordanceDoc), (std::vector<wxString>{"cherry 3 7", "back 4", "pear 6 9"}));
    uitest::SaveScreenshotIfAsked("web_items_concordance.png");
    for (const wxString& message : responder.messages)
        EXPECT_EQ(message, "Do you want to save the project?");
}

// A site in windows-1251 added with the spider and read for the vocabulary:
// its pages are read in the encoding the server declares, so the characters
// outside the alphabet are the Cyrillic letters of the pages, not Latin-1.
TEST(WebPagesAsItems, TheSpidersPagesReadInTheDeclaredEncoding)
{
    LocalHttpServer server;
    const std::string header = "Content-Type: text/html; charset=windows-1251\r\n";
    server.Route("/ru/index.html", {200, header, "<p>\xea\xee\xf2 cat</p><a href=\"b.html\">b</a>"});  // кот
    server.Route("/ru/b.html", {200, header, "<p>\xea\xee\xf2 dog</p>"});
    server.Start();
    MyFrame& f = Frame();
    Responder responder;
    responder.typed = server.Url("/ru/index.html");
    responder.onProject = [&](KivProjectDialog& d) {
        Click(d, ID_PD_SPIDER);
        Click(d, wxID_OK);
    };
    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    f.OnNewClick(menu);
    EXPECT_EQ(f.m_project.enc, wxSplit("CP1251,CP1251", ','));
    EXPECT_EQ(f.m_project.others, wxString::FromUTF8(" \xd0\xba\xd0\xbe\xd1\x82"));  // " кот"
    for (const wxString& message : responder.messages)
        EXPECT_EQ(message, "Do you want to save the project?");
}

// A script's project of a windows-1251 page that declares its encoding in a
// meta element only, an image and a PDF: the page gives its words as a
// browser shows them, the image and the PDF none, and one message names
// them both.
TEST(WebPagesAsItems, AScriptsWebItemsReadAsABrowserReadsThem)
{
    const char pngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01 IDATx IEND\xae\x42\x60\x82";
    LocalHttpServer server;
    server.Route("/ru.html", {200, "Content-Type: text/html\r\n",
                              "<html><head><meta charset=\"windows-1251\"></head><body>"
                              "<p>\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0</p></body></html>"});  // Привет мир
    server.Route("/image.png", {200, "Content-Type: image/png\r\n", std::string(pngBytes, sizeof pngBytes - 1)});
    server.Route("/paper.pdf", {200, "Content-Type: application/pdf\r\n",
                                "%PDF-1.4\n1 0 obj\n<< /Length 5 >>\nstream\nhello\nendstream\nendobj\n%%EOF\n"});
    server.Start();
    const wxString work = testenv::MakeTempDir("web_script");
    testenv::WriteFile(work + "/script.kvx", "<kvx>\n<new project=\"" + work.utf8_string() +
                                                 "/web.kiv\"><alphabet>Russian</alphabet><url>" +
                                                 server.Url("/ru.html") + "</url><url>" + server.Url("/image.png") +
                                                 "</url><url>" + server.Url("/paper.pdf") + "</url></new>\n</kvx>\n");
    MyFrame& f = Frame();
    scripttest::Dialogs dialogs;
    f.RunScriptFile(work + "/script.kvx");
    ASSERT_EQ(f.m_project.urllist.size(), 3u);
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' '),
              wxString::FromUTF8("\xd0\xbc\xd0\xb8\xd1\x80 \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>({"These locations cannot be opened: they are not text.\n" +
                                                       server.Url("/image.png") + " (of the type image/png)\n" +
                                                       server.Url("/paper.pdf") + " (of the type application/pdf)"}));
}
