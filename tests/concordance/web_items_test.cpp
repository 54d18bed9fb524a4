// Web pages among a project's items: their words and line references follow
// the pages' blocks.

#include "concordance_harness.h"

#include "support/local_http_server.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

TEST(WebPageItems, LinesAndWordsFollowThePagesBlocks)
{
    LocalHttpServer server;
    server.Route("/a.html", {200, "Content-Type: text/html\r\n",
                             "<html><head><title>Fruit</title></head><body><p>cherry</p><a href=\"b.html\">back</a>"
                             "<ul><li>plum</li><li>pear</li></ul></body></html>"});
    server.Route("/b.html", {200, "Content-Type: text/html\r\n",
                             "<table><tr><td>cherry</td><td>red</td></tr></table>pear<br>l<b>im</b>e"});
    server.Start();
    Harness h;
    h.app.m_options.bold = true;
    h.frame.m_referenceCodes = "L";
    h.Project({"one cherry\n"});
    h.AddMissingItem(server.Url("/a.html"));
    h.AddMissingItem(server.Url("/b.html"));
    auto cite = [](int line, const char* text) { return R(line) + "<line>" + text + "</line>"; };
    EXPECT_EQ(U(h.Line("Keys", "word", "cherry back pear lime")),
              U("<LineConcordance><word f=\"0\" w=\"cherry\">" + cite(1, "one <B>cherry</B>") +
                cite(3, "<B>cherry</B>") + cite(7, "<B>cherry</B>") + "</word><word f=\"0\" w=\"back\">" +
                cite(4, "<B>back</B>") + "</word><word f=\"0\" w=\"pear\">" + cite(6, "<B>pear</B>") +
                cite(9, "<B>pear</B>") + "</word><word f=\"0\" w=\"lime\">" + cite(10, "<B>lime</B>") +
                "</word></LineConcordance>"));
    EXPECT_EQ(U(h.Line("Keys", "word", "cherryback pearlime")), "<LineConcordance></LineConcordance>");
    EXPECT_TRUE(h.host.messages.empty());
}

// Among the items, damaged members of a zip and web items that are no text:
// each scan reads what it can and tells them in one message at its end (the
// web items without a "cannot be opened" of their own), with a missing item
// and a web address nothing answers at.
TEST(WebPageItems, DamagedMembersAndItemsThatAreNoTextAreToldOncePerScan)
{
    const char pngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01 IDATx IEND\xae\x42\x60\x82";
    LocalHttpServer server;
    server.Route("/image.png", {200, "Content-Type: image/png\r\n", std::string(pngBytes, sizeof pngBytes - 1)});
    server.Route("/paper.pdf", {200, "Content-Type: application/pdf\r\n", "%PDF-1.4\n%%EOF\n"});
    server.Start();
    Harness h;
    h.Project({"one cherry\n"});
    const wxArrayString members =
        testenv::WriteZipOfTexts(h.dir + "/texts.zip", {"two cherry\n", "three cherry\n", "four\n"}, {1, 2});
    for (const wxString& member : members)
        h.AddMissingItem(member);
    h.AddMissingItem(server.Url("/image.png"));
    h.AddMissingItem("gone.txt");
    h.AddMissingItem(server.Url("/paper.pdf"));
    const wxString dead = "http://127.0.0.1:1/dead.html";  // no server listens there
    h.AddMissingItem(dead);
    const wxString deadNote = "Cannot open location " + dead + "\n";
    const std::vector<wxString> expected = {
        h.dir +
        "/gone.txt cannot be opened, it will be ignored\n\n"
        "These texts are damaged or could not be read to their end: their text may be cut short or wrong.\n" +
        members[0] + "\n" + members[1] + "\n\nThese locations cannot be opened: they are not text.\n" +
        server.Url("/image.png") + " (of the type image/png)\n" + server.Url("/paper.pdf") +
        " (of the type application/pdf)"};
    const struct {
        const char* name;
        std::function<wxString()> run;
        int hits;
    } scans[] = {
        {"Line", [&] { return h.Line("Keys", "word", "cherry"); }, 3},
        {"KWIC", [&] { return h.Kwic("Keys", "word", "cherry"); }, 3},
        {"co-occurrence", [&] { return h.Cooccurrence("one", 1, "cherry", false); }, 1},
    };
    for (const auto& scan : scans) {
        SCOPED_TRACE(scan.name);
        h.host.messages.clear();
        scan.run();
        EXPECT_EQ(h.count, scan.hits);  // the damaged members read all the same
        ASSERT_EQ(h.host.messages.size(), expected.size());
        // The dead address first, with what the network library said.
        const wxString& message = h.host.messages[0];
        EXPECT_TRUE(message.StartsWith(deadNote)) << U(message);
        const size_t rest = message.find("\n\n");
        ASSERT_NE(rest, wxString::npos) << U(message);
        EXPECT_EQ(U(message.Mid(rest + 2)), U(expected[0]));
    }
}

}  // namespace
