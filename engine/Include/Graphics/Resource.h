#pragma once

#include "System/EventGenerator.h"
#include "System/FourCC.h"

#include "platform/kernel/CriticalSection.h"

#include <cstdint>

namespace Corvath
{

class IResource;

// Raised with sub-code 0 just before a resource is deleted, so that owners and caches drop their pointers.
inline constexpr uint32_t kResourceEvent = MakeFourCC('r', 's', 'r', 'c');

using ResourceEventCallback = void (*)(IResource* resource, SEvent event, void* user);

// The base of every engine resource: a reference count that any thread may change, starting at 1 for the
// creator, and the resource event. Resources are released, never deleted directly.
class IResource : private CEventGenerator<ResourceEventCallback>
{
public:
    IResource(const IResource&) = delete;
    IResource& operator=(const IResource&) = delete;

    // The resource itself with one more reference, or null once the count has reached 0: a resource that is
    // being destroyed cannot be revived. Callers that take a resource from a cache use this result.
    virtual IResource* AddRef();
    // Drops one reference; the last one raises the resource event and deletes the resource. True when this
    // call deleted it.
    virtual bool Release();
    // Raises the resource event and deletes the resource whatever its count.
    virtual void Destroy();

    // Registers a handler of the resource event; handlers run newest first. A null callback is ignored.
    void AddHandler(ResourceEventCallback callback, void* user);
    // Removes the oldest registration of that callback.
    void RemoveHandler(ResourceEventCallback callback);

    // The current count; 0 while the resource is being destroyed.
    uint32_t RefCount() const;

protected:
    IResource() = default;
    virtual ~IResource() = default;

private:
    void RaiseResourceEvent();

    mutable platform::CriticalSection m_Lock;
    uint32_t m_RefCount = 1;
};

} // namespace Corvath
