/*
 * Gathers the clock, window size, input devices and player controllers from the running core and
 * hands them, with a texture loader and the menu font, to a new results screen that the caller
 * owns.
 */
#include "Menu/MissionResults/MissionResultsMaker.h"

#include "Core/Core.h"
#include "Core/Services/FontLoading.h"
#include "Menu/MissionResults/MissionResultsScreen.h"

#include "Graphics/Graphics.h"
#include "System/System.h"

namespace
{
constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
constexpr const char* kFontPage = "Data/Fonts/lithos.png";
} // namespace

std::unique_ptr<CMissionResultsScreen> MakeMissionResultsScreen(CCore& core)
{
    const Corvath::IGraphics* const graphics = core.GetGraphics();
    if (graphics == nullptr)
    {
        return nullptr;
    }
    SMissionResultsServices services;
    // The screen keeps this address and reads the time through it each frame, so the clock has to
    // outlive the screen.
    services.clock = &Corvath::CSystem::Instance()->m_Clock;
    services.displayWidth = graphics->GetWidth();
    services.displayHeight = graphics->GetHeight();
    services.devices = core.GetInputDevices();
    for (int i = 0; i < CCore::kPlayerControllers; ++i)
    {
        // A missing controller is stored as null rather than skipped, which keeps the index equal
        // to the player's number.
        services.players[static_cast<size_t>(i)] = core.GetPlayerController(i);
    }
    const MenuTextureLoader load = [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
    return std::make_unique<CMissionResultsScreen>(std::move(services), load,
                                                   LoadFontWithPage(kFontFile, kFontPage));
}
