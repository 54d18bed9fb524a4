// Typed web addresses, the links of a page and their resolution, and the
// spider's fetch against a local server.

#include "projectdialogs/link_parser.h"
#include "projectdialogs/web_address.h"
#include "scanner/html_text.h"
#include "scanner/web_page_kind.h"
#include "scanner/web_fetch.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* text;
    const char* error;  // empty: accepted
};

const AddressCase kAddressCases[] = {
    {"http://example.test/", ""},
    {"HTTPS://Example.Test:8443/a?b=c#d", ""},
    {"example.test", "Found no protocol which can get this URL"},
    {"www.example.test/page.html", "Found no protocol which can get this URL"},
    {"ftp://example.test/", "Found no protocol which can get this URL"},
    {"mailto:someone@example.test", "Found no protocol which can get this URL"},
    {"http://", "A host name is required for this protocol"},
    {"http:/page.html", "A host name is required for this protocol"},
    {"http://exa mple.test/", "Syntax error in the URL string"},
    {"http://example.test:80ab/", "Syntax error in the URL string"},
    {"http://[::1/", "Syntax error in the URL string"},
};

}  // namespace

TEST(WebAddress, TypedAddressesAreCheckedByScheme)
{
    for (const AddressCase& c : kAddressCases) {
        wxString error;
        const bool accepted = CheckWebAddress(c.text, error);
        EXPECT_EQ(accepted, wxString(c.error).empty()) << c.text;
        if (!accepted) {
            EXPECT_EQ(error, c.error) << c.text;
        }
    }
}

TEST(WebAddress, LinksResolveAgainstThePageAndStayOnItsSite)
{
    const wxString page = "http://site.test/dir/index.html";
    wxArrayString links;
    for (const char* link : {"page1.html", "/abs.html", "#top", "#", "", "@evil.test/x", ".evil.test/x",
                             "q.html?t=12:00", "mailto:a@site.test", "http://other.test/x", "//other.test/y",
                             "http://SITE.test:80/same.html", "https://site.test/tls.html", "../up.html#frag",
                             "page1.html"})
        links.Add(link);
    size_t found = 0;
    const wxArrayString kept = SameSiteLinks(page, links, 1000, found);
    const wxArrayString expected =
        wxSplit("http://site.test/dir/page1.html,http://site.test/abs.html,http://site.test/dir/@evil.test/x,"
                "http://site.test/dir/.evil.test/x,http://site.test/dir/q.html?t=12:00,http://site.test/same.html,"
                "http://site.test/up.html",
                ',');
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(found, expected.size());
}

// Links written otherwise to one page are one link, written as a browser
// writes it: scheme and host in small letters, no default port, a space
// inside as "%20".
TEST(WebAddress, LinksToOnePageAreOneAndSpacesReadAsInABrowser)
{
    wxArrayString links;
    for (const char* link : {"http://Site.Test/dir/a.html", "HTTP://site.TEST:80/dir/a.html", "a.html", "a b.html",
                             " a%20b.html ", "/Dir/A.html", "c  d.html?q=x y#f g", "HTTP://SITE.TEST/"})
        links.Add(link);
    size_t found = 0;
    EXPECT_EQ(SameSiteLinks("HTTP://SITE.test/dir/index.html", links, 1000, found),
              wxSplit("http://site.test/dir/a.html,http://site.test/dir/a%20b.html,http://site.test/Dir/A.html,"
                      "http://site.test/dir/c%20%20d.html?q=x%20y,http://site.test/",
                      ','));
    EXPECT_EQ(found, 5u);
    EXPECT_EQ(NormalWebAddress("HTTP://Example.ORG:80/A?B#C"), "http://example.org/A?B#C");
    EXPECT_EQ(NormalWebAddress("https://x.test:443/"), "https://x.test/");
    EXPECT_EQ(NormalWebAddress("https://x.test:80/"), "https://x.test:80/");
    EXPECT_EQ(NormalWebAddress("not an address"), "not an address");
}

// Links that differ only in the percent-encoding of the same bytes are one
// page, kept as a browser shows its address: "кот.html" and its UTF-8
// escaped ("%D0%BA%D0%BE%D1%82.html", in either letter case) are one, so are
// "~a.html" and "%7Ea.html"; an escaped "/" or "?" is no separator and stays
// another page, and bytes that are no UTF-8 stay escaped (in capitals).
TEST(WebAddress, LinksThatDifferOnlyInPercentEncodingAreOnePage)
{
    struct Case {
        const char* links;  // spellings, one a line
        const char* kept;   // what they are kept as, one a line
    };
    const Case cases[] = {
        {"\xd0\xba\xd0\xbe\xd1\x82.html\n%D0%BA%D0%BE%D1%82.html\n%d0%ba%D0%BE\xd1\x82.html",
         "http://site.test/dir/\xd0\xba\xd0\xbe\xd1\x82.html"},
        {"%7Ea.html\n~a.html\n%7e%61.html", "http://site.test/dir/~a.html"},
        {"a%2Fb.html\na/b.html\na%2fb.html", "http://site.test/dir/a%2Fb.html\nhttp://site.test/dir/a/b.html"},
        {"q.html?x=%41%2b\nq.html?x=A%2B\nq.html?x=A+",
         "http://site.test/dir/q.html?x=A%2B\nhttp://site.test/dir/q.html?x=A+"},
        {"a%3Fb.html\na?b.html", "http://site.test/dir/a%3Fb.html\nhttp://site.test/dir/a?b.html"},
        {"%ff.html\n%FF.html", "http://site.test/dir/%FF.html"},
        {"%C3%A9t%C3%A9.html\n\xc3\xa9t\xc3\xa9.html\n%C3%A9t%E9.html",
         "http://site.test/dir/\xc3\xa9t\xc3\xa9.html\nhttp://site.test/dir/\xc3\xa9t%E9.html"},
        // A space, a sign of writing direction and an overlong form stay escaped.
        {"a%20b.html\na b.html", "http://site.test/dir/a%20b.html"},
        {"%E2%80%8Fx.html\n\xe2\x80\x8fx.html", "http://site.test/dir/%E2%80%8Fx.html"},
        {"%C0%AF.html", "http://site.test/dir/%C0%AF.html"},
        // "%2E%2E" is a ".." segment to a browser too.
        {"%2E%2E/up.html\n../up.html\n%2e./up.html", "http://site.test/up.html"},
    };
    for (const Case& c : cases) {
        const wxArrayString links = wxSplit(wxString::FromUTF8(c.links), '\n', '\0');
        size_t found = 0;
        EXPECT_EQ(SameSiteLinks("http://site.test/dir/index.html", links, 1000, found),
                  wxSplit(wxString::FromUTF8(c.kept), '\n', '\0'))
            << c.links;
    }
    EXPECT_EQ(NormalWebAddress(wxString::FromUTF8("HTTP://Site.test/%d0%ba%7e%2f?%D0%BA#%7E")),
              wxString::FromUTF8("http://site.test/\xd0\xba~%2F?\xd0\xba#~"));
}

// The spider leaves out links to files that are plainly no pages.
TEST(WebAddress, LinksToFilesThatAreNoPagesAreLeftOut)
{
    wxArrayString links;
    for (const char* link :
         {"report.pdf", "IMG.PNG", "photo.jpg?size=2", "archive.zip#part", "/docs/letter.doc", "a.gif", "notes.txt",
          "report.pdf.html", "folder.pdf/", "page.html", "download?file=x.pdf", "/.png"})
        links.Add(link);
    size_t found = 0;
    EXPECT_EQ(SameSiteLinks("http://site.test/dir/", links, 1000, found),
              wxSplit("http://site.test/dir/notes.txt,http://site.test/dir/report.pdf.html,"
                      "http://site.test/dir/folder.pdf/,http://site.test/dir/page.html,"
                      "http://site.test/dir/download?file=x.pdf",
                      ','));
    EXPECT_EQ(found, 5u);
}

// Links resolve against the page's base address, as a browser resolves
// them, and are read without the white space around them.
TEST(WebAddress, LinksResolveAgainstTheDocumentsBaseAddress)
{
    struct Case {
        const char* page;
        const char* kept;
    };
    const Case cases[] = {
        {"<base href=\"http://site.test/sp/sub/\"><a href=x.html>", "http://site.test/sp/sub/x.html"},
        // A relative base resolves against the page; only the first base
        // with an href counts.
        {"<base target=_top><base href=\"../other/\"><base href=/no/><a href=x.html>", "http://site.test/other/x.html"},
        {"<a href=x.html><base href=\"/sp/\"><a href=\"../y.html?q=1\">",
         "http://site.test/sp/x.html,http://site.test/y.html?q=1"},
        {"<base href=\" /sp/&#x20;\"><a href=x.html>", "http://site.test/sp/x.html"},
        // A base on another site leads the links there, out of the spider's reach.
        {"<base href=\"http://other.test/\"><a href=x.html><a href=\"http://site.test/z.html\">",
         "http://site.test/z.html"},
        {"<base href=\"\"><a href=x.html>", "http://site.test/dir/x.html"},
        // White space round an address, and tabs and line ends in it, go.
        {"<a href=\" x.html \"><a href=\"\n\t/a/\nb.html\r\n\"><a href=\"  \"><a href=\" #top\">",
         "http://site.test/dir/x.html,http://site.test/a/b.html"},
        {"<a href=\"&#32;&#x9;y.html&#12;\">", "http://site.test/dir/y.html"},
    };
    for (const Case& c : cases) {
        LinkParser parser(c.page);
        const wxArrayString links = parser.GetLinks();
        size_t found = 0;
        EXPECT_EQ(SameSiteLinks("http://site.test/dir/index.html", links, 1000, found, parser.BaseHref()),
                  wxSplit(c.kept, ',', '\0'))
            << c.page;
    }
}

TEST(WebAddress, TheNumberOfLinksIsCapped)
{
    wxArrayString links;
    for (int i = 0; i < 5; ++i)
        links.Add(wxString::Format("p%d.html", i));
    size_t found = 0;
    EXPECT_EQ(SameSiteLinks("http://site.test/", links, 3, found).size(), 3u);
    EXPECT_EQ(found, 5u);
}

TEST(LinkParser, CollectsHrefsOfEveryATagInOrder)
{
    LinkParser parser(
        "<html><A HREF=\"one.html\">1</A><a name=anchor>x</a>"
        "<a class='c' href='two.html?a=1&amp;b=2'><b><a Href=three.html>nested</a></b></a>"
        "<!-- <a href=\"hidden.html\"> --><script>var s = '<a href=\"code.html\">';</script>"
        "<a href=\"\">empty</a><a href>bare</a><area href=\"map.html\"><abbr href=\"no.html\">");
    const wxArrayString links = parser.GetLinks();
    EXPECT_EQ(links, wxSplit("one.html,two.html?a=1&b=2,three.html,,", ','));
}

// An XHTML page sent as XML (read as XML): a script or style element that
// ends in "/>" is empty and hides no link; a script's content is still no
// link. Read as HTML the first script runs to the next end tag.
TEST(LinkParser, AnEmptyScriptOfAnXmlPageHidesNoLink)
{
    const wxString page =
        "<html><head><script src=\"a.js\"/><style/></head><body><a href=\"one.html\">1</a>"
        "<script>document.write('<a href=\"code.html\"/>');</script><a href=two.html>2</a></body></html>";
    EXPECT_EQ(LinkParser(page, MarkupKind::Xml).GetLinks(), wxSplit("one.html,two.html", ','));
    EXPECT_EQ(LinkParser(page).GetLinks(), wxSplit("two.html", ','));
}

// Many raw-text elements: each is skipped in a look at its own text, so
// the page is read in one pass (it once took minutes).
TEST(LinkParser, APageOfManyScriptElementsIsReadInOnePass)
{
    wxString page;
    for (int i = 0; i < 20000; ++i)
        page << (i % 2 ? "<SCRIPT></Script>" : "<style>p{}</STYLE>") << (i % 1000 == 0 ? "<a href=x.html>" : "");
    page << "<a href=last.html>";
    const wxArrayString links = LinkParser(page).GetLinks();
    ASSERT_EQ(links.size(), 21u);
    EXPECT_EQ(links.Last(), "last.html");
}

// The link collector and the web page reader cut a page into markup alike:
// a link is found exactly where its text is read.
TEST(LinkParser, ReadsAPageAsTheWebPageReaderDoes)
{
    struct Case {
        const char* page;
        const char* text;
        const char* links;
    };
    const Case cases[] = {
        // Comments: "--!>" and "<!-->" end one too.
        {"<!-- x --!><a href=a.html>a</a>", "a", "a.html"},
        {"<!--><a href=b.html>b</a>--><!---><a href=c.html>c</a>", "b-->c", "b.html,c.html"},
        {"<!-- <a href=no.html>no</a> -- > <a href=no2.html>", "", ""},
        // A ">" in a quoted value ends no tag, in start and end tags alike.
        {"<img alt=\"x > <a href=no.html>no</a>\">d<a title='>' href=\"d.html\">e</a>", "de", "d.html"},
        {"</p title=\">\"><a href=f.html>f</a>", "f", "f.html"},
        // Script and style end at their own end tag only.
        {"<script>w(\"</scripts><a href=no.html>no</a>\")</SCRIPT >g<a href=g.html>", "g", "g.html"},
        {"<style>a{}</style/><a href=h.html>h</a>", "h", "h.html"},
        // A "<" that starts no tag is text; one in a tag is part of it.
        {"1 < 2 <a href=i.html>i</a> <b <a href=no.html>j</b>", "1 < 2 i j", "i.html"},
        {"</><a href=k.html>k</a></ x><?php echo '<a href=no.html>'; ?>", "k'; ?>", "k.html"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlToText(c.page), c.text) << c.page;
        EXPECT_EQ(LinkParser(c.page).GetLinks(), wxSplit(c.links, ',', '\0')) << c.page;
    }
}

TEST(PageEncoding, APageIsGivenTheEncodingItDeclares)
{
    struct Case {
        const char* contentType;
        std::string page;
        const char* encoding;
    };
    const Case cases[] = {
        {"text/html; charset=windows-1251", "<p>x</p>", "CP1251"},
        {"text/html;CHARSET=\"KOI8-R\"", "", "KOI8"},
        {"text/html; charset='Shift_JIS'", "", "CP932"},
        {"text/html", "<head><META CHARSET=iso-8859-5><meta charset=utf-8>", "ISO8859_5"},
        {"",
         "<meta name=viewport content=x><meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1258\">",
         "CP1258"},
        {"", "<meta http-equiv='Content-Type' content='text/html;charset=euc-kr'/>", "CP949"},
        {"text/html; charset=utf-8", "<meta charset=windows-1251>", "UTF8"},        // the server's word first
        {"text/html; charset=x-unknown", "<meta charset=windows-1251>", "CP1251"},  // unknown: the page's
        {"text/html", "<meta charset=x-unknown>", "UTF8"},
        {"text/html; charset=us-ascii", "", "CP1252"},  // as browsers read the label
        {"text/html; charset=\" Latin1 \"", "", "CP1252"},
        {"text/html; charset=iso-2022-kr", "<meta charset=utf-8>", "REPLACEMENT"},
        {"text/html; charset=x-user-defined", "", "X_USER_DEFINED"},
        {"text/html", "<meta charset=x-user-defined>", "CP1252"},
        // XML: the XML declaration, not a meta element.
        {"application/xhtml+xml", "<?xml version='1.0' encoding='koi8-r'?><meta charset=windows-1251>", "KOI8"},
        {"image/svg+xml", "\xEF\xBB\xBF<?xml version=\"1.0\"\nencoding = \"gb2312\" ?>", "GB18030"},
        {"text/xml; charset=ibm866", "<?xml version='1.0' encoding='koi8-r'?>", "CP866"},
        {"text/xml", "<?xml version='1.0'?><meta charset=windows-1251>", "UTF8"},
        {"text/xml", " <?xml version='1.0' encoding='koi8-r'?>", "UTF8"},  // not at the very start
        // A page takes an XML declaration (older XHTML sent as a page) after
        // the server and a meta element that browsers know; other text does not.
        {"text/html", "<?xml version='1.0' encoding='koi8-r'?>", "KOI8"},
        {"", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<html><p>x</p>", "CP1251"},
        {"text/html", "<?xml version='1.0' encoding='koi8-r'?><meta charset=windows-1251>", "CP1251"},
        {"text/html", "<?xml version='1.0' encoding='koi8-r'?><meta charset=x-unknown>", "KOI8"},
        {"text/html; charset=iso-8859-5", "<?xml version='1.0' encoding='koi8-r'?>", "ISO8859_5"},
        {"text/html", "<?xml version='1.0' encoding='x-unknown'?>", "UTF8"},
        {"text/html", "<?xml version='1.0' encoding='utf-16'?>", "UTF8"},
        {"text/plain", "<?xml version='1.0' encoding='koi8-r'?>", "UTF8"},
        {"text/html", "<!-- <meta charset=koi8-r> --><script>'<meta charset=koi8-r>'</script>", "UTF8"},
        {"text/html", "<meta content=\"text/html; charset=koi8-r\">", "UTF8"},  // no http-equiv
        // A page that names UTF-16 or UTF-32 itself is UTF-8; the server may.
        {"text/html", "<meta charset=\"UTF-16\">", "UTF8"},
        {"", "<meta http-equiv=Content-Type content=\"text/html; charset=utf-16be\">", "UTF8"},
        {"", "<meta charset=utf-32le>", "UTF8"},
        {"text/html; charset=utf-16le", "<meta charset=utf-16le>", "UTF16LE"},
        {"", "", "UTF8"},
        // Only a declaration within the first 1,024 bytes counts, whole.
        {"", "<p>" + std::string(1000, 'x') + "</p><meta charset=koi8-r>", "UTF8"},
        {"", "<p>" + std::string(990, 'x') + "<meta charset=koi8-r>", "KOI8"},
        {"", "<p>" + std::string(1001, 'x') + "<meta charset=koi8-r>", "UTF8"},
        {"", "<p>" + std::string(1000, 'x') + "<meta charset=koi8-r>", "KOI8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeclaredPageEncoding(c.contentType, c.page, "UTF8"), c.encoding) << c.contentType << " " << c.page;
}

// ---------------------------------------------------------------- fetching

class SpiderFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Route("/index.html", {200, "Content-Type: text/html\r\n", "<a href=\"a.html\">a</a>"});
        server.Route("/big.html", {200, "", "<a href=\"early.html\">e</a>" + std::string(5u << 20, 'x') +
                                                "<a href=\"late.html\">l</a>"});
        server.Route("/moved", {302, "Location: /index.html\r\n", ""});
        server.Route("/ru/%D0%BA%D0%BE%D1%82%20a.html", {200, "Content-Type: text/html\r\n", "cat"});
        server.Route("/away", {302, "Location: http://other.invalid/x.html\r\n", ""});
        server.Route("/away-far", {302, "Location: http://other.invalid/" + std::string(90000, 'x') + "\r\n", ""});
        server.Route("/long-header", {200, "X-Long: " + std::string(200000, 'a') + "\r\n", "hello"});
        server.Start();
    }
    LocalHttpServer server;
};

TEST_F(SpiderFetch, APageIsReadWithItsFinalAddress)
{
    WebFetch fetch;
    fetch.sameHostRedirectsOnly = fetch.webOnly = true;
    wxString error;
    ASSERT_TRUE(FetchUrl(server.Url("/moved"), fetch, error)) << error;
    EXPECT_EQ(fetch.body, "<a href=\"a.html\">a</a>");
    EXPECT_EQ(fetch.finalUrl, server.Url("/index.html"));
}

// An address with letters beyond ASCII and a space in its path is asked for
// as a browser asks: those bytes of its UTF-8 percent-encoded.
TEST_F(SpiderFetch, AnAddressBeyondAsciiIsAskedForPercentEncoded)
{
    WebFetch fetch;
    wxString error;
    ASSERT_TRUE(FetchUrl(wxString::FromUTF8(server.Url("/ru/\xd0\xba\xd0\xbe\xd1\x82 a.html")), fetch, error)) << error;
    EXPECT_EQ(fetch.body, "cat");
}

TEST_F(SpiderFetch, APageOverTheCapKeepsItsFirstBytes)
{
    WebFetch fetch;
    fetch.maxBytes = 4u << 20;
    fetch.keepFirstBytes = true;
    wxString error;
    ASSERT_TRUE(FetchUrl(server.Url("/big.html"), fetch, error)) << error;
    EXPECT_EQ(fetch.body.size(), 4u << 20);
    EXPECT_TRUE(fetch.truncated);
    LinkParser parser(wxString::FromUTF8(fetch.body.data(), fetch.body.size()));
    EXPECT_EQ(parser.GetLinks(), wxSplit("early.html", ','));
}

TEST_F(SpiderFetch, FailuresSayWhy)
{
    WebFetch missing;
    wxString error;
    EXPECT_FALSE(FetchUrl(server.Url("/nothing.html"), missing, error));
    EXPECT_NE(error.Find("404"), wxNOT_FOUND) << error;

    WebFetch away;
    away.sameHostRedirectsOnly = true;
    error.clear();
    EXPECT_FALSE(FetchUrl(server.Url("/away"), away, error));
    EXPECT_NE(error.Find("other.invalid"), wxNOT_FOUND) << error;

    // What the server sent is quoted cut to a length a message holds.
    WebFetch far;
    far.sameHostRedirectsOnly = true;
    error.clear();
    EXPECT_FALSE(FetchUrl(server.Url("/away-far"), far, error));
    EXPECT_EQ(error, wxString::FromUTF8("The page moved to another site: http://other.invalid/") +
                         wxString('x', kServerTextShown - 21) + wxString::FromUTF8("\u2026"));

    // A header line longer than the network library reads is told as such,
    // not as a lack of memory.
    WebFetch longHeader;
    error.clear();
    EXPECT_FALSE(FetchUrl(server.Url("/long-header"), longHeader, error));
    EXPECT_EQ(error, "The server sent a header line longer than 100 KB; such a line is not read.");
}
