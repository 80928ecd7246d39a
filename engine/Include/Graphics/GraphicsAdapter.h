#pragma once

#include "Graphics/DisplayMode.h"

#include <cstdint>

namespace Corvath
{

// One display adapter: its name and the display modes it offers.
class IGraphicsAdapter
{
public:
    IGraphicsAdapter() = default;
    IGraphicsAdapter(const IGraphicsAdapter&) = delete;
    IGraphicsAdapter& operator=(const IGraphicsAdapter&) = delete;
    virtual ~IGraphicsAdapter() = default;

    // Zero-terminated, at most 512 bytes with the terminator.
    virtual const char* GetDescription() const = 0;
    virtual int32_t GetModeCount() const = 0;
    // The best match by FindDisplayMode, or null.
    virtual const DisplayMode* FindMode(int32_t width, int32_t height, int32_t kindRequest,
                                        int32_t refreshRate) const = 0;
    // 0 <= index < GetModeCount().
    virtual const DisplayMode& GetMode(int32_t index) const = 0;
};

} // namespace Corvath
