#pragma once

#include "Graphics/Resource.h"
#include "Graphics/ResourceJob.h"
#include "Toolbox/EngineThread.h"

#include "platform/kernel/CriticalSection.h"
#include "platform/kernel/Event.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace Corvath
{

// A background thread that runs load jobs in queue order, first to run at the front. Jobs still queued
// when the loader is destroyed are dropped without running.
class CResourceLoader
{
public:
    CResourceLoader();
    CResourceLoader(const CResourceLoader&) = delete;
    CResourceLoader& operator=(const CResourceLoader&) = delete;
    virtual ~CResourceLoader();

    // Appends the job and wakes the worker.
    void Queue(std::unique_ptr<IResourceJob> job);
    // Moves the queued job of the resource to the front; a resource without a queued job is ignored.
    virtual void Prioritize(IResource* resource);

private:
    using JobQueue = std::list<std::unique_ptr<IResourceJob>>;

    static void RunWorker(void* user);
    void WorkLoop();
    bool StopRequested();
    // The first job, out of the queue and the map; null when the queue is empty.
    std::unique_ptr<IResourceJob> TakeFirstJob();

    platform::Event m_Work{platform::EventReset::Manual};
    platform::CriticalSection m_Lock;
    bool m_Stop = false;
    JobQueue m_Queue;
    // The newest queued job of each resource.
    std::unordered_map<IResource*, JobQueue::iterator> m_Jobs;
    EngineThread* m_Worker = nullptr;
};

} // namespace Corvath
