// Web pages as input: fetched from a local server, read as plain text.

#include "scanner_harness.h"

#include "files/work_names.h"
#include "scanner/html_tags.h"
#include "scanner/html_text.h"
#include "scanner/kpm.h"
#include "scanner/web_page_kind.h"
#include "support/local_http_server.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using scantest::Harness;

const char* const kServer =
    "import http.server, os, sys\n"
    "os.chdir(sys.argv[1])\n"
    "class Quiet(http.server.SimpleHTTPRequestHandler):\n"
    "    def log_message(self, *args):\n"
    "        pass\n"
    "server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Quiet)\n"
    "with open(sys.argv[2] + '.tmp', 'w') as f:\n"
    "    f.write(str(server.server_address[1]))\n"
    "os.rename(sys.argv[2] + '.tmp', sys.argv[2])\n"
    "server.serve_forever()\n";

// A local HTTP server over a folder, on a port it chooses itself.
class LocalServer {
public:
    explicit LocalServer(const wxString& root)
    {
        wxString portFile = testenv::MakeTempDir("server") + "/port";
        std::string rootPath = root.ToStdString(), portPath = portFile.ToStdString();
        m_pid = fork();
        if (m_pid == 0) {
            execlp("python3", "python3", "-c", kServer, rootPath.c_str(), portPath.c_str(), nullptr);
            _exit(127);
        }
        for (int i = 0; i < 200 && m_port == 0; ++i) {  // at most 10 s
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (wxFileName::FileExists(portFile))
                m_port = std::atoi(testenv::ReadFile(portFile).c_str());
        }
    }
    ~LocalServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 that nothing listens on.
int UnusedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The files in the temporary folder `dir` besides the mark it was made with.
size_t FilesIn(const wxString& dir)
{
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files);
    const bool marked = files.Index(dir + "/" + WorkFolderLockName()) != wxNOT_FOUND;
    return files.size() - (marked ? 1 : 0);
}

TEST(WebPage, FetchedStrippedDecodedAndRead)
{
    wxString root = testenv::MakeTempDir("site");
    testenv::WriteFile(root + "/page.html",
                       "<html><head><title>T</title><style>p { color: red }</style>"
                       "<script>var s = '<p>hidden</p>';</script></head>\n"
                       "<body><p>A&amp;B</p>   <b>c</b> &lt;d&gt; \xC3\xA9t&eacute; &#65;&#x42; R&D AT&amp;T"
                       " &unknown; &NBSP;x<!-- not > text -->\n\n<p>second</p></body></html>\n");
    LocalServer server(root);
    ASSERT_NE(server.Port(), 0) << "the local server did not start";

    Harness h;
    ASSERT_TRUE(h.Compile(wxString::FromUTF8("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x89"),
                          wxString::FromUTF8("abcdefghijklmnopqrstuvwxyz\xC3\xA9"),
                          "111111111111111111111111111"));
    h.app.TempDir();
    const wxString url = wxString::Format("http://127.0.0.1:%d/page.html", server.Port());
    std::vector<wxString> lines = h.ReadLines(url);
    const std::vector<wxString> expectedLines = {
        "T", "A&B", wxString::FromUTF8("c <d> \xC3\xA9t\xC3\xA9 AB R&D AT&T &unknown; x"), "second"};
    EXPECT_EQ(lines, expectedLines);
    EXPECT_TRUE(h.host.messages.empty());
    EXPECT_EQ(FilesIn(h.app.TempDir()), 0u);  // the fetched text is not left behind

    std::vector<wxString> words = h.WordTexts(url);
    const std::vector<wxString> expected = {"T", "A", "B", "c", "d", wxString::FromUTF8("\xC3\xA9t\xC3\xA9"),
                                            "AB", "R", "D", "AT", "T", "unknown", "x", "second"};
    EXPECT_EQ(words, expected);
}

// A page the server calls plain text keeps its lines and its angle brackets;
// the same bytes as a page (or with no type, as over ftp) read by blocks.
TEST(WebPage, PlainTextIsReadAsItStands)
{
    const std::string body = "a < b &amp; c\n<p>not a tag</p>\n\nline four";
    LocalHttpServer server;
    server.Route("/plain.txt", {200, "Content-Type: text/plain; charset=utf-8\r\n", body});
    server.Route("/page.html", {200, "Content-Type: text/html\r\n", body});
    server.Route("/untyped", {200, "", body});
    server.Start();
    Harness h;
    ASSERT_TRUE(h.Compile("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", wxString('1', 26)));
    EXPECT_EQ(h.ReadLines(server.Url("/plain.txt")),
              (std::vector<wxString>{"a < b &amp; c", "<p>not a tag</p>", "", "line four"}));
    const std::vector<wxString> asPage = {"a < b & c", "not a tag", "line four"};
    EXPECT_EQ(h.ReadLines(server.Url("/page.html")), asPage);
    EXPECT_EQ(h.ReadLines(server.Url("/untyped")), asPage);
    EXPECT_TRUE(h.host.messages.empty());
}

// A web item in the default encoding reads in the encoding its response
// declares: the server's media type, else a meta element in the page's
// first 1,024 bytes, else UTF-8 (Latin-1 where the bytes are not UTF-8). An
// encoding the item names wins over the declaration.
TEST(WebPage, AnItemReadsInTheEncodingItsPageDeclares)
{
    const std::string privet = "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0";                              // windows-1251
    const std::string zazolc = "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1";                       // ISO-8859-2
    const std::string nihongo = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";  // Shift_JIS
    const char* const privetText = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xd0\xbc\xd0\xb8\xd1\x80";
    const char* const zazolcText = "Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84";
    const char* const nihongoText = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82"
                                    "\xb9\xe3\x83\x88";
    auto equiv = [](const char* charset) {
        return std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + charset + "\">";
    };
    struct Case {
        std::string contentType;  // with its charset, if any
        std::string meta;
        std::string text;  // the page's words, in its bytes
        const char* itemEncoding;
        const char* read;  // UTF-8
    };
    const Case cases[] = {
        {"text/html; charset=windows-1251", "", privet, "UTF8", privetText},
        {"text/html", "<meta charset=\"windows-1251\">", privet, "UTF8", privetText},
        {"text/html", equiv("windows-1251"), privet, "UTF8", privetText},
        {"text/html; charset=ISO-8859-2", "", zazolc, "UTF8", zazolcText},
        {"text/html", "<meta charset=iso-8859-2>", zazolc, "UTF8", zazolcText},
        {"text/html", equiv("ISO-8859-2"), zazolc, "UTF8", zazolcText},
        {"text/html; charset=Shift_JIS", "", nihongo, "UTF8", nihongoText},
        {"text/html", "<meta charset=\"shift_jis\">", nihongo, "UTF8", nihongoText},
        {"text/html", equiv("Shift_JIS"), nihongo, "UTF8", nihongoText},
        // The server's word wins over the page's.
        {"text/html; charset=windows-1251", "<meta charset=shift_jis>", privet, "UTF8", privetText},
        // Plain text too; with no declaration UTF-8, else Latin-1.
        {"text/plain; charset=windows-1251", "", privet, "UTF8", privetText},
        {"text/html", "", "gr\xc3\xbc\xc3\x9f gott", "UTF8", "gr\xc3\xbc\xc3\x9f gott"},
        {"text/html", "", "gr\xfc\xdf gott", "DEFAULT", "gr\xc3\xbc\xc3\x9f gott"},
        // An encoding the item names wins: here ISO-8859-5, not windows-1251.
        {"text/html; charset=windows-1251", "", "\xbf\xe0\xd8\xd2\xd5\xe2", "ISO8859_5",
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
    };
    LocalHttpServer server;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const bool page = c.contentType.find("text/plain") != 0;
        server.Route("/" + std::to_string(i),
                     {200, "Content-Type: " + c.contentType + "\r\n",
                      page ? "<html><head>" + c.meta + "</head><body><p>" + c.text + "</p></body></html>" : c.text});
    }
    server.Start();
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(h.ReadLines(server.Url("/" + std::to_string(i)), c.itemEncoding),
                  std::vector<wxString>{wxString::FromUTF8(c.read)})
            << c.contentType << " " << c.meta;
    }
    EXPECT_TRUE(h.host.messages.empty());
}

// A page's label is read as browsers read it: every label of theirs names
// its encoding ("latin1" and "us-ascii" are windows-1252, "x-sjis" is
// Shift_JIS), one they do not know is no declaration, and a page that
// declares nothing and is not UTF-8 is windows-1252. An XML type takes its
// XML declaration's encoding, not a meta element's.
TEST(WebPage, ALabelReadsAsBrowsersReadIt)
{
    struct Row {
        const char* contentType;
        std::string page;
        const char* read;  // the page's text, as a browser shows it
    };
    const std::string french = "<p>c\x9Cur \x93s\x9Cur\x94 \x8Cuvre \x8A"
                               "a \x9F \x80</p>";  // windows-1252
    const char* const frenchText = "cœur “sœur” Œuvre Ša Ÿ €";
    const std::string privet = "<p>\x8F\xE0\xA8\xA2\xA5\xE2</p>";            // IBM866
    const std::string nihongo = "<p>\x93\xfa\x96\x7b\x8c\xea</p>";           // Shift_JIS
    const std::string zhongwen = "<p>\xd6\xd0\xce\xc4\x81\x32\xee\x38</p>";  // GB 18030, with a four-byte letter
    const Row rows[] = {
        {"text/html; charset=iso-8859-1", french, frenchText},
        {"text/html", "<meta charset=latin1>" + french, frenchText},
        {"text/html; charset=US-ASCII", french, frenchText},
        {"text/html", "<meta http-equiv=Content-Type content='text/html; charset=ascii'>" + french, frenchText},
        {"text/html; charset=ibm866", privet, "Привет"},
        {"text/html", "<meta charset=cp866>" + privet, "Привет"},
        {"text/html; charset=x-sjis", nihongo, "日本語"},
        {"text/html", "<meta charset=windows-31j>" + nihongo, "日本語"},
        {"text/html; charset=ms932", nihongo, "日本語"},
        {"text/html; charset=gb2312", zhongwen, "中文ཀ"},
        {"text/html", "<meta charset=x-gbk>" + zhongwen, "中文ཀ"},
        {"text/html; charset=GB18030", zhongwen, "中文ཀ"},
        // Big5 with the kana and the Hong Kong characters browsers read in it.
        {"text/html; charset=big5", "<p>\xa4\xa4\xa4\xe5\xc7\x40\x90\x40</p>", "中文す趩"},
        {"text/html; charset=ks_c_5601-1987", "<p>\xc7\xd1\xb1\xb9\xbe\xee</p>", "한국어"},
        {"text/html; charset=tis-620", "<p>\xc0\xd2\xc9\xd2\xe4\xb7\xc2</p>", "ภาษาไทย"},
        {"text/html; charset=iso-8859-8-i", "<p>\xf9\xec\xe5\xed</p>", "שלום"},
        {"text/html; charset=macintosh", "<p>caf\x8e</p>", "café"},
        {"text/html; charset=x-mac-cyrillic", "<p>\x8F\xF0\xE8\xE2\xE5\xF2</p>", "Привет"},
        {"text/html; charset=koi8-ru", "<p>\xf0\xd2\xc9\xd7\xa6\xd4</p>", "Привіт"},
        {"text/html; charset=iso-8859-16",
         "<p>\xbatiin\xfe"
         "a</p>",
         "știința"},
        // x-user-defined as the server's word; a page that says it of itself is windows-1252.
        {"text/html; charset=x-user-defined",
         "<p>a\x80"
         "b</p>",
         "a\uF780b"},
        {"text/html",
         "<meta charset=x-user-defined><p>a\x80"
         "b</p>",
         "a€b"},
        // No declaration, or one browsers do not know: UTF-8 where the bytes are, else windows-1252.
        {"text/html", "<p>gr\xfc\xdf \x93gott\x94</p>", "grüß “gott”"},
        {"text/html; charset=x-unknown", "<meta charset=MacGreek><p>\x93gott\x94</p>", "“gott”"},
        {"text/html", "<p>gr\xc3\xbc\xc3\x9f</p>", "grüß"},
        // XML: the server's word, else the XML declaration, else UTF-8.
        {"text/xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>c\x9Cur</r>", "cœur"},
        {"text/xml; charset=cp866", "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xa2</r>", "в"},
        {"text/xml", "<?xml version='1.0'?><r><meta charset='windows-1251'/>caf\xc3\xa9</r>", "café"},
        // A page declared only by an XML declaration (older XHTML) reads in it.
        {"text/html",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 "
         "Strict//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
         "<p>\xec\xe8\xf0 \xe4\xee\xec</p></body></html>",
         "мир дом"},
        // A byte-order mark decides before any declaration.
        {"text/html; charset=iso-2022-kr", "\xEF\xBB\xBF<p>caf\xc3\xa9</p>", "café"},
        {"text/html; charset=windows-1251", std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), "é"},
    };
    LocalHttpServer server;
    for (size_t i = 0; i < std::size(rows); ++i)
        server.Route("/" + std::to_string(i),
                     {200, std::string("Content-Type: ") + rows[i].contentType + "\r\n", rows[i].page});
    server.Route("/kr", {200, "Content-Type: text/html; charset=iso-2022-kr\r\n", "<p>\x1b$)C\x0e\x47\x51</p>"});
    server.Route("/kr-untyped",
                 {200, "", "<meta charset=iso-2022-kr><p>" + std::string(512, '-') + "\x1b$)C\x0e\x47\x51</p>"});
    server.Start();
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(h.ReadLines(server.Url("/" + std::to_string(i))),
                  std::vector<wxString>{wxString::FromUTF8(rows[i].read)})
            << rows[i].contentType << " " << rows[i].page;
    EXPECT_TRUE(h.host.messages.empty());

    // A page in an encoding browsers no longer read shows no text there, and
    // is not read either.
    EXPECT_TRUE(h.ReadLines(server.Url("/kr")).empty());
    EXPECT_EQ(h.host.messages,
              std::vector<wxString>{"Cannot open location " + server.Url("/kr") +
                                    "\nIt is of the type text/html; charset=iso-2022-kr, which is not text."});
    // Sent without a type, the page is told so, with the encoding it names.
    h.host.messages.clear();
    EXPECT_TRUE(h.ReadLines(server.Url("/kr-untyped")).empty());
    EXPECT_EQ(h.host.messages,
              std::vector<wxString>{"Cannot open location " + server.Url("/kr-untyped") +
                                    "\nIt was sent without a type, in the encoding iso-2022-kr, which browsers no "
                                    "longer read."});
}

// A page of the help book, served as a web page: one line per title,
// heading and paragraph, the paragraphs' source line breaks read as spaces.
TEST(WebPage, AHelpPageReadsAsItsBlocks)
{
    LocalHttpServer server;
    server.Route("/texts.html", {200, "Content-Type: text/html\r\n",
                                 testenv::ReadFile(wxString(TARVELO_SOURCE_DIR) + "/resources/kivhelp/texts.html")});
    server.Start();
    Harness h;
    ASSERT_TRUE(h.Compile("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", wxString('1', 26)));
    const std::vector<wxString> lines = h.ReadLines(server.Url("/texts.html"));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Texts, encodings and web pages");  // the title
    EXPECT_EQ(lines[1], "Texts, encodings and web pages");  // the heading
    EXPECT_EQ(lines[2], "A project reads a list of items: local text files, files inside a zip archive, and web "
                        "pages. They are read in the order of the list, and line numbers run on from one item to "
                        "the next.");
    EXPECT_EQ(lines[3], "Encodings");
    EXPECT_EQ(lines.back(), "Contents");
    for (const wxString& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_FALSE(line.StartsWith(" ") || line.EndsWith(" ")) << line;
        EXPECT_FALSE(line.Contains("<") || line.Contains("&gt;")) << line;
    }
}

TEST(WebPage, DeadAddressIsReportedAndSkipped)
{
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    const wxString url = wxString::Format("http://127.0.0.1:%d/nothing.html", UnusedPort());
    h.frame.KPMload();
    EXPECT_TRUE(h.frame.m_kpm.KPMopen(url, 0, "UTF8"));
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].StartsWith("Cannot open location " + url));
    EXPECT_TRUE(h.frame.m_kpm.KPMlinein());
}

// A web item's page may move to another web page, never to another kind
// of address.
TEST(WebPage, ARedirectOutsideTheWebIsRefused)
{
    LocalHttpServer server;
    server.Route("/moved", {302, "Location: ftp://127.0.0.1:1/x.txt\r\n", ""});
    server.Start();
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    h.frame.KPMload();
    EXPECT_TRUE(h.frame.m_kpm.KPMopen(server.Url("/moved"), 0, "UTF8"));
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].StartsWith("Cannot open location ")) << h.host.messages[0];
    EXPECT_TRUE(h.host.messages[0].Contains("Protocol \"ftp\" not supported")) << h.host.messages[0];
}

TEST(WebPage, MissingPageIsAFailure)
{
    wxString root = testenv::MakeTempDir("site");
    LocalServer server(root);
    ASSERT_NE(server.Port(), 0);
    Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    h.frame.KPMload();
    EXPECT_TRUE(h.frame.m_kpm.KPMopen(wxString::Format("http://127.0.0.1:%d/none.html", server.Port()), 0, "UTF8"));
    EXPECT_EQ(h.host.messages.size(), 1u);
}

TEST(HtmlText, PagesReadAsLinesOfText)
{
    struct Case {
        const char* page;
        const char* text;
    };
    const Case cases[] = {
        // Blocks read as line ends, one between two blocks however many tags.
        {"<p>cherry</p><a href=\"b.html\">back</a>", "cherry\nback"},
        {"<p>cherry.</p><p>back</p>", "cherry.\nback"},
        {"<ul><li>one</li><li>two</li></ul><ol><li>three</ol>", "one\ntwo\nthree"},
        {"<table><tr><th>n</th><th>fruit</th></tr><tr><td>1</td><td>apple</td></tr></table>", "n\nfruit\n1\napple"},
        {"first<br>second<BR/>third<br />", "first\nsecond\nthird"},
        {"<H1>Title</H1><div>text<section>more</section></div><hr>end", "Title\ntext\nmore\nend"},
        {"<dl><dt>term</dt><dd>meaning</dd></dl><blockquote>said</blockquote>", "term\nmeaning\nsaid"},
        {"<select><option>red<option>green</select>", "red\ngreen"},
        // Inline tags read as nothing, also inside a word.
        {"<b>w</b>ord <i>an</i><span class=\"x\">d</span> <a href=x>m</a>e", "word and me"},
        {"<em>cherry</em><strong>back</strong>", "cherryback"},
        // A soft hyphen, however written, reads as nothing: the word stays whole.
        {"<p>cher&shy;ry back&#173;ward&#xAD;s wa\xC2\xADter</p>", "cherry backwards water"},
        // White space: one space; line ends in the source only inside pre.
        {"<p>\n  one\n two\tthree  </p>\n\n<p> four</p>\n", "one two three\nfour"},
        // In pre every source line is a line, an empty one too (the line end
        // right after the start tag excepted), as a browser shows it.
        {"a<pre>x  y\n\nz\r\nw</pre>b c", "a\nx y\n\nz\nw\nb c"},
        {"<p>a</p><pre>\nb\r\n\r\n  \r\rc<br>\nd\n\n</pre>\n\n<p>e</p>", "a\nb\n\n\n\nc\n\nd\n\ne"},
        {"<pre>\n\nx\n</pre>y", "\nx\ny"},
        // Left out: script, style, comments, declarations.
        {"<script>var s = '<p>x</p>';</script>w<!-- c > d -->ord<STYLE>p {}</style>", "word"},
        {"<!DOCTYPE html><?xml version=\"1.0\"?>w<!-- open", "w"},
        // A ">" in a quoted attribute value ends no tag; a "<" that starts no
        // tag is text; an unclosed tag runs to the end.
        {"<img alt=\"a > b\" src='c>d'>word <a onclick=\"if (a>b) go()\">link</a>", "word link"},
        {"a < b, 3<4 <= 5", "a < b, 3<4 <= 5"},
        {"b<unclosed c", "b"},
        // Entities are decoded after the markup is read: "&lt;p&gt;" is text.
        {"&lt;p&gt;A&amp;B&lt;/p&gt;", "<p>A&B</p>"},
        {"<p>&nbsp;</p><p>x&nbsp;&nbsp;y &unknown; &#65;&#x42;</p>", "x y &unknown; AB"},
        // The names HTML reads without ";" decode without it, the longest
        // one the letters start with; other names stay as written.
        {"salt &amp pepper &lt here, fish&ampchips and&nbspbread &copy &notit &AMP &Amp",
         "salt & pepper < here, fish&chips and bread \xC2\xA9 \xC2\xACit & &Amp"},
        {"AT&T x&bogus;y &notin; &frac12s &COPY; &#65x", "AT&T x&bogus;y \xE2\x88\x89 \xC2\xBDs \xC2\xA9 Ax"},
        // Before a ";" that closes no name as well: the legacy name, then
        // the rest as text; a whole name of the table wins.
        {"&copyx; &notit; &ampand; x&ltb;y &not; &notin; &AMPx;",
         "\xC2\xA9x; \xC2\xACit; &and; x<b;y \xC2\xAC \xE2\x88\x89 &x;"},
        // Every name of HTML's table, in its own letter case; a few stand
        // for two characters. No name has more than 31 letters.
        {"co&period; &fjlig;ord &Gt; &gt; &Afr; &nvlt; &NotEqualTilde; &CounterClockwiseContourIntegral; "
         "&CounterClockwiseContourIntegrals; &zwnj;x",
         "co. fjord \xE2\x89\xAB > \xF0\x9D\x94\x84 <\xE2\x83\x92 \xE2\x89\x82\xCC\xB8 \xE2\x88\xB3 "
         "&CounterClockwiseContourIntegrals; \xE2\x80\x8Cx"},
        // Numbers 128 to 159 read as windows-1252, as in a browser; the
        // five it has no character for stay.
        {"&#138;koda c&#156;ur it&#146;s &#150; 5&#x80; &#X9f; &#x81;",
         "\xC5\xA0koda c\xC5\x93ur it\xE2\x80\x99s \xE2\x80\x93 5\xE2\x82\xAC \xC5\xB8 \xC2\x81"},
        {"<p>&#160;</p><p>x&#xA0;y z\xC2\xA0"
         "w</p><p>\xC2\xA0</p>",
         "x y z w"},
        // An "&" that starts no reference is text, also at the page's start.
        {"&", "&"},
        {"& Co. &x &zz; &#", "& Co. &x &zz; &#"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlToText(wxString::FromUTF8(c.page)), wxString::FromUTF8(c.text)) << c.page;
}

// A long page lets the window run while it is read (the reader of a fetched
// page yields there), and reading ends when asked, with the text so far.
TEST(HtmlText, ALongPageCallsBackWhileItIsReadAndEndsWhenAsked)
{
    wxString page;
    for (int i = 0; i < 40000; ++i)
        page << "<p class=v>w" << i << "</p>";
    const wxString whole = HtmlToText(page);
    size_t calls = 0;
    EXPECT_EQ(HtmlToText(page, [&] { return ++calls > 0; }), whole);
    EXPECT_GE(calls, page.length() / 65536);
    calls = 0;
    const wxString part = HtmlToText(page, [&] { return ++calls < 3; });
    EXPECT_FALSE(part.empty());
    EXPECT_LT(part.length(), whole.length() / 2);
    EXPECT_TRUE(whole.StartsWith(part));
}

// The tag reader read at every place of a page (markup or not) ends past
// that place and within the page.
TEST(HtmlText, TheTagReaderReadsForwardFromAnyPlace)
{
    const wxString page = "a<b c='>'>d</b ><!--><!-- e --!>&amp<script>x</script y><?p?></><</ f><g";
    for (size_t i = 0; i <= page.length(); ++i) {
        const HtmlTag tag = ReadHtmlTag(page, i);
        EXPECT_LE(tag.end, page.length()) << i;
        EXPECT_GE(tag.resume, tag.end) << i;
        EXPECT_LE(tag.resume, page.length()) << i;
        EXPECT_GT(tag.resume, std::min(i, page.length() - 1)) << i;
        if (!StartsHtmlMarkup(page, i)) {
            EXPECT_EQ(tag.kind, HtmlTag::Kind::Other) << i;
        }
    }
    EXPECT_EQ(ReadHtmlTag(page, 1).name, "b");
    EXPECT_EQ(ReadHtmlTag(page, 1).end, 10u);
    EXPECT_EQ(ReadHtmlTag(page, 11).kind, HtmlTag::Kind::End);
}

TEST(HtmlText, EntitiesAndPlainTextTypes)
{
    // amp, lt, gt, quot, apos and nbsp read in any letter case the table
    // does not use: "&Gt;" is HTML's "much greater-than".
    EXPECT_EQ(DecodeHtmlEntities("&#65;&#x42;&lt;&gT;&Gt;&quot;"), wxString::FromUTF8("AB<>\xE2\x89\xAB\""));
    EXPECT_EQ(DecodeHtmlEntities("&LT;&amp &#;&#xZ;&;"), "<& &#;&#xZ;&;");
    // In an attribute value a name without ";" stays when a letter, digit or
    // "=" follows it.
    EXPECT_EQ(DecodeHtmlEntities("?a=1&copy=2&amp3&lt&amp;b&reg.", HtmlContext::Attribute),
              wxString::FromUTF8("?a=1&copy=2&amp3<&b\xC2\xAE."));
    EXPECT_EQ(DecodeHtmlEntities("/a?b=&copyx;&not;&notit;&lt;&period;&fjlig;&#150;", HtmlContext::Attribute),
              wxString::FromUTF8("/a?b=&copyx;\xC2\xAC&notit;<.fj\xE2\x80\x93"));
    EXPECT_EQ(DecodeHtmlEntities("&#0;&#x110000;&#55296;"), wxString(3, wxUniChar(0xFFFD)));
    EXPECT_EQ(DecodeHtmlEntities("&Eacute;&oelig;&Omega;&mdash;&nbsp;"),
              wxString::FromUTF8("\xC3\x89\xC5\x93\xCE\xA9\xE2\x80\x94 "));
}

// How a response is read, by its media type and, where the type does not
// tell, by its first 512 bytes.
TEST(WebBody, IsReadAsABrowsersSniffingDecides)
{
    using enum WebBodyReading;
    const std::string text = "words\tand\x0C lines\x1B\r\n\xC3\xA9";
    const std::string binary("a\0b", 3);
    struct Case {
        const char* type;
        std::string body;
        WebBodyReading reading;
    };
    const Case cases[] = {
        {"text/html; charset=utf-8", binary, Html},
        {"application/xhtml+xml", text, Xml},
        {"", text, Html},  // as over ftp
        // Without a type, or as plain text, a body that holds binary bytes is
        // another kind of file (a PNG, a zip) unless UTF-16 is declared; one
        // without a type is a PDF by its signature too.
        {"", binary, NoText},
        {"", "%PDF-1.4\n1 0 obj\n<< >>\nendobj\n", NoText},
        {"text/plain", "%PDF-1.4\n", Plain},
        {"", std::string("\xFF\xFEw\0", 4), Html},
        {"text/plain; charset=utf-16le", std::string("w\0o\0", 4), Plain},
        {"text/plain; charset=utf-8", std::string("w\0o\0", 4), NoText},
        {"Application/XML; charset=UTF-8", text, Xml},
        {"text/xml", text, Xml},
        {"application/tei+xml", text, Xml},
        {"application/atom+xml", text, Xml},
        {"application/rss+XML", text, Xml},
        {"text/plain", text, Plain},
        {"Text/Plain ; charset=utf-8", binary, NoText},
        {"text/csv", text, Plain},
        {"application/json", text, Plain},
        {"application/ld+json", text, Plain},
        {"application/javascript", text, Plain},
        {"application/octet-stream", text, Plain},
        {"application/octet-stream", binary, NoText},
        {"application/x-conllu", text, Plain},
        {"application/x-conllu", "\x7F" + binary, NoText},
        {"image/png", text, NoText},
        {"image/svg+xml", text, NoText},
        {"audio/mpeg", text, NoText},
        {"video/mp4", text, NoText},
        {"font/woff2", text, NoText},
        {"application/pdf", text, NoText},
        {"application/zip", text, NoText},
        {"application/epub+zip", text, NoText},
        {"application/gzip", text, NoText},
        {"application/msword", text, NoText},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", text, NoText},
        {"application/vnd.oasis.opendocument.text", text, NoText},
        {"application/vnd.ms-excel", text, NoText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadingOfWebBody(c.type, c.body), c.reading) << c.type << " " << c.body;
    EXPECT_TRUE(IsXmlMediaType("application/tei+xml; charset=utf-8"));
    EXPECT_FALSE(IsXmlMediaType("text/html"));
}

// The bytes no text holds, as HTML's sniffing defines them, within the
// first 512 bytes; a byte-order mark makes a text of UTF-16's zero bytes.
TEST(WebBody, BinaryBytesAreThoseNoTextHolds)
{
    for (int b = 0; b < 256; ++b) {
        const bool binary = b <= 0x08 || b == 0x0B || (b >= 0x0E && b <= 0x1A) || (b >= 0x1C && b <= 0x1F);
        EXPECT_EQ(HoldsBinaryBytes("ab" + std::string(1, static_cast<char>(b))), binary) << b;
    }
    EXPECT_TRUE(HoldsBinaryBytes(std::string(511, 'a') + '\x01'));
    EXPECT_FALSE(HoldsBinaryBytes(std::string(512, 'a') + '\x01'));
    EXPECT_FALSE(HoldsBinaryBytes(std::string("\xFF\xFEw\0o\0r\0d\0", 10)));
    EXPECT_FALSE(HoldsBinaryBytes(std::string("\xFE\xFF\0w\0o", 6)));
    EXPECT_FALSE(HoldsBinaryBytes(std::string("\xEF\xBB\xBFw\0", 5)));
    EXPECT_TRUE(HoldsBinaryBytes(std::string("\xFEw\0", 3)));
    EXPECT_FALSE(HoldsBinaryBytes(""));
}

}  // namespace
