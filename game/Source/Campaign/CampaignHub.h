#pragma once

#include <cstdint>

namespace Corvath
{
class CGameController;
class IGraphics;
} // namespace Corvath

class ICampaignPlayer;
struct SCampaignLevel;

// The hub between missions, one menu per player slot, as far as the campaign drives it.
class ICampaignHub
{
public:
    virtual ~ICampaignHub() = default;

    // Once per campaign frame.
    virtual void Update() = 0;
    // Some slot is active and every active slot is ready.
    virtual bool AllPlayersReady() const = 0;
    virtual void ShowMapHints() = 0;
    virtual void ClearMapHints() = 0;
    virtual void ShowJoinPrompts() = 0;
    // Locked, the slots' controllers drive no menu.
    virtual void SetInputLocked(bool locked) = 0;
    // Rebuilds the four player menus.
    virtual void RefreshPlayerMenus() = 0;
    virtual void ResetPlayerMenu(int32_t slot) = 0;
    virtual void AttachPlayer(ICampaignPlayer& player) = 0;
    virtual void ReleasePlayerMenu(int32_t slot) = 0;
    // The level's mission slots and their objectives in place of the map panel.
    virtual void ShowMissionPanel(const SCampaignLevel& level) = 0;
    virtual bool IsMissionPanelVisible() const = 0;
    // The shop lists of every player menu whose shop page is open, after the components offered changed.
    virtual void RefreshShopLists() = 0;
    virtual void Render(Corvath::IGraphics& graphics) = 0;
    virtual void Resize(int32_t width, int32_t height, int32_t x, int32_t y) = 0;
    // The controller of the slot's menu, null outside 0-3.
    virtual Corvath::CGameController* GetSlotController(int32_t slot) = 0;
    virtual void SetSlotRemote(int32_t slot, bool remote) = 0;
};

// A hub without menus: nobody is ready, nothing shows, and every slot has a controller of its own.
class CNullCampaignHub final : public ICampaignHub
{
public:
    void Update() override {}
    bool AllPlayersReady() const override { return false; }
    void ShowMapHints() override {}
    void ClearMapHints() override {}
    void ShowJoinPrompts() override {}
    void SetInputLocked(bool) override {}
    void RefreshPlayerMenus() override {}
    void ResetPlayerMenu(int32_t) override {}
    void AttachPlayer(ICampaignPlayer&) override {}
    void ReleasePlayerMenu(int32_t) override {}
    void ShowMissionPanel(const SCampaignLevel&) override {}
    bool IsMissionPanelVisible() const override { return false; }
    void RefreshShopLists() override {}
    void Render(Corvath::IGraphics&) override {}
    void Resize(int32_t, int32_t, int32_t, int32_t) override {}
    Corvath::CGameController* GetSlotController(int32_t) override { return nullptr; }
    void SetSlotRemote(int32_t, bool) override {}
};
