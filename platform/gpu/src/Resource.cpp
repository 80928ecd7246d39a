/*
 * Draws resource ids and content versions from process-wide atomic counters that start at zero, so
 * the first of each is 1 and concurrent callers get different numbers.
 */
#include "platform/gpu/Resource.h"

#include <atomic>

namespace platform::gpu
{

namespace
{
uint32_t NextResourceId()
{
    static std::atomic<uint32_t> lastId{0};
    return ++lastId;
}

std::atomic<uint64_t> g_LatestContentVersion{0};
} // namespace

uint64_t Resource::LatestContentVersion()
{
    return g_LatestContentVersion.load(std::memory_order_relaxed);
}

uint64_t Resource::NextContentVersion()
{
    return g_LatestContentVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

Resource::Resource(const void* owner) : m_Id(NextResourceId()), m_Owner(owner)
{
}

} // namespace platform::gpu
