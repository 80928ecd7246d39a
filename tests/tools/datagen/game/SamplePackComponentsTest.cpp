// The parts Mendrel's players start with are the game's own definitions of "Data/components.txt": the
// campaign file holds copies of them, and the copies must not drift from what the game defines.

#include "SamplePackFixture.h"

#include "Component/Component.h"
#include "Component/ComponentFile.h"
#include "Component/HullComponent.h"

#include <gtest/gtest.h>

using namespace SamplePacks;

namespace
{

using SamplePackComponentsTest = SamplePackTest;

// Walks the list in order and returns the first part with that id, or null when none has it. The
// list keeps ownership, so the pointer is good only while the list lives.
const CComponent* FindById(const ComponentList& components, const int32_t id)
{
    for (const std::unique_ptr<CComponent>& component : components)
    {
        if (component->GetDesc().m_Id == id)
        {
            return component.get();
        }
    }
    return nullptr;
}

// Uses EXPECT throughout, so one run reports every field that drifted instead of stopping at the
// first. The id is not compared here because the caller pairs the two descriptions by it.
void ExpectSameDesc(const SComponentDesc& shipped, const SComponentDesc& game)
{
    EXPECT_EQ(shipped.m_Kind, game.m_Kind);
    EXPECT_EQ(shipped.m_Name, game.m_Name);
    EXPECT_EQ(shipped.m_Description, game.m_Description);
    EXPECT_EQ(shipped.m_Mesh, game.m_Mesh);
    EXPECT_EQ(shipped.m_Material, game.m_Material);
    EXPECT_EQ(shipped.m_Icon, game.m_Icon);
    EXPECT_EQ(shipped.m_IconHover, game.m_IconHover);
    EXPECT_EQ(shipped.m_Available, game.m_Available);
    EXPECT_EQ(shipped.m_Size, game.m_Size);
    EXPECT_EQ(shipped.m_Cost, game.m_Cost);
    const SObjectStats& a = shipped.m_Stats;
    const SObjectStats& b = game.m_Stats;
    // The first row names std::pair so the type of the whole list can be deduced; the other rows
    // take it over. Floats go through EXPECT_FLOAT_EQ, which allows for rounding. A stat without a
    // row here is not compared.
    for (const auto& [value, expected] : {std::pair{a.m_Weight, b.m_Weight},
                                          {a.m_Engine, b.m_Engine},
                                          {a.m_ControlSpeed, b.m_ControlSpeed},
                                          {a.m_Shield, b.m_Shield},
                                          {a.m_ShieldRegen, b.m_ShieldRegen},
                                          {a.m_Battery, b.m_Battery},
                                          {a.m_BatteryRegen, b.m_BatteryRegen},
                                          {a.m_Gravity, b.m_Gravity},
                                          {a.m_GravityLength, b.m_GravityLength},
                                          {a.m_GravitySpring, b.m_GravitySpring}})
    {
        EXPECT_FLOAT_EQ(value, expected);
    }
}

// Sockets are compared index by index, so the same sockets in another order count as a difference.
void ExpectSameSockets(const CHullComponent& shipped, const CHullComponent& game)
{
    // Equal counts make every index of the loop valid for both hulls. A failed ASSERT leaves only
    // this helper; the calling test goes on with its next check.
    ASSERT_EQ(shipped.GetSocketCount(), game.GetSocketCount());
    for (int32_t i = 0; i < game.GetSocketCount(); ++i)
    {
        SCOPED_TRACE(i);
        const SSocketDesc& a = *shipped.GetSocket(i);
        const SSocketDesc& b = *game.GetSocket(i);
        EXPECT_EQ(a.m_Type, b.m_Type);
        EXPECT_EQ(a.m_Size, b.m_Size);
        EXPECT_FLOAT_EQ(a.m_LocationX, b.m_LocationX);
        EXPECT_FLOAT_EQ(a.m_LocationY, b.m_LocationY);
        EXPECT_FLOAT_EQ(a.m_PreviewX, b.m_PreviewX);
        EXPECT_FLOAT_EQ(a.m_PreviewY, b.m_PreviewY);
    }
}

TEST_F(SamplePackComponentsTest, EveryStartingPartIsTheGamesOwnDefinition)
{
    // Owns the definitions that FindById points into, so it has to outlive the loop below.
    ComponentList game;
    ASSERT_TRUE(CComponentFile().Load(game));
    const std::unique_ptr<CCampaign> campaign = ReadCampaign({kMendrel, "/Campaign.xcam"});
    ASSERT_NE(campaign, nullptr);
    // Without a fixed count, a campaign with no starting parts would skip the loop and pass.
    ASSERT_EQ(campaign->GetStartingComponentCount(), 5u);
    for (size_t i = 0; i < campaign->GetStartingComponentCount(); ++i)
    {
        const CComponent& shipped = *campaign->GetStartingComponent(i);
        SCOPED_TRACE(shipped.GetDesc().m_Name);
        // Matched by id, so the campaign may list its parts in another order than the game's file.
        const CComponent* const defined = FindById(game, shipped.GetDesc().m_Id);
        ASSERT_NE(defined, nullptr);
        ExpectSameDesc(shipped.GetDesc(), defined->GetDesc());
        // The pointer cast gives null for other kinds of part, which skips the block. The
        // reference cast inside throws std::bad_cast if the shipped part is not a hull too, so a
        // mismatch of classes cannot pass unnoticed.
        if (const auto* const hull = dynamic_cast<const CHullComponent*>(defined))
        {
            ExpectSameSockets(dynamic_cast<const CHullComponent&>(shipped), *hull);
        }
        if (const auto* const turret = dynamic_cast<const CTurretComponent*>(defined))
        {
            ExpectSameCannons(dynamic_cast<const CTurretComponent&>(shipped), *turret);
        }
    }
}

} // namespace
