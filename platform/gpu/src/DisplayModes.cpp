/*
 * Answers questions about the displays through SDL and turns its modes into Direct3D-style ones.
 * Each query about an adapter first starts SDL video if needed and checks the number, so a missing
 * display yields an empty or false answer. The mode list starts from what SDL reports in the
 * wanted format, gains common window sizes that fit the desktop, and ends up sorted without
 * duplicates.
 */
#include "platform/gpu/DisplayModes.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace platform::gpu
{

namespace
{
struct Size
{
    uint32_t width;
    uint32_t height;
};

constexpr auto kWindowedSizes = std::to_array<Size>({
    {640, 480},
    {800, 600},
    {1024, 768},
    {1152, 864},
    {1280, 720},
    {1280, 800},
    {1280, 960},
    {1280, 1024},
    {1366, 768},
    {1440, 900},
    {1600, 900},
    {1600, 1200},
    {1680, 1050},
    {1920, 1080},
    {1920, 1200},
    {2560, 1440},
    {2560, 1600},
    {3840, 2160},
});

// The same start as the window layer's, which may come later: SDL's signal handlers stay off.
bool StartVideo()
{
    // Video that already runs is left as it is, and the hint is not touched.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        return true;
    }
    // The hint must be in place before the subsystem starts, as that is when SDL installs its
    // handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

Format DisplayFormatOf(uint32_t sdlFormat)
{
    switch (sdlFormat)
    {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB24:
        return Format::X8R8G8B8;
    case SDL_PIXELFORMAT_RGB565:
        return Format::R5G6B5;
    case SDL_PIXELFORMAT_RGB555:
        return Format::X1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555:
        return Format::A1R5G5B5;
    case SDL_PIXELFORMAT_ARGB2101010:
        return Format::A2R10G10B10;
    default:
        // Modes of such a format drop out of the list unless Unknown itself is asked for.
        return Format::Unknown;
    }
}

DisplayMode ModeOf(const SDL_DisplayMode& mode)
{
    return {static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
            static_cast<uint32_t>(mode.refresh_rate), DisplayFormatOf(mode.format)};
}

bool Precedes(const DisplayMode& first, const DisplayMode& second)
{
    // Format is not compared, because the modes being sorted all share one.
    if (first.width != second.width)
    {
        return first.width < second.width;
    }
    if (first.height != second.height)
    {
        return first.height < second.height;
    }
    return first.refreshRate < second.refreshRate;
}

bool IsAdapter(uint32_t adapter)
{
    // When video cannot start the count is not asked for, and no number is valid.
    return StartVideo() && adapter < GetAdapterCount();
}
} // namespace

std::vector<DisplayMode> ListDisplayModes(const std::vector<DisplayMode>& reported,
                                          const DisplayMode& desktop, Format format)
{
    std::vector<DisplayMode> modes;
    std::ranges::copy_if(reported, std::back_inserter(modes),
                         [format](const DisplayMode& mode) { return mode.format == format; });
    if (desktop.format == format)
    {
        for (const Size& size : kWindowedSizes)
        {
            // Both sides must fit: a 1366x768 desktop takes 1280x720 but not 1152x864, which is
            // too tall.
            const bool fits = size.width <= desktop.width && size.height <= desktop.height;
            // The refresh rate is ignored, so a size reported at any rate gets no extra entry at
            // the desktop's rate.
            const bool known =
                std::ranges::any_of(modes, [&size](const DisplayMode& mode)
                                    { return mode.width == size.width && mode.height == size.height; });
            if (fits && !known)
            {
                modes.push_back({size.width, size.height, desktop.refreshRate, format});
            }
        }
    }
    // Sorting puts equal modes side by side, which std::unique needs to find them.
    std::ranges::sort(modes, Precedes);
    // The iterator form: clang 14 cannot use the subrange that the ranges form returns.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

uint32_t GetAdapterCount()
{
    if (!StartVideo())
    {
        return 0;
    }
    // SDL returns a negative number on failure, which counts as no adapters.
    const int count = SDL_GetNumVideoDisplays();
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

std::string GetAdapterDescription(uint32_t adapter)
{
    const char* const name = IsAdapter(adapter) ? SDL_GetDisplayName(static_cast<int>(adapter)) : nullptr;
    // A std::string must not be built from a null pointer.
    return name != nullptr ? name : "";
}

bool GetAdapterDesktopMode(uint32_t adapter, DisplayMode& mode)
{
    SDL_DisplayMode desktop;
    if (!IsAdapter(adapter) || SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &desktop) != 0)
    {
        return false;
    }
    mode = ModeOf(desktop);
    return true;
}

std::vector<DisplayMode> GetAdapterModes(uint32_t adapter, Format format)
{
    DisplayMode desktop;
    if (!GetAdapterDesktopMode(adapter, desktop))
    {
        return {};
    }
    std::vector<DisplayMode> reported;
    const int display = static_cast<int>(adapter);
    // A negative count, SDL's error, skips the loop, and the list then rests on the desktop mode
    // alone.
    for (int index = 0; index < SDL_GetNumDisplayModes(display); ++index)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, index, &mode) == 0)
        {
            reported.push_back(ModeOf(mode));
        }
    }
    return ListDisplayModes(reported, desktop, format);
}

} // namespace platform::gpu
