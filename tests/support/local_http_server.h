#pragma once
// A small HTTP/1.0 server on 127.0.0.1 (a free port) for the tests that
// fetch web pages: each route answers with a fixed status, headers and body.
// It serves one connection at a time on its own thread until destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string headers;  // extra header lines, each ending in "\r\n"
        std::string body;
        // Sends the status line and headers, then nothing more until the
        // client goes away (a server that never finishes its answer).
        bool stall = false;
        int byteDelayMs = 0;  // when set, the answer is sent a byte at a time
    };

    LocalHttpServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 8) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~LocalHttpServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_socket);
    }

    void Route(const std::string& path, const Response& response) { m_routes[path] = response; }
    // Routes are fixed once the server starts.
    void Start()
    {
        m_thread = std::thread([this] { Serve(); });
    }
    int Port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int Requests() const { return m_requests; }
    // Answers sent to their last byte.
    int WholeAnswers() const { return m_wholeAnswers; }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd waiting{m_socket, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<size_t>(n));
        }
        ++m_requests;
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        auto found = m_routes.find(path);
        Response response = found != m_routes.end() ? found->second : Response{404, "", "missing"};
        std::string text = "HTTP/1.0 " + std::to_string(response.status) + " Status\r\n" + response.headers +
                           "Content-Length: " + std::to_string(response.body.size() + (response.stall ? 1 : 0)) +
                           "\r\nConnection: close\r\n\r\n" + response.body;
        const size_t step = response.byteDelayMs > 0 ? 1 : text.size();
        for (size_t sent = 0; sent < text.size();) {
            if (sent > 0 && response.byteDelayMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(response.byteDelayMs));
                if (m_stop)
                    return;
            }
            const ssize_t n = ::send(client, text.data() + sent, std::min(step, text.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
        if (response.stall) {
            WaitForClose(client);
            return;
        }
        ++m_wholeAnswers;
    }

    void WaitForClose(int client)
    {
        char byte;
        while (!m_stop) {
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 20) > 0 && ::recv(client, &byte, 1, 0) <= 0)
                return;
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_wholeAnswers{0};
    std::map<std::string, Response> m_routes;
    std::thread m_thread;
};
