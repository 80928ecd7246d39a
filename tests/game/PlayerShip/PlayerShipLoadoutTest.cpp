/*
 * Drives the ship's loadout record both ways: Save's output is compared word by word, and
 * hand-built records go through Load. A record is a run of 32-bit words: the hull's inventory
 * index, the socket count, one inventory index per socket and the artifact's id, with -1 for
 * nothing. Words takes a packet apart and Record builds one, while the fixture supplies the pilot
 * whose inventory the indices point into.
 */
#include "PlayerShipDoubles.h"

#include "Network/NetPacket.h"

#include <gtest/gtest.h>

namespace
{

std::vector<int32_t> Words(const Corvath::NetPacket& packet)
{
    // The packet is const and reading moves a cursor, so the words come from a copy of its bytes.
    Corvath::NetPacket reader(std::vector<uint8_t>(packet.GetBytes().begin(), packet.GetBytes().end()));
    std::vector<int32_t> words;
    int32_t word = 0;
    while (reader.ReadInt32(word))
    {
        words.push_back(word);
    }
    return words;
}

Corvath::NetPacket Record(const std::vector<int32_t>& words)
{
    Corvath::NetPacket packet;
    for (const int32_t word : words)
    {
        packet.WriteInt32(word);
    }
    // Load reads from the cursor, which has to stand at the first word again after the writes.
    packet.SetCursor(0);
    return packet;
}

// Inventory: 0 a hull of three sockets, 1 a shield, 2 an engine, 3 a dash artifact of id 41.
class PlayerShipLoadoutTest : public testing::Test
{
protected:
    PlayerShipLoadoutTest()
    {
        m_Hull = m_Pilot.Hold(MakeHull({126, 126, 126}));
        m_Shield = m_Pilot.Hold(std::make_unique<CShieldComponent>(SComponentDesc{}));
        m_Engine = m_Pilot.Hold(std::make_unique<CEngineComponent>(SComponentDesc{}));
        SAbilityDesc dash;
        dash.m_Ability = kAbilityDash;
        m_Artifact = m_Pilot.Hold(MakeArtifact(dash));
        m_Artifact->GetDesc().m_Id = 41;
        m_Ship->SetPlayer(&m_Pilot);
    }

    // Declared before the ship, so it is destroyed after it and the components outlive the ship
    // that points at them.
    CFakePilot m_Pilot;
    PlayerShipHolder m_Ship = MakePlayerShip();
    CHullComponent* m_Hull = nullptr;
    CShieldComponent* m_Shield = nullptr;
    CEngineComponent* m_Engine = nullptr;
    CActiveArtifactComponent* m_Artifact = nullptr;
};

TEST_F(PlayerShipLoadoutTest, AnEmptySocketIsWrittenAsMinusOneAndLoadsBackEmpty)
{
    m_Ship->SetHull(m_Hull);
    m_Ship->InstallComponent(0, m_Shield, false);
    m_Ship->InstallComponent(2, m_Artifact, false);
    Corvath::NetPacket packet;
    ASSERT_TRUE(m_Ship->Save(packet));
    // Hull 0, three sockets holding shield 1, nothing and artifact 3, then the artifact's id 41.
    EXPECT_EQ(Words(packet), (std::vector<int32_t>{0, 3, 1, -1, 3, 41}));

    const PlayerShipHolder copy = MakePlayerShip();
    copy->SetPlayer(&m_Pilot);
    // Both ships use the one inventory, so the first gives up the hull before the copy takes the
    // same objects.
    m_Ship->SetHull(nullptr);
    packet.SetCursor(0);
    ASSERT_TRUE(copy->Load(packet));
    EXPECT_EQ(copy->GetHull(), m_Hull);
    EXPECT_EQ(copy->GetSocketComponent(0), m_Shield);
    EXPECT_EQ(copy->GetSocketComponent(1), nullptr);
    EXPECT_EQ(copy->GetAbility(), m_Artifact);
}

TEST_F(PlayerShipLoadoutTest, AVersionOtherThanZeroIsRefusedBothWays)
{
    m_Ship->SetHull(m_Hull);
    Corvath::NetPacket packet;
    EXPECT_FALSE(m_Ship->SaveLoadout(packet, 1));
    EXPECT_EQ(packet.GetSize(), 0u);
    Corvath::NetPacket record = Record({0, 3, 1, 2, -1, -1});
    EXPECT_FALSE(m_Ship->LoadLoadout(record, 1));
    EXPECT_EQ(m_Ship->GetSocketComponent(0), nullptr) << "nothing was read";
}

TEST_F(PlayerShipLoadoutTest, AnUnknownHullIndexLeavesTheShipWithoutHullAndInstallsNothing)
{
    Corvath::NetPacket record = Record({9, 3, 1, 2, -1, -1});
    ASSERT_TRUE(m_Ship->Load(record));
    EXPECT_EQ(m_Ship->GetHull(), nullptr);
    EXPECT_EQ(m_Ship->GetSocketCount(), 0);
    EXPECT_FALSE(m_Shield->IsInstalled());
    Corvath::NetPacket shield = Record({1, 0, -1});
    ASSERT_TRUE(m_Ship->Load(shield));
    EXPECT_EQ(m_Ship->GetHull(), nullptr) << "a shield is no hull";
}

TEST_F(PlayerShipLoadoutTest, MoreSocketsThanTheHullHasAreReadAndDroppedAndAHugeCountIsRefused)
{
    // Sockets 3 and 4 exist only in the record. Installing their 2 and 1 would pull the engine and
    // the shield out of sockets 1 and 0.
    Corvath::NetPacket record = Record({0, 5, 1, 2, 9, 2, 1, -1});
    ASSERT_TRUE(m_Ship->Load(record));
    EXPECT_EQ(m_Ship->GetSocketComponent(0), m_Shield);
    EXPECT_EQ(m_Ship->GetSocketComponent(1), m_Engine);
    EXPECT_EQ(m_Ship->GetSocketComponent(2), nullptr) << "index 9 names nothing";
    EXPECT_EQ(record.GetRemaining(), 0u) << "the whole record was read";

    // A negative count, a count of 4 with two words left, and the largest int32_t.
    for (const int32_t count : {-1, 4, 0x7FFFFFFF})
    {
        SCOPED_TRACE(count);
        Corvath::NetPacket bad = Record({0, count, 1, 2});
        EXPECT_FALSE(m_Ship->Load(bad));
    }
}

} // namespace
