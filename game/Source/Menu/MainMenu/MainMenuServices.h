#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvath
{
class CGameController;
class IInputDevice;
class SystemClock;
} // namespace Corvath

class CCore;
class IMenuEditors;
class IMenuGames;
class IMenuMaps;
class IMenuSettings;
class CProfileManager;

// What the main menu reaches outside itself.
struct SMainMenuServices
{
    const Corvath::SystemClock* clock = nullptr; // drives the interface; must outlive the menu
    int32_t displayWidth = 800;                  // the configured display, in pixels
    int32_t displayHeight = 600;
    // Every input device of the input object: the keyboard, the mouse, then the pads.
    std::vector<Corvath::IInputDevice*> devices;
    // The four player controllers; null for a slot that has none.
    std::array<const Corvath::CGameController*, 4> players{};
    // Plays an interface sound effect by id; an id the sound sets do not have is skipped.
    std::function<void(uint32_t id)> playSound;
    // What the option pages change; without it they stay unfilled.
    std::shared_ptr<IMenuSettings> settings;
    // The controller whose only action is the push-to-talk key; may be null.
    Corvath::CGameController* talk = nullptr;
    // The player profiles; null leaves the menu without them.
    CProfileManager* profiles = nullptr;
    // Ends the program.
    std::function<void()> exitGame;
    // The map catalogue, hosting and joining, and the editors; null for each that the game does not have
    // yet: the lists are then empty, and hosting, joining and editing say that they are not available.
    IMenuMaps* maps = nullptr;
    IMenuGames* games = nullptr;
    IMenuEditors* editors = nullptr;
    // What maps and games point at when the services made them.
    std::shared_ptr<IMenuMaps> ownMaps;
    std::shared_ptr<IMenuGames> ownGames;
    // Whether player controller 0 to 3 is set up well enough to play; unset counts every one as set up.
    std::function<bool(int slot)> controllerConfigured;

    // The core's: its clock, its display, its devices and controllers, its sound effects, the end of every
    // state, its map catalogue, and hosting through it once it has a network object.
    static SMainMenuServices OfCore(CCore& core);
};
