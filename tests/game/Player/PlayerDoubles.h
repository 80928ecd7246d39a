/*
 * Stands in for what a player needs around it, so that tests can run a real CPlayer without a
 * campaign, a screen or a network. The fakes answer with plain public members that a test sets
 * beforehand, or keep what the player told them for a test to read. SPlayerRig joins them: it
 * builds the player with a HUD, hands it the addresses of its own members and takes components
 * into the record's inventory through Hold. Controls are set with CFakeSlot::Hold, once before
 * each player step.
 */
#pragma once

#include "Player/Player.h"
#include "Player/PlayerCampaign.h"
#include "Player/PlayerHud.h"
#include "Player/PlayerSlot.h"

#include "PlayerShipDoubles.h"

#include "Input/GameController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The campaign's record of a player: a key, money, the inventory and a ship.
class CFakeRecord final : public ICampaignPlayerRecord
{
public:
    const ProfileId& GetKey() const override { return m_Key; }
    void SetKey(const ProfileId& key) override { m_Key = key; }
    int32_t GetMoney() const override { return m_Money; }
    void SetMoney(int32_t money) override { m_Money = money; }
    std::vector<std::unique_ptr<CComponent>>& GetInventory() override { return m_Inventory; }
    CPlayerShip& GetShip() const override { return *m_Ship; }

    ProfileId m_Key{};
    int32_t m_Money = 0;
    // Declared before the ship, so that the ship lets go of its components before they go.
    std::vector<std::unique_ptr<CComponent>> m_Inventory;
    PlayerShipHolder m_Ship = MakePlayerShip();
};

// A campaign with component definitions by id and a money maximum.
class CFakeCampaign final : public IPlayerCampaign
{
public:
    // Gives null for an id that was never defined. The campaign keeps ownership of what it
    // returns.
    const CComponent* FindComponent(uint32_t id) const override
    {
        const auto found = m_Definitions.find(static_cast<int32_t>(id));
        return found != m_Definitions.end() ? found->second.get() : nullptr;
    }
    int32_t GetMaxMoney() const override { return m_MaxMoney; }

    // Takes ownership. A second component with the same id replaces the first and destroys it, so
    // a pointer found earlier for that id is no longer valid.
    void Define(std::unique_ptr<CComponent> component)
    {
        // Read before the move below, which leaves the pointer empty.
        const int32_t id = component->GetDesc().m_Id;
        m_Definitions[id] = std::move(component);
    }

    std::map<int32_t, std::unique_ptr<CComponent>> m_Definitions;
    int32_t m_MaxMoney = 1000000;
};

// A HUD that keeps what it was last told.
class CFakeHud final : public IPlayerMissionMenu
{
public:
    void SetShield(float value, float maximum) override { m_Shield = {value, maximum}; }
    void SetBattery(float value, float maximum) override { m_Battery = {value, maximum}; }
    void SetShieldState(bool highlighted, float, float) override { m_ShieldHighlighted = highlighted; }
    void SetBatteryState(bool highlighted, float, float) override { m_BatteryHighlighted = highlighted; }
    void SetDockReadiness(float readiness, uint32_t) override { m_DockReadiness = readiness; }
    void SetDockIcons(const CPlayer&, int32_t primary, int32_t secondary) override
    {
        m_DockIcons = {primary, secondary};
    }
    void SetMoney(uint32_t amount) override { m_Money = static_cast<int64_t>(amount); }
    void SetPlayerColor(uint32_t colour) override { m_Colour = colour; }
    void SetTint(uint32_t colour) override { m_Tint = colour; }
    // Only the address is kept, so an effect added twice is listed twice, and RemovePowerup then
    // takes out both entries.
    void AddPowerup(const CPowerEffect& powerup) override { m_Powerups.push_back(&powerup); }
    void RemovePowerup(const CPowerEffect& powerup) override { std::erase(m_Powerups, &powerup); }
    void UpdatePowerupTimers() override {}
    void ShowPushToTalk(bool shown) override { m_Talking = shown; }
    void SetVisible(bool visible) override { m_Shown = visible; }
    void Update() override {}
    void Draw(Corvath::IGraphics&) override {}

    // The starting values of -1 here and -9 for the dock icons let a test tell a HUD that was told
    // nothing from one that was told 0.
    std::pair<float, float> m_Shield{-1.0f, -1.0f};
    std::pair<float, float> m_Battery{-1.0f, -1.0f};
    bool m_ShieldHighlighted = false;
    bool m_BatteryHighlighted = false;
    float m_DockReadiness = -1.0f;
    std::array<int32_t, 2> m_DockIcons{-9, -9};
    // Wider than the unsigned amount it receives, so -1 cannot be mistaken for any sum of money.
    int64_t m_Money = -1;
    uint32_t m_Colour = 0;
    uint32_t m_Tint = 0;
    std::vector<const CPowerEffect*> m_Powerups;
    bool m_Talking = false;
    bool m_Shown = true;
};

// The network's record of a slot with a controller of twenty actions; a press is one controller update.
class CFakeSlot final : public IPlayerSlotRecord
{
public:
    // The count has to match the loop in Hold, which goes through twenty controls and uses each
    // without a check; an action given to Hold must therefore be below 20.
    CFakeSlot() { m_Controller.SetControlCount(20); }
    Corvath::CGameController& GetGameController() override { return m_Controller; }
    bool IsLocal() const override { return m_Local; }
    bool IsHosting() const override { return true; }
    std::string GetSlotName() const override { return "Desk"; }
    bool IsKilled() const override { return false; }
    void SendActionSelectorChange(int32_t dockSlot) override { m_SentDockSlots.push_back(dockSlot); }

    // The values of the next controller update: the named actions held, every other one released.
    void Hold(std::initializer_list<uint32_t> actions)
    {
        // Every control first moves its value to the previous one and drops to 0, and the held
        // ones are then raised to 1. After Hold({13}) and Hold({13, 11}), control 13 has 1 and 1,
        // a button kept down, while 11 has 0 and 1, a new press. Two calls without a player step
        // between them would turn a press into a hold.
        for (uint32_t i = 0; i < 20; ++i)
        {
            Corvath::SGameControl& control = *m_Controller.GetControl(i);
            control.m_PreviousValue = control.m_Value;
            control.m_Value = 0.0f;
        }
        for (const uint32_t action : actions)
        {
            m_Controller.GetControl(action)->m_Value = 1.0f;
        }
    }

    Corvath::CGameController m_Controller;
    bool m_Local = true;
    std::vector<int32_t> m_SentDockSlots;
};

class CFakeConsole final : public IMessageConsole
{
public:
    // Messages are kept in the order they came, each with its duration.
    void Show(const std::string& text, float duration) override { m_Shown.push_back({text, duration}); }
    void Update(float) override {}
    std::vector<std::pair<std::string, float>> m_Shown;
};

// Keeps the values of the latest call. Shows and hides are counted but updates are not, so a test
// can tell an arrow shown once and then moved from one shown again and again.
class CFakeArrows final : public IOffscreenArrows
{
public:
    void ShowOffscreenArrow(int32_t slot, uint32_t colour, const Corvath::Vector3& position) override
    {
        ++m_Shows;
        m_Slot = slot;
        m_Colour = colour;
        m_Position = position;
    }
    void UpdateOffscreenArrow(int32_t slot, const Corvath::Vector3& position, float,
                              float secondsLeft) override
    {
        m_Slot = slot;
        m_Position = position;
        m_Remaining = secondsLeft;
    }
    void HideOffscreenArrow(int32_t slot) override
    {
        ++m_Hides;
        m_Slot = slot;
    }
    float GetHalfHeight() const override { return 10.0f; }

    int32_t m_Shows = 0;
    int32_t m_Hides = 0;
    int32_t m_Slot = -1;
    uint32_t m_Colour = 0;
    Corvath::Vector3 m_Position;
    float m_Remaining = -1.0f;
};

// Makes a weightless component that the caller owns; the defaults give a small shield that costs
// nothing.
inline std::unique_ptr<CComponent> MakeDefined(int32_t id, uint32_t kind = kComponentShield, int32_t cost = 0,
                                               int32_t size = kSizeSmall)
{
    SComponentDesc desc;
    desc.m_Id = id;
    desc.m_Cost = cost;
    desc.m_Size = size;
    desc.m_Stats.m_Weight = 0.0f;
    switch (kind)
    {
    case kComponentEngine:
        return std::make_unique<CEngineComponent>(desc);
    case kComponentBattery:
        return std::make_unique<CBatteryComponent>(desc);
    case kComponentPassiveArtifact:
        return std::make_unique<CPassiveArtifactComponent>(desc);
    // Any kind not listed above becomes a shield, a turret's included, so turrets have to be made
    // in another way.
    default:
        return std::make_unique<CShieldComponent>(desc);
    }
}

// A player of slot 0 with a record, a campaign, a HUD and a slot record.
struct SPlayerRig
{
    // The glow sets, when given, give the player its glow textures.
    explicit SPlayerRig(const CProfileManager* glows = nullptr)
        : SPlayerRig(glows, std::make_unique<CFakeHud>())
    {
    }
    // The player owns the HUD given; m_Hud is set only when it is a CFakeHud.
    SPlayerRig(const CProfileManager* glows, std::unique_ptr<IPlayerMissionMenu> hud)
    {
        // The cast has to come before the move in the next line, which empties the pointer. It
        // gives null for another kind of HUD, so a test that passes its own must not use m_Hud.
        m_Hud = dynamic_cast<CFakeHud*>(hud.get());
        m_Player = std::make_unique<CPlayer>(0, std::move(hud), glows);
        m_Player->SetCampaignSource(&m_Campaign);
        m_Player->SetController(&m_Slot);
        m_Player->SetCampaignRecord(&m_Record);
        m_Player->SetProfile(&m_Profile);
    }
    // The player goes while the profile, campaign, record and slot whose addresses it was given
    // still exist. The HUD goes with it, so m_Hud is not valid afterwards.
    ~SPlayerRig() { m_Player.reset(); }
    // A copy is ruled out because the player holds on to one rig's members and has a single owner.
    SPlayerRig(const SPlayerRig&) = delete;
    SPlayerRig& operator=(const SPlayerRig&) = delete;

    // Moves the component into the inventory and returns a pointer to it. The pointer stays valid
    // when the inventory grows, since only the owning pointers move and not the components, but it
    // ends with the component's removal from the inventory.
    template <class T> T* Hold(std::unique_ptr<T> component)
    {
        T* const raw = component.get();
        m_Record.m_Inventory.push_back(std::move(component));
        return raw;
    }

    SPlayerProfile m_Profile;
    CFakeCampaign m_Campaign;
    CFakeRecord m_Record;
    CFakeSlot m_Slot;
    CFakeHud* m_Hud = nullptr;
    // Declared last, after everything whose address the constructor passes to it.
    std::unique_ptr<CPlayer> m_Player;
};
