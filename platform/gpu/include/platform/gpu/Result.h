#pragma once

#include <cstdint>
#include <string_view>

namespace platform::gpu
{

// Outcome of a device call, with Direct3D's numbers so that a logged result reads as on Windows.
enum class Result : uint32_t
{
    Ok = 0x00000000,
    Fail = 0x80004005,             // a shader that does not compile, a driver that refuses
    OutOfMemory = 0x8007000E,      // the CPU copy of a resource cannot be allocated
    InvalidCall = 0x8876086C,      // bad arguments, or a call that the device's state does not allow
    NotAvailable = 0x8876086A,     // a format or feature this device does not offer
    DeviceLost = 0x88760868,       // the device is lost and cannot be reset yet
    DeviceNotReset = 0x88760869,   // the device is lost and can be reset now
    OutOfVideoMemory = 0x8876017C, // the graphics driver cannot hold the resource
};

constexpr bool Succeeded(Result result)
{
    return result == Result::Ok;
}

constexpr bool Failed(Result result)
{
    return result != Result::Ok;
}

std::string_view ResultName(Result result);

} // namespace platform::gpu
