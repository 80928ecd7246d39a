/*
 * Sends a hand-made collision between the ship and an item to the ship and checks what the pickup
 * leaves behind: the sounds, the item's life state and the count of power effects. MakeItem gives
 * the item three effects, Touch delivers the event without a physics step, and Sounds lists what
 * the mission recorded. A second touch of the same item must change nothing.
 */
#include "Item/Item.h"
#include "Item/ItemDesc.h"
#include "PlayerShipDoubles.h"
#include "ShipDoubles.h"

#include "Physics/CollisionEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ItemHolder = std::unique_ptr<CItem, ReleaseGameObject>;

class PlayerShipPickupTest : public testing::Test
{
protected:
    PlayerShipPickupTest()
    {
        SObjectStats stats{0.0f};
        stats.m_Shield = 100.0f;
        m_Ship->SetPlayer(&m_Pilot);
        m_Ship->SetHull(m_Pilot.Hold(MakeHull({126}, stats)));
    }

    ItemHolder MakeItem()
    {
        SItemDesc desc;
        desc.m_Mesh = "Data/Coin.xmsh";
        desc.m_Material = "Data/Coin.xmat";
        desc.m_AIFunction = kNoAIScript;
        desc.AddShape(std::make_unique<Corvath::SCircleShapeDesc>());
        desc.m_Effects.push_back(std::make_unique<CMoneyEffect>(3));
        desc.m_Effects.push_back(std::make_unique<CBlueprintEffect>());
        // Amount 0 for 20 seconds: the effect counts on the ship but changes no stat.
        desc.m_Effects.push_back(std::make_unique<CPowerEffect>(9, 0.0f, 20.0f));
        return ItemHolder(CItem::CreateFromDesc(0x0100000A, desc));
    }

    void Touch(CItem& item)
    {
        const Corvath::CCollisionEvent event(m_Ship->GetBody(), item.GetBody(), nullptr);
        m_Ship->OnEvent(event);
    }

    std::vector<uint32_t> Sounds() const
    {
        std::vector<uint32_t> sounds;
        for (const auto& sound : m_Mission.m_Sounds)
        {
            sounds.push_back(sound.m_Id);
        }
        return sounds;
    }

    // Members are destroyed in reverse order, so the ship goes first, while pilot and mission
    // still exist.
    SModelFiles m_Files;
    CRecordingMission m_Mission;
    CFakePilot m_Pilot;
    PlayerShipHolder m_Ship = MakePlayerShip();
};

TEST_F(PlayerShipPickupTest, TouchingAnItemTakesItWithOneSoundPerEffectAndOnlyOnce)
{
    const ItemHolder item = MakeItem();
    ASSERT_NE(item, nullptr);
    Touch(*item);
    EXPECT_EQ(Sounds(), (std::vector<uint32_t>{8001, 7001}));
    EXPECT_EQ(item->GetLifeState(), ELifeState::Removed);
    EXPECT_EQ(m_Ship->GetPowerEffectCount(), 1);
    // The holder still owns the removed item, so its body can be passed in a second event.
    Touch(*item);
    EXPECT_EQ(Sounds().size(), 2u) << "a removed item is not picked up again";
    EXPECT_EQ(m_Ship->GetPowerEffectCount(), 1);
}

} // namespace
