#pragma once

#include "Campaign/CampaignHub.h"
#include "Core/HubEvents.h"
#include "Menu/CampaignMenu/CampaignMenuServices.h"
#include "Menu/CampaignMenu/HubComputers.h"
#include "Menu/CampaignMenu/HubSlotRecord.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Input/GameController.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CCheckBox;
class CGamePointer;
class CGameTimer;
class CInterface;
class CPopup;
class CStaticText;
class IFrame;
struct SEvent;
} // namespace Corvath

class CCampaign;
class CPlayerCampaignMenu;
class ICampaignMember;
struct SCampaignLevelMission;

// The hub between missions: four player menus, one per slot in a quarter of the screen each, and an
// interface of its own over the middle with the level panel, the two map hints and a notice. It watches the
// player controllers for joining, and a catch-all controller for keys that no player's scheme uses.
class CCampaignMenu final : public ICampaignHub, public IHubEvents
{
public:
    static constexpr uint32_t kInterfaceId = 0x1003;
    static constexpr float kScale = 12.0f;
    // The hub's interface is a 4:3 rectangle 24 units high.
    static constexpr float kWidth = 2.0f * kScale * 4.0f / 3.0f;
    static constexpr double kNoticeSeconds = 3.5;
    static constexpr double kRefreshSeconds = 0.5;
    static constexpr size_t kMissionButtons = 3;
    static constexpr size_t kObjectiveBoxes = 8;
    static constexpr float kMissionButtonWidth = 10.0f;
    static constexpr uint32_t kActionCount = 20;
    // The controller actions a player must have bound to join.
    static constexpr uint32_t kJoinActions = 11;

    CCampaignMenu(CCampaign& campaign, SCampaignMenuServices services);
    ~CCampaignMenu() override;
    CCampaignMenu(const CCampaignMenu&) = delete;
    CCampaignMenu& operator=(const CCampaignMenu&) = delete;

    // The campaign's hub.
    void Update() override;
    bool AllPlayersReady() const override;
    void ShowMapHints() override;
    void ClearMapHints() override;
    void ShowJoinPrompts() override;
    void SetInputLocked(bool locked) override;
    // Once the campaign is loaded: the catch-all controller again, each menu's money, and the join prompts
    // of the slots the game has room for.
    void RefreshPlayerMenus() override;
    void ResetPlayerMenu(int32_t slot) override;
    void AttachPlayer(ICampaignPlayer& player) override;
    // The campaign removes the slot's player: its menu is freed without asking the campaign again.
    void ReleasePlayerMenu(int32_t slot) override;
    void ShowMissionPanel(const SCampaignLevel& level) override;
    bool IsMissionPanelVisible() const override;
    // The shop list of every menu whose player has chosen a profile.
    void RefreshShopLists() override;
    void Render(Corvath::IGraphics& graphics) override;
    void Resize(int32_t width, int32_t height, int32_t x, int32_t y) override;
    Corvath::CGameController* GetSlotController(int32_t slot) override;
    void SetSlotRemote(int32_t slot, bool remote) override;

    // The notice over the middle for 3.5 s, or until closed when not timed; a newer one replaces it and
    // starts the time again. A colour of -1 is white.
    void ShowNotice(const std::string& text, uint32_t colour = 0xFFFFFFFFu, bool timed = true);
    void CloseNotice();
    bool IsNoticeOpen() const;
    const std::string& GetNoticeText() const { return m_NoticeText; }

    // The allow flags of the campaign's shop onto the four menus' main-screen buttons.
    void RefreshInventoryButtons();
    void RefreshShopButtons();
    void RefreshEquipButtons();
    void RefreshTradeButtons();
    // Shows the join screens of as many free slots, in slot order, as players may still join.
    void RefreshJoinScreens();
    void ReportNoFreeSlot(int32_t controller);
    // Takes the slot's player out of the hub and then out of the campaign; a free slot is left alone.
    void RemovePlayer(int32_t slot, bool removed);
    // Removes the slot's player if it is still the one that joined as that serial (see
    // CPlayerCampaignMenu::GetPlayerSerial), so that a kick never reaches whoever took the slot since.
    void KickPlayer(int32_t slot, uint64_t serial);
    void KickComputer(uint32_t connectionSerial);
    // The connection's address joins the configured ban list before the computer is kicked; a connection
    // that is gone is left alone (CampaignMenuBan.cpp).
    void BanComputer(uint32_t connectionSerial);
    void OnPlayerChanged(bool joined, const std::string& name, int32_t slot, bool removed, bool show);
    void OnPlayerDisconnected(const std::string& name);
    // The network layer refused this computer's request for a slot for the controller.
    void OnAddPlayerRefused(int32_t controller);
    // A client's copy of the host's computer list; checked before it is kept.
    void SetHostComputers(SHostComputers list);
    const SHostComputers& GetHostComputers() const { return m_HostComputers; }
    // What the network layer tells the open hub (CampaignMenuNetworkEvents.cpp).
    void OnAddPlayerRefused(const IPlayerSlotRecord& record) override;
    void OnHostComputers(const std::vector<std::string>& names,
                         const std::array<int32_t, 4>& slotComputers) override;
    void OnComputerLeft(const std::string& name) override;
    void OnRemoteReady(int32_t slot, bool ready) override;
    // Every visible profile list again, and the player-slot colours in every menu.
    void RefreshProfileLists();
    void RefreshPlayerColours();
    // The level panel's mission button was entered or pressed.
    void ShowMissionDetails(const Corvath::IFrame& button);
    void StartMission(const Corvath::IFrame& button);

    // The player controller the player plays with; -1 for none of them.
    int32_t ControllerOf(const ICampaignMember& player) const;
    // A player menu deletes its pointer: the hub lets go of it first.
    void ForgetPointer(const Corvath::CGamePointer* pointer);
    CPlayerCampaignMenu& GetPlayerMenu(int32_t slot) const { return *m_Menus.at(static_cast<size_t>(slot)); }
    Corvath::CInterface& GetInterface() const { return *m_Interface; }
    CCampaign& GetCampaign() const { return m_Campaign; }
    const SCampaignMenuServices& GetServices() const { return m_Services; }
    const CMenuSkin& GetSkin() const { return *m_Skin; }
    bool IsHosting() const;
    bool IsNetworked() const;
    bool IsJoiningEnabled() const { return m_JoiningEnabled; }
    // Off while the creator's player types a new profile's name: nobody joins, every other menu is locked and
    // the join texts and a lasting notice say why (CampaignMenuProfileCreation.cpp).
    void SetJoiningEnabled(bool enabled, const CPlayerCampaignMenu* creator);
    bool CanJoin(int32_t controller) const { return m_JoinFlags.at(static_cast<size_t>(controller)); }
    // The level panel's parts, for those who look at it.
    Corvath::IFrame* GetMissionButton(size_t index) const { return m_MissionButtons.at(index); }
    Corvath::CCheckBox* GetObjectiveBox(size_t index) const { return m_Objectives.at(index); }
    Corvath::CStaticText* GetNoObjectivesText() const { return m_NoObjectives; }
    Corvath::CStaticText* GetObjectivesTitle() const { return m_ObjectivesTitle; }
    Corvath::CStaticText* GetHintText(size_t index) const { return m_Hints.at(index); }
    const Corvath::CGameController& GetCatchAllController() const { return m_CatchAll; }

private:
    void Build();
    void BuildLevelPanel();
    void BuildCatchAllController();
    void RunJoinCheck(int32_t controller);
    void SetJoinTexts(const std::string& text);
    void MovePointerToPanel();
    void ReleaseHubPointer();
    void RefreshAllowButtons(size_t button, bool allowed);
    // The hub's part of a player's leaving; false for a free slot.
    bool FreeSlot(int32_t slot, bool removed);
    bool AnyLocalPlayer() const;
    bool AnyPlayer() const;
    static bool OnNoticeTimer(Corvath::CGameTimer* timer, Corvath::SEvent event, void* user);
    static bool OnRefreshTimer(Corvath::CGameTimer* timer, Corvath::SEvent event, void* user);
    static bool OnMissionEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnMissionPressed(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnObjectiveReleased(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                    void* user);

    CCampaign& m_Campaign;
    SCampaignMenuServices m_Services;
    std::unique_ptr<CMenuSkin> m_Skin;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    Corvath::CGameTimer* m_NoticeTimer = nullptr;
    Corvath::CGameTimer* m_RefreshTimer = nullptr;
    std::array<std::unique_ptr<CPlayerCampaignMenu>, 4> m_Menus;
    std::array<std::unique_ptr<CHubSlotRecord>, 4> m_SlotRecords;
    Corvath::CGameController m_CatchAll;
    std::array<bool, 4> m_JoinFlags{true, true, true, true};
    bool m_JoiningEnabled = true;
    Corvath::CPopup* m_Notice = nullptr;
    std::string m_NoticeText;
    std::array<Corvath::CStaticText*, 2> m_Hints{};
    Corvath::IFrame* m_PanelBox = nullptr;
    Corvath::IFrame* m_Panel = nullptr;
    Corvath::CStaticText* m_LevelName = nullptr;
    std::array<Corvath::IFrame*, kMissionButtons> m_MissionButtons{};
    Corvath::CStaticText* m_ObjectivesTitle = nullptr;
    Corvath::CStaticText* m_NoObjectives = nullptr;
    std::array<Corvath::CCheckBox*, kObjectiveBoxes> m_Objectives{};
    Corvath::CStaticText* m_Description = nullptr;
    // The cursor player's pointer while it is on the hub's interface.
    Corvath::CGamePointer* m_HubPointer = nullptr;
    SHostComputers m_HostComputers;
};

// The hub maker the core gives its campaigns.
std::unique_ptr<ICampaignHub> MakeCampaignMenu(CCampaign& campaign, CCore& core);
