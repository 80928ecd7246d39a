// The object records of a mission file: golden records of every kind, what the reader makes of their
// values, and records that a hostile file damaged.

#include "MissionObjectDoubles.h"
#include "MissionVersionWriter.h"

#include "Connector/Connector.h"
#include "Physics/Joint.h"
#include "Physics/SpringConstraint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <tuple>

using namespace MissionFileTesting;

namespace
{

// The connectors name their ends by these ids, so the golden records refer to each other through
// them.
constexpr uint32_t kItemId = 0x10000001;
constexpr uint32_t kShipId = 0x10000002;
constexpr uint32_t kDoorId = 0x10000003;
constexpr uint32_t kSpringId = 0x10000004;
constexpr uint32_t kHingeId = 0x10000005;
// The offset of the Objects section is the word at 12 + 4 * 6 = 36, and the next slot, the
// regions, marks where the section ends.
constexpr size_t kObjectsSlot = 6;

// Adds the bytes from the highest down, each as an unsigned byte so that no sign bits spread. The
// caller must keep the offset at least four bytes before the end.
uint32_t WordAt(const std::string& bytes, const size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
    {
        value = value << 8 | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    }
    return value;
}

// Copies the bits instead of converting the number, so 0x3F800000 gives 1.0.
float FloatAt(const std::string& bytes, const size_t offset)
{
    const uint32_t bits = WordAt(bytes, offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Each record of a version-25 file's Objects section, as its own bytes.
std::vector<std::string> RecordsOf(const std::string& bytes)
{
    // The section holds a count, then one file offset for each record, then the records
    // themselves. The split below relies on the records lying in the order of that table and
    // without gaps.
    const size_t start = WordAt(bytes, 12 + 4 * kObjectsSlot);
    const size_t end = WordAt(bytes, 12 + 4 * (kObjectsSlot + 1));
    const uint32_t count = WordAt(bytes, start);
    std::vector<std::string> records;
    for (uint32_t i = 0; i < count; ++i)
    {
        const size_t from = WordAt(bytes, start + 4 + 4 * size_t{i});
        // A record ends where the next one starts. For the first of two, the words at start + 4
        // and start + 8 bound it; the last has no successor and runs to the end of the section.
        const size_t to = i + 1 < count ? WordAt(bytes, start + 8 + 4 * size_t{i}) : end;
        records.push_back(bytes.substr(from, to - from));
    }
    return records;
}

// The values differ from one field to the next wherever they can, so that two fields read or
// written in the wrong order show up as a difference.
SRecordValues GoldenItem()
{
    SRecordValues item;
    item.m_Tag = kTagItem;
    item.m_Definition = CDefinitionShelf::kItem;
    item.m_Id = kItemId;
    item.m_Name = "Coin";
    // An item with a life stays active wherever the players are.
    item.m_StartDistance = CItem::kAlwaysActiveDistance;
    item.m_EndDistance = CItem::kAlwaysActiveDistance;
    item.m_CollideGroup = 4;
    item.m_CollideTarget = 0xFF;
    item.m_Place = {4.0f, 0.0f, 0.0f};
    item.m_Scale = 1.5f;
    // Index 3 is the shield and index 4 the battery, so the 80 and 20 below mean that both are
    // full.
    item.m_Maxima = {2.0f, 10.0f, 3.0f, 80.0f, 20.0f};
    item.m_Shield = 80.0f;
    item.m_Battery = 20.0f;
    item.m_ShieldRegen = 0.5f;
    item.m_BatteryRegen = 0.25f;
    // Neighbouring flags alternate, so a flag read one place too early or too late changes the
    // result.
    item.m_Flags = {true, false, true, false, true, false, true, false, true, false, true, false, true};
    item.m_MaxSway = 0.25f;
    item.m_MoneyRate = 0.5f;
    item.m_MoneyMin = 2;
    item.m_MoneyMax = 9;
    item.m_Sparkles = true;
    item.m_SparkleColour = 0xFF00FFFF;
    item.m_SparkleSize = 0.75f;
    item.m_Force = 2;
    item.m_CurrentForce = 4;
    item.m_Life = 30.0f;
    return item;
}

// The fifth float is the speed and the last colour the second control colour, which the test of
// the stored values reads back as 12 and 0xFFAABBCC.
SCannonRecord GoldenCannon()
{
    SCannonRecord cannon;
    cannon.m_Floats = {0.5f, -0.25f, 1.0f, 0.75f, 12.0f, 3.0f, 6.0f, 0.2f, 0.4f};
    cannon.m_Colours = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC};
    cannon.m_Explosion = {0.5f, 2.0f, 0.125f, 1.5f};
    cannon.m_Gravity = false;
    cannon.m_ExplosionAlly = false;
    cannon.m_MaxVelocity = 20.0f;
    cannon.m_MinVelocity = -10.0f;
    cannon.m_AdjustSize = false;
    cannon.m_EquationX = "t*2";
    cannon.m_EquationY = "math.sin(t)";
    return cannon;
}

SRecordValues GoldenShip()
{
    SRecordValues ship;
    ship.m_Tag = kTagShip;
    ship.m_Definition = CDefinitionShelf::kShip;
    ship.m_Id = kShipId;
    ship.m_Name = "Guard";
    ship.m_AutoActivation = false;
    ship.m_StartDistance = 5.0f;
    ship.m_EndDistance = 9.0f;
    ship.m_Difficulty = 0x6;
    ship.m_Players = 0x3;
    ship.m_EditorDisplay = false;
    ship.m_CollideGroup = 2;
    ship.m_CollideTarget = 0x7;
    ship.m_Place = {0.0f, 2.0f, 0.0f};
    // Where a flag is true the definition's maximum applies, and the stored one where it is false.
    // Here the engine at index 1 and the shield at index 3 use their stored values, 12 and 80.
    ship.m_Defaults = {true, false, true, false, true};
    ship.m_Maxima = {2.0f, 12.0f, 3.0f, 80.0f, 20.0f};
    // Half of the stored maximum.
    ship.m_Shield = 40.0f;
    ship.m_Battery = 20.0f;
    ship.m_ShieldRegen = 1.0f;
    ship.m_BatteryRegen = 0.5f;
    STurretValues turret;
    turret.m_WeaponType = 8;
    turret.m_FireGroup = 2;
    turret.m_Cannons = {GoldenCannon()};
    // One turret with one cannon, whatever number of turrets the ship's definition has.
    ship.m_Turrets = {turret};
    return ship;
}

SRecordValues GoldenDoor()
{
    SRecordValues door;
    // A door has no tag of its own: it is stored as a ship, the definition makes it a door, and
    // the door flag adds the open state.
    door.m_Tag = kTagShip;
    door.m_Definition = CDefinitionShelf::kDoor;
    door.m_Id = kDoorId;
    door.m_Name = "Gate";
    door.m_Place = {0.0f, -3.0f, 0.0f};
    door.m_Angle = 1.5f;
    door.m_Maxima = {2.0f, 10.0f, 3.0f, 80.0f, 20.0f};
    door.m_Shield = 80.0f;
    door.m_Battery = 20.0f;
    door.m_Door = true;
    door.m_DoorOpen = true;
    return door;
}

// Names only a first end, so the second anchor is a fixed point in the world. The anchors (4, 0)
// and (4, 3) lie 3 apart, which the reader is expected to take as the rest length.
SRecordValues GoldenSpring()
{
    SRecordValues spring;
    spring.m_Tag = kTagSpringConnector;
    spring.m_Id = kSpringId;
    spring.m_Name = "Spring";
    spring.m_StartDistance = 12.5f;
    spring.m_EndDistance = 20.0f;
    spring.m_First = kItemId;
    spring.m_FirstAnchor = {4.0f, 0.0f, 0.0f};
    spring.m_SecondAnchor = {4.0f, 3.0f, 0.0f};
    spring.m_SpringConstant = 4.0f;
    return spring;
}

SRecordValues GoldenHinge()
{
    SRecordValues hinge;
    hinge.m_Tag = kTagHingeConnector;
    hinge.m_Id = kHingeId;
    hinge.m_Name = "Hinge";
    hinge.m_First = kShipId;
    hinge.m_FirstAnchor = {0.0f, 2.0f, 0.0f};
    hinge.m_Second = kDoorId;
    hinge.m_SecondAnchor = {0.0f, -3.0f, 0.0f};
    // Halfway between the ship at y = 2 and the door at y = -3, hence -0.5. It differs from both
    // anchors, so mixing them up would be noticed.
    hinge.m_WorldAnchor = {0.0f, -0.5f, 0.0f};
    return hinge;
}

// The connectors come after the objects they name; a test further down turns this order round.
std::vector<SRecordValues> GoldenObjects()
{
    return {GoldenItem(), GoldenShip(), GoldenDoor(), GoldenSpring(), GoldenHinge()};
}

// Builds the whole file around the objects with the test's own version writer, so the reader is
// not tested against bytes from the mission's writer.
std::string FileOf(const std::vector<SRecordValues>& objects, const uint32_t version = 25)
{
    SVersionedMission mission;
    mission.m_Objects = objects;
    return CVersionWriter(version, mission).Bytes();
}

// The bytes of one record without a file around it, to compare with what RecordsOf cuts out of a
// written file.
std::string RecordBytes(const SRecordValues& record)
{
    CFileBytes table;
    CVersionWriter::Record(table, 25, record);
    return table.Bytes();
}

class MissionObjectRecordTest : public ::testing::Test, protected SObjectFileFixture
{
protected:
    // The cast gives null both for an id that is missing and for an object of another class, so
    // one check covers both.
    template <typename Object> Object& Found(const CMission& mission, const uint32_t id)
    {
        auto* const object = dynamic_cast<Object*>(mission.GetObject(id));
        EXPECT_NE(object, nullptr) << std::hex << id;
        return *object;
    }
};

TEST_F(MissionObjectRecordTest, TheWriterMakesTheGoldenRecordsOfTheObjectsTheReaderMadeOfThem)
{
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, FileOf(GoldenObjects())));
    ASSERT_EQ(mission->GetObjectCount(), 5);
    // The golden bytes go through the reader and the mission's own writer. A field that either of
    // them drops, reorders or rounds makes a record differ.
    const std::vector<std::string> written = RecordsOf(WrittenBytes(*mission));
    const std::vector<SRecordValues> golden = GoldenObjects();
    // Stops here on a different count, since the loop indexes both lists with the same number.
    ASSERT_EQ(written.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i)
    {
        SCOPED_TRACE(golden[i].m_Name);
        EXPECT_EQ(written[i], RecordBytes(golden[i]));
    }
}

TEST_F(MissionObjectRecordTest, TheGoldenItemShipAndDoorTakeTheirStoredValues)
{
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, FileOf(GoldenObjects())));

    const CItem& item = Found<CItem>(*mission, kItemId);
    EXPECT_EQ(item.GetName(), "Coin");
    EXPECT_FLOAT_EQ(item.GetLife(), 30.0f);
    EXPECT_EQ(item.GetCollideGroup(), 4u);
    EXPECT_FLOAT_EQ(item.GetPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(item.GetScale(), 1.5f);
    EXPECT_FALSE(item.IsVisible());
    EXPECT_TRUE(item.GetSparkles());
    EXPECT_EQ(item.GetMoneyDropMax(), 9);
    // The record's two force words are separate: 2 is the force the item belongs to and 4 the one
    // it has at present.
    EXPECT_EQ(item.GetOwnForces(), 2u);
    EXPECT_EQ(item.GetForces(), 4u);

    const CShip& ship = Found<CShip>(*mission, kShipId);
    EXPECT_FALSE(ship.GetAutoActivation());
    EXPECT_FLOAT_EQ(ship.GetEndDistance(), 9.0f);
    EXPECT_EQ(ship.GetDifficultyMask(), 0x6u);
    EXPECT_FALSE(ship.GetListDisplay());
    EXPECT_FLOAT_EQ(ship.GetBaseStats().m_Engine, 12.0f);
    // The stored 40 is half of the stored maximum of 80 and comes back as the same amount.
    EXPECT_FLOAT_EQ(ship.GetShield(), 40.0f);
    EXPECT_FLOAT_EQ(ship.GetBaseStats().m_ShieldRegen, 1.0f);
    ASSERT_EQ(ship.GetTurretCount(), 1);
    const CTurretComponent& turret = *ship.GetTurret(0);
    EXPECT_EQ(turret.GetWeaponType(), 8);
    EXPECT_EQ(turret.GetFireGroup(), 2);
    ASSERT_EQ(turret.GetCannonCount(), 1);
    const SCannonDesc& cannon = *turret.GetCannon(0);
    EXPECT_FLOAT_EQ(cannon.m_Speed, 12.0f);
    EXPECT_EQ(cannon.m_ControlColor2, 0xFFAABBCCu);
    EXPECT_FALSE(cannon.m_AdjustSize);
    EXPECT_FLOAT_EQ(cannon.m_MinVelocity, -10.0f);
    EXPECT_EQ(cannon.m_EquationY, "math.sin(t)");

    CDoor& door = Found<CDoor>(*mission, kDoorId);
    EXPECT_TRUE(door.IsOpen());
    EXPECT_EQ(door.GetTurretCount(), 0);
}

TEST_F(MissionObjectRecordTest, ConnectorsAttachToTheirObjectsOnceEveryRecordIsRead)
{
    // The connectors come first, before the objects they name.
    const auto mission = MakeObjectMission();
    // When the connectors are read nothing with the ids they name exists yet, so their ends can
    // only be looked up after the last record.
    ASSERT_TRUE(ReadBytes(*mission,
                          FileOf({GoldenSpring(), GoldenHinge(), GoldenItem(), GoldenShip(), GoldenDoor()})));

    auto& spring = Found<CConnector>(*mission, kSpringId);
    EXPECT_EQ(spring.GetObjectA(), mission->GetObject(kItemId));
    EXPECT_EQ(spring.GetObjectB(), nullptr);
    EXPECT_FLOAT_EQ(spring.GetStartDistance(), 12.5f);
    const auto& constraint = dynamic_cast<const Corvath::CSpringConstraint&>(*spring.GetConstraint());
    // Follows from the anchors, (4, 0) and (4, 3), while the stiffness of 4 is the stored spring
    // constant.
    EXPECT_FLOAT_EQ(constraint.GetRestLength(), 3.0f);
    EXPECT_FLOAT_EQ(constraint.GetStiffness(), 4.0f);
    EXPECT_FLOAT_EQ(spring.GetWorldAnchorB().y, 3.0f);

    auto& hinge = Found<CConnector>(*mission, kHingeId);
    EXPECT_EQ(hinge.GetObjectA(), mission->GetObject(kShipId));
    EXPECT_EQ(hinge.GetObjectB(), mission->GetObject(kDoorId));
    Corvath::Vector3 anchor;
    ASSERT_TRUE(hinge.GetConstraint()->GetWorldAnchor(anchor));
    EXPECT_FLOAT_EQ(anchor.y, -0.5f);
    // The game holds each connector once; the creation reference is gone.
    EXPECT_EQ(spring.RefCount(), 1u);
    EXPECT_EQ(hinge.RefCount(), 1u);
}

TEST_F(MissionObjectRecordTest, EndsThatNameNothingMatterStayUnattached)
{
    SRecordValues spring = GoldenSpring();
    // One end names an object that exists but is a connector itself, the other an id that the file
    // does not hold. Neither fails the read: the connector is entered with both ends empty.
    spring.m_First = kHingeId;
    spring.m_Second = 0x10000077;
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, FileOf({GoldenHinge(), spring})));
    auto& read = Found<CConnector>(*mission, kSpringId);
    EXPECT_EQ(read.GetObjectA(), nullptr);
    EXPECT_EQ(read.GetObjectB(), nullptr);
}

TEST_F(MissionObjectRecordTest, AShipTakesExactlyTheStoredTurretsAndNoneForACountOfZero)
{
    // A second ship that differs in its id and in having no turrets, so a stored zero can be told
    // from a missing list.
    SRecordValues bare = GoldenShip();
    bare.m_Id = 0x10000009;
    bare.m_Turrets.clear();
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, FileOf({GoldenShip(), bare})));
    // The definition brings its own number of turrets; the checks below want the stored counts of
    // 1 and 0 in its place.
    ASSERT_EQ(m_Shelf.m_Ship.m_Turrets.size(), size_t{CDefinitionShelf::kShipTurrets});
    EXPECT_EQ(Found<CShip>(*mission, kShipId).GetTurretCount(), 1);
    const CShip& none = Found<CShip>(*mission, bare.m_Id);
    EXPECT_EQ(none.GetTurretCount(), 0);
    // Asking about a turret on a ship that has none gives 0.
    EXPECT_EQ(none.GetTurretState(0), 0u);
}

TEST_F(MissionObjectRecordTest, WeaponTypesAreKeptAsStored)
{
    for (const uint32_t type : {0u, 1u, 7u, 8u})
    {
        SCOPED_TRACE(type);
        SRecordValues ship = GoldenShip();
        ship.m_Turrets[0].m_WeaponType = type;
        const auto mission = MakeObjectMission();
        ASSERT_TRUE(ReadBytes(*mission, FileOf({ship})));
        EXPECT_EQ(Found<CShip>(*mission, kShipId).GetTurret(0)->GetWeaponType(), static_cast<int32_t>(type));
        // Written back, the record has the same bytes, so the type is not altered on the way in or
        // out.
        EXPECT_EQ(RecordsOf(WrittenBytes(*mission)).at(0), RecordBytes(ship));
    }
}

// The two middle floats go into the record; the last two are what the item should then have, first
// its shield and then its maximum.
struct SShieldRow
{
    const char* m_Name;
    bool m_Default;
    float m_Maximum;
    float m_Stored;
    float m_Shield;
    float m_Maximum2;
};

TEST_F(MissionObjectRecordTest, TheShieldIsTheDefinitionsOrTheStoredShareOfTheStoredMaximum)
{
    // In the first row the stored 500 and 1 are ignored for the definition's 80, full. In the
    // second, 15 of 60 is a share of a quarter, and a quarter of 60 is 15 again. In the third a
    // maximum of 0 allows no share, so the shield is 0 although 5 was stored.
    const SShieldRow rows[] = {
        {"default: the definition's maximum, full", true, 500.0f, 1.0f, 80.0f, 80.0f},
        {"stored: a share of the stored maximum", false, 60.0f, 15.0f, 15.0f, 60.0f},
        {"a maximum of 0: full, never a division by zero", false, 0.0f, 5.0f, 0.0f, 0.0f},
    };
    for (const SShieldRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        SRecordValues item = GoldenItem();
        // Index 3 is the shield in the default flags as well as in the maxima.
        item.m_Defaults[3] = row.m_Default;
        item.m_Maxima[3] = row.m_Maximum;
        item.m_Shield = row.m_Stored;
        const auto mission = MakeObjectMission();
        ASSERT_TRUE(ReadBytes(*mission, FileOf({item})));
        const CItem& read = Found<CItem>(*mission, kItemId);
        EXPECT_EQ(read.GetUseDefaultShield(), row.m_Default);
        EXPECT_FLOAT_EQ(read.GetBaseStats().m_Shield, row.m_Maximum2);
        EXPECT_FLOAT_EQ(read.GetShield(), row.m_Shield);
    }
}

TEST_F(MissionObjectRecordTest, AScaledObjectsShieldAndBatteryStayTheSameWhenSavedAgain)
{
    SRecordValues item = GoldenItem();
    // With scaling on and a scale of 3, the maximum in play is no longer the stored 60. The stored
    // 15 stands for a quarter, so the writer has to turn the present shield back into a share of
    // 60, or each save would shift it.
    item.m_StatsScaling = true;
    item.m_Scale = 3.0f;
    // Only the shield and the battery use stored maxima; 5 of the golden 20 makes the battery a
    // quarter as well.
    item.m_Defaults = {true, true, true, false, false};
    item.m_Maxima[3] = 60.0f;
    item.m_Shield = 15.0f;
    item.m_Battery = 5.0f;
    const auto first = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*first, FileOf({item})));
    const CItem& read = Found<CItem>(*first, kItemId);
    // The scaling is seen: the share is of a maximum other than the stored one.
    ASSERT_NE(read.GetStats().m_Shield, 60.0f);
    const auto again = MakeObjectMission();
    // The second mission reads what the first one wrote, so an error in either direction of the
    // conversion shows as a changed shield or battery.
    ASSERT_TRUE(ReadBytes(*again, WrittenBytes(*first)));
    const CItem& reread = Found<CItem>(*again, kItemId);
    EXPECT_FLOAT_EQ(reread.GetShield(), read.GetShield());
    EXPECT_FLOAT_EQ(reread.GetBattery(), read.GetBattery());
    EXPECT_FLOAT_EQ(reread.GetShieldFraction(), read.GetShieldFraction());
}

TEST_F(MissionObjectRecordTest, AShieldThatMayNotReachZeroHereIsNeverWrittenAsZero)
{
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, FileOf({GoldenItem()})));
    auto& item = Found<CItem>(*mission, kItemId);
    item.SetShield(0.0f, false);
    // The record's shield follows the head (45 bytes with "Coin"), the two collision words, the place, the
    // angle, the scale, the scaling flag and the first four default flags with their maxima.
    constexpr size_t kShieldOffset = 45 + 8 + 20 + 4 + 32;
    // The offset adds up to 109. An item with authority may be down to 0 and is written so.
    EXPECT_FLOAT_EQ(FloatAt(RecordsOf(WrittenBytes(*mission)).at(0), kShieldOffset), 0.0f);
    // The shield itself is still 0; only the authority changes, and the record then holds 0.05.
    item.SetAuthoritative(false);
    EXPECT_FLOAT_EQ(FloatAt(RecordsOf(WrittenBytes(*mission)).at(0), kShieldOffset), 0.05f);
}

TEST_F(MissionObjectRecordTest, RecordsOfOtherSupportKindsAndUnknownDefinitionsAreSkipped)
{
    SRecordValues support;
    support.m_Tag = kTagSupportObject;
    support.m_Id = 0x10000010;
    SRecordValues unknown = GoldenItem();
    unknown.m_Id = 0x10000011;
    // No definition on the shelf has this number, so the item cannot be made.
    unknown.m_Definition = 0x05000001;
    const auto mission = MakeObjectMission();
    ASSERT_TRUE(ReadBytes(*mission, FileOf({support, unknown, GoldenItem(), GoldenSpring()})));
    // Four records go in and two objects come out; skipping a record does not count as a failed
    // read.
    EXPECT_EQ(mission->GetObjectCount(), 2);
    EXPECT_EQ(mission->GetObject(support.m_Id), nullptr);
    EXPECT_EQ(mission->GetObject(unknown.m_Id), nullptr);
    // The spring follows both skipped records and still finds its item, so a skipped record does
    // not disturb the ones after it.
    EXPECT_EQ(Found<CConnector>(*mission, kSpringId).GetObjectA(), mission->GetObject(kItemId));
}

struct SDamageRow
{
    const char* m_Name;
    // Changes the list of records before it is turned into bytes, so the file is well formed apart
    // from the one bad value.
    std::function<void(std::vector<SRecordValues>&)> m_Damage;
};

// A damaged record fails the section: the objects entered before it stay, and no connector is linked or
// entered (the sanitizer build sees one that is not let go).
TEST_F(MissionObjectRecordTest, NonFiniteValuesFailTheSectionAndKeptConnectorsAreLetGo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The indexes refer to the list made in the loop: 0 is the spring, 1 the item, 2 the ship, 3
    // the hinge and 4 the door.
    const SDamageRow rows[] = {
        {"position", [&](auto& objects) { objects[2].m_Place[1] = nan; }},
        {"angle", [&](auto& objects) { objects[2].m_Angle = inf; }},
        {"scale", [&](auto& objects) { objects[2].m_Scale = -inf; }},
        {"spring anchor", [&](auto& objects) { objects[0].m_SecondAnchor[0] = nan; }},
        {"spring constant", [&](auto& objects) { objects[0].m_SpringConstant = inf; }},
        {"hinge anchor", [&](auto& objects) { objects[3].m_FirstAnchor[2] = inf; }},
        {"hinge world anchor", [&](auto& objects) { objects[3].m_WorldAnchor[1] = nan; }},
    };
    for (const SDamageRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // In the ship and hinge rows the spring has already been read when the damage is met, so
        // it is waiting to be linked and has to be dropped. The door comes last, after every
        // damaged record.
        std::vector<SRecordValues> objects = {GoldenSpring(), GoldenItem(), GoldenShip(), GoldenHinge(),
                                              GoldenDoor()};
        row.m_Damage(objects);
        const auto mission = MakeObjectMission();
        EchoedLog log;
        EXPECT_FALSE(ReadBytes(*mission, FileOf(objects)));
        EXPECT_TRUE(log.Contains("not finite"));
        EXPECT_EQ(mission->GetObject(kSpringId), nullptr);
        EXPECT_EQ(mission->GetObject(kHingeId), nullptr);
        // Its record is sound but lies behind the damage, so its absence shows that reading
        // stopped there.
        EXPECT_EQ(mission->GetObject(kDoorId), nullptr);
    }
}

TEST_F(MissionObjectRecordTest, AConnectorCutShortFailsTheSection)
{
    std::string bytes = FileOf({GoldenItem(), GoldenSpring()});
    // The regions start where the objects end, and the spring is the last object, so cutting back
    // from here removes the tail of its record and all later sections.
    const size_t regions = WordAt(bytes, 12 + 4 * (kObjectsSlot + 1));
    // Three depths, so that the cut falls in different places of the spring's record.
    for (const size_t cut : {size_t{4}, size_t{12}, size_t{20}})
    {
        SCOPED_TRACE(cut);
        const auto mission = MakeObjectMission();
        EchoedLog log;
        EXPECT_FALSE(ReadBytes(*mission, bytes.substr(0, regions - cut)));
        EXPECT_TRUE(log.Contains("a connector is cut short"));
        // The item was entered before the short record was met and stays.
        EXPECT_NE(mission->GetObject(kItemId), nullptr);
        EXPECT_EQ(mission->GetObject(kSpringId), nullptr);
    }
}

TEST_F(MissionObjectRecordTest, TurretAndCannonCountsBeyondTheLimitsOrTheBytesLeftFail)
{
    const std::string file = FileOf({GoldenShip()});
    const size_t record = WordAt(file, WordAt(file, 12 + 4 * kObjectsSlot) + 4);
    // The turret count follows the head (46 bytes with "Guard"), 2 collision words, 5 place floats, 15
    // stats words, 13 flags, 7 sway, money and sparkle words and the two forces.
    const size_t turrets = record + 46 + 4 * (2 + 5 + 15 + 13 + 7 + 2);
    // Checks the offset above against the file: the golden ship has one turret, so any other word
    // means that the layout and the sum no longer agree.
    ASSERT_EQ(WordAt(file, turrets), 1u);
    // The cannon count lies 12 bytes on, behind the turret count, the weapon type and the fire
    // group. A count of 65 is over the limit, while 60 is refused because the file holds a single
    // cannon and far too few bytes for the rest.
    for (const auto& [name, offset, count] :
         {std::tuple{"turrets", turrets, 65u}, std::tuple{"turrets, huge", turrets, 0xFFFFFFFFu},
          std::tuple{"cannons", turrets + 12, 65u},
          std::tuple{"cannons beyond the bytes", turrets + 12, 60u}})
    {
        SCOPED_TRACE(name);
        // A fresh copy for each row, so only one count is wrong at a time.
        std::string bytes = file;
        for (size_t i = 0; i < 4; ++i)
        {
            bytes[offset + i] = static_cast<char>((count >> (8 * i)) & 0xFFu);
        }
        const auto mission = MakeObjectMission();
        EXPECT_FALSE(ReadBytes(*mission, bytes));
        // The ship's head and stats were sound, yet a ship whose turrets do not read is not
        // entered at all.
        EXPECT_EQ(mission->GetObject(kShipId), nullptr);
    }
}

} // namespace
