#pragma once

#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include <cstdint>

// What a button of a hub player menu does, kept as the button's user value.
enum EHubButton : int32_t
{
    HUB_BUTTON_SHOW_SCREEN = 0, // the screen in the bits above kHubScreenShift
    HUB_BUTTON_READY,
    HUB_BUTTON_QUIT_PLAYER,
    HUB_BUTTON_QUIT_CAMPAIGN,
    HUB_BUTTON_QUIT_GAME,
    HUB_BUTTON_PROFILE_CANCEL,
    HUB_BUTTON_SETTINGS,
    HUB_BUTTON_COMPUTER_ROW,
    HUB_BUTTON_PLAYER_ROW,
    HUB_BUTTON_NEW_PROFILE,
};
inline constexpr int32_t kHubScreenShift = 8;
// The answers of the menus' popups by their buttons' ids.
inline constexpr int32_t kHubOkChoice = 0;
inline constexpr int32_t kHubCancelChoice = 1;
inline constexpr int32_t kHubButtonMask = (1 << kHubScreenShift) - 1;

inline int32_t ShowScreenValue(const EHubScreen screen)
{
    return HUB_BUTTON_SHOW_SCREEN | static_cast<int32_t>(screen) << kHubScreenShift;
}
