#include "Graphics/ResourceLoader.h"

namespace Corvath
{

CResourceLoader::CResourceLoader()
{
    // Last: everything the worker touches exists by now.
    m_Worker = CreateEngineThread(RunWorker, this);
}

CResourceLoader::~CResourceLoader()
{
    {
        const platform::ScopedLock lock(m_Lock);
        m_Stop = true;
        m_Work.Set();
    }
    if (m_Worker != nullptr)
    {
        m_Worker->WaitUntilFinished();
        ReleaseEngineThread(m_Worker);
    }
}

void CResourceLoader::Queue(std::unique_ptr<IResourceJob> job)
{
    const platform::ScopedLock lock(m_Lock);
    IResource* const resource = job->Resource();
    m_Queue.push_back(std::move(job));
    m_Jobs.insert_or_assign(resource, std::prev(m_Queue.end()));
    m_Work.Set();
}

void CResourceLoader::Prioritize(IResource* resource)
{
    const platform::ScopedLock lock(m_Lock);
    const auto found = m_Jobs.find(resource);
    if (found != m_Jobs.end())
    {
        // Splicing keeps the iterator in the map valid.
        m_Queue.splice(m_Queue.begin(), m_Queue, found->second);
    }
}

void CResourceLoader::RunWorker(void* user)
{
    static_cast<CResourceLoader*>(user)->WorkLoop();
}

void CResourceLoader::WorkLoop()
{
    for (;;)
    {
        m_Work.Wait();
        if (StopRequested())
        {
            return;
        }
        const std::unique_ptr<IResourceJob> job = TakeFirstJob();
        if (job == nullptr)
        {
            continue;
        }
        // Outside the lock: loading takes long. A resource that is being destroyed is not loaded.
        IResource* const reference = job->Resource()->AddRef();
        if (reference != nullptr)
        {
            job->Execute();
            reference->Release();
        }
    }
}

bool CResourceLoader::StopRequested()
{
    const platform::ScopedLock lock(m_Lock);
    return m_Stop;
}

std::unique_ptr<IResourceJob> CResourceLoader::TakeFirstJob()
{
    const platform::ScopedLock lock(m_Lock);
    if (m_Queue.empty())
    {
        // Sleep until the next job, unless a stop request came after the worker last looked.
        if (!m_Stop)
        {
            m_Work.Reset();
        }
        return nullptr;
    }
    std::unique_ptr<IResourceJob> job = std::move(m_Queue.front());
    const auto mapped = m_Jobs.find(job->Resource());
    if (mapped != m_Jobs.end() && mapped->second == m_Queue.begin())
    {
        m_Jobs.erase(mapped);
    }
    m_Queue.pop_front();
    return job;
}

} // namespace Corvath
