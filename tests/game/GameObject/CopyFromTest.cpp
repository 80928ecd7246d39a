/*
 * Checks what CopyFrom and Clone carry over between objects and what they leave alone. One source
 * is filled with values unlike the defaults and copied onto a fresh target, whose fields are then
 * read through a table of small functions and compared as numbers. Further tests copy across the
 * matter and support branches, where nothing may be taken, and move a clone to show that it shares
 * no position with its template.
 */
#include "Enemy/Enemy.h"
#include "GameObject/MatterObject.h"
#include "GameObject/SupportObject.h"

#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// A source whose every field differs from a new object's.
ObjectHolder<CTestMatterObject> MakeSource()
{
    // The x of 4 comes back twice in the table: as the position of the copy's body and as the
    // place where its pilot's paths start.
    auto source = MakeTestObject({4, 5, 0});
    source->SetID(77);
    source->SetDefinitionId(0x02000003);
    source->SetName("Source");
    // Marks the source without deleting it, so it can still be read and copied; the copy is
    // expected to take over the life state, number 2.
    source->Destroy();
    source->SetAutoActivation(false);
    source->SetStartDistance(11);
    source->SetEndDistance(12);
    source->SetGhost(0x10);
    source->SetDifficulty(0x3);
    source->SetPlayers(0x5);
    // The five use-default flags are turned off here so that a target still reading 1 proves they
    // were not copied.
    source->SetUseDefaultWeight(false);
    source->SetUseDefaultEngine(false);
    source->SetUseDefaultControl(false);
    source->SetUseDefaultShield(false);
    source->SetUseDefaultBattery(false);
    source->SetCollideGroup(2);
    source->SetCollideTarget(kTilesCategory);
    // Scaling has to be off for the plain numbers below to hold: the maximum shield then equals
    // the base shield, 40, whatever the body's mass.
    source->SetStatsScaling(false);
    SObjectStats stats;
    stats.m_Weight = 3;
    stats.m_Shield = 40;
    stats.m_Battery = 20;
    source->SetStats(stats);
    // Set after the stats, because a shield is cut to the maximum in force. The values 30 and 10
    // lie below the maxima of 40 and 20, so a copy that simply filled up to the maximum would be
    // noticed.
    source->SetShield(30, false);
    source->SetBattery(10, false);
    source->SetCollideDamage(false);
    source->SetInfiniteShield(true);
    source->SetInfiniteBattery(true);
    source->SetVisible(false);
    source->SetTransparent(true);
    // This flag is copied as 0, yet the table expects the copy's body itself to be dynamic. The
    // two are separate states, and a change to one must not be assumed to show in the other.
    source->SetDynamic(false);
    source->SetGravityable(true);
    source->SetGravityCentre(true);
    source->SetMultiGravity(false);
    source->SetAllowLock(false);
    source->SetCollision(false);
    source->SetHealthBarVisible(false);
    source->SetDeathExplode(false);
    source->SetDropInPlace(true);
    source->SetMaxSway(0.3f);
    source->SetSparkles(true);
    source->SetSparkleColor(0xFF112233);
    source->SetSparkleSize(1.5f);
    // Forces and own forces are given different values on purpose. The copy must end with 0x06 in
    // both, so the 0x40 in force on the source is not passed on.
    source->SetForces(0x40);
    source->SetOwnForces(0x06);
    // One entry with a single choice of definition index 7, the number that the "drops" row reads
    // back with at(0), which throws if either list arrived empty.
    source->SetDrops({SDropEntry{0.5f, 2, {{7, 1.0f}}}});
    source->SetMoneyDropRate(0.25f);
    source->SetMoneyDropMin(3);
    source->SetMoneyDropMax(9);
    source->SetAIScript("Wander");
    return source;
}

// One row of the field table: a label for the failure message, a function that reads the field,
// and the number it must give.
struct SFieldCase
{
    const char* m_Field;
    // Everything is read as a double so that flags, masks, enum values and floats fit one table. A
    // double holds each 32-bit mask exactly, and fields such as 0.3f are widened from float on
    // both sides, so they still compare equal. Strings and pointers are turned into a comparison
    // that gives 1 when it holds.
    std::function<double(const IMatterObject&)> m_Read;
    double m_Expected;
};

TEST(CopyFromTest, AMatterObjectTakesTheSourcesFieldsButKeepsItsIdentityMasksAndEditorFlags)
{
    const auto source = MakeSource();
    const auto target = MakeTestObject();
    // The target gets its own id before the copy, so that 5 can be told from both the source's 77
    // and a new object's id.
    target->SetID(5);
    target->CopyFrom(*source);

    // The rows down to "use default battery" hold what the target had before the copy; those after
    // it hold what came from the source. The body and pilot rows are the exception: the copy must
    // have its own body, whose user value points back to the copy, and its own pilot, which
    // controls the copy and not the source. A new field that CopyFrom handles needs a line in
    // MakeSource and a row here.
    const std::vector<SFieldCase> cases = {
        {"instance id", [](const IMatterObject& o) { return o.GetID(); }, 5},
        {"type tag", [](const IMatterObject& o) { return o.GetTypeTag(); }, kTagMatterObject},
        {"difficulty mask", [](const IMatterObject& o) { return o.GetDifficultyMask(); }, 0xFFFFFFFF},
        {"players mask", [](const IMatterObject& o) { return o.GetPlayersMask(); }, 0xFFFFFFFF},
        {"use default weight", [](const IMatterObject& o) { return o.GetUseDefaultWeight(); }, 1},
        {"use default engine", [](const IMatterObject& o) { return o.GetUseDefaultEngine(); }, 1},
        {"use default control", [](const IMatterObject& o) { return o.GetUseDefaultControl(); }, 1},
        {"use default shield", [](const IMatterObject& o) { return o.GetUseDefaultShield(); }, 1},
        {"use default battery", [](const IMatterObject& o) { return o.GetUseDefaultBattery(); }, 1},
        {"definition id", [](const IMatterObject& o) { return o.GetDefinitionId(); }, 0x02000003},
        {"name", [](const IMatterObject& o) { return o.GetName() == "Source"; }, 1},
        {"life state", [](const IMatterObject& o) { return static_cast<int>(o.GetLifeState()); }, 2},
        {"auto activation", [](const IMatterObject& o) { return o.GetAutoActivation(); }, 0},
        {"start distance", [](const IMatterObject& o) { return o.GetStartDistance(); }, 11},
        {"end distance", [](const IMatterObject& o) { return o.GetEndDistance(); }, 12},
        {"ghost mask", [](const IMatterObject& o) { return o.GetGhostMask(); }, 0x10},
        {"body position", [](const IMatterObject& o) { return o.GetPosition().x; }, 4},
        {"body is another", [&](const IMatterObject& o) { return o.GetBody() != source->GetBody(); }, 1},
        {"body owner", [](const IMatterObject& o) { return o.GetBody()->GetUserValue() == &o; }, 1},
        {"body dynamic", [](const IMatterObject& o) { return o.GetBody()->IsDynamic(); }, 1},
        {"body mass", [](const IMatterObject& o) { return o.GetBody()->GetMass(); }, 3},
        {"collide group", [](const IMatterObject& o) { return o.GetCollideGroup(); }, 2},
        {"collide target", [](const IMatterObject& o) { return o.GetCollideTarget(); }, kTilesCategory},
        {"base shield", [](const IMatterObject& o) { return o.GetBaseStats().m_Shield; }, 40},
        {"shield maximum", [](const IMatterObject& o) { return o.GetStats().m_Shield; }, 40},
        {"stats scaling", [](const IMatterObject& o) { return o.GetStatsScaling(); }, 0},
        {"shield", [](const IMatterObject& o) { return o.GetShield(); }, 30},
        {"battery", [](const IMatterObject& o) { return o.GetBattery(); }, 10},
        {"collide damage", [](const IMatterObject& o) { return o.GetCollideDamage(); }, 0},
        {"infinite shield", [](const IMatterObject& o) { return o.GetInfiniteShield(); }, 1},
        {"infinite battery", [](const IMatterObject& o) { return o.GetInfiniteBattery(); }, 1},
        {"visible", [](const IMatterObject& o) { return o.IsVisible(); }, 0},
        {"transparent", [](const IMatterObject& o) { return o.IsTransparent(); }, 1},
        {"dynamic", [](const IMatterObject& o) { return o.IsDynamic(); }, 0},
        {"gravityable", [](const IMatterObject& o) { return o.IsGravityable(); }, 1},
        {"gravity centre", [](const IMatterObject& o) { return o.GetGravityCentre(); }, 1},
        {"multi gravity", [](const IMatterObject& o) { return o.GetMultiGravity(); }, 0},
        {"allow lock", [](const IMatterObject& o) { return o.GetAllowLock(); }, 0},
        {"collision", [](const IMatterObject& o) { return o.GetCollision(); }, 0},
        {"health bar visible", [](const IMatterObject& o) { return o.GetHealthBarVisible(); }, 0},
        {"death explode", [](const IMatterObject& o) { return o.GetDeathExplode(); }, 0},
        {"drop in place", [](const IMatterObject& o) { return o.GetDropInPlace(); }, 1},
        {"max sway", [](const IMatterObject& o) { return o.GetMaxSway(); }, 0.3f},
        {"sparkles", [](const IMatterObject& o) { return o.GetSparkles(); }, 1},
        {"sparkle colour", [](const IMatterObject& o) { return o.GetSparkleColor(); }, 0xFF112233},
        {"sparkle size", [](const IMatterObject& o) { return o.GetSparkleSize(); }, 1.5f},
        {"forces from the own forces", [](const IMatterObject& o) { return o.GetForces(); }, 0x06},
        {"own forces", [](const IMatterObject& o) { return o.GetOwnForces(); }, 0x06},
        {"drops", [](const IMatterObject& o) { return o.GetDrops().at(0).m_Choices.at(0).m_DefinitionIndex; },
         7},
        {"money drop rate", [](const IMatterObject& o) { return o.GetMoneyDropRate(); }, 0.25f},
        {"money drop min", [](const IMatterObject& o) { return o.GetMoneyDropMin(); }, 3},
        {"money drop max", [](const IMatterObject& o) { return o.GetMoneyDropMax(); }, 9},
        {"AI script", [](const IMatterObject& o) { return o.GetAIScriptName() == "Wander"; }, 1},
        {"own AI pilot",
         [](const IMatterObject& o)
         { return o.GetAIController() != nullptr && o.GetAIController()->GetControlledObject() == &o; },
         1},
        {"AI paths from the copy's place",
         [](const IMatterObject& o)
         { return o.GetAIController() != nullptr ? o.GetAIController()->GetMovementOrigin().x : 0.0f; },
         4},
    };
    // The expectations do not stop the loop, so one run names each field that differs.
    for (const SFieldCase& field : cases)
    {
        EXPECT_DOUBLE_EQ(field.m_Read(*target), field.m_Expected) << field.m_Field;
    }
}

// The least that makes ISupportObject concrete: positions and speeds are dropped and the readers
// give fixed values. What the test sees being copied, the name, is therefore handled by the base
// classes and not here. Clone returns null, so an object of this type cannot stand in where a real
// clone is needed.
class CTestSupportObject : public ISupportObject
{
public:
    IGameObject* Clone() const override { return nullptr; }
    Corvath::Vector3 GetPosition() const override { return {}; }
    void SetPosition(float, float, float, bool) override {}
    void Translate(float, float, float, bool) override {}
    float GetOrientation() const override { return 0; }
    void SetOrientation(float, bool) override {}
    void Rotate(float, bool) override {}
    std::optional<Corvath::Vector3> GetVelocity() const override { return {}; }
    void SetVelocity(float, float, float) override {}
    std::optional<Corvath::Vector3> GetAngularVelocity() const override { return {}; }
    void SetAngularVelocity(float) override {}
    float GetScale() const override { return 1; }
    void SetScale(float) override {}
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

TEST(CopyFromTest, ObjectsCopyOnlyFromTheirOwnBranchOfTheTree)
{
    const auto matter = MakeSource();
    ObjectHolder<CTestSupportObject> support(new CTestSupportObject());
    // A matter object is offered to a support object. The name stays "Object", the one a new
    // object has, instead of becoming "Source".
    support->CopyFrom(*matter);
    EXPECT_EQ(support->GetName(), "Object");

    // Renamed before the copy in the other direction; with the name still "Object", a wrongly
    // accepted copy would look the same as a refused one.
    support->SetName("Support");
    const auto target = MakeTestObject();
    target->CopyFrom(*support);
    EXPECT_EQ(target->GetName(), "Object");

    // The counterpart of the two refusals: between two support objects the name does go across, so
    // the unchanged names above come from the mismatch of branches and not from a CopyFrom that
    // does nothing.
    ObjectHolder<CTestSupportObject> other(new CTestSupportObject());
    other->CopyFrom(*support);
    EXPECT_EQ(other->GetName(), "Support");
}

TEST(CopyFromTest, ACloneLivesApartFromItsTemplate)
{
    const auto source = MakeSource();
    // Clone returns a bare pointer, and the holder takes charge of releasing it.
    ObjectHolder<IGameObject> clone(source->Clone());
    // Moves the clone from x 4 to 5. If both objects shared one body, the source would read 5 as
    // well.
    clone->Translate(1, 0, 0, true);
    EXPECT_FLOAT_EQ(source->GetPosition().x, 4);
    EXPECT_FLOAT_EQ(clone->GetPosition().x, 5);
}

} // namespace
