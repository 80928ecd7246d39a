/*
 * Picks the adapter and display mode to start with, falling back step by step when the configured
 * ones are not there. The configuration is both input and output: each fallback overwrites it, and
 * the following search reads it back. Running out of fallbacks is logged as an error and returns
 * nothing.
 */
#include "Core/Services/DisplayModeChoice.h"

#include "Vandek/GameConfig.h"

#include "Graphics/Graphics.h"
#include "Graphics/GraphicsAdapter.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x110, "Source/Core/Services/DisplayModeChoice"};

constexpr int32_t kTrueColourKinds = 1200;
constexpr int32_t kHighColourKinds = 1100;
constexpr int32_t kAnyKind = 1000;

void ResetToSafeMode(SGameConfig& config)
{
    config.m_Width = 800;
    config.m_Height = 600;
    config.m_ColorDepth = 32;
    config.m_RefreshRate = 60;
}

// The kind of format to ask FindMode for. A depth other than 32 or 16, such as 24, accepts
// whatever the adapter has.
int32_t KindRequestFor(const uint32_t colourDepth)
{
    switch (colourDepth)
    {
    case 32:
        return kTrueColourKinds;
    case 16:
        return kHighColourKinds;
    default:
        return kAnyKind;
    }
}

const Corvath::DisplayMode* FindConfiguredMode(const Corvath::IGraphicsAdapter& adapter,
                                               const SGameConfig& config)
{
    return adapter.FindMode(static_cast<int32_t>(config.m_Width), static_cast<int32_t>(config.m_Height),
                            KindRequestFor(config.m_ColorDepth), static_cast<int32_t>(config.m_RefreshRate));
}
} // namespace

// Only the kinds 0 to 2 are 16-bit; every other kind stands for a 32-bit format, among them the repeat
// of X8R8G8B8 that a search in any format prefers.
bool IsTrueColourKind(const int32_t formatKind)
{
    return Corvath::IsTrueColorMode(formatKind) || formatKind < 0 || formatKind > 2;
}

std::optional<SDisplayChoice> ChooseDisplay(const Corvath::IGraphics& graphics, SGameConfig& config)
{
    const Corvath::IGraphicsAdapter* adapter = graphics.GetAdapter(config.m_Adapter);
    if (adapter == nullptr)
    {
        // Logged before the configuration changes, so that the message names the adapter asked
        // for.
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Adapter %d does not exist; taking adapter 0 at 800x600", config.m_Adapter);
        config.m_Adapter = 0;
        ResetToSafeMode(config);
        adapter = graphics.GetAdapter(0);
        if (adapter == nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "No display adapter was found");
            return std::nullopt;
        }
    }
    // After an adapter fallback this already looks for 800x600 at 32 bits and 60 Hz, since the
    // reset wrote those values.
    const Corvath::DisplayMode* mode = FindConfiguredMode(*adapter, config);
    if (mode == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Display mode %ux%ux%u@%u is not offered; taking 800x600", config.m_Width,
                           config.m_Height, config.m_ColorDepth, config.m_RefreshRate);
        ResetToSafeMode(config);
        // Asks for any format instead of the 32 bits just written, so an adapter offering this
        // size only in 16 bits still gets a mode.
        mode = adapter->FindMode(800, 600, kAnyKind, 60);
        if (mode == nullptr)
        {
            Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                               "Not even 800x600 at 60 Hz is offered");
            return std::nullopt;
        }
    }
    // The depth follows the mode found, correcting the 32 from the reset or an unusual configured
    // value: 24 becomes 32 or 16. Width, height and refresh rate stay as they were requested.
    config.m_ColorDepth = IsTrueColourKind(mode->formatKind) ? 32 : 16;
    return SDisplayChoice{config.m_Adapter, *mode};
}
