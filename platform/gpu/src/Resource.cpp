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
} // namespace

Resource::Resource(const void* owner) : m_Id(NextResourceId()), m_Owner(owner)
{
}

} // namespace platform::gpu
