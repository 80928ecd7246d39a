/*
 * Loads object sets from text and checks the descriptions built from it. The helpers wrap short
 * key lists in the tags a set needs, CObjectSet::LoadText turns the text into ships, doors, items
 * and folders, and the tests read these back by index, by id or through the folders. Along the way
 * they cover what the loader does with values it can't take as they stand: incomplete definitions,
 * repeated ids, unknown folders and numbers out of range. Each test loads a set of its own, so
 * none depends on another.
 */
#include "Component/TurretComponent.h"
#include "GameObject/MatterDesc.h"
#include "Item/ItemDesc.h"
#include "ObjectManager/ObjectSet.h"
#include "Ship/ShipDesc.h"

#include "Physics/ShapeDesc.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

namespace
{

// LoadText puts this in front of the file names in the text, so "set.png" reads back as
// "Objects/Test.pakmnt/set.png".
constexpr const char* kPrefix = "Objects/Test.pakmnt/";

// Supplies the mesh and material, so the caller has to give only the id, without which the
// definition is skipped. The strings are joined as they are: each key line must bring its own
// newline, and the keys come before the child tags.
std::string Ship(const std::string& keys, const std::string& children = "")
{
    return "<ship>\nmesh = \"s.ms3d\"\nmaterial = \"s.xmat\"\n" + keys + children + "</ship>\n";
}

// Uses EXPECT_TRUE because an ASSERT can't stand in a function that returns a value. After a
// failed load the test therefore goes on with whatever the set holds.
std::unique_ptr<CObjectSet> LoadSet(const std::string& body)
{
    auto set = std::make_unique<CObjectSet>();
    EXPECT_TRUE(set->LoadText(kPrefix, "<objects>\nicon = \"set.png\"\n" + body + "</objects>\n"));
    return set;
}

TEST(ObjectSetFileTest, DefinitionsTakeThePrefixAndTheirKind)
{
    // The id 0x1000007 is 1 << 24 | 7, and the description keeps only the 7 as its local id.
    const auto set = LoadSet(Ship("id = 0x1000007\nname = \"Scout\"\nicon = \"s.png\"\nmaxsway = 90\n") +
                             "<door>\nid = 8\nmesh = \"d.ms3d\"\nmaterial = \"d.xmat\"\n</door>\n"
                             "<item>\nid = 9\nmesh = \"i.ms3d\"\nmaterial = \"i.xmat\"\nlife = 3\n"
                             "pickuptext = \"Got it\"\n</item>\n");
    EXPECT_EQ(set->GetIcon(), std::string(kPrefix) + "set.png");
    ASSERT_EQ(set->GetDescCount(), 3u);
    const SMatterDesc& scout = *set->GetDesc(0);
    EXPECT_EQ(scout.m_LocalId, 7u);
    EXPECT_EQ(scout.m_Name, "Scout");
    EXPECT_EQ(scout.m_Mesh, std::string(kPrefix) + "s.ms3d");
    EXPECT_EQ(scout.m_Icon, std::string(kPrefix) + "s.png");
    // The text gives the sway in degrees and the description holds radians: 90 becomes pi / 2.
    EXPECT_NEAR(scout.m_MaxSway, std::numbers::pi_v<float> / 2.0f, 1e-5f);
    // Ships and doors share SShipDesc and differ by this flag. The casts are to references, so a
    // description of another kind throws std::bad_cast and fails the test.
    EXPECT_FALSE(dynamic_cast<const SShipDesc&>(scout).m_Door);
    EXPECT_TRUE(dynamic_cast<const SShipDesc&>(*set->GetDesc(1)).m_Door);
    const auto& item = dynamic_cast<const SItemDesc&>(*set->GetDesc(2));
    EXPECT_EQ(item.m_TypeTag, kTagItem);
    EXPECT_FLOAT_EQ(item.m_Life, 3.0f);
    EXPECT_EQ(item.m_PickupText, "Got it");
    // The pointers are compared, since a lookup by id must give the set's own description and not
    // an equal one. An id that is not in the set gives null.
    EXPECT_EQ(set->FindDesc(9), &item);
    EXPECT_EQ(set->FindDesc(10), nullptr);
}

TEST(ObjectSetFileTest, ADefinitionWithoutIdMeshOrMaterialIsSkipped)
{
    // The rows leave out the id, the mesh and the material in turn.
    const char* const rows[] = {"mesh = \"a\"\nmaterial = \"b\"\n", "id = 1\nmaterial = \"b\"\n",
                                "id = 1\nmesh = \"a\"\n"};
    for (const char* const keys : rows)
    {
        SCOPED_TRACE(keys);
        // The incomplete ship also carries a drop group. Skipping it must take the group along:
        // the nested item must not count as a definition, nor may the group end up on the complete
        // ship that follows.
        const auto set = LoadSet(std::string("<ship>\n") + keys +
                                 "<drop>\n<item>\nid = 3\n</item>\n</drop>\n</ship>\n" + Ship("id = 2\n"));
        ASSERT_EQ(set->GetDescCount(), 1u);
        EXPECT_EQ(set->GetDesc(0)->m_LocalId, 2u);
        EXPECT_TRUE(set->GetDesc(0)->m_Drops.empty());
    }
}

TEST(ObjectSetFileTest, DefinitionsAreFiledIntoTheirFolders)
{
    // Of the four ships only the first names a folder that exists. The one with the unknown folder
    // 99, the one without a folder and the second one with id 1 all go to the root, in the order
    // of the text, so the root holds 2, 3 and 1.
    const auto set =
        LoadSet("<folder>\nid = 4\nname = \"Ships\"\n</folder>\n" + Ship("id = 1\nfolder = 4\n") +
                Ship("id = 2\nfolder = 99\n") + Ship("id = 3\n") + Ship("id = 1\n"));
    ASSERT_EQ(set->GetFolderCount(), 1u);
    ASSERT_EQ(set->GetFolder(0)->m_Definitions.size(), 1u);
    EXPECT_EQ(set->GetFolder(0)->m_Definitions[0]->m_LocalId, 1u);
    ASSERT_EQ(set->GetRootFolder().m_Definitions.size(), 3u);
    EXPECT_EQ(set->GetRootFolder().m_Definitions[0]->m_LocalId, 2u);
    // The first definition of an id keeps it.
    EXPECT_EQ(set->FindDesc(1), set->GetDesc(0));
}

TEST(ObjectSetFileTest, DropGroupsAreClamped)
{
    // The keys written into a drop group and the chance and count expected from them.
    struct SRow
    {
        const char* m_Name;
        const char* m_Keys;
        float m_Chance;
        int32_t m_Count;
    };
    // The chance is held between 0 and 1, so 2 gives 1 and -3 gives 0. The count stops at 100, and
    // a repeat of -1 gives 100 as well, while 7 is kept. Without keys the group drops once with
    // chance 1.
    const SRow rows[] = {
        {"defaults", "", 1.0f, 1},
        {"repeat 500", "repeat = 500\n", 1.0f, 100},
        {"repeat -1", "repeat = -1\n", 1.0f, 100},
        {"rate 2", "rate = 2\nrepeat = 7\n", 1.0f, 7},
        {"rate -3", "rate = -3\n", 0.0f, 1},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // The row's keys stand before the first item, so its rate belongs to the group. The rate
        // inside an item is that item's weight among the choices.
        const auto set = LoadSet(Ship("id = 1\n", std::string("<drop>\n") + row.m_Keys +
                                                      "<item>\nid = 0x7000005\nrate = -1\n</item>\n"
                                                      "<item>\nid = 6\n</item>\n</drop>\n"));
        ASSERT_EQ(set->GetDesc(0)->m_Drops.size(), 1u);
        const SDropEntry& drop = set->GetDesc(0)->m_Drops[0];
        EXPECT_FLOAT_EQ(drop.m_Chance, row.m_Chance);
        EXPECT_EQ(drop.m_Count, row.m_Count);
        ASSERT_EQ(drop.m_Choices.size(), 2u);
        // 0x7000005 loses its top byte and leaves 5. The weight of -1 is raised to 0, and the item
        // without a rate weighs 1.
        EXPECT_EQ(drop.m_Choices[0].m_DefinitionIndex, 5);
        EXPECT_FLOAT_EQ(drop.m_Choices[0].m_Weight, 0.0f);
        EXPECT_FLOAT_EQ(drop.m_Choices[1].m_Weight, 1.0f);
    }
}

TEST(ObjectSetFileTest, ShipCannonsKeepTheirSign)
{
    // Both turrets carry the same equation, but only the first keeps it. That one names no type
    // and becomes weapon type 1, while on the turret of type 4 the equation reads back as "t".
    const auto set = LoadSet(
        Ship("id = 1\n", "<turret>\nfiregroup = 2\n<cannon>\nrate = -1.5\nspeed = -4\ncolor1 = 0xFF112233\n"
                         "controlcolor2 = 0xFF445566\nequationx = \"t*t\"\n</cannon>\n</turret>\n"
                         "<turret>\ntype = 4\n<cannon>\nequationx = \"t*t\"\n</cannon>\n</turret>\n"));
    const auto& ship = dynamic_cast<const SShipDesc&>(*set->GetDesc(0));
    ASSERT_EQ(ship.m_Turrets.size(), 2u);
    const CTurretComponent& bullets = *ship.m_Turrets[0];
    EXPECT_EQ(bullets.GetWeaponType(), 1);
    EXPECT_EQ(bullets.GetFireGroup(), 2);
    const SCannonDesc& cannon = *bullets.GetCannon(0);
    // Unlike the rates of drops, a cannon's negative rate and speed are kept as written.
    EXPECT_FLOAT_EQ(cannon.m_Rate, -1.5f);
    EXPECT_FLOAT_EQ(cannon.m_Speed, -4.0f);
    EXPECT_EQ(cannon.m_Color1, 0xFF112233u);
    // The text sets only the second control colour. The first is compared with a fresh
    // SCannonDesc, so the check still holds if the default changes.
    EXPECT_EQ(cannon.m_ControlColor1, SCannonDesc{}.m_ControlColor1);
    EXPECT_EQ(cannon.m_ControlColor2, 0xFF445566u);
    EXPECT_EQ(cannon.m_EquationX, "t*t");
    EXPECT_EQ(ship.m_Turrets[1]->GetWeaponType(), 4);
    EXPECT_EQ(ship.m_Turrets[1]->GetCannon(0)->m_EquationX, "t");
}

TEST(ObjectSetFileTest, BodiesHoldTheirShapes)
{
    const auto set = LoadSet(
        Ship("id = 1\n",
             "<body>\n<circle>\nradius = 0.5\noffset.x = 1\noffset.angle = 1e12\n</circle>\n"
             "<box>\nwidth = 2\n</box>\n<polygon>\n<vertex>\nloc.x = 1\n</vertex>\n<vertex>\nloc.y = 2\n"
             "</vertex>\n</polygon>\n</body>\n"));
    const Corvath::SBodyDesc& body = set->GetDesc(0)->m_Body;
    ASSERT_EQ(body.m_Shapes.Count(), 3u);
    // The shapes keep the order of the text, which the casts by index rely on.
    const auto& circle = dynamic_cast<const Corvath::SCircleShapeDesc&>(*body.m_Shapes[0]);
    EXPECT_FLOAT_EQ(circle.m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(circle.m_Offset.x, 1.0f);
    // Only the range is checked. Floats near 1e12 lie 65536 apart, far more than a full turn, so
    // no particular angle could be expected.
    EXPECT_GE(circle.m_Angle, 0.0f);
    EXPECT_LT(circle.m_Angle, 2.0f * std::numbers::pi_v<float>);
    const auto& box = dynamic_cast<const Corvath::SBoxShapeDesc&>(*body.m_Shapes[1]);
    EXPECT_FLOAT_EQ(box.m_Width, 2.0f);
    // The box names no height and gets 1.
    EXPECT_FLOAT_EQ(box.m_Height, 1.0f);
    const auto& polygon = dynamic_cast<const Corvath::SPolygonShapeDesc&>(*body.m_Shapes[2]);
    ASSERT_EQ(polygon.m_Vertices.size(), 2u);
    EXPECT_FLOAT_EQ(polygon.m_Vertices[0].x, 1.0f);
    EXPECT_FLOAT_EQ(polygon.m_Vertices[1].y, 2.0f);
}

// Taking off one turn at a time would never end here: at 1e12 a float is too coarse for a
// subtraction of 360 to change it. The value has to be brought into one turn in a single step.
TEST(ObjectSetFileTest, HugeSwayLoadsAtOnce)
{
    const auto set = LoadSet(Ship("id = 1\nmaxsway = 1e12\n"));
    EXPECT_GE(set->GetDesc(0)->m_MaxSway, 0.0f);
    EXPECT_LT(set->GetDesc(0)->m_MaxSway, 2.0f * std::numbers::pi_v<float>);
}

} // namespace
