/*
 * Holds the defaults of file objects: a shared count, and queries and flushes that a wrapper hands
 * to its inner file, while a file without one reports success.
 */
#include "File/IoFile.h"

#include "File/OpenFlags.h"

namespace Corvath
{

bool IoFile::CanRead()
{
    return m_Inner == nullptr || m_Inner->CanRead();
}

bool IoFile::CanSeek()
{
    return m_Inner == nullptr || m_Inner->CanSeek();
}

void IoFile::Flush()
{
    if (m_Inner != nullptr)
    {
        m_Inner->Flush();
    }
}

bool IoFile::Sync()
{
    return m_Inner == nullptr || m_Inner->Sync();
}

void IoFile::AddRef()
{
    m_RefCount.fetch_add(1);
    if (m_Inner != nullptr)
    {
        m_Inner->AddRef();
    }
}

// A wrapper's reference on its inner file is the one its own count stands for, so both drop together.
void IoFile::Release()
{
    // Read before the count drops, since the object may be gone afterwards.
    IoFile* const inner = m_Inner;
    if (m_RefCount.fetch_sub(1) == 1)
    {
        delete this;
    }
    if (inner != nullptr)
    {
        inner->Release();
    }
}

uint64_t IoFile::GetId()
{
    return 0;
}

// Open and OpenWithOptions are defined through each other, so a subclass must override at least
// one or the call never ends. Only the create, truncate and write flags survive the trip through
// the options.
bool IoFile::Open(const char* path, uint32_t flags)
{
    return OpenWithOptions(path, (flags & FS_OPEN_CREATE) != 0, (flags & FS_OPEN_TRUNCATE) != 0,
                           (flags & FS_OPEN_WRITE) != 0);
}

bool IoFile::OpenWithOptions(const char* path, bool create, bool truncate, bool write)
{
    return Open(path, (create ? FS_OPEN_CREATE : 0u) | (truncate ? FS_OPEN_TRUNCATE : 0u) |
                          (write ? FS_OPEN_WRITE : 0u));
}

} // namespace Corvath
