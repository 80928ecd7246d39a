/*
 * Maps a result code to its name; a value outside the listed cases leaves the switch and gives
 * "Unknown". The returned views point at string literals, so they stay valid for the whole run.
 */
#include "platform/gpu/Result.h"

namespace platform::gpu
{

std::string_view ResultName(Result result)
{
    switch (result)
    {
    case Result::Ok:
        return "Ok";
    case Result::Fail:
        return "Fail";
    case Result::OutOfMemory:
        return "OutOfMemory";
    case Result::InvalidCall:
        return "InvalidCall";
    case Result::NotAvailable:
        return "NotAvailable";
    case Result::DeviceLost:
        return "DeviceLost";
    case Result::DeviceNotReset:
        return "DeviceNotReset";
    case Result::OutOfVideoMemory:
        return "OutOfVideoMemory";
    }
    return "Unknown";
}

} // namespace platform::gpu
