#include "File/IoRequest.h"

#include "File/IoFile.h"

namespace Corvath
{

IoRequest* IoRequest::Create(IoFile* file)
{
    return new IoRequest(file);
}

uint32_t IoRequest::ReadSync(IoFile* file, void* buffer, uint32_t count, uint64_t offset)
{
    return TransferSync(file, true, static_cast<uint8_t*>(buffer), count, offset);
}

uint32_t IoRequest::WriteSync(IoFile* file, const void* buffer, uint32_t count, uint64_t offset)
{
    // A write only reads from the buffer; the request has one pointer for both directions.
    return TransferSync(file, false, static_cast<uint8_t*>(const_cast<void*>(buffer)), count, offset);
}

uint32_t IoRequest::TransferSync(IoFile* file, bool isRead, uint8_t* buffer, uint32_t count, uint64_t offset)
{
    IoRequest* const request = Create(file);
    request->m_IsRead = isRead;
    request->m_Buffer = buffer;
    request->m_Count = count;
    request->m_Offset = offset;
    if (!file->Submit(request))
    {
        delete request;
        return 0;
    }
    request->WaitForCompletion();
    // A transfer the file rejected at completion moved nothing the caller may rely on.
    const uint32_t bytes = request->HasFailed() ? 0 : request->m_BytesTransferred.load();
    delete request;
    return bytes;
}

void IoRequest::AddChild(IoRequest* child)
{
    child->m_Parent = this;
    m_OutstandingChildren.fetch_add(1);
}

void IoRequest::Complete()
{
    m_Failed = m_File != nullptr && !m_File->CheckCompletion(this, 0);
    m_InFlight = false;
    if (m_Callback != nullptr)
    {
        m_Callback(m_Buffer, m_BytesTransferred, static_cast<uint32_t>(m_Offset),
                   static_cast<uint32_t>(m_Offset >> 32), m_Failed, m_User1, m_User2);
        if (m_Mark == IO_MARK_FREE_AFTER_CALLBACK)
        {
            delete this;
        }
        return;
    }
    if (m_Parent == nullptr)
    {
        SignalEvent();
        return;
    }
    CountTowardsParent();
}

// The child is deleted before its parent may complete, so that a parent freed by its own completion
// is never reached through a dangling child.
void IoRequest::CountTowardsParent()
{
    IoRequest* const parent = m_Parent;
    if (m_Mark != IO_MARK_NOT_COUNTED)
    {
        parent->m_BytesTransferred.fetch_add(m_BytesTransferred);
    }
    delete this;
    if (parent->m_OutstandingChildren.fetch_sub(1) == 1)
    {
        parent->Complete();
    }
}

void IoRequest::ResetEvent()
{
    const std::lock_guard lock(m_EventLock);
    m_EventSet = false;
}

// Notifying under the lock keeps the waiter, which deletes the request, from running ahead of us.
void IoRequest::SignalEvent()
{
    const std::lock_guard lock(m_EventLock);
    m_EventSet = true;
    m_EventSignal.notify_one();
}

void IoRequest::WaitForCompletion()
{
    std::unique_lock lock(m_EventLock);
    m_EventSignal.wait(lock, [this] { return m_EventSet; });
    m_EventSet = false;
}

} // namespace Corvath
