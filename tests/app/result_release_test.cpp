// Results released off the window's thread: what is handed over is taken
// from its owner at once, destroyed on the worker, and all of it before the
// releaser itself goes.

#include "app/result_release.h"
#include "concordance/result_documents.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Records the thread that destroys it.
struct Witness {
    explicit Witness(std::vector<std::thread::id>* log) : m_log(log) {}
    Witness(Witness&& other) noexcept : m_log(other.m_log) { other.m_log = nullptr; }
    ~Witness()
    {
        if (m_log)
            m_log->push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id>* m_log;
};

TEST(ResultRelease, WhatIsHandedOverIsDestroyedOnTheWorker)
{
    ResultRelease release;
    std::vector<std::thread::id> destroyedOn;
    // A large document: every entry with its citations.
    wxXmlDocument* doc = resultdoc::NewDocument(resultdoc::kLineConcordance);
    resultdoc::ChildAppender entries(doc->GetRoot());
    for (int w = 0; w < 50; ++w) {
        resultdoc::ChildAppender citations(entries.AppendWord(1000, "w"));
        for (int c = 0; c < 1000; ++c)
            citations.AppendText("line", "a citation");
    }
    release.Release(doc);
    EXPECT_EQ(doc, nullptr);  // the owner holds nothing of it
    wxXmlDocument* none = nullptr;
    release.Release(none);
    std::vector<Witness> data;
    data.emplace_back(&destroyedOn);
    release.Release(std::move(data));
    EXPECT_TRUE(data.empty());
    release.Release(Witness(&destroyedOn));
    release.WaitUntilDone();
    EXPECT_EQ(release.Pending(), 0u);
    ASSERT_EQ(destroyedOn.size(), 2u);
    for (std::thread::id id : destroyedOn)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(ResultRelease, TheReleaserGoesOnlyAfterAllItWasGiven)
{
    std::vector<std::thread::id> destroyedOn;
    {
        ResultRelease release;
        for (int i = 0; i < 100; ++i)
            release.Release(Witness(&destroyedOn));
    }
    EXPECT_EQ(destroyedOn.size(), 100u);
    // Never used, it starts no worker and ends at once.
    ResultRelease unused;
    EXPECT_EQ(unused.Pending(), 0u);
}

}  // namespace
