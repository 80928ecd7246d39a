/*
 * Checks the reference count of IResource, its handlers and its deletion by letting them all write
 * to one journal. Handlers push a line when they are told of the event and the TestResource
 * destructor pushes a last one, so comparing the vector checks both what happened and in which
 * order. TestResource keeps the journal by reference, so each test declares the journal before the
 * resource and reads it after the resource is gone. The resource is a raw pointer that deletes
 * itself, and no test touches it after the final Release or Destroy.
 */
#include "Graphics/Resource.h"

#include "TestResource.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using Corvath::IResource;
using Corvath::SEvent;

// Passed as the user pointer of AddHandler. It must stay alive until the resource is destroyed,
// because RecordEvent dereferences it then.
struct HandlerLog
{
    std::vector<std::string>* m_Journal;
    std::string m_Name;
};

// Records the event and whether the resource still counted references when it was told.
void RecordEvent(IResource* resource, SEvent event, void* user)
{
    const HandlerLog* const log = static_cast<HandlerLog*>(user);
    log->m_Journal->push_back(log->m_Name + " " + std::to_string(event.m_Type) + "/" +
                              std::to_string(event.m_SubCode) + " count " +
                              std::to_string(resource->RefCount()));
}

TEST(ResourceTest, NewResourceHasOneReference)
{
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    EXPECT_EQ(resource->RefCount(), 1u);
    EXPECT_TRUE(resource->Release());
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed r"});
}

TEST(ResourceTest, LastReleaseRaisesTheEventOnceNewestFirstThenDeletes)
{
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    HandlerLog first{&journal, "first"};
    HandlerLog second{&journal, "second"};
    resource->AddHandler(RecordEvent, &first);
    resource->AddHandler(RecordEvent, &second);
    // The journal compared below has no entry for this null function, so it must be neither stored
    // as a callable handler nor called.
    resource->AddHandler(nullptr, &first);

    ASSERT_EQ(resource->AddRef(), resource);
    // The count goes 1, 2 and back to 1 here, so nothing may be journalled yet; the next Release
    // takes it to 0.
    EXPECT_FALSE(resource->Release());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(resource->Release());

    const std::string event = std::to_string(0x72737263u) + "/0 count 0";
    EXPECT_EQ(journal, (std::vector<std::string>{"second " + event, "first " + event, "destroyed r"}));
}

TEST(ResourceTest, SamePairAddedTwiceRunsTwice)
{
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    HandlerLog log{&journal, "h"};
    resource->AddHandler(RecordEvent, &log);
    resource->AddHandler(RecordEvent, &log);
    resource->Release();
    // Two handler lines and the destructor's line make three.
    EXPECT_EQ(journal.size(), 3u);
}

TEST(ResourceTest, RemovedHandlerIsNotCalled)
{
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    HandlerLog log{&journal, "h"};
    resource->AddHandler(RecordEvent, &log);
    // Removal names the function only, without the user pointer.
    resource->RemoveHandler(RecordEvent);
    resource->Release();
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed r"});
}

TEST(ResourceTest, DestroyIgnoresTheCount)
{
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    HandlerLog log{&journal, "h"};
    resource->AddHandler(RecordEvent, &log);
    resource->AddRef();
    resource->Destroy();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"h " + std::to_string(0x72737263u) + "/0 count 2", "destroyed r"}));
}

// The handler runs while the count is 0: the resource is being destroyed and cannot be revived.
void TryToRevive(IResource* resource, SEvent /*event*/, void* user)
{
    // The user pointer is the journal itself here, not a HandlerLog, so the cast must match what
    // AddHandler was given.
    auto* const results = static_cast<std::vector<std::string>*>(user);
    results->push_back(resource->AddRef() == nullptr ? "refused" : "revived");
    results->push_back("count " + std::to_string(resource->RefCount()));
    results->push_back(resource->Release() ? "destroyed again" : "not destroyed again");
}

TEST(ResourceTest, AddRefAfterTheCountReachedZeroYieldsNull)
{
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    resource->AddHandler(TryToRevive, &journal);
    resource->Release();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"refused", "count 0", "not destroyed again", "destroyed r"}));
}

TEST(ResourceTest, ConcurrentReleasesDestroyExactlyOnce)
{
    constexpr int kThreads = 4;
    constexpr int kReferencesPerThread = 1000;
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    // The new resource already has one reference, so 4 * 1000 - 1 = 3999 more give 4000, one for
    // each Release in the threads.
    for (int i = 0; i < kThreads * kReferencesPerThread - 1; ++i)
    {
        resource->AddRef();
    }
    // Each thread writes only its own element and the vector is never resized, so the tallies need
    // no lock. They are read after the joins.
    std::vector<int> destroyed(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [resource, &destroyed, t]
            {
                for (int i = 0; i < kReferencesPerThread; ++i)
                {
                    destroyed[static_cast<size_t>(t)] += resource->Release() ? 1 : 0;
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    int total = 0;
    for (const int count : destroyed)
    {
        total += count;
    }
    EXPECT_EQ(total, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed r"});
}

} // namespace
