/*
 * Finds resources by name without holding a reference to them. Insert registers a handler on the
 * resource, and IResource::Destroy raises the event before deleting, so the entry is gone before
 * its pointer goes stale.
 */
#include "Graphics/ResourceCache.h"

#include <algorithm>

namespace Corvath
{

// Nullopt means the name is unknown; an engaged null means the entry exists but its resource's
// count has already reached zero.
std::optional<IResource*> CResourceCache::Take(const std::string& name)
{
    const platform::ScopedLock lock(m_Lock);
    const auto found = m_Entries.find(name);
    if (found == m_Entries.end())
    {
        return std::nullopt;
    }
    // Inside the lock: the removal handler needs it too, so the resource cannot be deleted meanwhile.
    return found->second->AddRef();
}

void CResourceCache::Insert(const std::string& name, IResource* resource)
{
    const platform::ScopedLock lock(m_Lock);
    resource->AddHandler(OnResourceEvent, this);
    m_Entries.insert_or_assign(name, resource);
}

void CResourceCache::ReleaseAll()
{
    // The loop ends because the last Release of a resource erases its entry through the handler. A
    // resource with three references is released three times before the next one comes up.
    while (IResource* const resource = FirstResource())
    {
        resource->Release();
    }
}

void CResourceCache::Clear()
{
    const platform::ScopedLock lock(m_Lock);
    for (const auto& entry : m_Entries)
    {
        entry.second->RemoveHandler(OnResourceEvent);
    }
    m_Entries.clear();
}

void CResourceCache::OnResourceEvent(IResource* resource, SEvent /*event*/, void* user)
{
    CResourceCache* const cache = static_cast<CResourceCache*>(user);
    const platform::ScopedLock lock(cache->m_Lock);
    const auto found = std::find_if(cache->m_Entries.begin(), cache->m_Entries.end(),
                                    [resource](const auto& entry) { return entry.second == resource; });
    if (found != cache->m_Entries.end())
    {
        cache->m_Entries.erase(found);
    }
}

IResource* CResourceCache::FirstResource() const
{
    const platform::ScopedLock lock(m_Lock);
    return m_Entries.empty() ? nullptr : m_Entries.begin()->second;
}

} // namespace Corvath
