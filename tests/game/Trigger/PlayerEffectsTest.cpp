/*
 * Runs trigger effects by number and checks what they leave behind on the camera, the mission's
 * settings, projectiles touching a region and a ship's money. A test builds an effect from a
 * mission and an ordered list of options, executes it with a target object or null, then reads the
 * changed state directly. The mission keeps its state from one effect to the next, so tests that
 * run several cases put the camera back, take a copy of the settings or use a new object before
 * comparing. One test builds its effects on a campaign game instead, where the camera path effects
 * must change nothing.
 */
#include "Trigger/Effects.h"

#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/CollisionEvent.h"
#include "Physics/ShapeDesc.h"

#include "EffectTestSupport.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using EffectTesting::Constant;
using EffectTesting::MakeEffect;
using EffectTesting::Named;
using EffectTesting::ReadVariable;
using EffectTesting::Switch;

// A started mission whose camera rests at (0, 0, -20), with a path of two nodes off to the right.
class CameraEffectsTest : public ::testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    // The nodes keep the resting camera's z of -20 and differ from it in x (30 and 60 against 0),
    // so x alone tells whether the eye or its target has moved.
    void SetUp() override
    {
        m_Path = m_Mission->CreateCameraPath();
        m_Path->name = "Flyby";
        m_Path->nodes.resize(2);
        m_Path->nodes[0].position[0] = 30.0f;
        m_Path->nodes[0].position[2] = -20.0f;
        m_Path->nodes[1].position[0] = 60.0f;
        m_Path->nodes[1].position[2] = -20.0f;
    }

    // The path id is the first option. Effect 103 takes two switches after it, position before
    // angle, and since both are plain switches only their order tells them apart. For other
    // effects the two flags are dropped.
    std::unique_ptr<IEffect> PathEffect(uint32_t id, int32_t pathId, bool snapPosition = false,
                                        bool snapAngle = false)
    {
        std::vector<CTriggerOption> options = {Named(kOptionCamera, pathId)};
        if (id == 103)
        {
            options.push_back(Switch(snapPosition));
            options.push_back(Switch(snapAngle));
        }
        return MakeEffect(id, m_Mission.get(), options);
    }

    // Puts the camera back at its start, so that a case does not begin from where the previous one
    // left the eye.
    void RestCamera() { PlaceCamera(*m_Mission); }
    CAdventureCamera& Camera() { return m_Mission->GetCamera(); }

    // Initialised before SetUp runs, so the mission has already started when the path is added to
    // it.
    std::unique_ptr<CMission> m_Mission = StartedMission();
    SCameraPath* m_Path = nullptr;
};

TEST_F(CameraEffectsTest, ThePathEffectsFollowThePathSnappingAsTheySay)
{
    struct SCase
    {
        const char* name;
        uint32_t effect;
        bool snapPosition;
        bool snapAngle;
        // Whether the eye is at the target's x right after Execute, with no time passed in
        // between.
        bool eyeOnTarget;
    };
    const SCase cases[] = {
        {"transition travels under its lag", 4, false, false, false},
        {"teleport jumps onto the path", 87, false, false, true},
        {"set path without snapping", 103, false, false, false},
        {"set path snapping the location", 103, true, false, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RestCamera();
        PathEffect(c.effect, m_Path->id, c.snapPosition, c.snapAngle)->Execute(nullptr);
        EXPECT_EQ(Camera().GetFollowedPath(), m_Path);
        EXPECT_FALSE(Camera().IsPointMode());
        // Exact comparison works here because a snap leaves the eye on the target's x, while an
        // effect that travels has set a new target and left the eye behind it.
        const bool onTarget = Camera().m_Eye.x == Camera().GetTargetEye().x;
        EXPECT_EQ(onTarget, c.eyeOnTarget) << "eye x " << Camera().m_Eye.x;
    }
}

// Effects 4 and 103 with both switches off must leave the same eye, target and angle. Both start
// from the same rest and no update runs, so the floats can be compared exactly.
TEST_F(CameraEffectsTest, SetCameraPathWithoutSnappingIsATransition)
{
    RestCamera();
    PathEffect(4, m_Path->id)->Execute(nullptr);
    const Corvath::Vector3 eye = Camera().m_Eye;
    const Corvath::Vector3 target = Camera().GetTargetEye();
    const float angle = Camera().GetAngle();
    // Without this second rest, effect 103 would start from the state effect 4 left, and equal
    // results would prove nothing.
    RestCamera();
    PathEffect(103, m_Path->id, false, false)->Execute(nullptr);
    EXPECT_EQ(Camera().m_Eye.x, eye.x);
    EXPECT_EQ(Camera().GetTargetEye().x, target.x);
    EXPECT_EQ(Camera().GetAngle(), angle);
}

// The effect is built while no path has the next id. Creating that path before Execute does not
// help: the camera stays in point mode, so the id is not looked up again when the effect runs.
TEST_F(CameraEffectsTest, APathAddedAfterPlayStartedIsNeverReached)
{
    const int32_t nextId = m_Path->id + 1;
    const std::unique_ptr<IEffect> transition = PathEffect(4, nextId);
    SCameraPath* const late = m_Mission->CreateCameraPath();
    // The test guessed the id before the path existed; if ids were not handed out in sequence, the
    // checks below would pass for the wrong reason.
    ASSERT_EQ(late->id, nextId);
    late->nodes = m_Path->nodes;
    RestCamera();
    transition->Execute(nullptr);
    EXPECT_EQ(Camera().GetFollowedPath(), nullptr);
    EXPECT_TRUE(Camera().IsPointMode());
}

// Two pauses followed by one resume leave the camera free, which a counter of pauses would not. A
// resume with no pause before it changes nothing.
TEST_F(CameraEffectsTest, PauseIsAFlagThatOneResumeClears)
{
    const std::unique_ptr<IEffect> pause = MakeEffect(94, m_Mission.get(), {});
    const std::unique_ptr<IEffect> resume = MakeEffect(95, m_Mission.get(), {});
    resume->Execute(nullptr);
    EXPECT_FALSE(Camera().IsHeld());
    pause->Execute(nullptr);
    pause->Execute(nullptr);
    EXPECT_TRUE(Camera().IsHeld());
    resume->Execute(nullptr);
    EXPECT_FALSE(Camera().IsHeld());
}

TEST(CameraEffectsInACampaign, ThePathEffectsDoNothing)
{
    GameTesting::SGameFixture fixture;
    GameTesting::CTestGame campaign(fixture.Setup());
    campaign.m_Campaign = true;
    const Corvath::Vector3 eye{5.0f, 5.0f, -20.0f};
    // Starts in point mode, so an effect that did take up a path would show in IsPointMode.
    campaign.GetCamera().SetPointTarget(&eye, nullptr);
    for (const uint32_t id : {4u, 87u, 103u})
    {
        SCOPED_TRACE(id);
        // Built by hand because the game here is a campaign and not a mission: the option has to
        // be filled in before Prepare, and Prepare has to come before Execute.
        std::unique_ptr<IEffect> effect(CreateEffect(id, false, &campaign));
        effect->GetOption(0) = Named(kOptionCamera, 1);
        effect->Prepare();
        effect->Execute(nullptr);
        EXPECT_TRUE(campaign.GetCamera().IsPointMode());
        EXPECT_EQ(campaign.GetCamera().GetFollowedPath(), nullptr);
    }
}

class PlayerSettingsTest : public ::testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    std::unique_ptr<CMission> m_Mission = MakeMission();
};

// Runs each permission effect with off and then on, and compares the other five flags with a copy
// taken just before, so an effect wired to a neighbour's flag is caught.
TEST_F(PlayerSettingsTest, EachPermissionSetsItsOwnFlag)
{
    struct SCase
    {
        uint32_t effect;
        bool SMissionSettings::*flag;
    };
    const SCase cases[] = {
        {69, &SMissionSettings::m_PlayersMove},
        {70, &SMissionSettings::m_PlayersTurn},
        {71, &SMissionSettings::m_PlayersUseGravityBeam},
        {72, &SMissionSettings::m_PlayersUseAbilities},
        {73, &SMissionSettings::m_PlayersAttack},
        {74, &SMissionSettings::m_CameraRailsApplyToPlayers},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.effect);
        // Off comes first, so the second pass has to turn the flag from false to true whatever its
        // default was.
        for (const bool on : {false, true})
        {
            // A copy, not a reference: it must keep the old values while the effect changes the
            // mission's settings.
            const SMissionSettings before = m_Mission->GetSettings();
            const std::unique_ptr<IEffect> effect = MakeEffect(c.effect, m_Mission.get(), {Switch(on)});
            EXPECT_TRUE(effect->NeedsNetworking());
            effect->Execute(nullptr);
            EXPECT_EQ(m_Mission->GetSettings().*c.flag, on);
            for (const SCase& other : cases)
            {
                if (other.flag != c.flag)
                {
                    EXPECT_EQ(m_Mission->GetSettings().*other.flag, before.*other.flag) << other.effect;
                }
            }
        }
    }
}

// The factor is replaced, not multiplied: after 2.5, a value of 0.25 gives 0.25 and not 0.625. The
// value can come from a constant or from a variable. These numbers are exact in binary, so plain
// equality holds.
TEST_F(PlayerSettingsTest, SetProjectileDamageSetsTheFactorThatStartsAtOne)
{
    EXPECT_EQ(m_Mission->GetSettings().m_ProjectileDamageFactor, 1.0f);
    MakeEffect(121, m_Mission.get(), {Constant(2.5f)})->Execute(nullptr);
    EXPECT_EQ(m_Mission->GetSettings().m_ProjectileDamageFactor, 2.5f);
    SVariable* const factor = m_Mission->CreateVariable();
    factor->m_Value = 0.25f;
    MakeEffect(121, m_Mission.get(), {ReadVariable(factor->m_Id)})->Execute(nullptr);
    EXPECT_EQ(m_Mission->GetSettings().m_ProjectileDamageFactor, 0.25f);
}

// A matter object of any kind with a unit circle body, that notes when it is told to end as a projectile
// would be.
class CEndingObject final : public IMatterObject, public IMissionProjectile
{
public:
    // The tag alone decides what the object passes for. One tagged as a ship or an item still
    // implements the projectile interface, so a test can tell a check of the tag from a check of
    // the type.
    explicit CEndingObject(uint32_t tag) : IMatterObject(tag)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    // Copies the tag but not m_Ended: a clone gets its own new body and starts as not ended.
    IGameObject* Clone() const override { return new CEndingObject(GetTypeTag()); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}

    int32_t GetWeaponType() const override { return 1; }
    float GetStrength() const override { return 1.0f; }
    Corvath::Vector3 GetPosition() const override { return IMatterObject::GetPosition(); }
    using IMatterObject::Update;
    // Declaring this overload would hide the other Update overloads of the base, which is why the
    // using declaration stands above it. It returns false once the object was told to end.
    bool Update(float) override { return !m_Ended; }
    void EndAtNextUpdate() override { m_Ended = true; }
    void LimitAgeToHalfLife() override {}
    void TakeOwnersHold() override {}
    void AddToWorld(Corvath::CSimulation& simulation) override { IMatterObject::AddToWorld(simulation); }
    void RemoveFromWorld(Corvath::CSimulation& simulation) override
    {
        IMatterObject::RemoveFromWorld(simulation);
    }

    // Set by EndAtNextUpdate and read directly by the test, so no update has to run.
    bool m_Ended = false;
};

// Four objects separate the two conditions: one projectile touches the region, one does not, and a
// ship and an item touch it with the wrong tag.
TEST_F(PlayerSettingsTest, RemoveProjectilesEndsOnlyTheProjectilesThatTouchedTheRegion)
{
    auto* const region = dynamic_cast<CGameRegion*>(m_Mission->CreateRegion());
    ASSERT_NE(region, nullptr);
    const ObjectHolder<CEndingObject> inside(new CEndingObject(kTagProjectile));
    const ObjectHolder<CEndingObject> outside(new CEndingObject(kTagProjectile));
    const ObjectHolder<CEndingObject> ship(new CEndingObject(kTagShip));
    const ObjectHolder<CEndingObject> item(new CEndingObject(kTagItem));
    const std::unique_ptr<IEffect> remove =
        MakeEffect(112, m_Mission.get(), {Named(kOptionRegion, region->GetID())});

    // Before anything touched the region its list is not valid.
    remove->Execute(nullptr);
    EXPECT_FALSE(inside->m_Ended);

    // A body that belongs to no object, such as the camera's.
    Corvath::SCircleShapeDesc circle;
    Corvath::SBodyDesc desc;
    desc.m_Shapes.Append(&circle);
    const std::unique_ptr<Corvath::CBody> bodiless(Corvath::CBody::Create(desc));
    // The events are handed straight to the region, so no simulation has to step. The outside
    // projectile's body is left out on purpose, and the ownerless body must be passed over without
    // harm.
    for (Corvath::CBody* const body : {inside->GetBody(), ship->GetBody(), item->GetBody(), bodiless.get()})
    {
        region->OnEvent(Corvath::CCollisionEvent(region->GetBody(), body, nullptr));
    }
    // The same effect as before now ends the inside projectile, so the region's list is read at
    // each Execute and not kept from when the effect was built.
    remove->Execute(nullptr);
    EXPECT_TRUE(inside->m_Ended);
    EXPECT_FALSE(outside->m_Ended);
    EXPECT_FALSE(ship->m_Ended);
    EXPECT_FALSE(item->m_Ended);
}

// A player ship as far as money goes: a ship's tag and the amounts its player was given.
class CMoneyShip final : public IMatterObject
{
public:
    CMoneyShip() : IMatterObject(kTagShip) {}
    IGameObject* Clone() const override { return new CMoneyShip(); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    // Keeps every amount in order, so a test sees the number of calls as well as the sums.
    void AddMoney(int32_t amount) override { m_Given.push_back(amount); }

    std::vector<int32_t> m_Given;
};

// Fractions are cut toward zero, so taking 2.9 gives -2, not -3. The limits apply before the sign
// is turned: taking 1e10 becomes 2147483647 and then -2147483647, one short of the least value.
// Taking -1e10 would need 2147483648, which does not fit, so the most is given.
TEST_F(PlayerSettingsTest, MoneyMovesTheValueTruncatedTowardZeroAndSaturated)
{
    using Limits = std::numeric_limits<int32_t>;
    struct SCase
    {
        const char* name;
        uint32_t effect;
        float value;
        int32_t given;
    };
    const SCase cases[] = {
        {"give 2.9", 31, 2.9f, 2},
        {"take 2.9", 106, 2.9f, -2},
        {"give a negative value takes", 31, -3.7f, -3},
        {"take a negative value gives", 106, -3.7f, 3},
        {"not a number is nothing", 31, std::nanf(""), 0},
        {"beyond the range gives the most", 31, 1e10f, Limits::max()},
        {"taking the least there is", 106, -1e10f, Limits::max()},
        {"taking beyond the range", 106, 1e10f, -Limits::max()},
        {"below the range", 31, -std::numeric_limits<float>::infinity(), Limits::min()},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new ship for each case, so its list holds that case's amount alone.
        const ObjectHolder<CMoneyShip> ship(new CMoneyShip());
        MakeEffect(c.effect, m_Mission.get(), {Constant(c.value), Named(kOptionObject, 0)})
            ->Execute(ship.get());
        // The braces make a list with one element. Not a number therefore still means one call,
        // with an amount of 0.
        EXPECT_EQ(ship->m_Given, std::vector<int32_t>{c.given});
    }
}

TEST_F(PlayerSettingsTest, MoneyGoesToTheNamedObjectElseTheTarget)
{
    const ObjectHolder<CMoneyShip> named(new CMoneyShip());
    const ObjectHolder<CMoneyShip> target(new CMoneyShip());
    named->SetID(0x10000077u);
    // The id is found through the mission, so the named ship has to be added before the effect is
    // built.
    ASSERT_TRUE(m_Mission->AddObject(named.get()));
    CTriggerOption object = Named(kOptionObject, 0);
    object.m_Id = 0x10000077u;
    MakeEffect(31, m_Mission.get(), {Constant(5.0f), object})->Execute(target.get());
    EXPECT_EQ(named->m_Given, std::vector<int32_t>{5});
    EXPECT_TRUE(target->m_Given.empty());
    // An object that left the game before play started names nothing: the target is taken.
    object.m_Id = 0x10000078u;
    // No object has this id, so the amount goes to the target, negated because effect 106 takes.
    MakeEffect(106, m_Mission.get(), {Constant(5.0f), object})->Execute(target.get());
    EXPECT_EQ(target->m_Given, std::vector<int32_t>{-5});
}

} // namespace
