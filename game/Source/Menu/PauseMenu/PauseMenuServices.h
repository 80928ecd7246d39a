#pragma once

#include "Menu/MainMenu/MenuSounds.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{
class IInputDevice;
class SystemClock;
} // namespace Corvath

class IMenuSettings;
class IMissionPlayer;
struct SPlayerProfile;

// What the pause menu needs of the program around the mission beyond the settings.
class IPauseProgram
{
public:
    virtual ~IPauseProgram() = default;
    // The player's profile; null when the player has none.
    virtual SPlayerProfile* GetProfile(const IMissionPlayer& player) = 0;
    // The player's profile to the other computers of the game.
    virtual void SendProfile(const IMissionPlayer& player) = 0;
    // The campaign that plays the mission ends when it resumes.
    virtual void EndCampaign() = 0;
    // Finishes the states above the main menu.
    virtual void ReturnToMainMenu() = 0;
};

struct SPauseMenuServices
{
    const Corvath::SystemClock* clock = nullptr;
    int32_t displayWidth = 800;
    int32_t displayHeight = 600;
    // The input object's devices, in its order: the player controllers' device list. Polled once after a
    // binding capture so that the captured input does not count as a new press.
    std::vector<Corvath::IInputDevice*> devices;
    std::shared_ptr<IMenuSettings> settings;
    IPauseProgram* program = nullptr;
    // Keeps a program made for this menu alive as long as the menu.
    std::shared_ptr<IPauseProgram> ownProgram;
    MenuSoundPlayer playSound;
};
