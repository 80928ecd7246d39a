#pragma once

#include "platform/gpu/Format.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gpu
{

struct DisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0; // Hz; 0 when the display does not say
    Format format = Format::Unknown;

    bool operator==(const DisplayMode&) const = default;
};

// The adapters are the displays. Each call starts the display connection when it is not started yet;
// without a display there are no adapters.
uint32_t GetAdapterCount();
std::string GetAdapterDescription(uint32_t adapter);
// The desktop's mode; false for an adapter that does not exist.
bool GetAdapterDesktopMode(uint32_t adapter, DisplayMode& mode);
// The modes the adapter offers in a display format (X8R8G8B8, R5G6B5, ...): what the display reports
// plus the common windowed sizes that fit its desktop (see ListDisplayModes).
std::vector<DisplayMode> GetAdapterModes(uint32_t adapter, Format format);

// The reported modes of the format, together with the common windowed sizes that fit inside the desktop
// and are not reported in the desktop's format, at the desktop's refresh rate; sorted by width, height
// and refresh rate, without repeats. A configured windowed size is so found on any screen.
std::vector<DisplayMode> ListDisplayModes(const std::vector<DisplayMode>& reported,
                                          const DisplayMode& desktop, Format format);

} // namespace platform::gpu
