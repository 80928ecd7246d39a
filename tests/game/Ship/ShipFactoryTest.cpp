/*
 * Checks the twenty-byte record from which a ship can be made again, and CreateNetShip, which
 * reads such a record and asks the mission for the ship. The fixture's mission hands out what a
 * test puts into its m_Create, m_Find and m_Spawn callbacks, so a test decides what the factory
 * gets back. Records of kind 0 go through m_Create with a definition id, records of kind 1 through
 * m_Find and then m_Spawn with an object id. Reference counts matter throughout, because the
 * factory adds one to the ship it returns.
 */
#include "ShipDoubles.h"

#include "Component/TurretComponent.h"
#include "Ship/ShipFactory.h"

#include "Graphics/Model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{

// Lays the record out as bytes 0 to 3 kind, 4 to 7 source and 8 to 19 the three floats of the
// position, in the byte order of the machine.
std::vector<uint8_t> Record(uint32_t kind, uint32_t source, float x, float y, float z)
{
    std::vector<uint8_t> bytes(20);
    const uint32_t words[2] = {kind, source};
    const float place[3] = {x, y, z};
    std::memcpy(bytes.data(), words, 8);
    std::memcpy(bytes.data() + 8, place, 12);
    return bytes;
}

// Works on its own copy, so a whole record of 20 bytes comes back as 19. The record must not be
// empty, since pop_back needs an element.
std::vector<uint8_t> Shortened(std::vector<uint8_t> bytes)
{
    bytes.pop_back();
    return bytes;
}

class ShipFactoryTest : public ::testing::Test
{
protected:
    // Meshes and materials come from this loader when a ship is made. As the first member it is
    // destroyed last, after the mission and the description.
    SModelFiles m_Files;
    CRecordingMission m_Mission;
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc();
};

TEST_F(ShipFactoryTest, TheCreationRecordIsTwentyBytesAndNeverWrittenIntoLessRoom)
{
    const ShipHolder ship = MakeShip(*m_Desc, 0x02000003);
    ship->SetPosition(1.5f, -2.0f, 0.0f, true);
    // Four bytes more than the record needs, so that a write past its end would show in byte 20.
    std::array<uint8_t, 24> buffer{};
    buffer.fill(0xEE);
    // One byte too few must leave the buffer untouched. Kind 0 would put 0x00 into byte 0, so the
    // 0xEE there shows that nothing was written.
    EXPECT_FALSE(ship->WriteCreationRecord(buffer.data(), 19));
    EXPECT_EQ(buffer[0], 0xEE);
    ASSERT_TRUE(ship->WriteCreationRecord(buffer.data(), 20));
    const std::vector<uint8_t> expected = Record(0, 0x02000003, 1.5f, -2.0f, 0.0f);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
    EXPECT_EQ(buffer[20], 0xEE);
    // The size the network layer announces the record with.
    EXPECT_EQ(ship->GetCreationRecordSize(), 20u);
    EXPECT_EQ(ship->GetKindCode(), kNetKindShip);
}

TEST_F(ShipFactoryTest, AClonedShipRecordsItsOriginal)
{
    const ShipHolder ship = MakeShip(*m_Desc);
    // The id is given before cloning, because the copy records it as its source.
    ship->SetID(31);
    const ShipHolder copy(static_cast<CShip*>(ship->Clone()));
    EXPECT_EQ(copy->GetCreationKind(), CShip::kClonedFromObject);
    EXPECT_EQ(copy->GetCreationSource(), 31u);
}

// One record the factory must refuse. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores and must be unique.
struct SRefusedRow
{
    const char* m_Name;
    std::vector<uint8_t> m_Record;
};

class ShipFactoryRefusalTest : public ShipFactoryTest, public ::testing::WithParamInterface<SRefusedRow>
{
};

TEST_P(ShipFactoryRefusalTest, TheFactoryRefusesWithoutMakingAnything)
{
    // The callback returns null as well, so a null result alone would not tell a refusal from a
    // failed creation; this flag does.
    bool asked = false;
    m_Mission.m_Create = [&](uint32_t, uint32_t) -> IGameObject*
    {
        asked = true;
        return nullptr;
    };
    EXPECT_EQ(CreateNetShip(m_Mission, 9, GetParam().m_Record), nullptr);
    EXPECT_FALSE(asked);
}

// Kind 2 is the first value above the two known kinds, and 0xFFFFFFFF would pass a check for at
// most 1 if it were read as a signed number. The last two rows put a NaN into x and an infinity
// into y.
INSTANTIATE_TEST_SUITE_P(Rows, ShipFactoryRefusalTest,
                         ::testing::Values(SRefusedRow{"Empty", {}},
                                           SRefusedRow{"Short", Shortened(Record(0, 5, 0, 0, 0))},
                                           SRefusedRow{"SourceZero", Record(0, 0, 0, 0, 0)},
                                           SRefusedRow{"KindTwo", Record(2, 5, 0, 0, 0)},
                                           SRefusedRow{"KindHuge", Record(0xFFFFFFFF, 5, 0, 0, 0)},
                                           SRefusedRow{"NotANumber", Record(0, 5, std::nanf(""), 0, 0)},
                                           SRefusedRow{"Endless", Record(0, 5, 0, HUGE_VALF, 0)}),
                         [](const ::testing::TestParamInfo<SRefusedRow>& info)
                         { return std::string(info.param.m_Name); });

TEST_F(ShipFactoryTest, ANullCreationGivesNoObjectAndNoExtraReference)
{
    m_Mission.m_Create = [](uint32_t, uint32_t) -> IGameObject* { return nullptr; };
    EXPECT_EQ(CreateNetShip(m_Mission, 9, Record(0, 5, 0, 0, 0)), nullptr);
    // The source was asked for once, so the null comes from the mission and not from a refused
    // record.
    EXPECT_EQ(m_Mission.m_Created, std::vector<uint32_t>{5});

    const ShipHolder original = MakeShip(*m_Desc);
    m_Mission.m_Find = [&](uint32_t) -> IGameObject* { return original.get(); };
    m_Mission.m_Spawn = [](const IGameObject*, uint32_t) -> IGameObject* { return nullptr; };
    EXPECT_EQ(CreateNetShip(m_Mission, 9, Record(1, 5, 0, 0, 0)), nullptr);
    // Only the holder's own reference is left: a failed spawn must not leave one on the source.
    EXPECT_EQ(original->RefCount(), 1u);
}

TEST_F(ShipFactoryTest, ADefinitionIsMadeUnderTheNetworkIdPlacedAndReferencedOnceMore)
{
    // Keeps the ship alive after the callback, which hands the factory only a plain pointer.
    ShipHolder made;
    uint32_t askedId = 0;
    m_Mission.m_Create = [&](uint32_t definition, uint32_t id)
    {
        askedId = id;
        made = MakeShip(*m_Desc, definition);
        return made.get();
    };
    NetworkControlledObject* const part =
        CreateNetShip(m_Mission, 9, Record(0, 0x01000002, 4.0f, 5.0f, 0.0f));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part, static_cast<NetworkControlledObject*>(made.get()));
    EXPECT_EQ(askedId, 9u);
    EXPECT_EQ(made->GetDefinitionId(), 0x01000002u);
    EXPECT_EQ(made->GetPosition().x, 4.0f);
    EXPECT_EQ(made->GetPosition().y, 5.0f);
    // One reference belongs to the holder and one was added by the factory. The second is given
    // back by hand below, the first by the holder.
    EXPECT_EQ(made->RefCount(), 2u);
    made->Release();
}

TEST_F(ShipFactoryTest, ACloneIsSpawnedFromTheGamesObjectOfTheSource)
{
    const ShipHolder original = MakeShip(*m_Desc);
    ShipHolder made;
    // Knows id 12 alone, so the record with source 13 at the end finds nothing. The spawn callback
    // reads its source, so it must not be reached with null.
    m_Mission.m_Find = [&](uint32_t id) -> IGameObject* { return id == 12 ? original.get() : nullptr; };
    m_Mission.m_Spawn = [&](const IGameObject* source, uint32_t)
    {
        made.reset(static_cast<CShip*>(source->Clone()));
        return made.get();
    };
    ASSERT_NE(CreateNetShip(m_Mission, 9, Record(1, 12, -1.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(made->GetPosition().x, -1.0f);
    made->Release();
    EXPECT_EQ(CreateNetShip(m_Mission, 9, Record(1, 13, 0, 0, 0)), nullptr) << "no object of that id";
}

TEST_F(ShipFactoryTest, ACopyClonesTurretsModelAndBarAndHearsItsOwnBody)
{
    auto turret = std::make_unique<CTurretComponent>(SComponentDesc{}, kWeaponBullet);
    turret->InsertCannon(SCannonDesc{}, -1);
    // The turret goes into the description before the ship is made, since the ship copies its
    // turrets then.
    m_Desc->m_Turrets.push_back(std::move(turret));
    const ShipHolder ship = MakeShip(*m_Desc);
    ASSERT_EQ(ship->GetTurretCount(), 1);
    EXPECT_NE(ship->GetTurret(0), m_Desc->m_Turrets[0].get()) << "a ship holds copies";
    const ShipHolder copy(static_cast<CShip*>(ship->Clone()));
    ASSERT_EQ(copy->GetTurretCount(), 1);
    EXPECT_NE(copy->GetTurret(0), ship->GetTurret(0));
    EXPECT_EQ(copy->GetTurretState(0), 0u);
    ASSERT_NE(copy->GetModel(), nullptr);
    EXPECT_EQ(copy->GetModel()->GetMesh(), ship->GetModel()->GetMesh());
    EXPECT_NE(copy->GetShieldBar(), nullptr);
    ASSERT_NE(copy->GetBody(), nullptr);
    EXPECT_TRUE(copy->GetBody()->HasHandlers());
    // A user value taken over from the original would make the copy's body name the wrong ship.
    EXPECT_EQ(copy->GetBody()->GetUserValue(), static_cast<IMatterObject*>(copy.get()));
}

TEST_F(ShipFactoryTest, InitFailsWithoutAMeshOrMaterial)
{
    m_Files.m_Loader.m_Missing.insert(m_Desc->m_Material);
    EXPECT_EQ(CShip::CreateShip(*m_Desc, 1), nullptr);
    // Replaces the whole set, so the material is there again and only the mesh is missing; each of
    // the two alone must make the creation fail.
    m_Files.m_Loader.m_Missing = {m_Desc->m_Mesh};
    EXPECT_EQ(CShip::CreateShip(*m_Desc, 1), nullptr);
}

} // namespace
