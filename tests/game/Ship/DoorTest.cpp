/*
 * Checks how a door reacts to being opened, hit, bumped and made a ghost, on a host and on a
 * client. The battery value in the description chooses the kind of door, and the recording mission
 * collects the sounds and door states it causes. What may pass through is read from the collision
 * category and mask of the body's shape, which follow from the open state, the kind and the ghost
 * value together. The mission's hosting and authority flags decide whether a change is allowed and
 * sent.
 */
#include "Ship/Door.h"

#include "GameObject/CollisionCategories.h"
#include "ShipDoubles.h"

#include "Physics/Shape.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{

using DoorHolder = std::unique_ptr<CDoor, ReleaseGameObject>;

// A door whose collision damage a test may queue.
class CTestDoor : public CDoor
{
public:
    using CDoor::AddPendingCollisionDamage;
    using CDoor::CDoor;
};

class DoorTest : public ::testing::Test
{
protected:
    DoorHolder MakeDoor(const float battery)
    {
        m_Desc->m_Door = true;
        // The sign of this value selects the kind: above 0 opens when hit, below 0 only lets
        // things pass once open, and 0 stays solid even when open.
        m_Desc->m_Stats.m_Battery = battery;
        DoorHolder door(CDoor::CreateDoor(*m_Desc, 0x01000009));
        // As entering the world does: the body takes the door's collision values.
        if (door != nullptr)
        {
            door->SetGhost(0);
        }
        return door;
    }

    static std::pair<uint32_t, uint32_t> Filter(const CDoor& door)
    {
        // Reads the first shape only, which stands for the whole body in these checks.
        const Corvath::IShape* const shape = door.GetBody()->GetShapes()[0];
        return {shape->GetCategory(), shape->GetMask()};
    }

    SModelFiles m_Files;
    CRecordingMission m_Mission;
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc();
};

constexpr std::pair<uint32_t, uint32_t> kSolid{CDoor::kDoorCollideGroup, CDoor::kDoorCollideTarget};
// With neither category nor mask nothing collides with the door.
constexpr std::pair<uint32_t, uint32_t> kPassable{0u, 0u};
// A ghost also has an empty mask but keeps a category of its own, so the checks can tell it from a
// door that is merely open.
constexpr std::pair<uint32_t, uint32_t> kGhost{kGhostCategory, 0u};

struct SKindRow
{
    const char* m_Name;
    float m_Battery;
    uint32_t m_Sound;
    // The filter expected once the door is open; when closed, every kind has the solid one.
    std::pair<uint32_t, uint32_t> m_OpenFilter;
    bool m_OpensOnHit;
};

const SKindRow kKinds[] = {
    {"battery above 0", 5.0f, CDoor::kSoundOpensOnHit, kPassable, true},
    {"battery below 0", -1.0f, CDoor::kSoundPassable, kPassable, false},
    {"battery 0", 0.0f, CDoor::kSoundSolid, kSolid, false},
};

TEST_F(DoorTest, ADoorIsAClosedSolidShipWithoutBars)
{
    const DoorHolder door = MakeDoor(5.0f);
    ASSERT_NE(door, nullptr);
    // A door carries the ship's tag, so the tag alone does not tell the two apart; AsDoor does.
    EXPECT_EQ(door->GetTypeTag(), kTagShip);
    EXPECT_EQ(door->AsDoor(), door.get());
    EXPECT_FALSE(door->IsOpen());
    EXPECT_EQ(door->GetShieldBar(), nullptr);
    EXPECT_EQ(door->GetBatteryBar(), nullptr);
    EXPECT_EQ(Filter(*door), kSolid);

    const std::unique_ptr<IGameObject, ReleaseGameObject> clone(door->Clone());
    // The dynamic cast proves that the clone is a door again and not a plain ship.
    auto* const cloned = dynamic_cast<CDoor*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetCreationKind(), CShip::kClonedFromObject);
    EXPECT_EQ(cloned->GetShieldBar(), nullptr);
}

TEST_F(DoorTest, OpeningSendsTheStatePlaysTheKindsSoundAndLetsThingsPassUnlessTheKindIs0)
{
    m_Mission.m_Hosting = true;
    for (const SKindRow& row : kKinds)
    {
        SCOPED_TRACE(row.m_Name);
        // The mission is shared by all rows, so its records are emptied before the counts are
        // checked.
        m_Mission.m_Sounds.clear();
        m_Mission.m_DoorStates.clear();
        const DoorHolder door = MakeDoor(row.m_Battery);
        door->SetID(42);
        // The position is set before opening, because the sound is recorded at the door's own
        // point.
        door->SetPosition(3.0f, 4.0f, 0.0f, true);
        EXPECT_TRUE(door->SetOpen(true));
        EXPECT_TRUE(door->IsOpen());
        EXPECT_EQ(Filter(*door), row.m_OpenFilter);
        ASSERT_EQ(m_Mission.m_DoorStates.size(), 1u);
        EXPECT_EQ(m_Mission.m_DoorStates[0], std::make_pair(42u, true));
        ASSERT_EQ(m_Mission.m_Sounds.size(), 1u);
        EXPECT_EQ(m_Mission.m_Sounds[0].m_Id, row.m_Sound);
        EXPECT_EQ(m_Mission.m_Sounds[0].m_Point.x, 3.0f);
        EXPECT_EQ(m_Mission.m_Sounds[0].m_Point.y, 4.0f);
        EXPECT_EQ(m_Mission.m_Sounds[0].m_Point.z, 0.0f);

        // Toggling the open door closes it, which makes even the passable kinds solid again and
        // sends a second state.
        EXPECT_TRUE(door->Toggle());
        EXPECT_FALSE(door->IsOpen());
        EXPECT_EQ(Filter(*door), kSolid);
        ASSERT_EQ(m_Mission.m_DoorStates.size(), 2u);
        EXPECT_EQ(m_Mission.m_DoorStates[1], std::make_pair(42u, false));
    }
}

// Clients find the door by the id the network layer keeps it under.
TEST_F(DoorTest, TheSentStateNamesTheDoorByItsNetworkId)
{
    m_Mission.m_Hosting = true;
    const DoorHolder door = MakeDoor(5.0f);
    door->SetID(42);
    // With SetID alone the state carries that id, as in the test above; once a network id of 77 is
    // set, it is sent instead of 42.
    door->SetNetworkId(77);
    ASSERT_TRUE(door->SetOpen(true));
    ASSERT_EQ(m_Mission.m_DoorStates.size(), 1u);
    EXPECT_EQ(m_Mission.m_DoorStates[0], std::make_pair(77u, true));
}

TEST_F(DoorTest, OpeningAnOpenDoorSoundsAgainButSendsNothing)
{
    m_Mission.m_Hosting = true;
    const DoorHolder door = MakeDoor(5.0f);
    ASSERT_TRUE(door->SetOpen(true));
    EXPECT_TRUE(door->SetOpen(true));
    EXPECT_TRUE(door->IsOpen());
    // Only a change is sent, so the repeated call leaves the count at 1 while the sound count
    // reaches 2.
    EXPECT_EQ(m_Mission.m_DoorStates.size(), 1u);
    EXPECT_EQ(m_Mission.CountSounds(CDoor::kSoundOpensOnHit), 2u);
}

TEST_F(DoorTest, AClientCannotChangeTheStateButMayRepeatIt)
{
    m_Mission.m_Authority = false;
    const DoorHolder door = MakeDoor(5.0f);
    // The refusal comes before any effect: the state, the filter and the sounds stay untouched.
    EXPECT_FALSE(door->SetOpen(true));
    EXPECT_FALSE(door->IsOpen());
    EXPECT_EQ(Filter(*door), kSolid);
    EXPECT_TRUE(m_Mission.m_Sounds.empty());

    // The door is already closed, so this asks for no change and is accepted without authority. It
    // plays the sound but sends nothing.
    EXPECT_TRUE(door->SetOpen(false));
    EXPECT_EQ(m_Mission.CountSounds(CDoor::kSoundOpensOnHit), 1u);
    EXPECT_TRUE(m_Mission.m_DoorStates.empty());
}

// The host's word moves a client's door as the host's own call moves the host's, and is not sent back.
TEST_F(DoorTest, TheHostsStateMovesAClientsDoorUnsent)
{
    m_Mission.m_Authority = false;
    const DoorHolder door = MakeDoor(5.0f);
    // Takes the state without the authority check that makes SetOpen fail on a client.
    door->ApplyHostState(true);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(Filter(*door), kPassable);
    EXPECT_EQ(m_Mission.CountSounds(CDoor::kSoundOpensOnHit), 1u);
    door->ApplyHostState(false);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_EQ(Filter(*door), kSolid);
    EXPECT_EQ(m_Mission.CountSounds(CDoor::kSoundOpensOnHit), 2u);
    EXPECT_TRUE(m_Mission.m_DoorStates.empty());
}

TEST_F(DoorTest, OnlyAShownHitOpensADoorOfBatteryAbove0AndTheShieldNeverChanges)
{
    for (const SKindRow& row : kKinds)
    {
        SCOPED_TRACE(row.m_Name);
        const DoorHolder door = MakeDoor(row.m_Battery);
        const float shield = door->GetShield();
        // The last argument marks a hit as shown. The same damage without it must leave even the
        // kind that opens on hits closed.
        door->ChangeShield(-30.0f, {1.0f, 0.0f, 0.0f}, false, false);
        EXPECT_FALSE(door->IsOpen());
        // A gain is not a hit, so it does not open the door either.
        door->AddShield(20.0f, true);
        EXPECT_FALSE(door->IsOpen());
        door->ChangeShield(-30.0f, {1.0f, 0.0f, 0.0f}, false, true);
        EXPECT_EQ(door->IsOpen(), row.m_OpensOnHit);
        // Neither the two hits of -30 nor the gain of 20 alters the shield, whatever the kind.
        EXPECT_EQ(door->GetShield(), shield);
    }
}

TEST_F(DoorTest, AHardBumpOpensTheDoorAtItsUpdateAndAnEmptyShieldDoesNotEndIt)
{
    // Constructed directly and then initialised, because CreateDoor returns a plain CDoor, on
    // which the damage call made public above is not reachable.
    CTestDoor door(CShip::kMadeFromDefinition, 0x01000009);
    m_Desc->m_Door = true;
    m_Desc->m_Stats.m_Battery = 5.0f;
    // The shield starts at 0, so surviving the update shows that an empty shield does not end a
    // door.
    m_Desc->m_Stats.m_Shield = 0.0f;
    ASSERT_TRUE(door.Init(*m_Desc));
    door.SetActive(true);
    m_Mission.m_Time = 1.0;
    door.AddPendingCollisionDamage(4.0f);
    // The damage is only queued until here; the update turns it into the opening and sets the
    // queue back to 0.
    door.Update();
    EXPECT_TRUE(door.IsOpen());
    EXPECT_TRUE(door.IsAlive());
    EXPECT_EQ(door.GetPendingCollisionDamage(), 0.0f);
}

TEST_F(DoorTest, AGhostPassesEverythingAndUnghostingAppliesTheOpenState)
{
    struct SRow
    {
        const char* m_Name;
        float m_Battery;
        std::pair<uint32_t, uint32_t> m_Unghosted;
    };
    const SRow rows[] = {
        {"battery above 0", 5.0f, kPassable},
        {"battery below 0", -1.0f, kPassable},
        {"battery 0", 0.0f, kSolid},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const DoorHolder door = MakeDoor(row.m_Battery);
        ASSERT_TRUE(door->SetOpen(true));
        // Being a ghost overrides the open state, including for the kind that is solid when open.
        door->SetGhost(1);
        EXPECT_EQ(Filter(*door), kGhost);
        // Leaving the ghost state works the filter out again from the door's kind and open state,
        // so the open door does not fall back to a closed one's filter.
        door->SetGhost(0);
        EXPECT_EQ(Filter(*door), row.m_Unghosted);
        // The ghost value is 0 here, so adding 2 makes the door a ghost and subtracting 2 brings
        // it back to 0 and to its open filter.
        door->AddGhost(2);
        EXPECT_EQ(Filter(*door), kGhost);
        door->SubtractGhost(2);
        EXPECT_EQ(Filter(*door), row.m_Unghosted);
    }
}

} // namespace
