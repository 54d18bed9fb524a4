// The vocabulary builder over real texts, the word limit, and the inverted
// collation order.

#include "app/myframe_core.h"
#include "app/zip_members.h"
#include "project/font_host.h"
#include "scanner/symbol_types.h"
#include "support/array_literals.h"
#include "support/local_http_server.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

class VocabularyTest : public ::testing::Test {
protected:
    Kiv5AppCore app;
    FontHost host;
    MyFrameCore frame{app, host};
    project& p = frame.m_project;
    wxString dir = testenv::MakeTempDir("vocabulary");

    void Roman(bool merged)
    {
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        p.smaller = "abcdefghijklmnopqrstuvwxyz";
        p.codings = wxString('1', 26);
        p.capitaloption = merged;
        p.referoption = true;
    }
    void AddText(const wxString& name, const std::string& text)
    {
        testenv::WriteFile(dir + "/" + name, text);
        p.urllist.Add(dir + "/" + name);
        p.enc.Add("UTF8");
        p.urlcount = static_cast<long>(p.urllist.size());
    }
};

TEST_F(VocabularyTest, CountsWordsInCollationOrderAndRequiresThemAll)
{
    Roman(false);
    AddText("a.txt", "the cat and the dog\n");
    frame.symbolCounts['q'] = 7;  // a stale census is cleared first
    ASSERT_TRUE(frame.GetVocabulary(p));
    EXPECT_EQ(p.wordcount, 5);
    EXPECT_EQ(p.vocabWords, Strings({"and", "cat", "dog", "the"}));
    EXPECT_EQ(p.vocabFreqs, Longs({1, 1, 1, 2}));
    EXPECT_EQ(p.vocabIndex, Longs({0, 1, 2, 3}));
    EXPECT_EQ(p.requiredIndex, Longs({0, 1, 2, 3}));
    EXPECT_EQ(p.vocabRequired, Longs({1, 1, 1, 1}));
    EXPECT_EQ(p.requiredWords, p.vocabWords);
    EXPECT_EQ(p.requiredFreqs, p.vocabFreqs);
    EXPECT_EQ(p.vocabcount, 4);
    EXPECT_EQ(host.keyWordsSummary, "4 words: and,cat,dog,");
    EXPECT_EQ(host.referenceCodes, "L");
    EXPECT_EQ(frame.symbolCounts['q'], 0);
    EXPECT_EQ(frame.freqhashmapSLet.at("t"), 3);
    EXPECT_EQ(host.busyDepth, 0);
}

// A build is never stopped: a stop flag left set by an earlier run, or set
// while the build reads, neither shortens it nor is cleared by it; a later
// run may still stop.
TEST_F(VocabularyTest, TheStopFlagNeitherShortensNorIsClearedByABuild)
{
    Roman(true);
    std::string many;
    for (int i = 0; i < 1200; ++i) {  // past the word reader's yield every 500 lines
        const char letters[] = {'w', static_cast<char>('a' + i % 26), static_cast<char>('a' + i / 26 % 26), '\n'};
        many.append(letters, sizeof letters);
    }
    AddText("many.txt", many);
    AddText("one.txt", "last\n");
    const struct {
        const char* when;
        bool setBefore;
        long setAtYield;
    } cases[] = {{"left set", true, 0}, {"set during the build", false, 3}, {"set late", false, 900}};
    for (const auto& c : cases) {
        frame.m_stopRequested = c.setBefore;
        host.yields = 0;
        host.onYield = [&](long n) {
            if (n == c.setAtYield)
                frame.m_stopRequested = true;
        };
        ASSERT_TRUE(frame.GetVocabulary(p)) << c.when;
        EXPECT_EQ(p.wordcount, 1201) << c.when;
        EXPECT_EQ(p.totalline, 1201) << c.when;
        EXPECT_EQ(p.vocabcount, 677) << c.when;
        EXPECT_TRUE(frame.m_stopRequested) << c.when;
        EXPECT_FALSE(frame.m_kpm.ReadsToEnd()) << c.when;
    }
    host.onYield = nullptr;
}

TEST_F(VocabularyTest, CapitalsMergedMakeOneEntrySeparateCapitalsSeveral)
{
    AddText("a.txt", "Paris paris PARIS\n");
    Roman(false);
    ASSERT_TRUE(frame.GetVocabulary(p));
    EXPECT_EQ(p.vocabWords, Strings({"PARIS", "Paris", "paris"}));
    Roman(true);
    ASSERT_TRUE(frame.GetVocabulary(p));
    EXPECT_EQ(p.vocabWords, Strings({"paris"}));
    EXPECT_EQ(p.vocabFreqs, Longs({3}));
    EXPECT_EQ(host.keyWordsSummary, "1 words: paris,");
}

TEST_F(VocabularyTest, NoItemsGiveAnEmptyVocabulary)
{
    Roman(true);
    ASSERT_TRUE(frame.GetVocabulary(p));
    EXPECT_TRUE(p.vocabWords.empty());
    EXPECT_EQ(p.vocabcount, 0);
    EXPECT_EQ(p.maxdigits, 1);
    EXPECT_EQ(p.refMaxLength['L'], 1);
    EXPECT_EQ(host.keyWordsSummary, "No words selected");
    EXPECT_EQ(host.referenceCodes, "L");
    EXPECT_TRUE(host.gaugeHidden);
}

TEST_F(VocabularyTest, MissingItemIsReportedAndRelativeItemsResolveInTheProjectFolder)
{
    Roman(true);
    p.urllist.Add(dir + "/gone.txt");
    p.enc.Add("UTF8");
    testenv::WriteFile(dir + "/here.txt", "word\n");
    p.urllist.Add("here.txt");
    p.enc.Add("UTF8");
    p.urlcount = 2;
    frame.m_projectDirectory = dir;
    ASSERT_TRUE(frame.GetVocabulary(p));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], dir + "/gone.txt cannot be opened, trying the next file");
    EXPECT_EQ(p.vocabWords, Strings({"word"}));
    EXPECT_EQ(host.progress[0], "File 1/2  50.00% " + dir + "/gone.txt");
}

// A user's texts as members of one zip archive give the vocabulary the same
// texts give as plain files, pass after pass; after the archive is rewritten
// the next pass reads it as it is now; a member whose text is not what the
// archive says is still read, and the user told once.
TEST_F(VocabularyTest, TextsFromAZipGiveTheVocabularyOfThePlainFilesPassAfterPass)
{
    Roman(true);
    std::string longText;
    for (int line = 0; longText.size() < 200000; ++line)
        longText += "Line " + std::to_string(line) + " of the long text, read in several pieces\n";
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"a.txt", "the cat and the dog\n"}, {"b.txt", "a bird\nand a fish\n"}, {"long.txt", longText}};
    const wxString archive = dir + "/texts.zip";
    auto writeZip = [&](const std::string& firstText) {
        wxFFileOutputStream file(archive);
        wxZipOutputStream zip(file);
        for (const auto& [name, text] : texts) {
            auto* entry = new wxZipEntry(name);
            entry->SetMethod(name == "b.txt" ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE);
            zip.PutNextEntry(entry);
            const std::string& written = name == "a.txt" ? firstText : text;
            zip.Write(written.data(), written.size());
        }
        zip.Close();
    };
    auto build = [&](const wxArrayString& items) {
        p.urllist = items;
        p.enc = wxArrayString(items.size(), "UTF8");
        p.urlcount = static_cast<long>(items.size());
        EXPECT_TRUE(frame.GetVocabulary(p));
        return std::tuple(p.vocabWords, p.vocabFreqs, p.wordcount);
    };
    wxArrayString plain, zipped;
    for (const auto& [name, text] : texts) {
        testenv::WriteFile(dir + "/" + name, text);
        plain.Add(dir + "/" + name);
        zipped.Add(ZipMemberLocation(archive, name));
    }
    writeZip(texts[0].second);
    const auto fromFiles = build(plain);
    ASSERT_GT(std::get<2>(fromFiles), 20000);
    EXPECT_EQ(build(zipped), fromFiles);
    EXPECT_EQ(build(zipped), fromFiles);
    EXPECT_TRUE(host.messages.empty());

    writeZip("the cow\n");
    const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Seconds(10);
    ASSERT_TRUE(wxFileName(archive).SetTimes(nullptr, &later, nullptr));
    build(zipped);
    EXPECT_NE(p.vocabWords.Index("cow"), wxNOT_FOUND);
    EXPECT_EQ(p.vocabWords.Index("cat"), wxNOT_FOUND);

    // A stored member with one letter changed behind the archive's back:
    // "bird" becomes "wird".
    std::string bytes = testenv::ReadFile(archive);
    const size_t at = bytes.find("a bird");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = 'w';
    testenv::WriteFile(archive, bytes);
    build(zipped);
    EXPECT_NE(p.vocabWords.Index("wird"), wxNOT_FOUND);
    EXPECT_NE(p.vocabWords.Index("long"), wxNOT_FOUND);  // and the next member read
    EXPECT_EQ(host.messages, std::vector<wxString>{zipped[1] + " is damaged or could not be read to its end: its "
                                                               "text may be cut short or wrong."});
}

// A zip of 300 texts of which 50 are damaged: one build tells the user once,
// naming the first ten damaged members and how many more, and keeps the
// words of every member; the next build tells again.
TEST_F(VocabularyTest, DamagedMembersOfAZipAreToldOncePerBuild)
{
    Roman(true);
    std::vector<std::string> texts;
    std::vector<int> damaged;
    for (int i = 1; i <= 300; ++i) {
        texts.push_back("ab" + std::string(static_cast<size_t>(i % 7 + 1), 'c') + " member " + std::to_string(i) +
                        "\n");
        if (i % 6 == 0)
            damaged.push_back(i);
    }
    ASSERT_EQ(damaged.size(), 50u);
    const wxArrayString items = testenv::WriteZipOfTexts(dir + "/texts.zip", texts, damaged);
    p.urllist = items;
    p.enc = wxArrayString(items.size(), "UTF8");
    p.urlcount = static_cast<long>(items.size());
    wxString expected = "These texts are damaged or could not be read to their end: their text may be cut short or "
                        "wrong.";
    for (int i = 0; i < 10; ++i)
        expected << "\n" << items[damaged[i] - 1];
    expected << "\nand 40 more";
    for (int build = 1; build <= 2; ++build) {
        SCOPED_TRACE(build);
        host.messages.clear();
        ASSERT_TRUE(frame.GetVocabulary(p));
        EXPECT_EQ(host.messages, std::vector<wxString>{expected});
        EXPECT_EQ(p.wordcount, 600);                         // every member read, the damaged ones too
        EXPECT_NE(p.vocabWords.Index("qbcc"), wxNOT_FOUND);  // as a damaged member reads
    }
}

// A project whose items include 300 members of an archive refused whole (its
// members all share one text's data): each build reads the other items and
// tells the archive once, by its name; none of its members is read.
TEST_F(VocabularyTest, AZipWhoseMembersOverlapIsToldOncePerBuildAndNoneOfItIsRead)
{
    Roman(true);
    AddText("plain.txt", "plain words\n");
    const wxString archive = dir + "/bomb.zip";
    for (const wxString& member : testenv::WriteZipOfOverlappingMembers(archive, "again and again\n", 300)) {
        p.urllist.Add(member);
        p.enc.Add("UTF8");
    }
    AddText("last.txt", "last\n");
    for (int build = 1; build <= 2; ++build) {
        SCOPED_TRACE(build);
        host.messages.clear();
        ASSERT_TRUE(frame.GetVocabulary(p));
        EXPECT_EQ(host.messages, std::vector<wxString>{OverlappingMembersText(archive)});
        EXPECT_EQ(p.vocabWords, Strings({"last", "plain", "words"}));
    }
}

TEST_F(VocabularyTest, AnItemThatIsNoTextIsNamedOnceAndStillRead)
{
    Roman(true);
    std::string binary("\x7f" "ELF\x02\x01\x01", 7);
    for (int i = 0; i < 2000; ++i)
        binary += std::string("\0\0\x10\x02word\x88\x01", 10);
    AddText("program", binary);
    AddText("a.txt", "a plain text\n");
    ASSERT_TRUE(frame.GetVocabulary(p));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].StartsWith(dir + "/program does not look like a text in the encoding UTF8"))
        << host.messages[0];
    EXPECT_GT(p.wordcount, 2000);  // read all the same
}

TEST_F(VocabularyTest, AnItemReadInAnotherEncodingThanItNamesIsNamedOnceAndStillRead)
{
    Roman(true);
    AddText("lower.txt", "\xcf\xf0\xe8\xe2\xe5\xf2 plain\n");
    p.enc[0] = "cp1251";
    AddText("mac.txt", "mac words\n");
    p.enc[1] = "MACGREEK";
    AddText("right.txt", "\xcf\xf0\xe8\xe2\xe5\xf2 right\n");
    p.enc[2] = "CP1251";
    AddText("marked.txt", "\xef\xbb\xbfmarked\n");
    p.enc[3] = "cp1251";
    std::string binary(40, '\x01');
    AddText("binary", binary);
    p.enc[4] = "MACGREEK";
    ASSERT_TRUE(frame.GetVocabulary(p));
    const wxString notRead = ": it is read as UTF-8, or as ISO8859_1 where its bytes are not UTF-8.";
    // Told in the build's one message about its inputs.
    EXPECT_EQ(host.messages,
              std::vector<wxString>({"These texts may not read as they should:\nThe encoding cp1251 of " + dir +
                                     "/lower.txt is not known to this program" + notRead +
                                     "\nThe system cannot convert the encoding MACGREEK of " + dir + "/mac.txt" +
                                     notRead + "\nThe system cannot convert the encoding MACGREEK of " + dir +
                                     "/binary" + notRead + "\n" + dir +
                                     "/binary does not look like a text in the encoding MACGREEK: its first bytes "
                                     "hold NUL bytes or are mostly not text. It is read as it is."}));
    // Read as before: the Latin-1 reading of the Cyrillic word holds no letters of the alphabet.
    EXPECT_EQ(p.vocabWords, Strings({"mac", "marked", "plain", "right", "words"}));
}

// A project of web pages in the default encoding reads each in the encoding
// it declares, as a browser does: a French page declared ISO-8859-1 holds
// windows-1252's œ and quotes, a Russian page declares ibm866, a page
// naming an encoding browsers do not know reads as one that names none, and
// one in an encoding they no longer read gives no words. Its words are
// those the browser shows.
TEST_F(VocabularyTest, WebPagesGiveTheWordsABrowserShows)
{
    p.capital = wxString::FromUTF8("ABCDEFGHIJKLMNOPQRSTUVWXYZŒŠŸАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    p.smaller = wxString::FromUTF8("abcdefghijklmnopqrstuvwxyzœšÿабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    p.codings = wxString('1', p.capital.length());
    p.capitaloption = false;
    p.referoption = true;
    LocalHttpServer server;
    server.Route("/fr.html", {200, "Content-Type: text/html; charset=iso-8859-1\r\n",
                              "<p>Le c\x9Cur de ma s\x9Cur, une \x9Cuvre \x93"
                              "belle\x94 \x80 \x8A\x9F</p>"});
    server.Route("/ru.html", {200, "Content-Type: text/html\r\n",
                              "<meta charset=ibm866><p>\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0! \xf0\xab\xaa\xa0</p>"});
    server.Route("/greek.html", {200, "Content-Type: text/html; charset=MacGreek\r\n", "<p>greek words</p>"});
    server.Route("/kr.html", {200, "Content-Type: text/html\r\n", "<meta charset=csISO2022KR><p>korean words</p>"});
    server.Start();
    for (const char* page : {"/fr.html", "/ru.html", "/greek.html", "/kr.html"}) {
        p.urllist.Add(server.Url(page));
        p.enc.Add("UTF8");
    }
    ASSERT_TRUE(frame.GetVocabulary(p));
    // A page in an encoding browsers no longer read shows them no text.
    EXPECT_EQ(host.messages, std::vector<wxString>({"Cannot open location " + server.Url("/kr.html") +
                                                    "\nIt is of the type text/html; charset=csISO2022KR, which is "
                                                    "not text."}));
    wxArrayString expected;
    for (const char* word :
         {"belle", "cœur", "de", "greek", "Le", "ma", "sœur", "une", "words", "œuvre", "ŠŸ", "Ёлка", "мир", "Привет"})
        expected.Add(wxString::FromUTF8(word));
    EXPECT_EQ(p.vocabWords, expected);
}

// A web item is read as a browser's sniffing decides: a page or XML by its
// text (tags and attributes are no words), plain text, JSON and scripts as
// they stand, a body of a type that does not tell by its first 512 bytes.
// One that is no text (an image, a PDF, an archive, binary bytes) gives no
// words and one message naming it and its type; the rest of the project
// reads on.
TEST_F(VocabularyTest, AWebItemIsReadAsABrowserSniffsIt)
{
    Roman(true);
    const char pngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01 IDATx IEND\xae\x42\x60\x82";
    const std::string png(pngBytes, sizeof pngBytes - 1);
    const std::string pdf = "%PDF-1.4\n1 0 obj\n<< /Length 5 >>\nstream\nhello\nendstream\nendobj\n%%EOF\n";
    const char zipBytes[] = "PK\x03\x04\x14\0\0\0\0\0 notes.txt";
    const std::string zip(zipBytes, sizeof zipBytes - 1);
    const std::string tei = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TEI xmlns=\"http://www.tei-c.org/ns/1.0\">"
                            "<teiHeader><fileDesc><titleStmt><title>Ode</title></titleStmt></fileDesc></teiHeader>\n"
                            "<text><body><p rend=\"italic\">tei <hi>wor</hi>ds</p><lg><l n=\"1\">sung</l></lg>"
                            "</body></text></TEI>\n";
    const char binaryBytes[] = "\x01\x02 body words\0";
    const std::string binary(binaryBytes, sizeof binaryBytes - 1);
    // A media type whole as a message quotes it: 100 characters, the rest cut.
    const std::string longType = "image/" + std::string(90000, 'x');
    const std::string longTypeTold = "image/" + std::string(94, 'x') + "\u2026";
    struct Case {
        std::string type;  // empty: none sent
        std::string body;
        const char* words;      // besides the local item's; none: refused
        std::string told = {};  // the type as the message tells it, if not as sent
    };
    const Case cases[] = {
        {"image/png", png, ""},
        // Sent without a type or as plain text, binary bytes make no text.
        {"", png, ""},
        {"", zip, ""},
        {"", pdf, ""},
        {"text/plain", png, ""},
        {"text/plain; charset=utf-8", zip, ""},
        {"", "<p>untyped <b>page</b></p>", "page untyped"},
        {longType, png, "", longTypeTold},
        {"application/pdf", pdf, ""},
        {"application/zip", zip, ""},
        {"text/plain", "plain words", "plain words"},
        {"text/html; charset=utf-8", "<p>page words</p>", "page words"},
        {"application/xhtml+xml", "<p>xhtml words</p>", "words xhtml"},
        // Read as XML, one element's text does not run into the next, as a
        // browser's view of XML shows it: "<hi>wor</hi>ds" is two words.
        {"application/xml", tei, "ds ode sung tei wor"},
        {"application/tei+xml", "<TEI><text><p>a&amp;b &lt;c&gt;</p></text></TEI>", "a b c"},
        // A feed's articles are HTML, in CDATA or escaped; an Atom text of
        // type text is text, one of type xhtml XML.
        {"application/rss+xml",
         "<rss version=\"2.0\"><channel><title>feed</title><item><description><![CDATA[rain <falls> here]]>"
         "</description></item></channel></rss>",
         "feed here rain"},
        {"application/rss+xml",
         "<rss><channel><item><content:encoded><![CDATA[<p>quiet <strong>river</strong> <img src=\"pic.jpg\"/> "
         "flows</p>]]></content:encoded><description>&lt;p&gt;green &lt;a href=\"https://example.org/x\"&gt;meadow"
         "&lt;/a&gt; grows&lt;/p&gt;</description></item></channel></rss>",
         "flows green grows meadow quiet river"},
        {"text/xml",
         "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"text\">&lt;b&gt;bold</title><entry><summary "
         "type=\"html\">&lt;p&gt;sweet &lt;a href=\"x.org\"&gt;pie&lt;/a&gt;&lt;/p&gt;</summary><content "
         "type=\"html\"><![CDATA[<p>hot <img src=\"pic.jpg\"/> tea</p>]]></content></entry></feed>",
         "b bold hot pie sweet tea"},
        {"application/atom+xml; charset=utf-8",
         "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"text\">atom</title><entry><content "
         "type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">entry <b>text</b></div></content></entry></feed>",
         "atom entry text"},
        // A tag that ends in "/>" is an empty element in XML, XHTML sent as
        // such included; not in HTML, where script runs to its end tag.
        {"application/xml", "<doc><style/><p>silver moon</p><script/><p>bright star</p></doc>",
         "bright moon silver star"},
        {"application/xhtml+xml",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><script src=\"a.js\"/></head><body><p>apple "
         "blossom</p><script>var hidden;</script></body></html>",
         "apple blossom"},
        {"text/html", "<p>pear</p><script src=\"a.js\"/><p>hidden</p>", "pear"},
        {"application/json", "{\"name\": \"json words\", \"n\": [1, 2]}", "json n name words"},
        {"application/ld+json", "{\"x\": \"<b>ld</b> &amp;\"}", "amp b ld x"},
        {"application/javascript", "var s = '<p>js</p>';", "js p s var"},
        {"text/csv", "csv,<i>cell</i>,&amp;", "amp cell csv i"},
        {"application/octet-stream", "1\tconllu\tword\n", "conllu word"},
        {"application/octet-stream", binary, ""},
        {"application/octet-stream", std::string("\xFF\xFEu\0t\0f\0 \0x\0", 12), "utf x"},  // UTF-16
        {"application/x-unknown", std::string(511, ' ') + "\x01late", ""},
        {"application/x-unknown", std::string(512, ' ') + "\x01late", "late"},
        {"image/svg+xml", "<svg><text>drawn</text></svg>", ""},
        {"font/woff2", "wOF2 font", ""},
        {"audio/mpeg", "ID3 sound", ""},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "PK word", ""},
    };
    LocalHttpServer server;
    for (size_t i = 0; i < std::size(cases); ++i)
        server.Route("/" + std::to_string(i),
                     {200, cases[i].type.empty() ? "" : "Content-Type: " + cases[i].type + "\r\n", cases[i].body});
    server.Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        p.urllist.clear();
        p.enc.clear();
        host.messages.clear();
        p.urllist.Add(server.Url("/" + std::to_string(i)));
        p.enc.Add("UTF8");
        AddText("local.txt", "local\n");
        ASSERT_TRUE(frame.GetVocabulary(p)) << c.type.substr(0, 30);
        wxArrayString words = wxSplit(wxString(c.words) + (*c.words ? " " : "") + "local", ' ');
        words.Sort();
        EXPECT_EQ(p.vocabWords, words) << c.type.substr(0, 30);
        if (wxString(c.words).empty()) {
            const std::string type = (c.told.empty() ? c.type : c.told).substr(0, c.type.find(';'));
            const std::string why = type.empty() ? "It was sent without a type, and its bytes are not text."
                                                 : "It is of the type " + type + ", which is not text.";
            EXPECT_EQ(host.messages,
                      std::vector<wxString>({"Cannot open location " + server.Url("/" + std::to_string(i)) + "\n" +
                                             wxString::FromUTF8(why)}))
                << c.type.substr(0, 30);
        } else {
            EXPECT_TRUE(host.messages.empty()) << c.type.substr(0, 30);
        }
    }
}

TEST_F(VocabularyTest, AfterTheLimitKnownWordsAreStillCountedAndNewOnesLeftOut)
{
    frame.treeinitialize();
    frame.CountVocabularyWord("a", "00010");
    frame.CountVocabularyWord("b", "00020");
    frame.m_treeWordCount = kVocabularyWordLimit;  // as if the vocabulary were full
    frame.CountVocabularyWord("a", "00010");
    frame.CountVocabularyWord("A", "00010");  // another spelling of a kept key
    EXPECT_FALSE(frame.m_vocabularyTruncated);
    frame.CountVocabularyWord("c", "00030");
    EXPECT_TRUE(frame.m_vocabularyTruncated);
    frame.TakeVocabularyFromTree(p);
    EXPECT_EQ(p.vocabWords, Strings({"a", "b"}));
    EXPECT_EQ(p.vocabFreqs, Longs({3, 1}));
    EXPECT_EQ(frame.KeyWordsSummaryText(true), ">2 words: a,b,");
}

namespace {

// `count` distinct words of four small letters ("aaaa", "aaab", ...), ten
// to a line.
std::string DistinctWords(long count)
{
    std::string text;
    text.reserve(static_cast<size_t>(count) * 5);
    for (long i = 0; i < count; ++i) {
        long n = i;
        char word[5] = {};
        for (int k = 3; k >= 0; --k, n /= 26)
            word[k] = static_cast<char>('a' + n % 26);
        text += word;
        text += i % 10 == 9 ? '\n' : ' ';
    }
    return text + "\n";
}

}  // namespace

TEST_F(VocabularyTest, AVocabularyPastTheLimitIsTruncatedWithAMessage)
{
    // One distinct word more than the vocabulary holds: the first 150,000
    // are kept, every word is counted, and the user is told.
    Roman(true);
    AddText("words.txt", DistinctWords(kVocabularyWordLimit + 1));
    ASSERT_TRUE(frame.GetVocabulary(p));
    EXPECT_EQ(host.messages, std::vector<wxString>{"Vocabulary exceeds 150000 words - truncated"});
    EXPECT_EQ(p.wordcount, 150001);
    EXPECT_EQ(p.vocabcount, 150000);
    EXPECT_EQ(p.vocabWords.Last(), wxString("inxf"));  // word 150,000; "inxg" is left out
    EXPECT_EQ(host.keyWordsSummary, ">150000 words: aaaa,aaab,aaac,");
}

// ---- inverted order

class InvertedOrderTest : public VocabularyTest {
protected:
    wxArrayString Invert(std::initializer_list<const char*> words, wxArrayLong* numbers = nullptr)
    {
        wxArrayLong in;
        for (size_t i = 0; i < words.size(); ++i)
            in.Add(static_cast<long>(i));
        wxArrayString out;
        wxArrayLong outNumbers;
        frame.MakeInvertedArray(Strings(words), in, out, outNumbers);
        if (numbers)
            *numbers = outNumbers;
        return out;
    }
    wxString KeyOf(const wxString& word)
    {
        frame.KPMload();
        frame.m_kpm.KPMstringin(word);
        wxString text, key;
        long type = 0;
        frame.GetWord1(text, type, key);
        return key;
    }
};

TEST_F(InvertedOrderTest, WordsSortByTheirEndings)
{
    Roman(true);
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    EXPECT_EQ(Invert({"cab", "ab", "b"}), Strings({"b", "ab", "cab"}));
    EXPECT_EQ(Invert({"ab", "ba"}), Strings({"ba", "ab"}));
    EXPECT_EQ(Invert({"Paris"}), Strings({"paris"}));
    // Separators only: no entry. Equal keys keep their input order.
    wxArrayLong numbers;
    EXPECT_EQ(Invert({"Cat", ", ;", "cat"}, &numbers), Strings({"cat", "cat"}));
    EXPECT_EQ(numbers, Longs({0, 2}));
    EXPECT_EQ(KeyOf("a"), "0001000000000000001000000");
}

TEST_F(InvertedOrderTest, SeparateCapitalsKeepBothFormsCapitalFirst)
{
    Roman(false);
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    EXPECT_EQ(Invert({"paris", "Paris"}), Strings({"Paris", "paris"}));
    EXPECT_EQ(KeyOf("a"), "000110000000000000100000000011");
}

}  // namespace
