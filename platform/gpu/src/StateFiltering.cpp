/*
 * Reads the starting setting from the environment: filtering is on unless QT_STATE_FILTERING is
 * exactly "off".
 */
#include "platform/gpu/StateFiltering.h"

#include <cstdlib>
#include <string_view>

namespace platform::gpu
{

bool StateFilteringAtStart()
{
    const char* const setting = std::getenv("QT_STATE_FILTERING");
    return setting == nullptr || std::string_view(setting) != "off";
}

} // namespace platform::gpu
