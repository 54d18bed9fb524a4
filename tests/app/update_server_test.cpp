// The update check against a small web server started by the test on
// 127.0.0.1: every kind of answer, a missing file, a closed port and a
// server slower than the test's time limit. Nothing leaves the machine.

#include "app/update_check.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Answers GET requests from a table of paths; "/slow" answers only after a
// pause (cut short when the server stops).
class LocalServer {
public:
    // No error is reported from here: if a socket call in the condition fails, port_ stays 0 and
    // no thread starts, so a test has to check Port() before it uses the server.
    explicit LocalServer(std::map<std::string, std::string> bodies) : bodies_(std::move(bodies))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces zero the port, so bind lets the system pick a free one and getsockname reads
        // back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses the listener and the table without a lock. A client may
        // connect before the thread reaches accept: the listening socket queues it.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so that Answer cannot test the flag, miss the notification and
            // then sleep out its whole pause.
            stopping_ = true;
        }
        // Ends a pause in Answer. The shutdown that follows makes a blocked accept fail, which is
        // how the loop in Serve ends.
        wake_.notify_all();
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // There is no thread to join when the constructor returned early. Otherwise the join has
        // to finish before the members the thread uses are destroyed.
        if (thread_.joinable())
            thread_.join();
    }
    wxString Url(const char* path) const { return wxString::Format("http://127.0.0.1:%d%s", port_, path); }
    int Port() const { return port_; }

private:
    void Serve()
    {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;
            // One client at a time: during the pause for "/slow" other connections wait in the
            // listener's queue.
            Answer(client);
            ::close(client);
        }
    }
    void Answer(int client)
    {
        char buffer[2048];
        const ssize_t n = ::recv(client, buffer, sizeof buffer - 1, 0);
        const std::string request(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        // The path lies between the first two spaces: in "GET /eol HTTP/1.1" start is 4, the next
        // space is at 8, and four characters are taken. With no space at all, npos + 1 wraps to 0,
        // so an empty request gives an empty path and a 404.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        if (path == "/slow") {
            // Waiting releases the mutex, so the destructor can set the flag meanwhile. When
            // stopping, the client gets no answer; after the full pause the lookup below goes on
            // as for other paths.
            std::unique_lock<std::mutex> lock(mutex_);
            if (wake_.wait_for(lock, std::chrono::seconds(3), [this] { return stopping_; }))
                return;
        }
        auto it = bodies_.find(path);
        // Content-Length makes an empty body a complete answer. MSG_NOSIGNAL matters when the
        // client has already given up, as on "/slow": a plain send could end the test program with
        // SIGPIPE.
        std::string reply;
        if (it == bodies_.end())
            reply = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        else
            reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                    std::to_string(it->second.size()) + "\r\n\r\n" + it->second;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    std::map<std::string, std::string> bodies_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_; the wait in Answer tests it again at each wake-up.
    bool stopping_ = false;
};

// A port nothing listens on.
int ClosedPort()
{
    // Port 0 again lets the system choose. The socket is bound but never listens, so connecting to
    // its port is refused.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

TEST(UpdateCheckServer, EveryAnswerOfTheVersionFile)
{
    LocalServer server({{"/eol", "5.0.9\n"},
                        {"/newer", "5.0.10"},
                        {"/minor", "5.1\r\n"},
                        {"/older", "5.0"},
                        {"/four", "5.0.9.0"},
                        {"/zeros", "05.00.09"},
                        {"/empty", ""},
                        {"/letter", "r5.1"},
                        {"/long", "5." + std::string(63, '0')},
                        {"/limit", "5." + std::string(62, '0')},
                        {"/digits30", std::string(30, '9')}});
    ASSERT_NE(server.Port(), 0);
    const wxString latest = "You are using the latest version 5.0.9";
    const wxString unreleased = "You are using version 5.0.9\nThis is an unreleased version.";
    auto newer = [](const wxString& v) {
        return "You are using version 5.0.9\nA new release, version " + v + " is available\nfrom the website\n"
               "https://example.org/download\n";
    };
    const wxString failed = "Could not check for updates\n";
    // An empty message selects the weaker check by startsWith, so each row fills exactly one of
    // the two.
    struct Case {
        wxString address;
        wxString message;      // the whole message, or
        wxString startsWith;   // its start (failures that name the network's reason)
    };
    const Case cases[] = {
        {server.Url("/eol"), latest, ""},
        {server.Url("/newer"), newer("5.0.10"), ""},
        {server.Url("/minor"), newer("5.1"), ""},
        {server.Url("/older"), unreleased, ""},
        {server.Url("/four"), latest, ""},
        {server.Url("/zeros"), latest, ""},
        {server.Url("/limit"), unreleased, ""},
        {server.Url("/digits30"), newer(std::string(30, '9')), ""},
        {server.Url("/empty"), failed + "The version file is empty.", ""},
        {server.Url("/letter"), failed + "The version file does not hold a version number.", ""},
        {server.Url("/long"), "", failed},
        {server.Url("/missing"), "", failed},
        {wxString::Format("http://127.0.0.1:%d/kiv/version.txt", ClosedPort()), "", failed},
        {"ftp://127.0.0.1/kiv/version.txt", failed + "The address of the version file is not a web address.", ""},
        {server.Url("/slow"), "", failed},
    };
    // The fetch has to give up before the pause of "/slow" ends. Otherwise the server's 404 would
    // arrive, which passes the same checks, and the row would no longer test the time limit.
    const VersionFetcher fetch = WebVersionFetcher(2000, 400);
    for (const Case& c : cases) {
        const UpdateCheckResult r = CheckForUpdate(c.address, "https://example.org/download", fetch);
        if (!c.message.empty()) {
            EXPECT_EQ(r.message, c.message) << c.address;
        } else {
            EXPECT_FALSE(r.ok) << c.address;
            EXPECT_TRUE(r.message.StartsWith(c.startsWith)) << c.address << ": " << r.message;
            // The bare prefix would satisfy the check above, so the message must also be longer
            // than it.
            EXPECT_GT(r.message.length(), c.startsWith.length()) << "a reason is given: " << c.address;
        }
    }
}

}  // namespace
