#pragma once

#include "Menu/CampaignMenu/HubMoney.h"
#include "Menu/CampaignMenu/HubMoneyDisplay.h"

#include "Graphics/Texture.h"
#include "Interface/Frame.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CCheckBox;
class CGameController;
class CGamePointer;
class CInterface;
class CListBox;
class CListElement;
class CPopup;
class CScreen;
class CStaticImage;
class CStaticText;
class IGraphics;
class ITexture;
class NetPacket;
struct SEvent;
} // namespace Corvath

class CCampaign;
class CCampaignMenu;
class CHubCustomize;
class CHubItemScreens;
class CHubSettingsControls;
class CHubTrade;
class CMenuPageBuilder;
class CPlayer;
class ICampaignMember;
struct SPlayerProfile;

// The hub's screens of one player menu, in the order they are made.
enum EHubScreen : uint32_t
{
    HUB_JOIN = 0,
    HUB_PROFILE,
    HUB_PROFILE_NETWORK,
    HUB_READY,
    HUB_MAIN,
    HUB_INVENTORY,
    HUB_ITEM_PROPERTY,
    HUB_SHOP,
    HUB_SHOP_BUY,
    HUB_SHOP_SELL,
    HUB_BUILD,
    HUB_BUILD_TEST,
    HUB_TRADE,
    HUB_TRADE_MONEY,
    HUB_TRADE_CHOOSE,
    HUB_CUSTOMIZE,
    HUB_CUSTOMIZE_DOCK,
    HUB_PLAYERS,
    HUB_PLAYERS_INFORMATION,
    HUB_QUIT,
};
inline constexpr size_t kHubScreenCount = 20;

// The buttons of the main screen whose allow flag may switch them off, in the flags' order.
enum EHubAllowButton : uint32_t
{
    HUB_ALLOW_INVENTORY = 0,
    HUB_ALLOW_SHOP,
    HUB_ALLOW_EQUIP,
    HUB_ALLOW_TRADE,
};
inline constexpr size_t kHubAllowButtons = 4;

// The popups of a player menu through which it asks and tells.
enum EHubPopup : uint32_t
{
    HUB_POPUP_NOTICE = 0,
    HUB_POPUP_CHOICE,
    HUB_POPUP_MODIFY_COMPUTER,
    HUB_POPUP_MODIFY_PLAYER,
    // The new profile's name.
    HUB_POPUP_CREATE_PROFILE,
};
inline constexpr size_t kHubPopupCount = 5;

// One player slot's menu of the hub, in its quarter of the screen at scale 8: joining, the profile choice,
// the main screen and the screens it leads to, ready, players and quit. A player of this computer steers it
// with a pointer driven by the player's controller.
class CPlayerCampaignMenu
{
public:
    static constexpr uint32_t kInterfaceId = 0x1003;
    static constexpr float kScale = 8.0f;
    static constexpr float kHeight = 16.0f;
    // Every player menu is a 4:3 rectangle.
    static constexpr float kWidth = kHeight * 4.0f / 3.0f;
    static constexpr float kPointerSpeed = 3.25f;
    static constexpr float kSensitivityFactor = 1.3f;
    static constexpr size_t kComputerRows = 8;
    static constexpr size_t kPlayerRows = 4;

    CPlayerCampaignMenu(CCampaign& campaign, CCampaignMenu& hub, int32_t slot);
    ~CPlayerCampaignMenu();
    CPlayerCampaignMenu(const CPlayerCampaignMenu&) = delete;
    CPlayerCampaignMenu& operator=(const CPlayerCampaignMenu&) = delete;

    void Resize(int32_t x, int32_t y, int32_t width, int32_t height);
    // Readiness, the pointer, the latencies, then the interface.
    void UpdateReadyState();
    void Draw(Corvath::IGraphics& graphics);
    bool IsReady() const { return m_Player != nullptr && m_Ready; }
    // Null frees the slot.
    void SetPlayer(ICampaignMember* player);
    ICampaignMember* GetPlayer() const { return m_Player; }
    // Counts the players the slot has had; a new player gets a new serial.
    uint64_t GetPlayerSerial() const { return m_PlayerSerial; }
    SPlayerProfile* GetProfile() const;
    // The profile's name and the player's in brackets, as notices name the player; empty without a profile.
    std::string GetPlayerLabel() const;
    void SetRemote(bool remote) { m_Remote = remote; }
    // The menu of another computer's player follows that computer's copy of it: the pointer states it
    // reported drive this menu's suspended interface (PlayerCampaignMenuMirror.cpp). False when the slot's
    // player plays here or the states do not apply.
    bool FollowRemoteMenu(Corvath::NetPacket& states);
    bool IsRemote() const { return m_Remote; }
    void SetPrimaryColour(uint32_t colour);
    void SetSecondaryColour(uint32_t colour);
    uint32_t GetColour() const { return m_Colour; }
    void SetMoneyDisplay(uint32_t amount);
    // The player's money, once the player plays with a campaign record.
    void ShowPlayerMoney();
    void ResetScreens();
    void ShowScreen(EHubScreen screen);
    bool IsScreenVisible(EHubScreen screen) const;
    void SetJoinText(const std::string& text);
    // Shows or hides the join screen and the header strip of a free slot.
    void ShowJoinPrompt(bool shown);
    void SetAllowed(EHubAllowButton button, bool allowed);
    void SetInputLocked(bool locked);
    bool AcceptsInput() const;

    // The Ready button; a click on a remote player's menu does nothing, the network layer's direct call
    // does.
    void OnReady(bool direct);
    void Unready();
    void RefreshProfileList();
    // The list entry's profile; null takes the player's current one.
    void OnProfileChosen(const Corvath::CListElement* entry);
    void RefreshUsedMarks();
    // The entries' captions in their profiles' colours, without rebuilding the list.
    void RecolourProfileEntries();
    void RefreshPlayersScreen();
    void UpdateLatencies();
    void ShowSettingsScreen();
    // The settings screen's values and controls as the campaign's settings are now.
    void RefreshSettingsScreen();
    void SyncSettingsControls();
    CHubSettingsControls& GetSettingsControls() const { return *m_SettingsControls; }
    void SaveSettingsAsDefaults();
    void OnComputerRowChosen(Corvath::IFrame& row);
    void OnPlayerRowChosen(Corvath::IFrame& row);
    void OnPopupClosed(EHubPopup popup, int32_t choice);
    // A quit question was answered Ok for the button that asked it.
    void OnQuitConfirmed(const Corvath::IFrame* asked);
    void OpenPopup(EHubPopup popup, EHubScreen over, const std::string& text, Corvath::IFrame* selected);
    // The profile screen's "@": the hub pauses for this player to type a new profile's name
    // (PlayerCampaignMenuNewProfile.cpp).
    void OnNewProfileButton();
    void OnNewProfileAnswered(int32_t choice, const std::string& name);
    void CreateProfile(const std::string& name);
    Corvath::IFrame* GetNewProfileButton() const { return m_NewProfile; }
    bool IsPopupOpen(EHubPopup popup) const;

    Corvath::CInterface& GetInterface() const { return *m_Interface; }
    Corvath::CGamePointer* GetPointer() const { return m_Pointer.get(); }
    int32_t GetSlot() const { return m_Slot; }
    Corvath::CScreen* GetScreen(EHubScreen screen) const { return m_Screens[screen]; }
    Corvath::CPopup* GetPopup(EHubPopup popup) const { return m_Popups[popup]; }
    Corvath::CStaticText* GetJoinText() const { return m_JoinText; }
    Corvath::CStaticText* GetControlLabel() const { return m_ControlLabel; }
    Corvath::CStaticText* GetPlayerName() const { return m_PlayerName; }
    Corvath::CStaticText* GetComputerName() const { return m_ComputerName; }
    Corvath::IFrame* GetStrip() const { return m_Strip; }
    Corvath::IFrame* GetBackground() const { return m_Background; }
    Corvath::IFrame* GetReadyButton() const { return m_ReadyButton; }
    Corvath::IFrame* GetMainButton(size_t index) const { return m_MainButtons.at(index); }
    Corvath::CStaticImage* GetAllowImage(EHubAllowButton button) const { return m_AllowImages[button]; }
    Corvath::CStaticText* GetAllowCaption(EHubAllowButton button) const { return m_AllowCaptions[button]; }
    const std::array<Corvath::CStaticText*, kMoneyDigits>& GetMoneyDigits() const
    {
        return m_Money->GetDigits();
    }
    CHubMoneyDisplay& GetMoneyDisplay() const { return *m_Money; }
    Corvath::CListBox* GetProfileList() const { return m_ProfileList; }
    const std::vector<Corvath::CCheckBox*>& GetUsedMarks() const { return m_UsedMarks; }
    Corvath::IFrame* GetComputerRow(size_t index) const { return m_ComputerRows.at(index); }
    Corvath::CStaticText* GetLatencyText(size_t index) const { return m_Latencies.at(index); }
    Corvath::IFrame* GetPlayerRow(size_t index) const { return m_PlayerRows.at(index); }
    Corvath::IFrame* GetQuitButton(size_t index) const { return m_QuitButtons.at(index); }
    Corvath::IFrame* GetProfileCancel() const { return m_ProfileCancel; }
    Corvath::CStaticText* GetSettingValue(size_t index) const { return m_SettingValues.at(index); }
    CHubCustomize& GetCustomize() const { return *m_Customize; }
    // The inventory, item property, shop and build screens.
    CHubItemScreens& GetItemScreens() const { return *m_Items; }
    // The trade screens and the player's offer.
    CHubTrade& GetTrade() const { return *m_Trade; }

private:
    void Build();
    void BuildPopups();
    void BuildJoinScreen(const CMenuPageBuilder& builder);
    void BuildProfileScreen(const CMenuPageBuilder& builder);
    void BuildReadyScreen(const CMenuPageBuilder& builder);
    void BuildMainScreen(const CMenuPageBuilder& builder);
    void BuildPlayersScreen(const CMenuPageBuilder& builder);
    void BuildSettingsScreen(const CMenuPageBuilder& builder);
    void BuildQuitScreen(const CMenuPageBuilder& builder);
    void AddBackOnSecondary(EHubScreen screen, Corvath::IFrame* button);
    void PlaceHeaderLabels(EHubScreen shown);
    void PlaceMoneyOnMainScreen();
    void TintOwnScreens(uint32_t colour);
    void BindPointer();
    void AttachPointer();
    void DetachPointer();
    // This computer's player's menu is reported to the other computers until the slot changes hands.
    void StartMirroring();
    void StopMirroring();
    void AddProfileEntry(SPlayerProfile* profile, float width);
    void FillComputerRow(size_t row, const std::string& name, uint32_t connectionSerial,
                         const std::string& latency, float& y);
    void FillPlayerRows(int32_t computer, bool onHost, float& y);
    CPlayer* GetGamePlayer() const;
    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnProfileEntry(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPopup(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSecondaryRelease(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                   void* user);
    static bool OnPopupSecondary(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnScreenShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSettingsHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    CCampaign& m_Campaign;
    CCampaignMenu& m_Hub;
    const int32_t m_Slot;
    std::unique_ptr<Corvath::CGamePointer> m_Pointer;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    ICampaignMember* m_Player = nullptr;
    Corvath::CGameController* m_Controller = nullptr;
    bool m_Ready = false;
    bool m_Remote = false;
    bool m_InputLocked = false;
    uint32_t m_Colour = 0xFFFFFFFFu;
    uint32_t m_SecondaryColour = 0xFFFFFFFFu;
    std::array<Corvath::CScreen*, kHubScreenCount> m_Screens{};
    std::array<Corvath::CPopup*, kHubPopupCount> m_Popups{};
    Corvath::IFrame* m_Selected = nullptr;
    // The player of the chosen player row, so that a kick does not reach whoever takes the slot next.
    int32_t m_SelectedSlot = -1;
    uint64_t m_SelectedSerial = 0;
    uint64_t m_PlayerSerial = 0;
    uint32_t m_SelectedConnection = 0;
    Corvath::IFrame* m_Background = nullptr;
    Corvath::IFrame* m_Strip = nullptr;
    Corvath::CStaticText* m_JoinText = nullptr;
    Corvath::CStaticText* m_ControlLabel = nullptr;
    Corvath::CStaticText* m_PlayerName = nullptr;
    Corvath::CStaticText* m_ComputerName = nullptr;
    Corvath::CStaticText* m_InMission = nullptr;
    Corvath::IFrame* m_ReadyButton = nullptr;
    Corvath::IFrame* m_QuitButton = nullptr;
    std::array<Corvath::IFrame*, 6> m_MainButtons{};
    std::array<Corvath::CStaticImage*, kHubAllowButtons> m_AllowImages{};
    std::array<Corvath::CStaticText*, kHubAllowButtons> m_AllowCaptions{};
    std::array<Corvath::IFrame*, 2> m_NetworkIcons{};
    std::unique_ptr<CHubMoneyDisplay> m_Money;
    Corvath::CListBox* m_ProfileList = nullptr;
    std::vector<Corvath::CCheckBox*> m_UsedMarks;
    Corvath::IFrame* m_ProfileCancel = nullptr;
    Corvath::IFrame* m_NewProfile = nullptr;
    Corvath::IFrame* m_RowsContainer = nullptr;
    Corvath::IFrame* m_SettingsButton = nullptr;
    std::array<Corvath::IFrame*, kComputerRows> m_ComputerRows{};
    std::array<Corvath::CStaticText*, kComputerRows> m_Latencies{};
    // Each computer row's connection serial number; 0 for this computer.
    std::array<uint32_t, kComputerRows> m_RowConnections{};
    std::array<Corvath::IFrame*, kPlayerRows> m_PlayerRows{};
    std::array<Corvath::CStaticText*, 7> m_SettingValues{};
    std::array<Corvath::IFrame*, 3> m_QuitButtons{};
    std::vector<Corvath::CountedPtr<Corvath::ITexture>> m_ListTextures;
    std::unique_ptr<CHubCustomize> m_Customize;
    std::unique_ptr<CHubSettingsControls> m_SettingsControls;
    std::unique_ptr<CHubItemScreens> m_Items;
    std::unique_ptr<CHubTrade> m_Trade;
};
