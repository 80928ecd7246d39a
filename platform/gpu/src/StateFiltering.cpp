#include "platform/gpu/StateFiltering.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace platform::gpu
{

namespace
{
std::atomic<bool>& Filtering()
{
    static std::atomic<bool> filtering{[]
                                       {
                                           const char* const setting = std::getenv("QT_STATE_FILTERING");
                                           return setting == nullptr || std::string_view(setting) != "off";
                                       }()};
    return filtering;
}
} // namespace

void SetStateFiltering(const bool on)
{
    Filtering().store(on, std::memory_order_relaxed);
}

bool IsStateFilteringOn()
{
    return Filtering().load(std::memory_order_relaxed);
}

} // namespace platform::gpu
