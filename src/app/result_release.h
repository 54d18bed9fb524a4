#pragma once
// Results released off the window's thread. A large result (a concordance of
// a frequent word holds millions of nodes) takes seconds to destroy; handed
// to this worker, it is destroyed while the window serves the user and the
// next run goes on. Only plain data is handed over, and nothing else may
// point into it: the worker is the last to touch it. Once the worker has
// nothing more to destroy it gives the freed memory back to the system.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

class wxXmlDocument;

class ResultRelease {
public:
    ResultRelease() = default;
    // Waits until everything handed over is destroyed.
    ~ResultRelease();
    ResultRelease(const ResultRelease&) = delete;
    ResultRelease& operator=(const ResultRelease&) = delete;

    // Takes the document out of its slot (left null) and destroys it on the
    // worker.
    void Release(wxXmlDocument*& doc);
    // Takes `data` (moved from, left empty) and destroys it on the worker.
    template <typename T>
    void Release(T&& data)
    {
        Post(std::make_unique<Held<std::decay_t<T>>>(std::forward<T>(data)));
    }

    // Waits until everything handed over so far is destroyed and its memory
    // given back.
    void WaitUntilDone();
    // Releases handed over and not yet done.
    size_t Pending() const;

private:
    struct Job {
        virtual ~Job() = default;
    };
    template <typename T>
    struct Held : Job {
        explicit Held(T&& d) : data(std::move(d)) {}
        T data;
    };

    void Post(std::unique_ptr<Job> job);
    void Work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::unique_ptr<Job>> m_jobs;
    size_t m_pending = 0;  // queued or being destroyed
    bool m_closing = false;
    std::thread m_worker;
};
