/*
 * Creates the graphics device in two steps, listing the adapters and then making the device, and
 * later runs single frames on it. The frame code asks for the device's state first and then draws,
 * resets or does nothing, so it can be called again and again without the caller tracking a loss.
 * Nothing is kept here between calls; the state lives in the graphics object.
 */
#include "Vandek/GameGraphics.h"

#include "Graphics/DXGraphics.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x101, "Source/Vandek/GameGraphics"};

// Any 32-bit kind; the refresh rate only matters full-screen.
constexpr int32_t kTrueColourKinds = 1200;
constexpr int32_t kRefreshRate = 60;

// Answers of TestCooperativeLevel; any other means lost.
constexpr int32_t kDeviceUsable = 0;
constexpr int32_t kDeviceResettable = 2;
} // namespace

std::unique_ptr<Corvath::IGraphics> CreateGameGraphics(Corvath::CSystem& system, const int width,
                                                       const int height, const bool fullscreen)
{
    auto graphics = std::make_unique<Corvath::CDXGraphics>();
    if (!graphics->Initialize())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to list the display adapters");
        return nullptr;
    }
    if (!graphics->CreateDevice(&system, 0, width, height, kTrueColourKinds, kRefreshRate, fullscreen))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to create the graphics device for %dx%d (result 0x%08X)", width, height,
                           static_cast<uint32_t>(graphics->GetLastResult()));
        return nullptr;
    }
    return graphics;
}

void DrawGameFrame(Corvath::IGraphics& graphics)
{
    switch (graphics.TestCooperativeLevel())
    {
    case kDeviceUsable:
        // EndScene is paired only with a BeginScene that succeeded; Present follows either way.
        if (graphics.BeginScene())
        {
            graphics.EndScene();
        }
        graphics.Present();
        return;
    case kDeviceResettable:
        // The reset takes up this frame; drawing resumes on a later call that finds the device
        // usable.
        graphics.ResetDevice();
        return;
    default:
        return;
    }
}
