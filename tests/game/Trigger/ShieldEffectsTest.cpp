/*
 * Checks the effects that change an object's shield, battery, their limits and their infinite
 * flags. Options are built by hand in the order the effect reads them, the effect is executed with
 * an object as the current target, and the object's values and bars are read back. ObjectWithBars
 * gives the tests the same starting point, so the expected numbers follow from a shield of 40 of
 * 100 and a battery of 20 of 50. The last test runs the same effects on a connector and on no
 * target at all.
 */
#include "Trigger/Effects.h"

#include "Connector/SpringConnector.h"
#include "Mission/Mission.h"

#include "EffectTestSupport.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using EffectTesting::Constant;
using EffectTesting::MakeEffect;
using EffectTesting::Named;
using EffectTesting::Option;
using EffectTesting::Switch;

// The style option carries its choice in the switch: true reads the value as a percentage of the
// maximum, false as an absolute amount.
CTriggerOption Style(const bool percent)
{
    CTriggerOption option = Option(kOptionStyle);
    option.m_Switch = percent;
    return option;
}

// Id 0 stands for the object handed to Execute, whereas any other id used here is looked up in the
// mission.
const CTriggerOption kCurrent = Named(kOptionObject, 0);

// An object with a shield of 40 of 100 and a battery of 20 of 50, both bars hidden; its stats do not
// scale with its body.
ObjectHolder<CTestMatterObject> ObjectWithBars()
{
    ObjectHolder<CTestMatterObject> object = MakeTestObject();
    object->SetStatsScaling(false);
    SObjectStats stats;
    stats.m_Shield = 100.0f;
    stats.m_Battery = 50.0f;
    // The maxima go in before the current values, so that 40 and 20 are set against limits of 100
    // and 50.
    object->SetStats(stats);
    object->GiveBars();
    object->SetShield(40.0f, false);
    object->SetBattery(20.0f, false);
    return object;
}

class ShieldEffectsTest : public ::testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    std::unique_ptr<CMission> m_Mission = MakeMission();
};

// Percentages count from the maximum, not from the current value: adding -50 percent takes 50 from
// 40 and stops at 0, and adding 200 percent to the battery adds 100 and stops at 50. A maximum
// shield is held at 1 or more, and multiplying by 0.5 leaves it at 100.
TEST_F(ShieldEffectsTest, ShieldAndBatteryTakeTheValueOrThePercentage)
{
    struct SCase
    {
        const char* name;
        uint32_t effect;
        // The order differs by effect: 99 and 5 take object, style, value, while 8 and 7 take
        // value, style, object. 110 and 111 have no style.
        std::vector<CTriggerOption> options;
        float shield;
        float battery;
        float maxShield;
        // The health bar appears when a shield is added to or cut by a lower maximum, but not for
        // a plain set or for adding 0.
        bool barShown;
    };
    const SCase cases[] = {
        {"set shield 150 percent fills it",
         99,
         {kCurrent, Style(true), Constant(150.0f)},
         100.0f,
         20.0f,
         100.0f,
         false},
        {"set shield -10 percent empties it",
         99,
         {kCurrent, Style(true), Constant(-10.0f)},
         0.0f,
         20.0f,
         100.0f,
         false},
        {"set shield to a value", 99, {kCurrent, Style(false), Constant(30.0f)}, 30.0f, 20.0f, 100.0f, false},
        {"set shield beyond the maximum",
         99,
         {kCurrent, Style(false), Constant(300.0f)},
         100.0f,
         20.0f,
         100.0f,
         false},
        {"add shield 0 changes nothing",
         8,
         {Constant(0.0f), Style(false), kCurrent},
         40.0f,
         20.0f,
         100.0f,
         false},
        {"add shield 25", 8, {Constant(25.0f), Style(false), kCurrent}, 65.0f, 20.0f, 100.0f, true},
        {"add shield -50 percent", 8, {Constant(-50.0f), Style(true), kCurrent}, 0.0f, 20.0f, 100.0f, true},
        {"set battery to a value", 5, {kCurrent, Style(false), Constant(5.0f)}, 40.0f, 5.0f, 100.0f, false},
        {"set battery 50 percent", 5, {kCurrent, Style(true), Constant(50.0f)}, 40.0f, 25.0f, 100.0f, false},
        {"add battery 10", 7, {Constant(10.0f), Style(false), kCurrent}, 40.0f, 30.0f, 100.0f, false},
        {"add battery 200 percent",
         7,
         {Constant(200.0f), Style(true), kCurrent},
         40.0f,
         50.0f,
         100.0f,
         false},
        {"set max shield 0 gives 1 and cuts the shield",
         110,
         {kCurrent, Constant(0.0f)},
         1.0f,
         20.0f,
         1.0f,
         true},
        {"set max shield above the shield", 110, {kCurrent, Constant(250.0f)}, 40.0f, 20.0f, 250.0f, false},
        {"set max shield below the shield", 110, {kCurrent, Constant(30.0f)}, 30.0f, 20.0f, 30.0f, true},
        {"multiply max shield by 0.5 keeps it", 111, {kCurrent, Constant(0.5f)}, 40.0f, 20.0f, 100.0f, false},
        {"multiply max shield by 2", 111, {kCurrent, Constant(2.0f)}, 40.0f, 20.0f, 200.0f, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each case, since the expected values count from 40 and 20 and from
        // hidden bars.
        const ObjectHolder<CTestMatterObject> object = ObjectWithBars();
        MakeEffect(c.effect, m_Mission.get(), c.options)->Execute(object.get());
        EXPECT_FLOAT_EQ(object->GetShield(), c.shield);
        EXPECT_FLOAT_EQ(object->GetBattery(), c.battery);
        EXPECT_FLOAT_EQ(object->GetStats().m_Shield, c.maxShield);
        // The base stats must change too, not just the current ones; with scaling off both hold
        // the same maximum.
        EXPECT_FLOAT_EQ(object->GetBaseStats().m_Shield, c.maxShield);
        EXPECT_EQ(object->IsHealthBarShown(), c.barShown);
    }
}

TEST_F(ShieldEffectsTest, TheBatteryBarShowsWhenTheBatteryChanges)
{
    for (const uint32_t effect : {5u, 7u})
    {
        SCOPED_TRACE(effect);
        const ObjectHolder<CTestMatterObject> object = ObjectWithBars();
        // Both effects end at 45, one by setting it and the other by 20 + 25, but they take their
        // options in opposite order.
        const std::vector<CTriggerOption> options =
            effect == 5 ? std::vector{kCurrent, Style(false), Constant(45.0f)}
                        : std::vector{Constant(25.0f), Style(false), kCurrent};
        MakeEffect(effect, m_Mission.get(), options)->Execute(object.get());
        EXPECT_GT(object->GetBatteryBar()->GetVisibleTime(), 0.0f);
    }
}

TEST_F(ShieldEffectsTest, SetShieldToObjectTakesTheSourcesShieldOrNothing)
{
    const ObjectHolder<CTestMatterObject> changed = ObjectWithBars();
    // The id is given before the object joins the mission, because the option below finds the
    // object by that id.
    changed->SetID(0x10000011u);
    ASSERT_TRUE(m_Mission->AddObject(changed.get()));
    const CTriggerOption named = Named(kOptionObject, 0x10000011);

    // The source is the target: 30 of a maximum of 60, half of it.
    const ObjectHolder<CTestMatterObject> source = ObjectWithBars();
    // Starts from the existing stats so that only the maximum shield changes and the battery keeps
    // its 50.
    SObjectStats stats = source->GetBaseStats();
    stats.m_Shield = 60.0f;
    source->SetStats(stats);
    source->SetShield(30.0f, false);
    MakeEffect(6, m_Mission.get(), {named, Style(false), kCurrent})->Execute(source.get());
    EXPECT_FLOAT_EQ(changed->GetShield(), 30.0f);
    // With the percentage style the share is carried over, not the amount: 30 of 60 is half, and
    // half of the target's 100 is 50.
    MakeEffect(6, m_Mission.get(), {named, Style(true), kCurrent})->Execute(source.get());
    EXPECT_FLOAT_EQ(changed->GetShield(), 50.0f);
    EXPECT_FALSE(changed->IsHealthBarShown());

    // A source that is not physical, or none at all, sets 0.
    const ObjectHolder<IGameObject> connector(new CSpringConnector());
    // The casts give both list elements the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (IGameObject* const notPhysical : {static_cast<IGameObject*>(connector.get()), (IGameObject*)nullptr})
    {
        // Set back to 40 in each pass, or the second pass would find the 0 left by the first and
        // prove nothing.
        changed->SetShield(40.0f, false);
        MakeEffect(6, m_Mission.get(), {named, Style(false), kCurrent})->Execute(notPhysical);
        EXPECT_EQ(changed->GetShield(), 0.0f);
    }
}

TEST_F(ShieldEffectsTest, TheInfiniteFlagsFollowTheSwitch)
{
    const ObjectHolder<CTestMatterObject> object = ObjectWithBars();
    // On comes first, then off on the same object, so the second pass shows that the flag is
    // cleared and not merely unset from the start.
    for (const bool on : {true, false})
    {
        SCOPED_TRACE(on);
        MakeEffect(9, m_Mission.get(), {kCurrent, Switch(on)})->Execute(object.get());
        EXPECT_EQ(object->GetInfiniteShield(), on);
        MakeEffect(10, m_Mission.get(), {kCurrent, Switch(on)})->Execute(object.get());
        EXPECT_EQ(object->GetInfiniteBattery(), on);
    }
}

TEST_F(ShieldEffectsTest, TheEffectsLeaveAnObjectThatIsNotPhysicalAndNoTargetAlone)
{
    const ObjectHolder<IGameObject> connector(new CSpringConnector());
    const std::vector<std::pair<uint32_t, std::vector<CTriggerOption>>> effects = {
        {99, {kCurrent, Style(false), Constant(1.0f)}},
        {8, {Constant(1.0f), Style(false), kCurrent}},
        {5, {kCurrent, Style(false), Constant(1.0f)}},
        {7, {Constant(1.0f), Style(false), kCurrent}},
        {110, {kCurrent, Constant(5.0f)}},
        {111, {kCurrent, Constant(5.0f)}},
        {9, {kCurrent, Switch(true)}},
        {10, {kCurrent, Switch(true)}},
        {6, {kCurrent, Style(false), kCurrent}},
    };
    for (const auto& [id, options] : effects)
    {
        SCOPED_TRACE(id);
        const std::unique_ptr<IEffect> effect = MakeEffect(id, m_Mission.get(), options);
        effect->Execute(connector.get());
        // Without a target there is nothing to read back; the check is that the call returns. The
        // life state below covers the connector.
        effect->Execute(nullptr);
        EXPECT_EQ(connector->GetLifeState(), ELifeState::Alive);
    }
}

} // namespace
