#pragma once
// Another process holding a folder locked whole (flock -x), as any user can
// hold the system's temporary folder, and a way to run an operation that
// must not wait for that lock: it fails, rather than hangs, when the
// operation waits for it.

#include <gtest/gtest.h>
#include <wx/string.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class HeldFolderLock {
public:
    // Returns once a child process holds `folder` locked whole.
    explicit HeldFolderLock(const wxString& folder)
    {
        struct stat st {};
        if (::stat(folder.fn_str(), &st) == 0)
            inode_ = st.st_ino;
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 'n';
        if (pid_ > 0 && ::read(ready[0], &held, 1) == 1)
            held_ = held == 'y';
        ::close(ready[0]);
    }
    ~HeldFolderLock() { Release(); }
    HeldFolderLock(const HeldFolderLock&) = delete;
    HeldFolderLock& operator=(const HeldFolderLock&) = delete;

    // Whether the child took the lock and still lives.
    bool Held() const { return held_ && pid_ > 0 && ::kill(pid_, 0) == 0; }
    // The child ends, and the lock with it.
    void Release()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        held_ = false;
    }
    // Whether the system's list of locks shows this process waiting for a
    // lock on the folder.
    bool Awaited() const
    {
        std::ifstream locks("/proc/locks");
        std::string line;
        while (std::getline(locks, line)) {
            const size_t arrow = line.find("->");
            if (arrow == std::string::npos)
                continue;
            std::istringstream fields(line.substr(arrow + 2));
            std::string kind, advisory, mode, device;
            long pid = 0;
            fields >> kind >> advisory >> mode >> pid >> device;
            const std::string inode = device.substr(device.find_last_of(':') + 1);
            if (pid == ::getpid() && inode == std::to_string(inode_))
                return true;
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
    ino_t inode_ = 0;
};

// Runs `operation` on a thread of its own and returns whether it ended
// without waiting for `lock`. When it waits (or has not ended after a
// minute), the holder is ended so that the operation can go on.
inline bool EndsWithoutWaitingFor(HeldFolderLock& lock, const std::function<void()>& operation)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        operation();
        done = true;
    });
    const auto start = std::chrono::steady_clock::now();
    bool waited = false;
    while (!done) {
        if (lock.Awaited() || std::chrono::steady_clock::now() - start > std::chrono::minutes(1)) {
            waited = true;
            lock.Release();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    return !waited;
}
