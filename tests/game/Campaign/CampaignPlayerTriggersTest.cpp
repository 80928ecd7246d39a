// Triggers of a campaign's mission acting on real players and their ships: the "Any Player" conditions, the
// weapon switch and money.

#include "Component/Component.h"
#include "Component/HullComponent.h"
#include "Core/Core.h"
#include "Core/GameVariable.h"
#include "Mission/Mission.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "PlayerShip/PlayerShip.h"
#include "Trigger/ConditionCatalog.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/WeaponSwitchEffect.h"

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace CampaignTesting;

namespace
{

// Runs trigger conditions and effects, made by their catalog numbers, against two real players
// whose ships come from campaign records. The constructor builds the campaign, has it create a
// mission and makes both current on the core, because the conditions look at the mission the core
// is playing. The mission is never started: Holds and SwitchWeapon make a condition or effect,
// fill its options, call Prepare and leave only Check or Execute to do. Effects act on the ship
// passed to Execute, and results are read from that ship's player: inventory, sockets, dock ring
// icons and money.
constexpr uint32_t kMovedCondition = 202;
constexpr uint32_t kFiredCondition = 203;
constexpr uint32_t kUsedBatteryCondition = 204;
constexpr uint32_t kSwitchWeaponEffect = 109;
constexpr uint32_t kGiveMoneyEffect = 31;
constexpr uint32_t kTakeMoneyEffect = 106;
constexpr uint32_t kVariableToMoneyEffect = 105;
// The id the fixture's constructor gives to m_Definitions[6]: 10 + 6 = 16.
constexpr int32_t kTurretDefinition = 16;
constexpr const char* kTurretIcon = "Data/Menus/Icons/turret_a.png";
constexpr const char* kTurretHover = "Data/Menus/Icons/turret_a_hover.png";

// A campaign on the core with two real players flying their records' ships, and a mission it made and that
// the core plays.
class CampaignPlayerTriggersTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    CampaignPlayerTriggersTest()
    {
        // Ids and icons are set before MakePlayedCampaign, because the campaign copies the
        // definitions. The effects then look a definition up by these ids.
        for (size_t index = 0; index < m_Definitions.size(); ++index)
        {
            m_Definitions[index]->GetDesc().m_Id = static_cast<int32_t>(10 + index);
        }
        m_Definitions[6]->GetDesc().m_Icon = kTurretIcon;
        m_Definitions[6]->GetDesc().m_IconHover = kTurretHover;
        m_Maker = &m_PlayerMaker;
        m_Core = CCore::Instance();
        // Adds the core to the setup, so that what runs in the mission can reach the core's
        // current campaign and mission. m_Core is read when the mission is made, so it has to be
        // set before CreateMission.
        m_MakeMission = [this](const SMissionServices& services)
        {
            SGameSetup setup = m_Game.Setup();
            setup.m_Core = m_Core;
            return std::make_unique<CMission>(setup, services);
        };
        m_Campaign = MakePlayedCampaign({});
        for (int32_t slot = 0; slot < 2; ++slot)
        {
            m_Campaign->AddPlayer(slot, m_Slots.at(static_cast<size_t>(slot)));
            ProfileId key{};
            // A different first byte for each slot, so the two players get separate records and
            // ships.
            key[0] = static_cast<uint8_t>(slot + 1);
            Player(slot).SetCampaignRecord(&m_Campaign->FindOrCreatePlayerRecord(key));
        }
        m_Mission = m_Campaign->CreateMission();
        m_Core->SetCurrentCampaign(m_Campaign.get());
        m_Core->SetCurrentMission(m_Mission.get());
    }
    ~CampaignPlayerTriggersTest() override
    {
        // The core outlives the fixture, so its pointers are cleared before the mission and the
        // campaign are destroyed.
        m_Core->SetCurrentMission(nullptr);
        m_Core->SetCurrentCampaign(nullptr);
    }

    CPlayer& Player(const int32_t slot) const { return *dynamic_cast<CPlayer*>(m_Campaign->GetPlayer(slot)); }
    CPlayerShip& Ship(const int32_t slot) const { return *Player(slot).GetShip(); }

    bool Holds(const uint32_t typeId) const
    {
        // A new condition for each question, so nothing remembered by an earlier check can affect
        // the answer. Check is given null because these conditions look at the players' ships and
        // not at a triggering object.
        const std::unique_ptr<ICondition> condition(CreateCondition(typeId, m_Mission.get()));
        condition->Prepare();
        return condition->Check(nullptr);
    }

    std::unique_ptr<IEffect> Effect(const uint32_t typeId) const
    {
        std::unique_ptr<IEffect> effect(CreateEffect(typeId, m_Mission.get()));
        for (size_t index = 0; index < effect->GetOptionCount(); ++index)
        {
            // Marks every option as filled in. The values are still the caller's to write, and
            // Prepare must come after them, which is why it is not called here.
            effect->GetOption(index).m_Set = true;
        }
        return effect;
    }

    // A hull whose sockets take turret, shield, turret and turret or shield, in the player's inventory.
    void FitFourSocketHull(const int32_t slot)
    {
        std::vector<SSocketDesc> sockets(4);
        // Sockets 0, 2 and 3 accept a turret, the last because its type has both bits. Weapon
        // slots count only those: slot 0 is socket 0, slot 1 is socket 2 and slot 2 is socket 3.
        const uint32_t types[] = {kComponentTurret, kComponentShield, kComponentTurret,
                                  kComponentTurret | kComponentShield};
        for (size_t index = 0; index < sockets.size(); ++index)
        {
            sockets[index].m_Number = static_cast<int32_t>(index);
            sockets[index].m_Type = types[index];
        }
        SComponentDesc desc;
        // Not the turret's id, so TurretsHeld does not count the hull.
        desc.m_Id = 99;
        auto hull = std::make_unique<CHullComponent>(desc, std::move(sockets));
        // Kept before the move, since the inventory owns the hull from then on and SetHull needs
        // its address.
        CHullComponent* const fitted = hull.get();
        Player(slot).AddInventoryComponent(std::move(hull));
        ASSERT_TRUE(Ship(slot).SetHull(fitted));
    }

    // The player's components of the turret definition.
    int32_t TurretsHeld(const int32_t slot) const
    {
        int32_t count = 0;
        for (int32_t index = 0; index < Player(slot).GetInventoryCount(); ++index)
        {
            // A turret fitted in a socket stays in the inventory, so it is counted here as well.
            count += Player(slot).GetInventoryComponent(index)->GetDesc().m_Id == kTurretDefinition ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<IEffect> SwitchWeapon(const float slotValue, const uint32_t definition,
                                          const uint32_t object = kCurrentObjectId) const
    {
        auto effect = Effect(kSwitchWeaponEffect);
        // Option 0 is the weapon slot as a number, option 1 the definition to fit and option 2 the
        // object to act on. With the default object, that is the ship given to Execute.
        effect->GetOption(0).m_Constant = slotValue;
        effect->GetOption(1).m_Id = definition;
        effect->GetOption(2).m_Id = object;
        effect->Prepare();
        return effect;
    }

    CPlayerMaker m_PlayerMaker{nullptr, nullptr};
    // Four records although only slots 0 and 1 join. The mission is declared after the campaign
    // and so is destroyed before it.
    std::array<CFakeSlotRecord, 4> m_Slots;
    std::unique_ptr<CCampaign> m_Campaign;
    std::unique_ptr<CMission> m_Mission;
};

TEST_F(CampaignPlayerTriggersTest, AnyPlayerConditionsHoldOnceAShipInPlayHasItsFlag)
{
    struct SRow
    {
        const char* m_Name;
        void (*m_Act)(CPlayerShip& ship);
        bool m_Moved;
        bool m_Fired;
        bool m_UsedBattery;
    };
    // Each action sets one flag and all three conditions are asked every time, so a condition that
    // reads another one's flag would fail.
    const SRow rows[] = {
        {"nothing done", [](CPlayerShip&) {}, false, false, false},
        {"moved", [](CPlayerShip& ship) { ship.SetMoved(true); }, true, false, false},
        {"fired", [](CPlayerShip& ship) { ship.StartWeaponGroup(0.0, 0.0f, 0); }, false, true, false},
        {"used battery", [](CPlayerShip& ship) { ship.AddBattery(-1.0f, false); }, false, false, true},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Clears the flags left by the previous row. Only ship 1 acts while ship 0 stays idle, so
        // a condition that looked at the first player alone would fail.
        Ship(1).PrepareForMission();
        row.m_Act(Ship(1));
        EXPECT_EQ(Holds(kMovedCondition), row.m_Moved);
        EXPECT_EQ(Holds(kFiredCondition), row.m_Fired);
        EXPECT_EQ(Holds(kUsedBatteryCondition), row.m_UsedBattery);
    }
}

TEST_F(CampaignPlayerTriggersTest, AShipNotAliveAPreparedShipOrNoMissionDoesNotCount)
{
    const auto everyFlag = [](CPlayerShip& ship)
    {
        ship.SetMoved(true);
        ship.StartWeaponGroup(0.0, 0.0f, 0);
        ship.AddBattery(-1.0f, false);
    };
    everyFlag(Ship(0));
    // Shows that the flags count while the ship is alive, so the false answers after Destroy are
    // due to the ship's state and not to a flag that was never set.
    ASSERT_TRUE(Holds(kMovedCondition));
    Ship(0).Destroy();
    EXPECT_FALSE(Holds(kMovedCondition)) << "a destroyed ship is not in play";
    EXPECT_FALSE(Holds(kFiredCondition));
    EXPECT_FALSE(Holds(kUsedBatteryCondition));

    // The ship is brought back first, so that being destroyed no longer explains a false answer
    // and only the cleared flags do.
    Ship(0).Revive();
    Ship(0).PrepareForMission();
    EXPECT_FALSE(Holds(kMovedCondition)) << "a mission's start clears the flags";
    EXPECT_FALSE(Holds(kFiredCondition));
    EXPECT_FALSE(Holds(kUsedBatteryCondition));

    everyFlag(Ship(0));
    // The ship is alive with its flags set again. Only the core's current mission has changed,
    // although the condition is still made for m_Mission.
    m_Core->SetCurrentMission(nullptr);
    EXPECT_FALSE(Holds(kMovedCondition)) << "no mission being played";
}

TEST_F(CampaignPlayerTriggersTest, SwitchWeaponFitsTheSlotsTurretSocketOrOnlyAddsToTheInventory)
{
    struct SRow
    {
        const char* m_Name;
        float m_Slot;
        int32_t m_Socket;
        int32_t m_Action;
    };
    // The action is the slot number plus one. Slot 1.6 becomes 2, the third turret socket, which
    // is socket 3 with action 3. Where -1 stands, no socket and no action matches, but the turret
    // is still added to the inventory.
    const SRow rows[] = {
        {"slot 0: the first turret socket", 0.0f, 0, 1},
        {"slot 0.4 rounds to 0", 0.4f, 0, 1},
        {"slot 1.6 is 2", 1.6f, 3, 3},
        {"slot 1 skips the shield socket", 1.0f, 2, 2},
        {"a slot past the turret sockets", 3.0f, -1, -1},
        {"a huge slot", 1.0e30f, -1, -1},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), -1, -1},
        {"a negative slot", -2.0f, -1, -1},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // A freshly fitted, empty hull with the icons of its empty weapon groups.
        FitFourSocketHull(0);
        Player(0).GetDockRing().TakeIcons(Ship(0));
        // Taken anew for each row, since the inventory keeps the turrets and hulls of the rows
        // before.
        const int32_t before = TurretsHeld(0);
        SwitchWeapon(row.m_Slot, kTurretDefinition)->Execute(&Ship(0));
        EXPECT_EQ(TurretsHeld(0), before + 1);
        for (int32_t socket = 0; socket < Ship(0).GetSocketCount(); ++socket)
        {
            const CComponent* const held = Ship(0).GetSocketComponent(socket);
            // Compares two truths for each socket: the expected one must hold the turret and the
            // others must not. A row's -1 equals no socket number, so there none may hold it.
            EXPECT_EQ(held != nullptr && held->GetDesc().m_Id == kTurretDefinition, socket == row.m_Socket)
                << "socket " << socket;
        }
        for (int32_t action = 1; action <= 6; ++action)
        {
            EXPECT_EQ(Player(0).GetDockRing().GetIcons(action).m_Icon,
                      action == row.m_Action ? kTurretIcon : "")
                << "action " << action;
        }
        if (row.m_Action > 0)
        {
            EXPECT_EQ(Player(0).GetDockRing().GetIcons(row.m_Action).m_Hover, kTurretHover);
        }
    }
}

TEST_F(CampaignPlayerTriggersTest, SwitchWeaponDoesNothingForANamedPlayerUnknownDefinitionOrOtherTarget)
{
    FitFourSocketHull(0);
    // A ship without a player, and so without an inventory to add to or a campaign player to act
    // for.
    CPlayerShip pilotless;
    const int32_t before = Player(0).GetInventoryCount();
    // Four refusals in turn: an object option that names a player's ship, a definition id that
    // does not exist, no target at all, and a ship with no player. Unlike a slot without a socket,
    // these add nothing to the inventory either.
    SwitchWeapon(0.0f, kTurretDefinition, kFirstPlayerShipId)->Execute(&Ship(0));
    SwitchWeapon(0.0f, 9999)->Execute(&Ship(0));
    SwitchWeapon(0.0f, kTurretDefinition)->Execute(nullptr);
    SwitchWeapon(0.0f, kTurretDefinition)->Execute(&pilotless);
    EXPECT_EQ(Player(0).GetInventoryCount(), before);
    EXPECT_EQ(Ship(0).GetSocketComponent(0), nullptr);
    EXPECT_EQ(pilotless.GetSocketCount(), 0);
}

TEST_F(CampaignPlayerTriggersTest, SwitchWeaponFiringAgainOrAFullInventoryAddsNothing)
{
    FitFourSocketHull(0);
    const auto effect = SwitchWeapon(0.0f, kTurretDefinition);
    effect->Execute(&Ship(0));
    const int32_t fitted = Player(0).GetInventoryCount();
    const CComponent* const installed = Ship(0).GetSocketComponent(0);
    ASSERT_NE(installed, nullptr);
    // The same effect fired again and again, as a trigger that keeps running would do. Without the
    // test for the definition already fitted, each firing would add another turret to the
    // inventory.
    for (int32_t firing = 0; firing < 30; ++firing)
    {
        effect->Execute(&Ship(0));
    }
    EXPECT_EQ(Player(0).GetInventoryCount(), fitted) << "the socket holds that definition already";
    EXPECT_EQ(Ship(0).GetSocketComponent(0), installed);

    // Makes the present count the limit. Slot 5 has no socket and would only add to the inventory,
    // while slot 1 is the free socket 2 and would fit the turret; a full inventory stops both.
    m_Campaign->GetShop().m_InventorySize = static_cast<uint32_t>(fitted);
    SwitchWeapon(5.0f, kTurretDefinition)->Execute(&Ship(0));
    SwitchWeapon(1.0f, kTurretDefinition)->Execute(&Ship(0));
    EXPECT_EQ(Player(0).GetInventoryCount(), fitted) << "the inventory is full";
    EXPECT_EQ(Ship(0).GetSocketComponent(2), nullptr);
}

TEST_F(CampaignPlayerTriggersTest, WeaponSlotNumbersSaturate)
{
    // The results match adding a half and cutting towards zero: 1.6 gives 2.1 and so 2, -0.4 gives
    // 0.1 and so 0, -1.6 gives -1.1 and so -1, not -2.
    EXPECT_EQ(WeaponSlotNumber(1.6f), 2);
    EXPECT_EQ(WeaponSlotNumber(-0.4f), 0);
    EXPECT_EQ(WeaponSlotNumber(-1.6f), -1);
    // Converting a float outside the integer's range is undefined in C++, so the number is held at
    // the nearest limit instead. NaN has no nearest limit and gives no number at all.
    EXPECT_EQ(WeaponSlotNumber(1.0e30f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(WeaponSlotNumber(-1.0e30f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(WeaponSlotNumber(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(WeaponSlotNumber(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
}

TEST_F(CampaignPlayerTriggersTest, MoneyEffectsOnAPlayerShipChangeThePlayersMoneyAndStopAtZero)
{
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Effect;
        int32_t m_Held;
        float m_Amount;
        int32_t m_Left;
    };
    // The last two rows reach the limits: 10 - 20 would be -10 and stops at 0, and 999990 + 20
    // would be 1000010 and stops at the shop's default maximum of 1000000.
    const SRow rows[] = {
        {"give", kGiveMoneyEffect, 500, 25.0f, 525},
        {"take", kTakeMoneyEffect, 500, 20.0f, 480},
        {"take 20 from 10", kTakeMoneyEffect, 10, 20.0f, 0},
        {"give past the maximum", kGiveMoneyEffect, 999990, 20.0f, 1000000},
    };
    // One variable serves all rows. Each pass overwrites it, so a value left from the row before
    // would fail the check, as every row ends with a different amount.
    SVariable* const variable = m_Mission->CreateVariable();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Player(1).SetMoney(row.m_Held);
        auto effect = Effect(row.m_Effect);
        effect->GetOption(0).m_Constant = row.m_Amount;
        effect->Prepare();
        effect->Execute(&Ship(1));
        EXPECT_EQ(Player(1).GetMoney(), row.m_Left);

        auto reading = Effect(kVariableToMoneyEffect);
        // This option refers to the variable by id, where the money effects above take their
        // amount as a constant.
        reading->GetOption(0).m_Id = static_cast<uint32_t>(variable->m_Id);
        reading->Prepare();
        reading->Execute(&Ship(1));
        // An exact comparison is fine here: a float holds every whole number up to 16777216, and
        // the amounts end at 1000000.
        EXPECT_EQ(variable->m_Value, static_cast<float>(row.m_Left));
    }
}

} // namespace
