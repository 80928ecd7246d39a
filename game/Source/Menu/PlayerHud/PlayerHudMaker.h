#pragma once

#include <cstdint>
#include <memory>

class CCampaign;
class CCore;
class IPlayerMissionMenu;

// The HUD of a campaign's player in the running game: the window's size, the menus' font and images, the
// money font and coin from the engine's caches, the campaign's maximum money and the time of the mission
// the core plays. Null for a slot outside 0-3.
std::unique_ptr<IPlayerMissionMenu> MakePlayerHud(CCore& core, const CCampaign& campaign, int32_t slot);
