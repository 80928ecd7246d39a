#include "Graphics/Resource.h"

namespace Corvath
{

IResource* IResource::AddRef()
{
    const platform::ScopedLock lock(m_Lock);
    if (m_RefCount == 0)
    {
        return nullptr;
    }
    ++m_RefCount;
    return this;
}

bool IResource::Release()
{
    bool lastReference = false;
    {
        const platform::ScopedLock lock(m_Lock);
        if (m_RefCount != 0)
        {
            --m_RefCount;
            lastReference = m_RefCount == 0;
        }
    }
    // Decided inside the lock: of two threads dropping the last two references exactly one destroys, and a
    // stray release during the destruction does not destroy a second time.
    if (!lastReference)
    {
        return false;
    }
    Destroy();
    return true;
}

void IResource::Destroy()
{
    RaiseResourceEvent();
    delete this;
}

void IResource::AddHandler(ResourceEventCallback callback, void* user)
{
    CEventGenerator::AddHandler(kResourceEvent, 0, callback, user);
}

void IResource::RemoveHandler(ResourceEventCallback callback)
{
    CEventGenerator::RemoveHandler(kResourceEvent, 0, callback);
}

uint32_t IResource::RefCount() const
{
    const platform::ScopedLock lock(m_Lock);
    return m_RefCount;
}

void IResource::RaiseResourceEvent()
{
    RaiseEvent(this, SEvent{kResourceEvent, 0});
}

} // namespace Corvath
