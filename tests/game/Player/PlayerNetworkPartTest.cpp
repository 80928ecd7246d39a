/*
 * Checks how a player appears on the network: the id and kind its part reports, the ship it names
 * as owner, and when a received state may move that ship. The rig supplies a player with a ship,
 * while a bare player shows the case without one.
 */
#include "PlayerDoubles.h"

#include "Physics/Body.h"

#include <gtest/gtest.h>

namespace
{

TEST(PlayerNetworkPartTest, ThePartCarriesThePlayersNumberAndKind)
{
    CPlayer player(1, nullptr, nullptr);
    // Ids count up from -256, so slot 1 gives -255, and the way back gives slot 1 again.
    EXPECT_EQ(static_cast<int32_t>(player.GetNetworkPart().GetNetworkId()), -255);
    EXPECT_EQ(CPlayer::SlotFromNetworkId(static_cast<int32_t>(player.GetNetworkPart().GetNetworkId())), 1);
    EXPECT_EQ(player.GetNetworkPart().GetKindCode(), kNetKindPlayer);
    EXPECT_EQ(player.GetNetworkPart().GetNetworkOwner(), nullptr);
}

struct SStateRow
{
    const char* m_Name;
    bool m_Local;
    uint32_t m_Flag;
    bool m_Placed;
};

class PlayerNetworkStateTest : public testing::TestWithParam<SStateRow>
{
};

TEST_P(PlayerNetworkStateTest, AReceivedStatePlacesTheShipOfALocalPlayerOnlyWithFlagZero)
{
    SPlayerRig rig;
    rig.m_Slot.m_Local = GetParam().m_Local;
    CPlayerNetworkPart& part = rig.m_Player->GetNetworkPart();
    EXPECT_EQ(part.GetNetworkOwner(), &rig.m_Record.GetShip());
    part.ApplyState(GetParam().m_Flag, {3.0f, 4.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    const Corvath::Vector3 at = rig.m_Record.GetShip().GetBody()->GetPosition();
    // The flag and the position must agree: a refused state leaves the body away from (3, 4).
    EXPECT_EQ(at.x == 3.0f && at.y == 4.0f, GetParam().m_Placed);
    EXPECT_EQ(part.WasLastStatePlaced(), GetParam().m_Placed);
}

// Each refused row breaks just one of the two conditions, so neither the flag nor the local slot
// can be dropped unnoticed.
INSTANTIATE_TEST_SUITE_P(States, PlayerNetworkStateTest,
                         testing::Values(SStateRow{"LocalFlagZero", true, 0, true},
                                         SStateRow{"LocalOtherFlag", true, 1, false},
                                         SStateRow{"Remote", false, 0, false}),
                         [](const auto& info) { return info.param.m_Name; });

} // namespace
