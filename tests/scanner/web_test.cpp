// Web pages as input: fetched from a local server, read as plain text.

#include "scanner_harness.h"

#include "scanner/html_text.h"
#include "scanner/kpm.h"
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

size_t FilesIn(const wxString& dir)
{
    wxArrayString files;
    return wxDir::GetAllFiles(dir, &files);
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
        "T", wxString::FromUTF8("A&B c <d> \xC3\xA9t\xC3\xA9 AB R&D AT&T &unknown;  x"), "second"};
    EXPECT_EQ(lines, expectedLines);
    EXPECT_TRUE(h.host.messages.empty());
    EXPECT_EQ(FilesIn(h.app.TempDir()), 0u);  // the fetched text is not left behind

    std::vector<wxString> words = h.WordTexts(url);
    const std::vector<wxString> expected = {"T", "A", "B", "c", "d", wxString::FromUTF8("\xC3\xA9t\xC3\xA9"),
                                            "AB", "R", "D", "AT", "T", "unknown", "x", "second"};
    EXPECT_EQ(words, expected);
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

TEST(HtmlText, MarkupAndEntities)
{
    EXPECT_EQ(StripMarkup("<p>A&amp;B</p>   <b>c</b>"), "A&amp;B c");
    EXPECT_EQ(StripMarkup("a\n \t<i> </i> b<unclosed"), "a\nb");
    EXPECT_EQ(DecodeHtmlEntities("&#65;&#x42;&lt;&Gt;&quot;"), "AB<>\"");
    EXPECT_EQ(DecodeHtmlEntities("&LT;&amp &#;&#xZ;&;"), "<&amp &#;&#xZ;&;");
    EXPECT_EQ(DecodeHtmlEntities("&#0;&#x110000;&#55296;"), wxString(3, wxUniChar(0xFFFD)));
    EXPECT_EQ(DecodeHtmlEntities("&Eacute;&oelig;&Omega;&mdash;&nbsp;"),
              wxString::FromUTF8("\xC3\x89\xC5\x93\xCE\xA9\xE2\x80\x94 "));
}

}  // namespace
