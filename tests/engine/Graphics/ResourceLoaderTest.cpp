/*
 * Drives the worker thread of CResourceLoader with jobs that log what they see. A job signals the
 * semaphore in its destructor, so a test can wait until the job has been run or dropped, and the
 * log tells which of the two happened. A Gate keeps the worker busy in one job while the test
 * arranges the queue behind it. Logs and gates are declared before the loader, because jobs refer
 * to them until the loader is gone.
 */
#include "Graphics/ResourceLoader.h"

#include "TestResource.h"

#include "Toolbox/EngineThread.h"
#include "platform/kernel/Event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Corvath::CResourceLoader;
using Corvath::IResource;
using Corvath::IResourceJob;
using platform::Event;
using platform::EventReset;

// What the jobs saw, shared between the worker and the test.
struct JobLog
{
    std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
    std::counting_semaphore<> m_JobsGone{0};

    // The time limit turns a stuck worker into a failed test instead of an endless wait.
    bool WaitForJobGone() { return m_JobsGone.try_acquire_for(std::chrono::seconds(5)); }

    // Runs on the worker thread, hence the lock. The tests read m_Entries without it, after the
    // loader's destructor has ended the worker.
    void Add(std::string entry)
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(std::move(entry));
    }
};

// Holds the worker inside a job until the test opens it.
struct Gate
{
    // Manual reset keeps an event set once it is signalled, so a Wait that begins after the Set
    // still passes.
    Event m_Entered{EventReset::Manual};
    Event m_Open{EventReset::Manual};
};

// Logs its name and the count its resource has while it runs; may first wait at a gate.
class LoggingJob : public IResourceJob
{
public:
    LoggingJob(IResource* resource, std::string name, JobLog& log, Gate* gate = nullptr)
        : IResourceJob(resource), m_Name(std::move(name)), m_Log(log), m_Gate(gate)
    {
    }
    // Signalled here and not in Execute, so that jobs dropped without running are counted too.
    ~LoggingJob() override { m_Log.m_JobsGone.release(); }

    void Execute() override
    {
        if (m_Gate != nullptr)
        {
            m_Gate->m_Entered.Set();
            m_Gate->m_Open.Wait();
        }
        m_Log.Add(m_Name + " count " + std::to_string(Resource()->RefCount()) +
                  (std::this_thread::get_id() == m_TestThread ? " on the test thread" : ""));
    }

private:
    const std::string m_Name;
    JobLog& m_Log;
    Gate* const m_Gate;
    // Set while the job is constructed, which happens on the test's thread. If Execute ran there
    // as well, the suffix would be added and the expected log text would not match.
    const std::thread::id m_TestThread = std::this_thread::get_id();
};

// The logged count 2 is the test's own reference plus one held while the job runs. The second must
// be gone once the loader is destroyed, which leaves 1.
TEST(ResourceLoaderTest, WorkerRunsJobsWithAReferenceOnTheirResource)
{
    std::vector<std::string> journal;
    IResource* const resource = new TestResource(journal, "r");
    JobLog log;
    {
        CResourceLoader loader;
        loader.Queue(std::make_unique<LoggingJob>(resource, "load", log));
        ASSERT_TRUE(log.WaitForJobGone());
    }
    EXPECT_EQ(log.m_Entries, std::vector<std::string>{"load count 2"});
    EXPECT_EQ(resource->RefCount(), 1u);
    resource->Release();
}

// With the worker held in the gate job the queue is a, b, c. Moving c to the front gives c, a, b,
// so the log reads gate, c, a, b.
TEST(ResourceLoaderTest, PrioritizedJobRunsNext)
{
    std::vector<std::string> journal;
    std::vector<IResource*> resources;
    for (const char* name : {"gate", "a", "b", "c"})
    {
        resources.push_back(new TestResource(journal, name));
    }
    JobLog log;
    Gate gate;
    {
        CResourceLoader loader;
        loader.Queue(std::make_unique<LoggingJob>(resources[0], "gate", log, &gate));
        // Waits until the worker has taken the gate job, so that it is no longer in the queue when
        // the others are added and reordered.
        gate.m_Entered.Wait();
        loader.Queue(std::make_unique<LoggingJob>(resources[1], "a", log));
        loader.Queue(std::make_unique<LoggingJob>(resources[2], "b", log));
        loader.Queue(std::make_unique<LoggingJob>(resources[3], "c", log));
        loader.Prioritize(resources[3]);
        // Repeating the call for a job already in front must neither change the order nor run it
        // twice.
        loader.Prioritize(resources[3]);
        std::vector<std::string> unknownJournal;
        IResource* const unknown = new TestResource(unknownJournal, "unknown");
        // A resource with no queued job; the call must leave the order as it is.
        loader.Prioritize(unknown);
        unknown->Release();
        gate.m_Open.Set();
        for (int job = 0; job < 4; ++job)
        {
            ASSERT_TRUE(log.WaitForJobGone());
        }
    }
    EXPECT_EQ(log.m_Entries,
              (std::vector<std::string>{"gate count 2", "c count 2", "a count 2", "b count 2"}));
    for (IResource* const resource : resources)
    {
        resource->Release();
    }
}

// The resource's last release opens the gate and waits until the worker has dealt with its job.
struct DyingResourceContext
{
    Gate* m_Gate;
    JobLog* m_DyingLog;
};

// Runs inside the last Release. Opening the gate lets the worker go on to the queued job, and the
// wait keeps the resource from being destroyed until that job is gone.
void WaitForTheJobWhileDying(IResource* /*resource*/, Corvath::SEvent /*event*/, void* user)
{
    const auto* const context = static_cast<DyingResourceContext*>(user);
    context->m_Gate->m_Open.Set();
    context->m_DyingLog->WaitForJobGone();
}

// A queued job does not keep its resource alive, so this Release is the last one although the job
// is still waiting. The worker must then discard the job without calling Execute, which leaves
// dyingLog empty.
TEST(ResourceLoaderTest, JobOfAResourceBeingDestroyedIsDroppedWithoutRunning)
{
    std::vector<std::string> journal;
    IResource* const gateResource = new TestResource(journal, "gate");
    IResource* const dying = new TestResource(journal, "dying");
    JobLog gateLog;
    JobLog dyingLog;
    Gate gate;
    {
        CResourceLoader loader;
        loader.Queue(std::make_unique<LoggingJob>(gateResource, "gate", gateLog, &gate));
        loader.Queue(std::make_unique<LoggingJob>(dying, "dying", dyingLog));
        DyingResourceContext context{&gate, &dyingLog};
        dying->AddHandler(WaitForTheJobWhileDying, &context);
        EXPECT_TRUE(dying->Release());
    }
    EXPECT_EQ(gateLog.m_Entries, std::vector<std::string>{"gate count 2"});
    EXPECT_TRUE(dyingLog.m_Entries.empty());
    // gateResource is released only after this check, so its entry is not in the journal yet.
    EXPECT_EQ(journal, std::vector<std::string>{"destroyed dying"});
    gateResource->Release();
}

// Compares with the count taken beforehand, so other registered threads do not matter. The worker
// must already be registered when the constructor returns and be gone when the destructor does.
TEST(ResourceLoaderTest, DestroyingAnIdleLoaderEndsItsWorker)
{
    const size_t threadsBefore = Corvath::RegisteredEngineThreadCount();
    {
        const CResourceLoader loader;
        EXPECT_EQ(Corvath::RegisteredEngineThreadCount(), threadsBefore + 1);
    }
    EXPECT_EQ(Corvath::RegisteredEngineThreadCount(), threadsBefore);
}

} // namespace
