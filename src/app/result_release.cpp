/*
 * Destroys handed-over objects on one background thread, started by the first hand-over. Post
 * queues each object as a Job and wakes Work, which takes them in order. m_mutex guards the queue,
 * the count and the closing flag.
 */
#include "app/result_release.h"

#include <wx/xml/xml.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

ResultRelease::~ResultRelease()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep.
        m_closing = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void ResultRelease::Release(wxXmlDocument*& doc)
{
    if (!doc)
        return;
    std::unique_ptr<wxXmlDocument> owned(doc);
    doc = nullptr;
    Release(std::move(owned));
}

void ResultRelease::Post(std::unique_ptr<Job> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        ++m_pending;
        if (!m_worker.joinable())
            m_worker = std::thread(&ResultRelease::Work, this);
    }
    m_wake.notify_one();
}

void ResultRelease::WaitUntilDone()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_pending == 0; });
}

size_t ResultRelease::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending;
}

void ResultRelease::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;  // closing, and nothing left to destroy
        std::unique_ptr<Job> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        // Destroyed unlocked, so Post and Pending need not wait for it.
        job.reset();
        lock.lock();
        if (m_jobs.empty()) {
            // The freed pages go back to the system, not only to the heap.
            lock.unlock();
#ifdef __GLIBC__
            malloc_trim(0);
#endif
            lock.lock();
        }
        // Counted down after the trim, so WaitUntilDone covers that too. A job posted meanwhile
        // keeps the count above zero.
        if (--m_pending == 0)
            m_done.notify_all();
    }
}
