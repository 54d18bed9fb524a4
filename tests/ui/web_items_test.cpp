// Web pages as project items on the real main window: pages added with the
// URL spider are read by their blocks, in the vocabulary and in a line
// concordance.

#include "app/ui/ids.h"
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
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <span>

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

// A new project of a site added with the spider: the start page's address
// typed into the spider's box, then OK.
void NewProjectWithTheSpider(Responder& responder, const wxString& start)
{
    responder.typed = start;
    responder.onProject = [](KivProjectDialog& d) {
        Click(d, ID_PD_SPIDER);
        Click(d, wxID_OK);
    };
    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    Frame().OnNewClick(menu);
}

// A web item served locally, with the words its reader shows.
struct ServedItem {
    const char* path;
    const char* type;
    const char* body;
    const char* words;  // as the reader shows them
};

// The words of `items`, each once, sorted.
wxString WordsOf(std::span<const ServedItem> items)
{
    wxArrayString words;
    for (const ServedItem& item : items)
        for (const wxString& word : wxSplit(wxString::FromUTF8(item.words), ' '))
            if (words.Index(word) == wxNOT_FOUND)
                words.Add(word);
    words.Sort();
    return wxJoin(words, ' ');
}

// Serves `items` and runs a script whose new project holds their addresses,
// followed in the new element by `projectRest` and in the script by
// `commands` (the caller answers its boxes).
void RunNewOfServedItems(std::span<const ServedItem> items, const std::string& name, const std::string& projectRest,
                         const std::string& commands = "")
{
    LocalHttpServer server;
    for (const ServedItem& item : items)
        server.Route(item.path, {200, std::string("Content-Type: ") + item.type + "\r\n", item.body});
    server.Start();
    std::string urls;
    for (const ServedItem& item : items)
        urls += "<url>" + server.Url(item.path) + "</url>";
    const wxString work = testenv::MakeTempDir(name);
    testenv::WriteFile(work + "/script.kvx", "<kvx>\n<new project=\"" + work.utf8_string() + "/" + name + ".kiv\">" +
                                                 urls + projectRest + "</new>\n" + commands + "</kvx>\n");
    Frame().RunScriptFile(work + "/script.kvx");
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
    NewProjectWithTheSpider(responder, server.Url("/site/index.html"));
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

// A site added with the spider and read for the vocabulary: its pages carry
// no encoding of their own, so each reads in the one it declares (the start
// page windows-1251, a page it links to UTF-8 in a meta element, another
// Shift_JIS from the server), as each does when added by its address. Links
// to one page in other letter cases (the start page's among them), or with
// its name percent-encoded, are one item; a space in a link reads as "%20".
TEST(WebPagesAsItems, TheSpidersPagesReadEachInTheEncodingItDeclares)
{
    LocalHttpServer server;
    const std::string cp1251 = "Content-Type: text/html; charset=windows-1251\r\n";
    const std::string upper = "HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/ru/u8.html";
    server.Route(
        "/ru/index.html",
        {200, cp1251,
         "<p>\xea\xee\xf2 cat</p><a href=\"index.html\">top</a> <a href=\"u8.html\">u</a> <a href=\"" + upper +
             "\">u</a> <a href=\"sj.html\">s</a> <a href=\"a b.html\">ab</a> <a href=\"\xea\xee\xf2.html\">k</a>"
             " <a href=\"%D0%BA%D0%BE%D1%82.html\">k</a>"});
    server.Route("/ru/u8.html", {200, "Content-Type: text/html\r\n",
                                 "<meta charset=\"utf-8\"><p>\xd0\xbc\xd0\xb8\xd1\x80 dog</p>"});  // мир
    server.Route("/ru/sj.html",
                 {200, "Content-Type: text/html; charset=Shift_JIS\r\n", "<p>\x93\xfa\x96\x7b fox</p>"});  // 日本
    server.Route("/ru/a%20b.html", {200, cp1251, "<p>\xef\xe5\xf1 owl</p>"});                              // пес
    // A link named in the start page's own encoding (кот.html) is the page a
    // browser asks for, its name in UTF-8.
    server.Route("/ru/%D0%BA%D0%BE%D1%82.html", {200, cp1251, "<p>\xea\xee\xf2 elk</p>"});
    server.Start();
    MyFrame& f = Frame();
    Responder responder;
    const wxString typed = "HTTP" + server.Url("/ru/index.html").substr(4);
    NewProjectWithTheSpider(responder, typed);
    EXPECT_EQ(f.m_project.urllist, wxSplit(typed + "," + server.Url("/ru/u8.html") + "," + server.Url("/ru/sj.html") +
                                               "," + server.Url("/ru/a%20b.html") + "," +
                                               wxString::FromUTF8(server.Url("/ru/\xd0\xba\xd0\xbe\xd1\x82.html")),
                                           ','));
    EXPECT_EQ(f.m_project.enc, wxSplit("UTF8,UTF8,UTF8,UTF8,UTF8", ','));
    // " еикмопрст日本"
    EXPECT_EQ(f.m_project.others, wxString::FromUTF8(" \xd0\xb5\xd0\xb8\xd0\xba\xd0\xbc\xd0\xbe\xd0\xbf\xd1\x80\xd1\x81"
                                                     "\xd1\x82\xe6\x97\xa5\xe6\x9c\xac"));
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' '), "ab cat dog elk fox k owl s top u");
    for (const wxString& message : responder.messages)
        EXPECT_EQ(message, "Do you want to save the project?");
}

// An encoding the user chose for the start address (here by a script's
// project, then Edit Project and the spider on that address) is the one
// the spider's pages carry, and wins over what they declare.
TEST(WebPagesAsItems, TheSpidersPagesCarryTheEncodingChosenForTheStartAddress)
{
    LocalHttpServer server;
    server.Route("/ru/index.html", {200, "Content-Type: text/html; charset=utf-8\r\n",
                                    "<p>\xea\xee\xf2</p><a href=\"b.html\">b</a>"});  // кот in windows-1251
    server.Route("/ru/b.html", {200, "Content-Type: text/html; charset=utf-8\r\n", "<p>\xef\xe5\xf1</p>"});  // пес
    server.Start();
    const wxString work = testenv::MakeTempDir("web_chosen");
    testenv::WriteFile(work + "/script.kvx", "<kvx>\n<new project=\"" + work.utf8_string() +
                                                 "/web.kiv\"><url enc=\"CP1251\">" + server.Url("/ru/index.html") +
                                                 "</url></new>\n</kvx>\n");
    MyFrame& f = Frame();
    {
        scripttest::Dialogs dialogs;
        f.RunScriptFile(work + "/script.kvx");
    }
    ASSERT_EQ(f.m_project.enc, wxSplit("CP1251", ','));
    Responder responder;
    responder.typed = server.Url("/ru/index.html");
    AnswerProjectWithOk(responder, wxArrayString(), [](KivProjectDialog& d) { Click(d, ID_PD_SPIDER); });
    wxCommandEvent edit(wxEVT_MENU, ID_TOOLS_EDIT_PROJECT);
    f.OnProjecteditClick(edit);
    EXPECT_EQ(f.m_project.urllist, wxSplit(server.Url("/ru/index.html") + "," + server.Url("/ru/b.html"), ','));
    EXPECT_EQ(f.m_project.enc, wxSplit("CP1251,CP1251", ','));
    // "екопст"
    EXPECT_EQ(f.m_project.others, wxString::FromUTF8("\xd0\xb5\xd0\xba\xd0\xbe\xd0\xbf\xd1\x81\xd1\x82"));
}

// A script's project of a windows-1251 page that declares its encoding in a
// meta element only, an older XHTML page sent as text/html that declares it
// in its XML declaration only, an image, a PDF and a PNG sent without a
// type: the pages give their words as a browser shows them, the image, the
// PDF and the PNG none, and one message names those three.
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
    server.Route("/old.html",
                 {200, "Content-Type: text/html\r\n",
                  "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!DOCTYPE html PUBLIC "
                  "\"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                  "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title></title></head><body>"
                  "<p>\xec\xe8\xf0 \xe4\xee\xec</p></body></html>"});  // мир дом
    server.Route("/untyped", {200, "", std::string(pngBytes, sizeof pngBytes - 1)});
    server.Start();
    const wxString work = testenv::MakeTempDir("web_script");
    std::string items;
    for (const char* path : {"/ru.html", "/old.html", "/image.png", "/paper.pdf", "/untyped"})
        items += "<url>" + server.Url(path) + "</url>";
    testenv::WriteFile(work + "/script.kvx", "<kvx>\n<new project=\"" + work.utf8_string() +
                                                 "/web.kiv\"><alphabet>Russian</alphabet>" + items +
                                                 "</new>\n</kvx>\n");
    MyFrame& f = Frame();
    scripttest::Dialogs dialogs;
    f.RunScriptFile(work + "/script.kvx");
    ASSERT_EQ(f.m_project.urllist.size(), 5u);
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' '), wxString::FromUTF8("\xd0\xb4\xd0\xbe\xd0\xbc \xd0\xbc\xd0\xb8\xd1\x80 "
                                                          "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>({"These locations cannot be opened: they are not text.\n" +
                                                       server.Url("/image.png") + " (of the type image/png)\n" +
                                                       server.Url("/paper.pdf") + " (of the type application/pdf)\n" +
                                                       server.Url("/untyped") + " (sent without a type)"}));
}

// A script's project of what a text analyst adds besides pages, on a local
// server: a TEI file sent as application/xml, an Atom feed, a JSON file, a
// CoNLL-U text the server does not know (application/octet-stream) and a
// binary body of that type; beside them a page declared iso-8859-1 that
// holds windows-1252 bytes (as most legacy French pages do) and one declared
// ibm866. The vocabulary holds the words a browser shows of each text (no
// tag or attribute of the XML, every word of the JSON as it stands, each
// page's letters as its label reads in a browser) and none of the binary
// body, which has its one message.
TEST(WebPagesAsItems, AScriptsXmlFeedJsonAndUntypedTextsGiveTheWordsABrowserShows)
{
    LocalHttpServer server;
    server.Route("/corpus.tei",
                 {200, "Content-Type: application/xml\r\n",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><teiHeader><fileDesc><titleStmt>"
                  "<title>Psalm</title></titleStmt></fileDesc></teiHeader>\n<text><body>"
                  "<p rend=\"indent\">the <hi rend=\"b\">lord</hi> is my shepherd</p></body></text></TEI>\n"});
    server.Route("/news.atom",
                 {200, "Content-Type: application/atom+xml; charset=utf-8\r\n",
                  "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>harvest</title>"
                  "<entry><title type=\"text\">rain</title><summary><![CDATA[rain & <falls> here]]>"
                  "</summary></entry></feed>"});
    server.Route("/data.json", {200, "Content-Type: application/json\r\n", "{\"title\": \"plain data\", \"n\": 3}"});
    server.Route("/sent.conllu", {200, "Content-Type: application/octet-stream\r\n",
                                  "# text = green fields\n1\tgreen\tgreen\tADJ\n2\tfields\tfield\tNOUN\n"});
    server.Route("/blob.bin",
                 {200, "Content-Type: application/octet-stream\r\n", std::string("\x00\x01\x02 hidden words\x00", 17)});
    server.Route("/coeur.html",
                 {200, "Content-Type: text/html; charset=iso-8859-1\r\n", "<p>Mon c\x9Cur, \x93une \x9Cuvre\x94</p>"});
    server.Route("/mir.html", {200, "Content-Type: text/html\r\n", "<meta charset=ibm866><p>\xac\xa8\xe0</p>"});
    server.Start();
    const wxString work = testenv::MakeTempDir("web_types_script");
    std::string items;
    for (const char* path :
         {"/corpus.tei", "/news.atom", "/data.json", "/sent.conllu", "/blob.bin", "/coeur.html", "/mir.html"})
        items += "<url>" + server.Url(path) + "</url>";
    // The Roman alphabet with œ, and the Russian letters of the page.
    items += "<capital>ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC5\x92\xD0\x9C\xD0\x98\xD0\xA0</capital>"
             "<smaller>abcdefghijklmnopqrstuvwxyz\xC5\x93\xD0\xBC\xD0\xB8\xD1\x80</smaller>"
             "<codings>111111111111111111111111111111</codings>";
    testenv::WriteFile(work + "/script.kvx",
                       "<kvx>\n<new project=\"" + work.utf8_string() + "/types.kiv\">" + items + "</new>\n</kvx>\n");
    MyFrame& f = Frame();
    scripttest::Dialogs dialogs;
    f.RunScriptFile(work + "/script.kvx");
    ASSERT_EQ(f.m_project.urllist.size(), 7u);
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' '),
              wxString::FromUTF8("adj c\xC5\x93ur data falls field fields green harvest here is lord mon my n noun "
                                 "plain psalm rain shepherd text the title une \xC5\x93uvre \xD0\xBC\xD0\xB8\xD1\x80"));
    EXPECT_EQ(dialogs.messages,
              std::vector<wxString>({"Cannot open location " + server.Url("/blob.bin") +
                                     "\nIt is of the type application/octet-stream, which is not text."}));
}

// A script's project of what a reader of blogs and sites adds, each item
// with the words its reader shows: a blog's RSS feed (its articles as HTML,
// in CDATA and escaped), an XHTML page sent as such with an empty script
// element in its head, an XML document with empty style and script
// elements, and an older XHTML page sent as text/html and declared by its
// XML declaration alone. The word list holds exactly those words; with
// references on, a citation of the feed's article reads to its end (no "<"
// of its markup is left to start a reference).
TEST(WebPagesAsItems, AScriptsFeedXhtmlAndXmlItemsGiveTheWordsTheirReadersShow)
{
    const ServedItem items[] = {
        {"/blog.rss", "application/rss+xml; charset=utf-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" "
         "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><title>Garden</title><description>notes"
         "</description>\n<item><title>Spring</title><dc:creator><![CDATA[ann]]></dc:creator><description><![CDATA["
         "<p>quiet <a "
         "href=\"https://blog.example.org/spring\">river</a></p>]]></description>\n<content:encoded><![CDATA["
         "<p>quiet <strong>river</strong> <img src=\"pic.jpg\"/> flows</p>]]></content:encoded></item>\n<item><title>"
         "May</title><description>&lt;p&gt;green &lt;a href=\"https://example.org/x\"&gt;meadow&lt;/a&gt; grows&lt;"
         "/p&gt;</description></item></channel></rss>\n",
         "garden notes spring ann quiet river flows may green meadow grows"},
        {"/page.xhtml", "application/xhtml+xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
         "<head><script src=\"a.js\"/></head><body><p>apple blossom</p></body></html>\n",
         "apple blossom"},
        {"/doc.xml", "application/xml", "<doc><style/><p>silver moon</p><script/><p>bright star</p></doc>",
         "silver moon bright star"},
        // An older XHTML page sent as text/html, declared by its XML
        // declaration alone: "мир дом" in windows-1251.
        {"/old.html", "text/html",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<html><body><p>\xEC\xE8\xF0 "
         "\xE4\xEE\xEC</p></body></html>\n",
         "\xD0\xBC\xD0\xB8\xD1\x80 \xD0\xB4\xD0\xBE\xD0\xBC"},
    };
    scripttest::Dialogs dialogs;
    RunNewOfServedItems(
        items, "web_feed_script",
        "<capital>ABCDEFGHIJKLMNOPQRSTUVWXYZ\xD0\x94\xD0\x98\xD0\x9C\xD0\x9E\xD0\xA0</capital>"
        "<smaller>abcdefghijklmnopqrstuvwxyz\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xBE\xD1\x80</smaller>"
        "<codings>1111111111111111111111111111111</codings><referoption>type1</referoption><begin>&lt;</begin>"
        "<end>&gt;</end>",
        "<line scope=\"word\" keyslist=\"flows\"/>\n");
    MyFrame& f = Frame();
    ASSERT_EQ(f.m_project.urllist.size(), std::size(items));
    EXPECT_FALSE(f.m_project.referoption);  // references on, begun by "<"
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' ').utf8_string(), WordsOf(items).utf8_string());
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    const wxXmlNode* entry = f.m_concordanceDoc->GetRoot()->GetChildren();
    ASSERT_NE(entry, nullptr);
    wxString citation;
    for (const wxXmlNode* part = entry->GetChildren(); part; part = part->GetNext())
        if (part->GetName() == "line")
            citation = part->GetNodeContent();
    EXPECT_EQ(citation.utf8_string(), "quiet river flows");
    EXPECT_TRUE(dialogs.messages.empty());
}

// A script's project of what a reader of feeds and documents adds, each
// item with the words its reader shows and nothing else: a WordPress feed
// (its addresses, dates, ids, counts, language and generator no words, its
// categories apart), a DocBook article whose code stands in CDATA (all of
// it text, its "<" too), a TEI poem written without line breaks (each
// word and element apart, as a browser's view of XML shows them, and each
// verse line on a line of its own), and a news feed whose title holds a
// line break and whose author is written as elements (their text words,
// their tags none: no "br", "name" or "email").
TEST(WebPagesAsItems, AScriptsWordPressFeedDocBookAndTeiItemsGiveTheWordsTheirReadersShow)
{
    const ServedItem items[] = {
        {"/feed", "application/rss+xml; charset=UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"\n"
         "\txmlns:content=\"http://purl.org/rss/1.0/modules/content/\"\n"
         "\txmlns:wfw=\"http://wellformedweb.org/CommentAPI/\"\n\txmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
         "\txmlns:atom=\"http://www.w3.org/2005/Atom\"\n"
         "\txmlns:sy=\"http://purl.org/rss/1.0/modules/syndication/\"\n"
         "\txmlns:slash=\"http://purl.org/rss/1.0/modules/slash/\"\n\t>\n<channel>\n\t<title>Garden Notes</title>\n"
         "\t<atom:link href=\"https://blog.example.com/feed/\" rel=\"self\" type=\"application/rss+xml\" />\n"
         "\t<link>https://blog.example.com</link>\n\t<description>Seeds and soil</description>\n"
         "\t<lastBuildDate>Mon, 01 Dec 2025 10:00:00 +0000</lastBuildDate>\n\t<language>en-US</language>\n"
         "\t<sy:updatePeriod>\n\thourly\t</sy:updatePeriod>\n\t<sy:updateFrequency>\n\t1\t</sy:updateFrequency>\n"
         "\t<generator>https://wordpress.org/?v=6.4.2</generator>\n\t<item>\n\t\t<title>Winter Roses</title>\n"
         "\t\t<link>https://blog.example.com/2025/12/01/winter-roses/</link>\n"
         "\t\t<comments>https://blog.example.com/2025/12/01/winter-roses/#respond</comments>\n"
         "\t\t<dc:creator><![CDATA[ann]]></dc:creator>\n\t\t<pubDate>Mon, 01 Dec 2025 10:00:00 +0000</pubDate>\n"
         "\t\t<category><![CDATA[winter]]></category><category><![CDATA[frost]]></category>\n"
         "\t\t<guid isPermaLink=\"false\">https://blog.example.com/?p=42</guid>\n"
         "\t\t<description><![CDATA[<p>Pruning &amp; <a href=\"https://blog.example.com/mulch/\">mulch</a>"
         "&#8230;</p>]]></description>\n"
         "\t\t<content:encoded><![CDATA[<p>Cut the <strong>canes</strong> low.</p>\n<p>Cover with straw.</p>]]>"
         "</content:encoded>\n"
         "\t\t<wfw:commentRss>https://blog.example.com/2025/12/01/winter-roses/feed/</wfw:commentRss>\n"
         "\t\t<slash:comments>3</slash:comments>\n\t</item>\n\t</channel>\n</rss>\n",
         "garden notes seeds and soil winter roses ann winter frost pruning mulch cut the canes low cover with "
         "straw"},
        {"/loops.xml", "application/docbook+xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\" "
         "\"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\" [\n"
         "  <!ENTITY product \"<productname>kiln</productname>\">\n]>\n"
         "<article><title>Loops</title><para>A <emphasis>short</emphasis> loop:</para>\n"
         "<programlisting><![CDATA[if (i<n) total = a<b ? a : b;]]></programlisting>\n"
         "<note><![CDATA[x<y and z]]></note></article>\n",
         "loops a short loop if i n total b x y and z"},
        {"/sonnet.xml", "application/tei+xml",
         "<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><teiHeader><fileDesc><titleStmt><title>Sonnet</title>"
         "</titleStmt></fileDesc></teiHeader><text><body><lg><l>shall I compare thee</l><l>to a summer day</l></lg>"
         "<p>line<lb/>next</p><p><w>in</w><w>the</w><w>beginning</w></p></body></text></TEI>",
         "sonnet shall i compare thee to a summer day line next in the beginning"},
        {"/news.rss", "application/rss+xml",
         "<rss version=\"2.0\"><channel><title>News</title><item><title>Line one<br/>Line two</title><author><name>"
         "John Smith</name><email>js@example.org</email></author></item></channel></rss>\n",
         "news line one two john smith js example org"},
    };
    scripttest::Dialogs dialogs;
    RunNewOfServedItems(items, "web_readers_script",
                        "<capital>ABCDEFGHIJKLMNOPQRSTUVWXYZ</capital><smaller>abcdefghijklmnopqrstuvwxyz</smaller>"
                        "<codings>11111111111111111111111111</codings>");
    MyFrame& f = Frame();
    ASSERT_EQ(f.m_project.urllist.size(), std::size(items));
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' ').utf8_string(), WordsOf(items).utf8_string());
    // Each word as often as its reader shows it (19 in the feed, 16 in the
    // article, 14 in the poem, 10 in the news): no title word again from an
    // address. Each element the feeds show stands on a line of its own (9
    // lines, and 4 with the news title's line break); the article's title,
    // paragraph, program listing and note (4 lines) and the poem's title,
    // verse lines, line break and paragraph (6) end lines, its words do not.
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), "4 files, 23 lines, 59 words, 49 word vocabulary");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Line over a word-tokenised TEI text (each word and stop an element of its
// own, the shape reference corpora take) and a DocBook article with inline
// elements in its paragraphs, the key typed and Line clicked as a user does:
// each citation holds its sentence, not its word alone, and no more than its
// line (a heading, a title and the next paragraph stay apart). A TEI
// paragraph of two sentences cites each; the title of a work in a TEI
// paragraph and DocBook's options stay within their lines.
TEST(WebPagesAsItems, ALineConcordanceOfTeiWordsAndDocBookParagraphsCitesTheirSentences)
{
    const ServedItem items[] = {
        {"/genesis.xml", "application/tei+xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TEI xmlns=\"http://www.tei-c.org/ns/1.0\"><teiHeader><fileDesc>"
         "<titleStmt><title>Genesis</title></titleStmt></fileDesc></teiHeader><text><body><div><head>Creation"
         "</head><p><s><w>In</w> <w>the</w> <w>beginning</w> <w>God</w> <w>created</w> <w>the</w> <w>heaven</w>"
         "<pc>.</pc></s></p><p><s><w>A</w> <w>new</w> <w>beginning</w><pc>.</pc></s></p><p><s><w>Let</w> "
         "<w>there</w> <w>be</w> <w>light</w><pc>.</pc></s> <s><w>And</w> <w>there</w> <w>was</w> <w>light</w>"
         "<pc>.</pc></s></p><p>Then read <title>Exodus</title> twice.</p></div></body></text></TEI>\n",
         "genesis creation in the beginning god created heaven a new let there be light and was then read exodus "
         "twice"},
        {"/filters.xml", "application/docbook+xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<article xmlns=\"http://docbook.org/ns/docbook\" version=\"5.0\">"
         "<title>Filter</title><para>Pass the <emphasis>filter</emphasis> over <filename>notes</filename> "
         "first.</para><para>Then sort the rest.</para><para>Use <option>-v</option> to print every "
         "<replaceable>file</replaceable> name; <option>--quiet</option> turns it off.</para></article>\n",
         "filter pass the over notes first then sort rest use v to print every file name quiet turns it off"},
    };
    LocalHttpServer server;  // Line reads the items again
    std::string urls;
    for (const ServedItem& item : items) {
        server.Route(item.path, {200, std::string("Content-Type: ") + item.type + "\r\n", item.body});
        urls += "<url>" + server.Url(item.path) + "</url>";
    }
    server.Start();
    const wxString work = testenv::MakeTempDir("web_line_sentences");
    testenv::WriteFile(work + "/script.kvx",
                       "<kvx>\n<new project=\"" + work.utf8_string() + "/sentences.kiv\">" + urls +
                           "<capital>ABCDEFGHIJKLMNOPQRSTUVWXYZ</capital><smaller>abcdefghijklmnopqrstuvwxyz</smaller>"
                           "<codings>11111111111111111111111111</codings></new>\n</kvx>\n");
    scripttest::Dialogs dialogs;
    MyFrame& f = Frame();
    f.RunScriptFile(work + "/script.kvx");
    ASSERT_EQ(f.m_project.urllist.size(), std::size(items));
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' ').utf8_string(), WordsOf(items).utf8_string());
    // The citations of a word typed into the key field and Line clicked.
    const auto citationsOf = [&](const char* key) {
        f.m_mainNotebook->SetSelection(0);
        f.m_keyText->Clear();
        uitest::TypeInto(f.m_keyText, key);
        const long ended = f.RunsEnded();
        uitest::ClickOnScreen(f.m_lineButton);
        for (wxStopWatch clock; f.RunsEnded() == ended && clock.Time() < 60000;)
            uitest::Pump(20);
        std::vector<std::string> citations;
        if (f.RunsEnded() == ended || !f.m_concordanceDoc)
            return citations;
        for (const wxXmlNode* entry = f.m_concordanceDoc->GetRoot()->GetChildren(); entry; entry = entry->GetNext())
            for (const wxXmlNode* part = entry->GetChildren(); part; part = part->GetNext())
                if (part->GetName() == "line")
                    citations.push_back(part->GetNodeContent().utf8_string());
        return citations;
    };
    EXPECT_EQ(citationsOf("beginning"),
              std::vector<std::string>({"In the beginning God created the heaven .", "A new beginning ."}));
    EXPECT_EQ(citationsOf("filter"), std::vector<std::string>({"Filter", "Pass the filter over notes first."}));
    EXPECT_EQ(citationsOf("rest"), std::vector<std::string>({"Then sort the rest."}));
    EXPECT_EQ(citationsOf("light"), std::vector<std::string>({"Let there be light .", "And there was light ."}));
    EXPECT_EQ(citationsOf("exodus"), std::vector<std::string>({"Then read Exodus twice."}));
    EXPECT_EQ(citationsOf("print"),
              std::vector<std::string>({"Use -v to print every file name; --quiet turns it off."}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// The spider reads an XHTML start page sent as such as a browser does, as
// XML: the empty script element in its head hides none of its links.
TEST(WebPagesAsItems, TheSpiderFollowsTheLinksOfAnXhtmlPageWithAnEmptyScript)
{
    LocalHttpServer server;
    server.Route("/site/index.xhtml",
                 {200, "Content-Type: application/xhtml+xml\r\n",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
                  "<script src=\"a.js\"/></head><body><p>apple blossom</p><a href=\"b.html\">more</a></body></html>"});
    server.Route("/site/b.html", {200, "Content-Type: text/html\r\n", "<p>pear</p>"});
    server.Start();
    MyFrame& f = Frame();
    Responder responder;  // No to every question: nothing is saved
    NewProjectWithTheSpider(responder, server.Url("/site/index.xhtml"));
    ASSERT_EQ(f.m_project.urllist.size(), 2u);
    wxArrayString vocabulary = f.m_project.vocabWords;
    vocabulary.Sort();
    EXPECT_EQ(wxJoin(vocabulary, ' ').utf8_string(), "apple blossom more pear");
}
