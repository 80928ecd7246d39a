/*
 * Runs the hub between missions, with one menu per player slot and an interface of its own drawn
 * over them. Each Update first looks for unused keys and joining controllers, then advances the
 * menus' ready state and the hub's interface. Rendering, resizing, input locks and the shop's
 * permissions are passed on to the four menus, whose ready states AllPlayersReady combines for the
 * campaign. The notice and its timer are shared, so a new message replaces the one showing.
 * Network events are accepted from the end of the constructor until the start of the destructor.
 */
#include "Menu/CampaignMenu/CampaignMenu.h"

#include "Campaign/Campaign.h"
#include "Core/CoreNetwork.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/HubLayout.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Player/Player.h"

#include "Input/GameControl.h"
#include "Input/GamePointer.h"
#include "Input/InputDevice.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/GameClock.h"
#include "System/GameTimer.h"
#include "System/SystemClock.h"

#include <set>
#include <utility>

namespace
{
constexpr size_t kTexturedSlots[] = {
    Corvath::SLOT_BUTTON, Corvath::SLOT_CHECK_BOX, Corvath::SLOT_GROUP_BOX, Corvath::SLOT_LIST_ELEMENT,
    Corvath::SLOT_SLIDER, Corvath::SLOT_DIALOG,    Corvath::SLOT_POPUP,     Corvath::SLOT_TITLE_BAR,
};

// The inputs of every device that may raise the catch-all controller.
constexpr int32_t kKeyInputs = 256;
// This range stays below kDeviceCodeSpan, so its codes do not run over into the next device.
constexpr int32_t kExtraInputFirst = 1000;
constexpr int32_t kExtraInputLast = 1011;
constexpr int32_t kDeviceCodeSpan = 1024;

constexpr uint32_t kCatchAllAction = 0;
constexpr uint32_t kNoticeEvent = 0;

// A binding as (device, code) on its own device, whatever the controller's device list.
using DeviceInput = std::pair<const Corvath::IInputDevice*, int32_t>;

// Gathers the inputs a controller has bound. They are stored by device pointer because a device
// index only has meaning within one controller's own list, and several controllers are merged into
// the same set.
void CollectBindings(const Corvath::CGameController& controller, std::set<DeviceInput>& used)
{
    for (uint32_t action = 0; action < controller.GetControlCount(); ++action)
    {
        for (const Corvath::SBinding& binding : controller.GetControl(action)->m_Bindings)
        {
            if (binding.m_Device < 0 || binding.m_Code < 0)
            {
                continue;
            }
            // A code of 1024 or more runs on into a later device: device 0 with code 1030 means
            // device 1, code 6.
            const int32_t device = binding.m_Device + binding.m_Code / kDeviceCodeSpan;
            const Corvath::IInputDevice* const owner = controller.GetDevice(static_cast<uint32_t>(device));
            if (owner != nullptr)
            {
                used.insert({owner, binding.m_Code % kDeviceCodeSpan});
            }
        }
    }
}
} // namespace

// The skin and the interface are built from m_Services, so that member must stay declared before
// them.
CCampaignMenu::CCampaignMenu(CCampaign& campaign, SCampaignMenuServices services)
    : m_Campaign(campaign), m_Services(std::move(services)),
      m_Skin(std::make_unique<CMenuSkin>(m_Services.m_Load, m_Services.m_Font.Get())),
      m_Interface(std::make_unique<Corvath::CInterface>(
          *m_Services.m_Clock, kInterfaceId, m_Services.m_DisplayWidth, m_Services.m_DisplayHeight))
{
    m_NoticeTimer = m_Campaign.GetClock().CreateTimer();
    m_RefreshTimer = m_Campaign.GetClock().CreateTimer();
    m_RefreshTimer->AddHandler(kNoticeEvent, OnRefreshTimer, this);
    Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // The creators and the default font are set before Build makes the hub's controls through this
    // factory.
    for (const size_t slot : kTexturedSlots)
    {
        factory.SetCreator(slot, Corvath::TexturedCreator(slot));
    }
    factory.SetDefaultFont(m_Services.m_Font.Get());
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        m_Menus[static_cast<size_t>(slot)] = std::make_unique<CPlayerCampaignMenu>(m_Campaign, *this, slot);
        // The record gets a callback into the hub instead of a fixed answer, so hosting is looked
        // up when it is asked for. The hub must outlive the record for this.
        m_SlotRecords[static_cast<size_t>(slot)] =
            std::make_unique<CHubSlotRecord>(m_Services.m_Controllers[static_cast<size_t>(slot)], slot,
                                             m_Services.m_ComputerName, [this]() { return IsHosting(); });
    }
    BuildCatchAllController();
    m_Interface->SetScale(kScale);
    // Needs the four menus from the loop above, since it resizes each of them.
    Resize(m_Services.m_DisplayWidth, m_Services.m_DisplayHeight, 0, 0);
    Build();
    RefreshJoinScreens();
    RefreshInventoryButtons();
    RefreshShopButtons();
    RefreshEquipButtons();
    RefreshTradeButtons();
    if (m_Services.m_HubNetwork != nullptr)
    {
        // Registered last, so that network events find a hub whose menus and controls exist.
        m_Services.m_HubNetwork->SetHubEvents(this);
    }
}

CCampaignMenu::~CCampaignMenu()
{
    if (m_Services.m_HubNetwork != nullptr)
    {
        // Unregistered first, so that no network event reaches a hub that is being taken apart.
        m_Services.m_HubNetwork->SetHubEvents(nullptr);
    }
    // The players the hub's records drive leave with the records; the campaign is going too.
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        const auto* const player = dynamic_cast<const CPlayer*>(m_Campaign.GetPlayer(slot));
        for (const auto& record : m_SlotRecords)
        {
            // Matched by the record's address, so a player driven by some other record stays in
            // the campaign. An empty slot, or one whose player is not a CPlayer, gives null and is
            // passed over.
            if (player != nullptr && player->GetSlotRecord() == record.get())
            {
                m_Campaign.RemovePlayer(slot);
                break;
            }
        }
    }
    ReleaseHubPointer();
    if (m_Notice != nullptr)
    {
        m_Notice->RemoveFromParent();
    }
    m_Campaign.GetClock().DestroyTimer(m_NoticeTimer);
    m_Campaign.GetClock().DestroyTimer(m_RefreshTimer);
    // Freed here and not with the members, because a menu that deletes its pointer calls back into
    // the hub, whose other members still exist at this point.
    for (auto& menu : m_Menus)
    {
        menu.reset();
    }
}

void CCampaignMenu::Build()
{
    const CMenuPageBuilder builder(*m_Interface, *m_Skin, m_Services.m_Load);
    Corvath::IFrame* const screen = m_Interface.get();
    // The notice has no buttons, so it goes away by its timer or by CloseNotice. It is created
    // without a parent and stays hidden until ShowNotice opens it on the interface.
    Corvath::SPopupDesc desc = m_Skin->Popup();
    desc.SetButtonCount(0);
    desc.m_InputShown = 0;
    m_Notice = static_cast<Corvath::CPopup*>(
        m_Interface->GetFactory()->CreatePopup(&desc, nullptr, 0.0f, 15.0f, 3.0f));
    // The scale of 12 puts the bottom at -12, so the two hint lines get y -8 and -9.
    const float bottom = -kScale;
    for (size_t line = 0; line < m_Hints.size(); ++line)
    {
        m_Hints[line] =
            builder.AddText(screen, "", "", 0.0f, bottom + 4.0f - static_cast<float>(line), kWidth, 1.0f);
        if (m_Hints[line] != nullptr)
        {
            m_Hints[line]->SetTextScale(0.8f);
        }
    }
    m_PanelBox =
        builder.AddGroupBox(screen, "", 0.0f, 0.0f, 32.0f, 2.0f * kScale - 4.5f, Corvath::ANCHOR_CENTRE);
    m_Panel = m_Interface->GetFactory()->CreateContainer(screen, 0.0f, 0.0f, 32.0f, 2.0f * kScale - 4.5f);
    BuildLevelPanel();
    AddMenuSoundHandlers(*m_Interface, &m_Services.m_PlaySound);
}

// Binds a single action to the device inputs that no player controller uses. It can run again at
// any time: the old bindings are cleared and the used inputs collected afresh, so changed schemes
// are taken in.
void CCampaignMenu::BuildCatchAllController()
{
    std::set<DeviceInput> used;
    for (const Corvath::CGameController* const controller : m_Services.m_Controllers)
    {
        if (controller != nullptr)
        {
            CollectBindings(*controller, used);
        }
    }
    m_CatchAll.SetControlCount(1);
    m_CatchAll.ClearBindings(kCatchAllAction);
    // Adds only the devices still lacking, so a second call does not add them twice. The device
    // indices then equal those of m_Devices, which the bindings below rely on.
    while (m_CatchAll.GetDeviceCount() < m_Services.m_Devices.size())
    {
        m_CatchAll.AddDevice(m_Services.m_Devices[m_CatchAll.GetDeviceCount()]);
    }
    for (size_t index = 0; index < m_Services.m_Devices.size(); ++index)
    {
        const Corvath::IInputDevice* const device = m_Services.m_Devices[index];
        const auto add = [&](const int32_t code)
        {
            // With code 30 of a device bound by some player, that code is left out here and
            // pressing it raises no notice; the same code on another device is still added.
            if (used.count({device, code}) == 0)
            {
                m_CatchAll.AddBinding(kCatchAllAction, static_cast<int32_t>(index), code);
            }
        };
        for (int32_t code = 0; code < kKeyInputs; ++code)
        {
            add(code);
        }
        for (int32_t code = kExtraInputFirst; code <= kExtraInputLast; ++code)
        {
            add(code);
        }
    }
}

void CCampaignMenu::Update()
{
    const Corvath::CGameClock& clock = m_Campaign.GetClock();
    m_CatchAll.Update(static_cast<float>(clock.GetGameTime()), static_cast<float>(clock.GetFrameDelta()));
    // While a player types a profile's name, the keys that no scheme uses are the name's letters.
    if (m_CatchAll.GetTransition(kCatchAllAction) > 0.0f && !IsMissionPanelVisible() && m_JoiningEnabled)
    {
        ShowNotice("This key is not part of a Controller Scheme");
    }
    // Only controllers whose join flag is set are checked, and none at all while joining is
    // switched off.
    if (m_JoiningEnabled)
    {
        for (int32_t controller = 0; controller < 4; ++controller)
        {
            if (m_JoinFlags[static_cast<size_t>(controller)])
            {
                RunJoinCheck(controller);
            }
        }
    }
    for (auto& menu : m_Menus)
    {
        menu->UpdateReadyState();
    }
    m_Interface->Update();
}

// One player who is not ready makes this false, and menus without a player do not count. An empty
// hub is not ready either, which is why a player must have been seen.
bool CCampaignMenu::AllPlayersReady() const
{
    bool any = false;
    for (const auto& menu : m_Menus)
    {
        if (menu->GetPlayer() != nullptr)
        {
            any = true;
            if (!menu->IsReady())
            {
                return false;
            }
        }
    }
    return any;
}

void CCampaignMenu::SetInputLocked(const bool locked)
{
    for (auto& menu : m_Menus)
    {
        menu->SetInputLocked(locked);
    }
}

// The bindings are built again from the schemes the controllers hold now, not those they had when
// the hub was made.
void CCampaignMenu::RefreshPlayerMenus()
{
    BuildCatchAllController();
    for (auto& menu : m_Menus)
    {
        menu->ShowPlayerMoney();
    }
    RefreshJoinScreens();
}

void CCampaignMenu::ResetPlayerMenu(const int32_t slot)
{
    if (slot >= 0 && slot < 4)
    {
        m_Menus[static_cast<size_t>(slot)]->ResetScreens();
    }
}

void CCampaignMenu::Render(Corvath::IGraphics& graphics)
{
    // The menus are drawn first, so that the hub's panel, hints and notice lie over them.
    for (auto& menu : m_Menus)
    {
        menu->Draw(graphics);
    }
    m_Interface->Draw(graphics);
}

void CCampaignMenu::Resize(const int32_t width, const int32_t height, const int32_t x, const int32_t y)
{
    const SHubLayout layout = HubLayout(x, y, width, height);
    for (size_t slot = 0; slot < m_Menus.size(); ++slot)
    {
        const SHubRect& rect = layout.m_Menus[slot];
        m_Menus[slot]->Resize(rect.m_X, rect.m_Y, rect.m_Width, rect.m_Height);
    }
    const SHubRect& hub = layout.m_Hub;
    // The viewport takes edges, not a size: x 100 with width 300 gives a right edge of 400.
    m_Interface->SetViewport(hub.m_X, hub.m_Y, hub.m_X + hub.m_Width, hub.m_Y + hub.m_Height);
}

// Null for a slot outside 0 to 3, and also for a slot that has no controller.
Corvath::CGameController* CCampaignMenu::GetSlotController(const int32_t slot)
{
    return slot >= 0 && slot < 4 ? m_Services.m_Controllers[static_cast<size_t>(slot)] : nullptr;
}

void CCampaignMenu::SetSlotRemote(const int32_t slot, const bool remote)
{
    if (slot >= 0 && slot < 4)
    {
        m_Menus[static_cast<size_t>(slot)]->SetRemote(remote);
    }
}

bool CCampaignMenu::IsHosting() const
{
    // Without a network layer the game is its own host.
    return m_Services.m_Network == nullptr || m_Services.m_Network->IsHosting();
}

bool CCampaignMenu::IsNetworked() const
{
    // Having a hub network is not enough: the campaign's host settings must ask for a networked
    // game as well.
    return m_Services.m_HubNetwork != nullptr && m_Campaign.GetHostSettings().m_Networked;
}

void CCampaignMenu::ShowNotice(const std::string& text, const uint32_t colour, const bool timed)
{
    if (m_Notice == nullptr)
    {
        return;
    }
    if (Corvath::CDialog* const dialog = m_Notice->GetDialog())
    {
        Corvath::TintControl(*dialog, colour);
    }
    // Ends the earlier notice together with its timer. A timer left running would close the new
    // notice too early, and would close one that is meant to last.
    CloseNotice();
    // Kept without the colour tag, and it remains readable after the notice has closed.
    m_NoticeText = text;
    m_Notice->SetText(MenuColours::kNormal + text);
    Corvath::CPopup::Open(m_Interface.get(), m_Notice);
    if (!timed)
    {
        return;
    }
    m_NoticeTimer->SetDuration(kNoticeSeconds);
    // CloseNotice takes this handler off again, so one handler is registered per timed notice.
    m_NoticeTimer->AddHandler(kNoticeEvent, OnNoticeTimer, this);
    m_NoticeTimer->Start();
}

void CCampaignMenu::CloseNotice()
{
    // Does nothing when no notice is showing, so callers need not check first.
    if (IsNoticeOpen())
    {
        m_NoticeTimer->RemoveHandler(kNoticeEvent, OnNoticeTimer);
        m_NoticeTimer->Stop();
        m_Notice->RemoveFromParent();
    }
}

bool CCampaignMenu::IsNoticeOpen() const
{
    return m_Notice != nullptr && m_Notice->GetParent() != nullptr;
}

// The user pointer is the hub that was given to AddHandler. CloseNotice removes this handler while
// it is still running.
bool CCampaignMenu::OnNoticeTimer(Corvath::CGameTimer*, Corvath::SEvent, void* const user)
{
    static_cast<CCampaignMenu*>(user)->CloseNotice();
    return false;
}

bool CCampaignMenu::OnRefreshTimer(Corvath::CGameTimer*, Corvath::SEvent, void* const user)
{
    // The empty name and slot -1 stand for no particular player, and show is off.
    static_cast<CCampaignMenu*>(user)->OnPlayerChanged(false, "", -1, false, false);
    return false;
}

// The button number is cast without a check, so it must be a value of EHubAllowButton. The flag
// belongs to the campaign's shop and not to a player, so all four menus get the same one.
void CCampaignMenu::RefreshAllowButtons(const size_t button, const bool allowed)
{
    for (auto& menu : m_Menus)
    {
        menu->SetAllowed(static_cast<EHubAllowButton>(button), allowed);
    }
}

void CCampaignMenu::RefreshInventoryButtons()
{
    RefreshAllowButtons(HUB_ALLOW_INVENTORY, m_Campaign.GetShop().m_AllowInventory);
}

void CCampaignMenu::RefreshShopButtons()
{
    RefreshAllowButtons(HUB_ALLOW_SHOP, m_Campaign.GetShop().m_AllowShop);
}

void CCampaignMenu::RefreshEquipButtons()
{
    // The equip button follows the shop's m_AllowBuild flag, the one case here where the two names
    // differ.
    RefreshAllowButtons(HUB_ALLOW_EQUIP, m_Campaign.GetShop().m_AllowBuild);
}

void CCampaignMenu::RefreshTradeButtons()
{
    RefreshAllowButtons(HUB_ALLOW_TRADE, m_Campaign.GetShop().m_AllowTrade);
}

void CCampaignMenu::RefreshProfileLists()
{
    for (auto& menu : m_Menus)
    {
        // Menus showing another screen are skipped, and their lists stay as they were.
        if (menu->IsScreenVisible(HUB_PROFILE))
        {
            menu->RefreshProfileList();
        }
    }
}
