#include "platform/net/ReceiveBlock.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform::net
{

namespace
{
constexpr size_t kPage = 4096;
// The guarded page sits between an inaccessible page before and after it.
constexpr size_t kMappedBytes = 3 * kPage;
} // namespace

ReceiveBlock* ReceiveBlock::Create()
{
    static_assert(kCapacity <= kPage);
    void* const mapping = mmap(nullptr, kMappedBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
    {
        return nullptr;
    }
    uint8_t* const page = static_cast<uint8_t*>(mapping) + kPage;
    if (mprotect(page, kPage, PROT_READ | PROT_WRITE) != 0)
    {
        munmap(mapping, kMappedBytes);
        return nullptr;
    }
    // The data ends where the page does, so that a write past the capacity faults at once.
    return new ReceiveBlock(static_cast<uint8_t*>(mapping), page + (kPage - kCapacity));
}

void ReceiveBlock::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        munmap(m_Mapping, kMappedBytes);
        delete this;
    }
}

} // namespace platform::net
