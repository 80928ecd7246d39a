#include "platform/net/ReceiveBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace platform::net
{

namespace
{
constexpr size_t kPage = 4096;
// The guarded page sits between an inaccessible page before and after it.
constexpr size_t kMappedBytes = 3 * kPage;
// Mappings kept for reuse: unmapping costs every thread of the process a flush of its address cache.
constexpr size_t kMostKept = 256;

std::mutex g_KeptLock;
std::vector<uint8_t*>& KeptMappings()
{
    static auto* const kept = new std::vector<uint8_t*>();
    return *kept;
}

uint8_t* TakeKept()
{
    const std::lock_guard lock(g_KeptLock);
    std::vector<uint8_t*>& kept = KeptMappings();
    if (kept.empty())
    {
        return nullptr;
    }
    uint8_t* const mapping = kept.back();
    kept.pop_back();
    return mapping;
}

bool Keep(uint8_t* mapping)
{
    const std::lock_guard lock(g_KeptLock);
    std::vector<uint8_t*>& kept = KeptMappings();
    if (kept.size() >= kMostKept)
    {
        return false;
    }
    kept.push_back(mapping);
    return true;
}

uint8_t* MapGuarded()
{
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
    return static_cast<uint8_t*>(mapping);
}
} // namespace

ReceiveBlock* ReceiveBlock::Create()
{
    static_assert(kCapacity <= kPage);
    uint8_t* mapping = TakeKept();
    if (mapping == nullptr && (mapping = MapGuarded()) == nullptr)
    {
        return nullptr;
    }
    // The data ends where the page does, so that a write past the capacity faults at once.
    return new ReceiveBlock(mapping, mapping + kPage + (kPage - kCapacity));
}

void ReceiveBlock::Release()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        if (!Keep(m_Mapping))
        {
            munmap(m_Mapping, kMappedBytes);
        }
        delete this;
    }
}

} // namespace platform::net
