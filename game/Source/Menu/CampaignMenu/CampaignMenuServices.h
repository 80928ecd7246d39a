#pragma once

#include "Menu/MainMenu/MenuSkin.h"
#include "Menu/MainMenu/MenuSounds.h"

#include "Graphics/Font.h"
#include "Graphics/Model.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvath
{
class CGameController;
class IInputDevice;
class SystemClock;
} // namespace Corvath

class CCore;
class CProfileManager;
class ICampaignPlayer;
class ICoreNetwork;
class IHubDeals;
class IHubMenuMirror;
class IHubNetwork;

// The game settings the hub stores as the host settings when its settings screen is left while hosting.
struct SHubHostSettings
{
    std::string m_Name;
    std::string m_Password;
    int32_t m_Difficulty = 0;
    int32_t m_Players = 0;
    int32_t m_Computers = 0;
    bool m_Networked = false;
};

// What the campaign hub reaches outside the campaign. Each part may be missing: without a network the hub
// plays on this computer alone and hosts it.
struct SCampaignMenuServices
{
    const Corvath::SystemClock* m_Clock = nullptr; // must outlive the hub
    int32_t m_DisplayWidth = 800;
    int32_t m_DisplayHeight = 600;
    // Every input device of the input object, for the catch-all controller.
    std::vector<Corvath::IInputDevice*> m_Devices;
    // The four player controllers; null for one that does not exist.
    std::array<Corvath::CGameController*, 4> m_Controllers{};
    MenuTextureLoader m_Load;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    MenuSoundPlayer m_PlaySound;
    // A coin for each menu's money, spinning on its own; unset or null shows none.
    std::function<Corvath::CountedPtr<Corvath::CModel>()> m_MakeCoin;
    CProfileManager* m_Profiles = nullptr;
    ICoreNetwork* m_Network = nullptr;
    IHubNetwork* m_HubNetwork = nullptr;
    // Unset: this computer decides its players' deals and tells nobody.
    IHubDeals* m_HubDeals = nullptr;
    // Unset: nobody else sees this computer's menus.
    IHubMenuMirror* m_MenuMirror = nullptr;
    // Unset counts every controller as set up.
    std::function<bool(int32_t controller)> m_ControllerConfigured;
    // The core's answer to a chosen profile: false when the player had to leave the campaign for it.
    std::function<bool(ICampaignPlayer& player)> m_ProfileChosen;
    std::function<void()> m_ReturnToMainMenu;
    std::function<void()> m_ExitGame;
    std::function<void(const SHubHostSettings& settings)> m_StoreHostSettings;
    // Adds the IPv4 address (host byte order) to the configured ban list and writes the configuration.
    std::function<void(uint32_t address)> m_BanAddress;
    // This computer's configured name and host settings.
    std::string m_ComputerName = "Computer";
    std::string m_HostPassword;
    bool m_HostNetworked = true;

    // The core's: its clock, display, devices, controllers, sounds, profiles, network and configuration.
    static SCampaignMenuServices OfCore(CCore& core);
};
