// The website generator: the trees of both technologies, golden pages, the
// links of real concordances reaching their lines, and the failures.

#include "concordance/concordance_harness.h"
#include "concordance/result_documents.h"
#include "output/escapers.h"
#include "support/local_http_server.h"
#include "support/test_env.h"
#include "support/user_access.h"
#include "website/site_build_hook.h"
#include "website/site_pages.h"
#include "website/staged_folder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/stdpaths.h>
#include <wx/uri.h>
#include <wx/xml/xml.h>

#include <acl/libacl.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using conctest::Harness;
using conctest::U;

wxXmlNode* Add(wxXmlNode* parent, const wxString& name, const wxString& text)
{
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    node->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, text));
    parent->AddChild(node);
    return node;
}

// A packed reference of file and line numbers as "~#" makes them.
wxString FileLine(int file, int line)
{
    wxString f = wxString::Format("%3d", file), l = wxString::Format("%6d", line);
    f.Replace(" ", "&nbsp;");
    l.Replace(" ", "&nbsp;");
    return "<r><s>~</s><v>" + f + "</v></r><r><s>#</s><v>" + l + "</v></r>";
}

struct Citation {
    wxString ref, line, left, right;
};

struct Word {
    wxString w, f;
    std::vector<Citation> citations;
};

std::unique_ptr<wxXmlDocument> Document(const wxString& kind, const std::vector<Word>& words)
{
    auto doc = std::make_unique<wxXmlDocument>();
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, kind);
    doc->SetRoot(root);
    for (const Word& w : words) {
        auto* word = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
        root->AddChild(word);
        word->AddAttribute("w", w.w);
        word->AddAttribute("f", w.f);
        for (const Citation& c : w.citations) {
            Add(word, "theRef", c.ref);
            if (kind.StartsWith("Line"))
                Add(word, "line", c.line);
            else if (kind == "KwicConcordance") {
                Add(word, "leftc", c.left);
                Add(word, "rightc", c.right);
            }
        }
    }
    return doc;
}

// Marked-up text as the engines make it: "[key]" in bold, every character
// outside ASCII as a reference.
wxString Marked(const char* text)
{
    wxString out;
    for (const wxString& piece : wxSplit(wxString::FromUTF8(text), '['))
        out << (piece.Contains("]") ? "<B>" + StringToXMLwithSpace(piece.BeforeFirst(']')) + "</B>" +
                                          StringToXMLwithSpace(piece.AfterFirst(']'))
                                    : StringToXMLwithSpace(piece));
    return out;
}

// Two words, a Greek one and one with braces; citations in both items, one
// out of range and one with a single reference value.
std::vector<Word> TwoWords()
{
    return {
        {wxString::FromUTF8("λόγος"), "2",
         {{FileLine(1, 2), Marked("ὁ [λόγος] & ἔργον"), Marked("ὁ "), Marked("[λόγος] & ἔργον")},
          {FileLine(2, 1), Marked("[λόγος]"), "", Marked("[λόγος]")}}},
        {"a{b}", "2",
         {{FileLine(9, 1), Marked("out of range [a{b}]"), Marked("out of range "), Marked("[a{b}]")},
          {"<r><s>L</s><v>7</v></r>", Marked("one value [a{b}]"), Marked("one value"), Marked("[a{b}]")}}},
    };
}

const char kTitle[] = "Plato <&> {x}";

class Site : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.Project({"the cat\nsat on the mat\n", "a cat ran\n"});
        // Two items of the same name in different folders.
        for (const char* sub : {"x", "y"})
            wxFileName::Mkdir(h.dir + "/" + sub, 0777);
        wxRenameFile(h.dir + "/item1.txt", h.dir + "/x/a.txt");
        wxRenameFile(h.dir + "/item2.txt", h.dir + "/y/a.txt");
        h.frame.m_project.urllist[0] = "x/a.txt";
        h.frame.m_project.urllist[1] = "y/a.txt";
        target = testenv::MakeTempDir("site");
        h.frame.m_maxReferenceWidth = 9;
    }

    bool Build(wxXmlDocument* doc, int technology, bool textRefs = false, bool occFreq = false)
    {
        return h.frame.DoConcordanceXmlSaveHtmlWebSite(doc, occFreq, target, wxString::FromUTF8(kTitle), technology,
                                                       textRefs, error);
    }

    std::string Read(const wxString& relative) { return testenv::ReadFile(target + "/" + relative); }

    // Compares a written file with its expected copy (rewritten when
    // TARVELO_UPDATE_EXPECTED is set).
    void ExpectGolden(const wxString& relative, const wxString& expected)
    {
        SCOPED_TRACE(U(expected));
        const std::string bytes = Read(relative);
        const wxString path = testenv::Fixture("website/fixtures/" + expected);
        if (std::getenv("TARVELO_UPDATE_EXPECTED"))
            testenv::WriteFile(path, bytes);
        EXPECT_EQ(bytes, testenv::ReadFile(path));
    }

    Harness h;
    wxString target;
    wxString error;
};

TEST_F(Site, Html5TreeOfALineConcordance)
{
    auto doc = Document("LineConcordance", TwoWords());
    ASSERT_TRUE(Build(doc.get(), 0)) << U(error);
    EXPECT_TRUE(error.empty());
    ExpectGolden("index.html", "line_index.html");
    ExpectGolden("citations/1.html", "line_citations_1.html");
    ExpectGolden("citations/2.html", "line_citations_2.html");
    ExpectGolden("texts/a.html", "plain_text_a.html");
    ExpectGolden("texts/a_2.html", "plain_text_a_2.html");
    EXPECT_FALSE(wxFileExists(target + "/citations/3.html"));
    // The out-of-range citation and the one with a single value have no link.
    const std::string second = Read("citations/2.html");
    EXPECT_EQ(second.find("<a "), std::string::npos);
}

TEST_F(Site, CitationPagesOfEveryKind)
{
    const struct {
        const char* kind;
        const char* expected;
    } cases[] = {{"KwicConcordance", "kwic_citations_1.html"},
                 {"LineIndex", "lineindex_citations_1.html"},
                 {"KwicIndex", "kwicindex_citations_1.html"}};
    for (const auto& c : cases) {
        auto doc = Document(c.kind, TwoWords());
        ASSERT_TRUE(Build(doc.get(), 0, false, true)) << U(error);
        ExpectGolden("citations/1.html", c.expected);
    }
}

TEST_F(Site, NodeJsTree)
{
    auto doc = Document("KwicConcordance", TwoWords());
    ASSERT_TRUE(Build(doc.get(), 1, true)) << U(error);
    ExpectGolden("pages/index.js", "nodejs_index.js");
    ExpectGolden("public/citations/1.html", "nodejs_citations_1.html");
    // Text pages are plain whatever the references choice.
    EXPECT_EQ(Read("public/texts/a.html"), testenv::ReadFile(testenv::Fixture("website/fixtures/plain_text_a.html")));
    EXPECT_TRUE(wxFileExists(target + "/public/texts/a_2.html"));
    EXPECT_FALSE(wxFileExists(target + "/index.html"));
    const std::string sheet = Read("styles/kiv5.module.scss");
    EXPECT_EQ(sheet, testenv::ReadFile(wxStandardPaths::Get().GetResourcesDir() + "/assets/kiv5.module.scss"));
    // Both sites look alike: the stylesheet holds the index page's rules.
    EXPECT_EQ(wxString::FromUTF8(sheet), site::IndexStyleRules());
    // No brace of the title or the words reaches the JSX as a brace.
    const std::string js = Read("pages/index.js");
    EXPECT_NE(js.find("Plato&nbsp;&lt;&amp;&gt;&nbsp;&#123;x&#125;"), std::string::npos);
    EXPECT_NE(js.find("<option>a&#123;b&#125;</option>"), std::string::npos);
}

TEST_F(Site, RefusedDocumentsWriteNothing)
{
    auto other = Document("WordList", {});
    for (int technology : {0, 1}) {
        EXPECT_FALSE(Build(other.get(), technology));
        EXPECT_EQ(U(error), "unknown typeofconcordance WordList");
    }
    auto doc = Document("LineConcordance", {});
    EXPECT_FALSE(Build(doc.get(), 2));
    EXPECT_EQ(U(error), "Website Technology is not supported");
    EXPECT_FALSE(Build(nullptr, 0));
    EXPECT_TRUE(error.empty());
    wxArrayString left;
    EXPECT_EQ(wxDir::GetAllFiles(target, &left, wxEmptyString, wxDIR_DEFAULT), 0u);
    EXPECT_FALSE(wxDirExists(target + "/citations"));
}

TEST_F(Site, AWriteFailureStopsTheBuildAndNamesThePath)
{
    // A folder where the second text page must go: its file cannot replace it.
    wxFileName::Mkdir(target + "/texts/a_2.html", 0777, wxPATH_MKDIR_FULL);
    auto doc = Document("LineConcordance", TwoWords());
    EXPECT_FALSE(Build(doc.get(), 0));
    EXPECT_EQ(U(error), U("could not write " + target + "/texts/a_2.html\n" + wxSysErrorMsgStr(EISDIR)));
    EXPECT_FALSE(wxFileExists(target + "/index.html"));
    EXPECT_FALSE(wxFileExists(target + "/citations/1.html"));

    // A file where a folder must go.
    const wxString other = testenv::MakeTempDir("site_blocked");
    testenv::WriteFile(other + "/citations", "in the way");
    EXPECT_FALSE(h.frame.DoConcordanceXmlSaveHtmlWebSite(doc.get(), false, other, "t", 0, false, error));
    EXPECT_EQ(U(error), U("could not write " + other + "/citations\n" + wxSysErrorMsgStr(ENOTDIR)));
}

// Another user who may rename entries in the site's folder puts the hidden
// folder the site is built in aside, and a link to a folder of the user's
// at its name: as the build makes its first folder, or as it is about to
// write a page. Nothing goes through the link, however much the folder
// linked to looks like a site; the build ends where the site would take its
// place, with a message; the old site stays; the build's own folder is
// emptied where it was put.
TEST_F(Site, AHiddenFolderSwappedForALinkMidBuildGetsNothingThroughIt)
{
    auto doc = Document("LineConcordance", TwoWords());
    const struct {
        int technology;
        const char* at;
    } cases[] = {{0, "citations"}, {0, "texts/a_2.html"}, {1, "public"}, {1, "styles/kiv5.module.scss"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const wxString parent = testenv::MakeTempDir("site_swapped");
        const wxString web = parent + "/web";
        wxFileName::Mkdir(web, 0777);
        testenv::WriteFile(web + "/index.html", "old");
        const wxString mine = testenv::MakeTempDir("mine");
        for (const char* folder : {"texts", "citations", "public/citations", "styles"})
            wxFileName::Mkdir(mine + "/" + folder, 0777, wxPATH_MKDIR_FULL);
        for (const char* file : {"index.html", "texts/a_2.html", "citations/1.html", "public/citations/1.html"})
            testenv::WriteFile(mine + "/" + file, "mine");
        const wxString before = testenv::TreeOf(mine);

        wxString hidden;
        bool swapped = false, built = false, committed = true;
        {
            StagedFolder staged(web);
            ASSERT_TRUE(staged.IsOk());
            hidden = staged.Path();
            SetSiteBuildHookForTests([&](const wxString& relative) {
                if (swapped || relative != c.at)
                    return;
                swapped = true;
                ASSERT_EQ(::rename(hidden.fn_str(), (hidden + ".aside").fn_str()), 0);
                ASSERT_EQ(::symlink(mine.fn_str(), hidden.fn_str()), 0);
            });
            built = h.frame.DoConcordanceXmlSaveHtmlWebSite(doc.get(), false, staged.Folder(), hidden, "t",
                                                            c.technology, false, error);
            SetSiteBuildHookForTests(nullptr);
            committed = built && staged.Commit(error);
        }
        EXPECT_TRUE(swapped);
        EXPECT_TRUE(built) << U(error);
        EXPECT_FALSE(committed);
        EXPECT_EQ(U(error), U(wxString::Format("The new site was not put in place: while it was built, something "
                                               "else was put at the name of the folder it was built in, %s in %s. "
                                               "What stands there now was left as it is, and %s was not changed.",
                                               wxFileName(hidden).GetFullName(), parent, web)));
        EXPECT_EQ(U(testenv::TreeOf(mine)), U(before));
        EXPECT_EQ(U(testenv::TreeOf(web)), "index.html=old\n");
        struct stat st {};
        EXPECT_TRUE(::lstat(hidden.fn_str(), &st) == 0 && S_ISLNK(st.st_mode));
        EXPECT_EQ(testenv::EntriesOf(hidden + ".aside"), wxArrayString());
    }
}

// Another user who may rename entries in the site's folder (a team's
// folder, group-writable without the sticky bit) waits for the build and
// renames a folder of the user's, files in it and in a subfolder, to the
// website folder's name: on a first build, and on a rebuild once the old
// site is put aside. The build fails and says what it found; the folder
// keeps every byte; the old site stays where it was put, and nothing of the
// build is left beside them. Also on a file system whose renames take no
// flags, and with a link of theirs to the folder. An old site put aside with
// nothing in its place gives the new site the name, and stays.
TEST_F(Site, WhatIsRenamedToTheSitesNameMidBuildIsNeitherReplacedNorEmptied)
{
    auto doc = Document("LineConcordance", TwoWords());
    enum class In { Folder, Link, Nothing };
    const struct {
        int technology;
        const char* at;
        bool rebuild;
        In in;
        bool plainRenames;
    } cases[] = {
        {0, "citations", false, In::Folder, false},
        {0, "citations", true, In::Folder, false},
        {0, "texts/a_2.html", true, In::Folder, false},
        {1, "public", false, In::Folder, false},
        {1, "styles/kiv5.module.scss", true, In::Folder, false},
        {0, "citations", false, In::Folder, true},
        {0, "citations", true, In::Folder, true},
        {0, "index.html", true, In::Link, false},
        {0, "index.html", true, In::Nothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            wxString::Format("%s, rebuild %d, in %d, plain renames %d", c.at, c.rebuild, int(c.in), c.plainRenames));
        const wxString parent = testenv::MakeTempDir("site_renamed_in");
        ASSERT_EQ(::chmod(parent.fn_str(), 0775), 0);
        const wxString web = parent + "/web", aside = parent + "/web.old", docs = parent + "/docs";
        if (c.rebuild) {
            wxFileName::Mkdir(web + "/texts", 0777, wxPATH_MKDIR_FULL);
            testenv::WriteFile(web + "/index.html", "old");
            testenv::WriteFile(web + "/texts/a.html", "old a");
        }
        const wxString oldSite = c.rebuild ? testenv::TreeOf(web) : wxString();
        wxFileName::Mkdir(docs + "/drafts", 0777, wxPATH_MKDIR_FULL);
        testenv::WriteFile(docs + "/index.html", "<p>mine</p>\n");
        testenv::WriteFile(docs + "/notes.txt", std::string("caf\xc3\xa9\r\n\0end", 11));
        testenv::WriteFile(docs + "/drafts/one.txt", "draft");
        const wxString mine = testenv::TreeOf(docs);

        bool moved = false, built = false, committed = true;
        {
            StagedFolder staged(web);
            ASSERT_TRUE(staged.IsOk());
            SetSiteBuildHookForTests([&](const wxString& relative) {
                if (moved || relative != c.at)
                    return;
                moved = true;
                if (c.rebuild) {
                    ASSERT_EQ(::rename(web.fn_str(), aside.fn_str()), 0);
                }
                if (c.in == In::Folder) {
                    ASSERT_EQ(::rename(docs.fn_str(), web.fn_str()), 0);
                } else if (c.in == In::Link) {
                    ASSERT_EQ(::symlink(docs.fn_str(), web.fn_str()), 0);
                }
            });
            built = h.frame.DoConcordanceXmlSaveHtmlWebSite(doc.get(), false, staged.Folder(), staged.Path(), "t",
                                                            c.technology, false, error);
            SetSiteBuildHookForTests(nullptr);
            SetCommitHookForTests(nullptr, false, c.plainRenames);
            committed = built && staged.Commit(error);
            SetCommitHookForTests(nullptr, false);  // the staged folder's hook ends
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(built) << U(error);
        wxArrayString left = testenv::EntriesOf(parent);
        if (c.in == In::Nothing) {
            EXPECT_TRUE(committed) << U(error);
            EXPECT_TRUE(error.empty()) << U(error);
            EXPECT_TRUE(wxFileExists(web + "/citations/1.html"));
        } else {
            EXPECT_FALSE(committed);
            EXPECT_EQ(U(error), U(wxString::Format("The new site was not put in place: %s was found at %s, where %s "
                                                   "when the build began. It was left there as it is.",
                                                   c.in == In::Link ? "a link" : "a folder", web,
                                                   c.rebuild ? "something else stood" : "nothing stood")));
        }
        struct stat st {};
        EXPECT_EQ(::lstat(web.fn_str(), &st) == 0 && S_ISLNK(st.st_mode), c.in == In::Link);
        EXPECT_EQ(U(testenv::TreeOf(c.in == In::Folder ? web : docs)), U(mine));
        if (c.rebuild) {
            EXPECT_EQ(U(testenv::TreeOf(aside)), U(oldSite));
        }
        wxArrayString expected;
        for (const char* name : {"web", "web.old", "docs"})
            if ((name != std::string("web.old") || c.rebuild) && (name != std::string("docs") || c.in != In::Folder))
                expected.Add(name);
        expected.Sort();
        left.Sort();
        EXPECT_EQ(left, expected);
    }
}

// Texts that cannot be read get pages saying so, and the build tells them
// in its one message with its other notes: one in its own sentence, twelve
// under their heading, ten named and how many more.
TEST_F(Site, AnItemThatCannotBeReadGetsAPageSayingSo)
{
    h.AddMissingItem("gone.txt");
    auto doc = Document("LineConcordance", TwoWords());
    ASSERT_TRUE(Build(doc.get(), 0)) << U(error);
    EXPECT_EQ(h.host.messages, std::vector<wxString>{"gone.txt cannot be opened; its page says so"});
    EXPECT_NE(Read("texts/gone.html").find("gone.txt could not be read."), std::string::npos);

    for (int i = 1; i <= 11; ++i)
        h.AddMissingItem(wxString::Format("gone%d.txt", i));
    h.host.messages.clear();
    h.host.logged.clear();
    ASSERT_TRUE(Build(doc.get(), 1)) << U(error);
    wxString told = "These texts cannot be opened; they were passed over:\ngone.txt";
    for (int i = 1; i <= 9; ++i)
        told << wxString::Format("\ngone%d.txt", i);
    EXPECT_EQ(h.host.messages, std::vector<wxString>{told + "\nand 2 more"});
    ASSERT_EQ(h.host.logged.size(), 1u);
    EXPECT_TRUE(h.host.logged[0].EndsWith("\ngone10.txt\ngone11.txt")) << U(h.host.logged[0]);
    EXPECT_NE(Read("public/texts/gone11.html").find("gone11.txt could not be read."), std::string::npos);
}

TEST_F(Site, AWebItemIsFetchedAndNamedFromItsAddress)
{
    LocalHttpServer server;
    LocalHttpServer::Response page;
    page.headers = "Content-Type: text/html; charset=utf-8\r\n";
    page.body = "<html><body><p>the web cat &amp; dog</p></body></html>";
    server.Route("/dir/page.html", page);
    server.Start();
    h.frame.m_project.urllist.Add(wxString::FromUTF8(server.Url("/dir/page.html")));
    h.frame.m_project.enc.Add("UTF8");
    auto doc = Document("LineConcordance", TwoWords());
    ASSERT_TRUE(Build(doc.get(), 0)) << U(error);
    EXPECT_TRUE(h.host.messages.empty());
    EXPECT_NE(Read("texts/page.html").find("the&#32;web&#32;cat&#32;&amp;&#32;dog"), std::string::npos)
        << Read("texts/page.html");
}

// Every link of a real concordance's citation pages reaches an anchor of
// its text page, and the line there holds the key. `count` gets the number
// of links.
void ExpectLinksReachTheirLines(const wxString& target, const wxString& key, int* count = nullptr)
{
    wxRegEx href("href=\"\\.\\./texts/([^\"#]+)\\.html#([0-9]+)\"");
    int links = 0;
    for (int n = 1; wxFileExists(target + wxString::Format("/citations/%d.html", n)); ++n) {
        wxString page = wxString::FromUTF8(testenv::ReadFile(target + wxString::Format("/citations/%d.html", n)));
        while (href.Matches(page)) {
            ++links;
            const wxString line = href.GetMatch(page, 2);
            // The attribute's references, then the link's escapes, decoded.
            wxString name = href.GetMatch(page, 1);
            name.Replace("&#39;", "'");
            name = wxURI::Unescape(name);
            const wxString text = wxString::FromUTF8(testenv::ReadFile(target + "/texts/" + name + ".html"));
            const int anchor = text.Find("<a name=\"" + line + "\"");
            ASSERT_NE(anchor, wxNOT_FOUND) << U(name) << "#" << U(line);
            const wxString after = text.Mid(anchor).AfterFirst('>').BeforeFirst('<');
            EXPECT_TRUE(after.Contains(key)) << U(name) << "#" << U(line) << ": " << U(after);
            size_t start = 0, length = 0;
            href.GetMatch(&start, &length);
            page = page.Mid(start + length);
        }
    }
    EXPECT_GT(links, 0);
    if (count)
        *count = links;
}

// Every citation link of a real concordance opens its text page at the
// hit's line: over several items, and where a mark written inside a line
// keeps the rest of the line on its physical line and a join's
// continuation line has an anchor of its own.
TEST_F(Site, LinksOfARealConcordanceReachTheirLines)
{
    conctest::Rules marksAndJoins;
    marksAndJoins.eol = "/";
    marksAndJoins.join = "+";
    const struct {
        const char* name;
        std::vector<std::string> texts;
        conctest::Rules rules;
    } cases[] = {
        {"several items", {"the dog\nno key here\n\nthe cat sat\n", "a cat\n", "x\ny\ncat\n"}, {}},
        {"marks and joins", {"and/or cat\nno key\nx+ rest\ncat y\n"}, marksAndJoins},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.Project(c.texts, c.rules);
        h.frame.m_referenceCodes = "~#";
        h.Line("Keys", "word", "cat");
        for (bool scanned : {false, true}) {
            SCOPED_TRACE(scanned);
            h.frame.m_websiteReferenceLayout = "";
            ASSERT_TRUE(Build(h.frame.m_concordanceDoc, 0, scanned)) << U(error);
            ExpectLinksReachTheirLines(target, "cat");
        }
    }
}

// A text's name reaches its link whole, in the form both a plain file
// server and Next find ("(", ")", "'", "!" and "*" as they are, the rest
// percent-encoded as encodeURIComponent does), and the attribute stays
// whole: its "'" is a reference.
TEST_F(Site, LinksCarryTheTextsNamesAsTheServersFindThem)
{
    const struct {
        const char* file;
        const char* link;  // as the attribute holds it
    } items[] = {
        {"Genesis (KJV).txt", "Genesis%20(KJV)"},
        {"copy (2).txt", "copy%20(2)"},
        {"Jonah's book!*.txt", "Jonah&#39;s%20book!*"},
        {"a&b #1 100% \xC3\xA9 \"q\" <t>.txt", "a%26b%20%231%20100%25%20%C3%A9%20%22q%22%20%3Ct%3E"},
    };
    h.Project({"the cat\n", "a cat\n", "one cat\n", "cat\n"});
    for (size_t i = 0; i < std::size(items); ++i) {
        const wxString name = wxString::FromUTF8(items[i].file);
        ASSERT_TRUE(wxRenameFile(h.dir + wxString::Format("/item%zu.txt", i + 1), h.dir + "/" + name));
        h.frame.m_project.urllist[i] = name;
    }
    h.frame.m_referenceCodes = "~#";
    h.Line("Keys", "word", "cat");
    for (int technology : {0, 1}) {
        SCOPED_TRACE(technology);
        h.frame.m_websiteReferenceLayout = "";
        ASSERT_TRUE(Build(h.frame.m_concordanceDoc, technology)) << U(error);
        const wxString root = technology == 1 ? "public/" : "";
        const std::string page = Read(root + "citations/1.html");
        for (const auto& item : items) {
            SCOPED_TRACE(item.file);
            EXPECT_NE(page.find("<a href=\"../texts/" + std::string(item.link) + ".html#1\" target=\"bottom\">"),
                      std::string::npos)
                << page;
            const wxString file = wxFileName(wxString::FromUTF8(item.file)).GetName();
            EXPECT_TRUE(wxFileExists(target + "/" + root + "texts/" + file + ".html")) << U(file);
        }
        if (technology == 0)
            ExpectLinksReachTheirLines(target, "cat");
    }
}

// A link opens the file of the "~" item at the line of the "#" item,
// wherever the reference layout puts them; a layout without both gives no
// link (and none to a wrong line).
TEST_F(Site, LinksTakeTheFileAndTheLineWhereverTheLayoutPutsThem)
{
    h.Project({"the dog\nno key here\n\nthe cat sat\n", "a\nb\nc\nd\na cat\n", "x\ny\ncat\n"});
    const struct {
        const char* layout;
        bool linked;
    } layouts[] = {{"~#", true}, {"#~", true}, {"L~#", true}, {"#L~", true}, {"~L", false}, {"L#", false}};
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.layout);
        h.frame.m_referenceCodes = c.layout;
        h.Line("Keys", "word", "cat");
        h.frame.m_websiteReferenceLayout = "";
        ASSERT_TRUE(Build(h.frame.m_concordanceDoc, 0)) << U(error);
        const std::string page = Read("citations/1.html");
        if (c.linked) {
            int links = 0;
            ExpectLinksReachTheirLines(target, "cat", &links);
            EXPECT_EQ(links, 3) << page;
        } else {
            EXPECT_EQ(page.find("href="), std::string::npos) << page;
        }
    }
}

// The marks that stand in the text are written, the scanner's own mark
// before a line end is not (inside a comment neither); a join keeps its
// words apart.
TEST_F(Site, ScannedTextPageKeepsMarksAndJoins)
{
    conctest::Rules rules;
    rules.eol = "/";
    rules.join = "+";
    rules.begincomment = "((";
    rules.endcomment = "))";
    h.Project({"first/second cat/third\na join+ rest\nThe fine ((x/y\nz)) end\n"}, rules);
    h.frame.m_websiteReferenceLayout = "#L";
    auto doc = Document("LineConcordance", TwoWords());
    ASSERT_TRUE(Build(doc.get(), 0, true)) << U(error);
    ExpectGolden("texts/item1.html", "scanned_text_marks.html");
}

TEST_F(Site, ScannedTextPageShowsEachLinesReferences)
{
    h.frame.m_websiteReferenceLayout = "#";
    auto doc = Document("LineConcordance", TwoWords());
    ASSERT_TRUE(Build(doc.get(), 0, true)) << U(error);
    ExpectGolden("texts/a.html", "scanned_text_a.html");
}

}  // namespace

namespace {

using namespace testenv::team;

gid_t GroupOf(const wxString& path)
{
    struct stat st {};
    ::stat(path.fn_str(), &st);
    return st.st_gid;
}

// One site build as the website builder makes it, its folder's access
// looked at through its descriptor as each folder and page is made
// (`built`: every mode seen, or-ed) and at each step of its commit
// (`committed`); "ok built committed" then the message, on `out`. With
// `plainRenames`, on a file system whose renames take no flags (NFS).
void BuildAndReport(MyFrameCore& frame, wxXmlDocument* doc, const wxString& target, bool plainRenames, int out)
{
    wxString error;
    mode_t built = 0, committed = 0;
    bool ok = false;
    {
        StagedFolder staged(target);
        const auto look = [&staged](mode_t& seen) {
            struct stat st {};
            ::fstat(staged.Folder(), &st);
            seen |= st.st_mode & 07777;
        };
        SetSiteBuildHookForTests([&](const wxString&) { look(built); });
        SetCommitHookForTests([&](const char*) { look(committed); }, false, plainRenames);
        ok = staged.IsOk() &&
             frame.DoConcordanceXmlSaveHtmlWebSite(doc, false, staged.Folder(), staged.Path(), "t", 0, false, error) &&
             staged.Commit(error);
        SetSiteBuildHookForTests(nullptr);
        SetCommitHookForTests(nullptr, false);
    }
    const std::string report =
        wxString::Format("%d %o %o\n", int(ok), unsigned(built), unsigned(committed)).ToStdString() +
        std::string(error.utf8_str());
    ssize_t written = ::write(out, report.data(), report.size());
    (void)written;
}

}  // namespace

// A rebuilt site is as closed as the site it replaces: its folder gets the
// old site's bits, group and ACL by the rule of a saved file, and, where a
// team's folder holds it, the setgid bit it was made with. While it is
// built it is closed to everyone but the user, and it opens only as it
// takes the target's place. A first build's folder, and every build's
// pages, get what a plain mkdir and a plain open give beside it; the
// folder's default ACL is what a new folder there gets, not the old site's.
// A team-mate's old site stays whole under the hidden name it went to,
// which the message names.
TEST_F(Site, ARebuiltSiteIsAsClosedAsTheSiteItReplaces)
{
    if (!testenv::IsAdministrator())
        GTEST_SKIP() << "only root can play the users of a team";
    const testenv::AccessRoot root;
    root.Folder("mine", kMe, kMyGroup, 0755);
    root.Folder("defaults", kMe, kMyGroup, 0755);
    root.Folder("team", kMate, kTeam, 02770);
    testenv::SetAcl(root.path + "/defaults", "u::rwx,u:4244:rwx,g::r-x,m::rwx,o::r-x", ACL_TYPE_DEFAULT);
    if (testenv::AclText(root.path + "/defaults", ACL_TYPE_DEFAULT).find("4244") == std::string::npos)
        GTEST_SKIP() << "the file system of /tmp keeps no ACLs";
    const struct {
        const char* what;
        const char* folder;  // "mine", "defaults" (a default ACL naming kMate), "team" (kMate's, setgid)
        const char* oldAcl;  // the old site's: "" none beyond its bits; null: a first build
        mode_t oldMode;
        uid_t oldOwner;
        bool plainRenames;  // on a file system whose renames take no flags
        mode_t mode;        // the new site's (a first build: as a plain mkdir beside it)
        const char* acl;    // its ACL
        const char* mate;   // what kMate may do with it and its first citation page (MaySee)
        const char* other;  // and kOther
        bool matesPages;    // the old site's citations are kMate's, which the user cannot remove
    } rows[] = {
        {"a site closed to others", "mine", "", 0700, kMe, false, 0700, "", "-", "-", false},
        {"a site closed to others, renames without flags", "mine", "", 0700, kMe, true, 0700, "", "-", "-", false},
        {"a closed site where the folder has a default ACL", "defaults", "", 0700, kMe, false, 0700, "", "-", "-",
         false},
        {"a site shared with a team-mate by its ACL", "mine", "u::rwx,u:4244:r-x,g::---,m::r-x,o::---", 0, kMe, false,
         0750, "u::rwx,u:4244:r-x,g::---,m::r-x,o::---", "lr", "-", false},
        {"a site the user shares with the team", "team", "", 02750, kMe, false, 02750, "", "lr", "-", false},
        {"a team-mate's site in the team's folder", "team", "", 02775, kMate, false, 02775, "", "lr", "-", false},
        {"the user's site holding a team-mate's pages", "team", "", 02770, kMe, false, 02770, "", "lr", "-", true},
        {"a first build", "mine", nullptr, 0, 0, false, 0, nullptr, "lr", "lr", false},
        {"a first build where the folder has a default ACL", "defaults", nullptr, 0, 0, false, 0, nullptr, "lr", "lr",
         false},
        {"a first build in the team's folder", "team", nullptr, 0, 0, false, 0, nullptr, "lr", "-", false},
        {"a first build, renames without flags", "team", nullptr, 0, 0, true, 0, nullptr, "lr", "-", false},
    };
    auto doc = Document("LineConcordance", TwoWords());
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString folder = root.path + "/" + row.folder;
        const wxString site = wxString::Format("%s/web%d", folder, ++n);
        const wxString plain = wxString::Format("%s/plain%d", folder, n);
        wxString oldSite;
        if (row.oldAcl) {
            ASSERT_TRUE(wxFileName::Mkdir(site + "/citations", 0777, wxPATH_MKDIR_FULL));
            testenv::WriteFile(site + "/index.html", "old");
            testenv::WriteFile(site + "/citations/1.html", "old");
            for (const char* page : {"/index.html", "/citations/1.html"})
                ASSERT_EQ(::chmod((site + page).fn_str(), 0600), 0);
            for (const wxString entry : {"", "/index.html", "/citations", "/citations/1.html"}) {
                const uid_t owner = row.matesPages && entry.StartsWith("/citations") ? kMate : row.oldOwner;
                ASSERT_EQ(::chown((site + entry).fn_str(), owner, GroupOf(site + entry)), 0);
            }
            if (*row.oldAcl) {
                testenv::SetAcl(site, row.oldAcl);
            } else {
                acl_t bare = acl_from_mode(row.oldMode);
                EXPECT_EQ(acl_set_file(site.fn_str(), ACL_TYPE_ACCESS, bare), 0);
                acl_free(bare);
            }
            ASSERT_EQ(::chmod(site.fn_str(), row.oldMode ? row.oldMode : testenv::ModeOf(site)), 0);
            oldSite = testenv::TreeOf(site);
        }
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        EXPECT_TRUE(testenv::AsUser(kMe, {kMyGroup, kTeam}, [&] {
            ::umask(022);
            // What a plain mkdir and a plain open give beside it.
            bool made = ::mkdir(plain.fn_str(), 0777) == 0 && ::mkdir((plain + "/citations").fn_str(), 0777) == 0;
            for (const char* page : {"/index.html", "/citations/1.html"}) {
                const int fd = made ? ::open((plain + page).fn_str(), O_WRONLY | O_CREAT, 0666) : -1;
                made = fd >= 0 && ::close(fd) == 0;
            }
            BuildAndReport(h.frame, doc.get(), site, row.plainRenames, report[1]);
            return made;
        }));
        ::close(report[1]);
        const std::string said = testenv::ReadToEndAndClose(report[0]);
        const wxString heard = wxString::FromUTF8(said);
        unsigned ok = 0, built = 0, committed = 0;
        ASSERT_EQ(std::sscanf(said.c_str(), "%u %o %o", &ok, &built, &committed), 3) << said;
        const wxString error = heard.AfterFirst('\n');
        ASSERT_TRUE(ok) << U(error);

        const mode_t mode = row.acl ? row.mode : testenv::ModeOf(plain);
        EXPECT_EQ(testenv::ModeOf(site), mode) << std::oct << testenv::ModeOf(site);
        EXPECT_EQ(testenv::AclText(site), row.acl ? row.acl : testenv::AclText(plain));
        EXPECT_EQ(testenv::AclText(site, ACL_TYPE_DEFAULT), testenv::AclText(plain, ACL_TYPE_DEFAULT));
        EXPECT_EQ(GroupOf(site), GroupOf(plain));
        EXPECT_EQ(built & 077, 0u) << std::oct << built;
        EXPECT_EQ(committed & ~mode, 0u) << std::oct << committed;
        for (const char* page : {"/index.html", "/citations", "/citations/1.html"}) {
            EXPECT_EQ(testenv::ModeOf(site + page), testenv::ModeOf(plain + page)) << page;
            EXPECT_EQ(testenv::AclText(site + page), testenv::AclText(plain + page)) << page;
        }
        EXPECT_EQ(testenv::MaySee(site, "citations/1.html", kMate, {kMate, kTeam}), row.mate);
        EXPECT_EQ(testenv::MaySee(site, "citations/1.html", kOther, {kOtherGroup}), row.other);
        wxArrayString hidden;
        for (const wxString& name : testenv::EntriesOf(folder))
            if (name.StartsWith(".tarvelo-"))
                hidden.Add(name);
        if (row.oldOwner == kMate) {
            ASSERT_EQ(hidden.size(), 1u);
            EXPECT_EQ(U(error), U(wxString::Format("The new site stands at %s. The old site is another user's "
                                                   "folder, which is not removed: it stays as it was, as %s in %s, "
                                                   "and no later build removes it.",
                                                   site, hidden[0], folder)));
            EXPECT_EQ(U(testenv::TreeOf(folder + "/" + hidden[0])), U(oldSite));
            wxFileName::Rmdir(folder + "/" + hidden[0], wxPATH_RMDIR_RECURSIVE);
        } else if (row.matesPages) {
            ASSERT_EQ(hidden.size(), 1u);
            const wxString left = folder + "/" + hidden[0];
            EXPECT_EQ(U(error), U(wxString::Format("The new site stands at %s, but the old site could not be removed: "
                                                   "%s/citations/1.html could not be removed. What is left of it "
                                                   "stays as %s in %s, and no later build removes it.",
                                                   site, left, hidden[0], folder)));
            EXPECT_EQ(U(testenv::TreeOf(left)), "citations/\ncitations/1.html=old\n");
            EXPECT_FALSE(wxFileExists(left + "/.tarvelo.lock"));
            wxFileName::Rmdir(left, wxPATH_RMDIR_RECURSIVE);
        } else {
            EXPECT_TRUE(error.empty()) << U(error);
            EXPECT_TRUE(hidden.empty());
        }
    }
}
