#pragma once
// A full disk for a test: while a DiskLimit is alive, no file of this
// process may grow past `bytes`, and writes beyond fail as they do on a
// full disk ("File too large").

#include <csignal>
#include <sys/resource.h>

class DiskLimit {
public:
    explicit DiskLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};
