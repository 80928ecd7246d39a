#pragma once

#include "Graphics/Resource.h"

#include "platform/kernel/CriticalSection.h"

#include <map>
#include <optional>
#include <string>

namespace Corvath
{

// A map from file name (exact, case-sensitive) to a resource that holds no reference: an entry goes away
// when its resource raises the resource event. The named caches of meshes and materials rest on it.
class CResourceCache
{
public:
    CResourceCache() = default;
    CResourceCache(const CResourceCache&) = delete;
    CResourceCache& operator=(const CResourceCache&) = delete;
    // Expects Clear or ReleaseAll to have emptied it.
    ~CResourceCache() = default;

    // Empty when the name is not cached; otherwise the cached resource's AddRef result, which is null for a
    // resource that is being destroyed.
    std::optional<IResource*> Take(const std::string& name);
    // Caches a resource that was just loaded, without taking a reference.
    void Insert(const std::string& name, IResource* resource);
    // Releases the first entry until the map is empty: a resource still held elsewhere is released as often
    // as it takes to destroy it.
    void ReleaseAll();
    // Drops every entry without releasing it; the resources no longer tell this cache of their end.
    void Clear();

private:
    static void OnResourceEvent(IResource* resource, SEvent event, void* user);
    IResource* FirstResource() const;

    mutable platform::CriticalSection m_Lock;
    std::map<std::string, IResource*> m_Entries;
};

} // namespace Corvath
