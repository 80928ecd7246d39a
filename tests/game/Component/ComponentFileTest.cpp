/*
 * Feeds small component texts to CComponentFile and checks the components it builds: inherited and
 * default values, signs and ranges brought into order, and entries that are left out. Most tests
 * pass a section body through Load(), which wraps it in the outer element and returns the parse
 * result together with the list. The later tests call the file class directly, to see how it
 * treats a list that already has entries, a missing file and the shipped data.
 */
#include "Component/ComponentFile.h"
#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/TurretComponent.h"
#include "Projectile/Shot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Keeps the parse result beside the list, since a failed parse can still leave components in it.
struct SLoaded
{
    bool m_Parsed = false;
    ComponentList m_Components;
};

// Uses a new CComponentFile for each text, so no value carried from section to section can reach
// the next test.
SLoaded Load(const std::string& body)
{
    SLoaded loaded;
    CComponentFile file;
    loaded.m_Parsed = file.LoadText("<components>\n" + body + "</components>\n", loaded.m_Components);
    return loaded;
}

// The reference points into loaded, which must outlive it. A bad index or a component of another
// kind throws, which fails the test instead of reading a wrong object.
const CTurretComponent& TurretAt(const SLoaded& loaded, const size_t index)
{
    return dynamic_cast<const CTurretComponent&>(*loaded.m_Components.at(index));
}

// The second engine gives neither mesh nor material, and both must come from the section before
// it.
TEST(ComponentFileTest, ASectionWithoutAMeshTakesThePreviousOne)
{
    const SLoaded loaded = Load("<engine>\nname = \"A\"\nmesh = \"Data/a.ms3d\"\nmaterial = \"Data/a.xmat\"\n"
                                "</engine>\n<engine>\nname = \"B\"\n</engine>\n");
    ASSERT_TRUE(loaded.m_Parsed);
    ASSERT_EQ(loaded.m_Components.size(), 2u);
    for (const auto& engine : loaded.m_Components)
    {
        SCOPED_TRACE(engine->GetDesc().m_Name);
        EXPECT_EQ(engine->GetKind(), kComponentEngine);
        EXPECT_EQ(engine->GetDesc().m_Mesh, "Data/a.ms3d");
        EXPECT_EQ(engine->GetDesc().m_Material, "Data/a.xmat");
    }
}

TEST(ComponentFileTest, CannonRateIsKeptPositiveAndOrientationReduced)
{
    // The angle is given in degrees and kept in radians: 450 less a full turn is 90, or pi / 2.
    // Rate and speed lose their sign. The control colour is not in the text and follows color1.
    const SLoaded loaded = Load("<turret>\nname = \"T\"\ntype = 2\n<cannon>\nrate = -2\nspeed = -7\n"
                                "orientation = 450\ncolor1 = 0xFF00FF00\n</cannon>\n</turret>\n");
    ASSERT_TRUE(loaded.m_Parsed);
    const CTurretComponent& turret = TurretAt(loaded, 0);
    EXPECT_EQ(turret.GetWeaponType(), kWeaponMissile);
    EXPECT_EQ(turret.GetFireGroup(), 1);
    ASSERT_EQ(turret.GetCannonCount(), 1);
    const SCannonDesc& cannon = *turret.GetCannon(0);
    EXPECT_FLOAT_EQ(cannon.m_Rate, 2.0f);
    EXPECT_FLOAT_EQ(cannon.m_Speed, 7.0f);
    EXPECT_NEAR(cannon.m_Orientation, std::numbers::pi_v<float> / 2.0f, 1e-5f);
    EXPECT_EQ(cannon.m_Color1, 0xFF00FF00u);
    EXPECT_EQ(cannon.m_ControlColor1, 0xFF00FF00u);
}

TEST(ComponentFileTest, HugeOrientationLoadsAtOnceBelowAFullTurn)
{
    // Taking off one turn at a time would never finish here: floats near 1e12 are 65536 apart, so
    // subtracting 360 changes nothing. The remainder has to be found in one step.
    const SLoaded loaded = Load("<turret>\nname = \"T\"\n<cannon>\norientation = 1e12\n</cannon>\n"
                                "<cannon>\norientation = -450\n</cannon>\n</turret>\n");
    ASSERT_TRUE(loaded.m_Parsed);
    const CTurretComponent& turret = TurretAt(loaded, 0);
    const float huge = turret.GetCannon(0)->m_Orientation;
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 2.0f * std::numbers::pi_v<float>);
    // Negative angles are left as they are.
    EXPECT_NEAR(turret.GetCannon(1)->m_Orientation, -2.5f * std::numbers::pi_v<float>, 1e-5f);
}

TEST(ComponentFileTest, SocketsOfTypeZeroOrOneAreNotCreated)
{
    // Four sockets are described and two are kept: type 1 and the one without a type, which counts
    // as 0, are dropped. Type -24 is kept as 24.
    const SLoaded loaded = Load("<hull>\nname = \"H\"\n"
                                "<socket>\ntype = 6\nlocx = 1\nlocy = 2\npreviewy = 5\nsize = 2\n</socket>\n"
                                "<socket>\ntype = 1\n</socket>\n<socket>\n</socket>\n"
                                "<socket>\ntype = -24\n</socket>\n</hull>\n");
    ASSERT_TRUE(loaded.m_Parsed);
    const auto& hull = dynamic_cast<const CHullComponent&>(*loaded.m_Components.at(0));
    ASSERT_EQ(hull.GetSocketCount(), 2);
    EXPECT_EQ(hull.GetSocket(0)->m_Number, 0);
    EXPECT_EQ(hull.GetSocketType(0), 6u);
    EXPECT_FLOAT_EQ(hull.GetSocketLocationX(0), 1.0f);
    // No previewx is given, so it takes the value of locx; previewy is given and stays apart from
    // locy.
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewX(0), 1.0f);
    EXPECT_FLOAT_EQ(hull.GetSocketLocationY(0), 2.0f);
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewY(0), 5.0f);
    EXPECT_EQ(hull.GetSocketSize(0), 2);
    // Numbers run over the kept sockets, so the fourth one in the text becomes number 1 and the
    // numbers still equal the indexes.
    EXPECT_EQ(hull.GetSocket(1)->m_Number, 1);
    EXPECT_EQ(hull.GetSocketType(1), 24u);
    EXPECT_EQ(hull.GetSocketSize(1), 0);
}

TEST(ComponentFileTest, EquationsAreReadOnlyForBullets)
{
    struct SRow
    {
        const char* m_Name;
        int32_t m_Type;
        const char* m_X;
        const char* m_Y;
    };
    // Each row loads the same two equations. Types other than bullet must end up with "t" and "0",
    // the values a cannon has when none are read.
    const SRow rows[] = {
        {"bullet", kWeaponBullet, "t*2", "sin(t)"},
        {"laser", kWeaponLaser, "t", "0"},
        {"explosion", kWeaponExplosion, "t", "0"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const SLoaded loaded =
            Load("<turret>\nname = \"T\"\ntype = " + std::to_string(row.m_Type) +
                 "\n<cannon>\nequationx = \"t*2\"\nequationy = \"sin(t)\"\n</cannon>\n</turret>\n");
        ASSERT_TRUE(loaded.m_Parsed);
        const SCannonDesc& cannon = *TurretAt(loaded, 0).GetCannon(0);
        EXPECT_EQ(cannon.m_EquationX, row.m_X);
        EXPECT_EQ(cannon.m_EquationY, row.m_Y);
    }
}

TEST(ComponentFileTest, EveryComponentCarriesTwentyBonusEntries)
{
    const SLoaded loaded = Load("<passiveartifact>\nname = \"P\"\nshieldbonus = 0.2\ncost = -40\n"
                                "</passiveartifact>\n");
    ASSERT_TRUE(loaded.m_Parsed);
    const SComponentDesc& desc = loaded.m_Components.at(0)->GetDesc();
    EXPECT_EQ(desc.m_Kind, kComponentPassiveArtifact);
    EXPECT_EQ(desc.m_Cost, 40);
    ASSERT_EQ(desc.m_Bonuses.size(), 20u);
    // The table is indexed by bonus id, and bonuses that the text leaves out are present with
    // value 0. Code may therefore look one up by its id without searching.
    for (int32_t id = 0; id < 20; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(desc.m_Bonuses[static_cast<size_t>(id)].m_Id, id);
        EXPECT_FLOAT_EQ(desc.m_Bonuses[static_cast<size_t>(id)].m_Value, id == kBonusShield ? 0.2f : 0.0f);
    }
}

TEST(ComponentFileTest, CostsAreKeptPositive)
{
    struct SRow
    {
        const char* m_Text;
        int32_t m_Cost;
    };
    // The lowest int32 has no positive counterpart, since 2147483648 does not fit, so the cost
    // becomes INT32_MAX.
    const SRow rows[] = {{"25", 25}, {"-25", 25}, {"-2147483648", INT32_MAX}, {"0", 0}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Text);
        const SLoaded loaded =
            Load(std::string("<engine>\nname = \"E\"\ncost = ") + row.m_Text + "\n</engine>\n");
        ASSERT_TRUE(loaded.m_Parsed);
        EXPECT_EQ(loaded.m_Components.at(0)->GetDesc().m_Cost, row.m_Cost);
    }
}

TEST(ComponentFileTest, AbilityNamesMatchExactly)
{
    struct SRow
    {
        const char* m_Text;
        int32_t m_Ability;
    };
    // Matching is case-sensitive, so "dash" is not "Dash". An unknown or empty name gives no
    // ability but does not fail the parse.
    const SRow rows[] = {{"Dash", kAbilityDash},
                         {"Overdrive", kAbilityOverdrive},
                         {"dash", kAbilityNone},
                         {"Teleportation", kAbilityNone},
                         {"", kAbilityNone}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Text);
        const SLoaded loaded = Load(std::string("<activeartifact>\nname = \"A\"\nability = \"") + row.m_Text +
                                    "\"\ncharges = 3\n</activeartifact>\n");
        ASSERT_TRUE(loaded.m_Parsed);
        const auto& artifact = dynamic_cast<const CActiveArtifactComponent&>(*loaded.m_Components.at(0));
        EXPECT_EQ(artifact.GetAbility().m_Ability, row.m_Ability);
        // The charges are read even when the name is unknown. Strength and radius are not in the
        // text, so the next two lines check their defaults.
        EXPECT_EQ(artifact.GetAbility().m_Charges, 3);
        EXPECT_FLOAT_EQ(artifact.GetAbility().m_Strength, 0.5f);
        EXPECT_FLOAT_EQ(artifact.GetAbility().m_Radius, 1.0f);
    }
}

// Counts how often the file prepares it.
class CCountingComponent : public CComponent
{
public:
    // Keeps a reference to the caller's counter, which must outlive the component.
    explicit CCountingComponent(int32_t& prepared) : CComponent(kComponentEngine), m_Prepared(prepared) {}
    std::unique_ptr<CComponent> Clone() const override { return nullptr; }
    void Prepare() override { ++m_Prepared; }

private:
    int32_t& m_Prepared;
};

TEST(ComponentFileTest, OnlyAWholeFilePreparesTheList)
{
    struct SRow
    {
        const char* m_Name;
        const char* m_Body;
        bool m_Parsed;
        size_t m_Count;
        int32_t m_Prepared;
    };
    // The list starts with the counting component, so a count of 2 means that one was added. In
    // the second row the battery has no name: the shield before it stays in the list, the engine
    // after it is never added, and nothing is prepared.
    const SRow rows[] = {
        {"whole", "<shield>\nname = \"S\"\n</shield>\n", true, 2, 1},
        {"nameless section",
         "<shield>\nname = \"S\"\n</shield>\n<battery>\nbattery = 4\n</battery>\n"
         "<engine>\nname = \"E\"\n</engine>\n",
         false, 2, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        int32_t prepared = 0;
        ComponentList components;
        components.push_back(std::make_unique<CCountingComponent>(prepared));
        CComponentFile file;
        EXPECT_EQ(file.LoadText(std::string("<components>\n") + row.m_Body + "</components>\n", components),
                  row.m_Parsed);
        EXPECT_EQ(components.size(), row.m_Count);
        // A successful parse prepares the whole list once, including the component that was there
        // before the call.
        EXPECT_EQ(prepared, row.m_Prepared);
    }
}

TEST(ComponentFileTest, AMissingFileFailsWithAnEmptyList)
{
    ComponentList components;
    CComponentFile file;
    // Load() takes no path; it looks for the file itself, and there is none where the tests run.
    EXPECT_FALSE(file.Load(components));
    EXPECT_TRUE(components.empty());
}

TEST(ComponentFileTest, TheShippedFileHoldsOneComponentOfEachKind)
{
    std::ifstream source(QT_COMPONENTS_SOURCE);
    // Separates a source file that cannot be opened from one that does not parse.
    ASSERT_TRUE(source.good());
    std::stringstream text;
    text << source.rdbuf();
    ComponentList components;
    ASSERT_TRUE(CComponentFile().LoadText(text.str(), components));
    ASSERT_EQ(components.size(), 7u);
    for (size_t i = 0; i < components.size(); ++i)
    {
        SCOPED_TRACE(components[i]->GetDesc().m_Name);
        // The file lists the kinds in the order of their type index, with ids counting from 1, so
        // the component at index 4 has id 5.
        EXPECT_EQ(components[i]->GetTypeIndex(), static_cast<int32_t>(i));
        EXPECT_EQ(components[i]->GetDesc().m_Id, static_cast<int32_t>(i + 1));
    }
    // A socket of its own for each part a new player starts with, so that the automatic fitting flies.
    const auto& hull = dynamic_cast<const CHullComponent&>(*components[0]);
    std::vector<uint32_t> types;
    for (int32_t i = 0; i < hull.GetSocketCount(); ++i)
    {
        types.push_back(hull.GetSocketType(i));
    }
    // Socket types are bit masks: the last socket accepts either of two kinds, 32 or 64, and the
    // three of type 16 each take one part of the same kind.
    EXPECT_EQ(types, (std::vector<uint32_t>{2, 4, 8, 16, 16, 16, 32 | 64}));
    EXPECT_EQ(dynamic_cast<const CTurretComponent&>(*components[4]).GetCannonCount(), 1);
}

} // namespace
