// Web pages among a project's items: their words and line references follow
// the pages' blocks.

#include "concordance_harness.h"

#include "support/local_http_server.h"

#include <gtest/gtest.h>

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

}  // namespace
