/*
 * Runs the trigger effects that change the state of a single object and reads the result back
 * through the object's getters. MakeEffect builds an effect from its numeric type id and a list of
 * options, whose order differs from effect to effect; Execute then applies it to the target passed
 * in or to an object named by id. Simple flags are checked on loose objects. Activation, motion
 * type and leaving the game need an object added to the mission, because there the body must also
 * keep its proper place in the simulation.
 */
#include "Trigger/Effects.h"

#include "Connector/SpringConnector.h"
#include "GameObject/DoorInterface.h"
#include "Mission/Mission.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Shape.h"
#include "Physics/ShapeDesc.h"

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

// Id 0 names no fixed object: the effect acts on the target given to Execute.
const CTriggerOption kCurrent = Named(kOptionObject, 0);

// The number goes into m_Id whether the effect reads it as a whole mask, like 5, or as the number
// of one bit, like 3.
CTriggerOption Mask(const uint32_t kind, const uint32_t value)
{
    CTriggerOption option = Option(kind);
    option.m_Id = value;
    return option;
}

// Change 0 opens, 1 closes and 2 toggles, as the rows of the door test use them.
CTriggerOption StateChange(const int32_t change)
{
    CTriggerOption option = Option(kOptionStateChange);
    option.m_StateChange = change;
    return option;
}

// The script is given by name in m_String; the name kNoAIScript stands for having no pilot.
CTriggerOption AIName(const std::string& name)
{
    CTriggerOption option = Option(kOptionAI);
    option.m_String = name;
    return option;
}

// A matter object of any kind with a unit circle body and a shield of 40 of 100, which may be a door.
class CTaggedObject : public IMatterObject, public IDoor
{
public:
    // The shield starts between empty and full, so a kill (0) can be told from an effect that left
    // the object alone (40).
    explicit CTaggedObject(const uint32_t tag, const bool door = false) : IMatterObject(tag), m_Door(door)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        // The description is given the address of a local shape, so circle has to live until
        // Create has returned.
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
        SetStatsScaling(false);
        SObjectStats stats;
        stats.m_Shield = 100.0f;
        SetStats(stats);
        SetShieldBar(std::make_unique<CHealthBar>(true, 0.0f, 100.0f, 1.0f));
        SetShield(40.0f, false);
    }
    // The copy gets the tag and the door choice only; it starts closed, with the shield back at
    // 40.
    IGameObject* Clone() const override { return new CTaggedObject(GetTypeTag(), m_Door); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}

    // Every object of this class inherits IDoor, so this answer alone decides whether effects may
    // treat it as a door.
    IDoor* AsDoor() override { return m_Door ? this : nullptr; }
    bool IsOpen() const override { return m_Open; }
    // Reports success even when the door already is in the wanted state.
    bool SetOpen(const bool open) override
    {
        m_Open = open;
        return true;
    }
    bool Toggle() override { return SetOpen(!m_Open); }
    void ApplyHostState(const bool open) override { m_Open = open; }

private:
    const bool m_Door;
    bool m_Open = false;
};

// The mission fixture is a base class, so it is built before m_Mission and destroyed after it; the
// mission can rely on it for its whole life.
class ObjectStateEffectsTest : public ::testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    // The object in the mission under the id, its body in the mission's simulation.
    IMatterObject& Add(IMatterObject& object, const uint32_t id)
    {
        // The id is set before the object enters the mission, which looks objects up by it. The
        // caller keeps its own reference: the tests release it right after Add, and the mission's
        // hold then keeps the object alive.
        object.SetID(id);
        EXPECT_TRUE(m_Mission->AddObject(&object));
        EXPECT_TRUE(object.GetBody()->IsInSimulation());
        return object;
    }

    std::unique_ptr<CMission> m_Mission = MakeMission();
};

// Every flag starts opposite to the value the effect sets, and all three are read afterwards. An
// effect that does nothing or touches a neighbouring flag therefore fails.
TEST_F(ObjectStateEffectsTest, EachSwitchSetsItsOwnFlag)
{
    struct SCase
    {
        uint32_t effect;
        // A pointer to the getter, so one loop can read each flag of the same object.
        bool (IMatterObject::*flag)() const;
    };
    const SCase cases[] = {
        {11, &IMatterObject::IsVisible},
        {83, &IMatterObject::IsGravityable},
        {93, &IMatterObject::GetAllowLock},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.effect);
        for (const bool on : {false, true, false})
        {
            const ObjectHolder<CTestMatterObject> object = MakeTestObject();
            object->SetVisible(!on);
            object->SetGravityable(!on);
            object->SetAllowLock(!on);
            const std::unique_ptr<IEffect> effect =
                MakeEffect(c.effect, m_Mission.get(), {kCurrent, Switch(on)});
            EXPECT_TRUE(effect->NeedsNetworking());
            effect->Execute(object.get());
            for (const SCase& other : cases)
            {
                // With effect 83 and on being true, IsGravityable must be true while the other two
                // flags keep their false.
                EXPECT_EQ((object.get()->*other.flag)(), other.effect == c.effect ? on : !on) << other.effect;
            }
        }
    }
}

// An object has its own forces and the forces in effect. They agree while nothing holds the
// object; a gravity holder puts its own forces into effect until it lets go, and the object's own
// forces wait underneath.
TEST_F(ObjectStateEffectsTest, ChangeForceSetsTheOwnForcesAndTheForcesInEffectOfAnObjectNotHeld)
{
    const ObjectHolder<CTestMatterObject> object = MakeTestObject();
    object->SetForces(1);
    object->SetOwnForces(1);
    // Bits beyond the eight forces are no forces.
    MakeEffect(35, m_Mission.get(), {kCurrent, Mask(kOptionForces, 0x106)})->Execute(object.get());
    EXPECT_EQ(object->GetOwnForces(), 6u);
    EXPECT_EQ(object->GetForces(), 6u);

    const ObjectHolder<CTestMatterObject> beam = MakeTestObject();
    beam->SetForces(0x80);
    // From here the beam's 0x80 is in effect. The next effect stores 0x21 as the object's own
    // forces, which show only once the holder is removed.
    object->AddGravityHolder(beam.get());
    MakeEffect(35, m_Mission.get(), {kCurrent, Mask(kOptionForces, 0x21)})->Execute(object.get());
    EXPECT_EQ(object->GetForces(), 0x80u);
    object->RemoveGravityHolder(beam.get());
    EXPECT_EQ(object->GetForces(), 0x21u);
}

// The outcome depends on the kind. A ship or door loses its shield but is still alive when Execute
// returns, an item is removed at once with its shield left at 40, and map tiles and projectiles
// are not touched.
TEST_F(ObjectStateEffectsTest, KillEmptiesTheShieldOfShipsAndDoorsAndRemovesItems)
{
    struct SCase
    {
        const char* name;
        uint32_t tag;
        bool door;
        float shield;
        ELifeState life;
        // Besides the shield, the kill makes the health bar show, but only on the objects whose
        // shield it emptied.
        bool barShown;
    };
    const SCase cases[] = {
        {"ship", kTagShip, false, 0.0f, ELifeState::Alive, true},
        {"door", kTagShip, true, 0.0f, ELifeState::Alive, true},
        {"item", kTagItem, false, 40.0f, ELifeState::Removed, false},
        {"map tile", kTagMapTile, false, 40.0f, ELifeState::Alive, false},
        {"projectile", kTagProjectile, false, 40.0f, ELifeState::Alive, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ObjectHolder<CTaggedObject> object(new CTaggedObject(c.tag, c.door));
        MakeEffect(14, m_Mission.get(), {kCurrent})->Execute(object.get());
        EXPECT_EQ(object->GetShield(), c.shield);
        EXPECT_EQ(object->GetLifeState(), c.life);
        EXPECT_EQ(object->IsHealthBarShown(), c.barShown);
    }
    // A connector has no shield to empty, and unlike an item it is not removed: effect 14 leaves
    // it alive, whereas effect 16 does take it out.
    const ObjectHolder<IGameObject> connector(new CSpringConnector());
    MakeEffect(14, m_Mission.get(), {kCurrent})->Execute(connector.get());
    EXPECT_EQ(connector->GetLifeState(), ELifeState::Alive);
}

TEST_F(ObjectStateEffectsTest, RemoveTakesAnyObjectOutOfPlay)
{
    const ObjectHolder<CTaggedObject> ship(new CTaggedObject(kTagShip));
    const ObjectHolder<IGameObject> connector(new CSpringConnector());
    // The cast gives both list elements one type, which the braced list needs before the loop can
    // run over it.
    for (IGameObject* const object : {static_cast<IGameObject*>(ship.get()), connector.get()})
    {
        MakeEffect(16, m_Mission.get(), {kCurrent})->Execute(object);
        EXPECT_EQ(object->GetLifeState(), ELifeState::Removed);
    }
}

// All rows act on the same door, so each starts from the state the row before left and their order
// matters: open, open, closed, open, closed, closed.
TEST_F(ObjectStateEffectsTest, SetStateOpensClosesAndTogglesOnlyDoors)
{
    const ObjectHolder<CTaggedObject> door(new CTaggedObject(kTagShip, true));
    struct SCase
    {
        const char* name;
        int32_t change;
        bool open;
    };
    const SCase cases[] = {
        {"open", 0, true},
        {"open an open door", 0, true},
        {"toggle an open door", 2, false},
        {"toggle a closed door", 2, true},
        {"close", 1, false},
        {"close a closed door", 1, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeEffect(15, m_Mission.get(), {StateChange(c.change), kCurrent})->Execute(door.get());
        EXPECT_EQ(door->IsOpen(), c.open);
    }
    // Anything but a door is left as it was: its own door side is never asked.
    const ObjectHolder<CTaggedObject> ship(new CTaggedObject(kTagShip, false));
    // Uses toggle because it would show: had the effect asked this object, its closed state would
    // have turned to open.
    MakeEffect(15, m_Mission.get(), {StateChange(2), kCurrent})->Execute(ship.get());
    EXPECT_FALSE(ship->IsOpen());
}

// Effect 36 replaces the whole mask, while 97 and 98 set or clear one bit whose number counts from
// 1. Number 3 is bit 2, worth 4: adding it to mask 1 gives 5, and subtracting it from 5 gives 1.
// Numbers 0 and 33 lie outside the 32 bits and change nothing.
TEST_F(ObjectStateEffectsTest, GhostEffectsSetTheMaskOrOneBitAndTheBodyCollidesWithNothing)
{
    struct SCase
    {
        const char* name;
        uint32_t effect;
        uint32_t value;
        uint32_t maskBefore;
        uint32_t maskAfter;
    };
    const SCase cases[] = {
        {"change to 5", 36, 5, 0, 5},
        {"change to 0", 36, 0, 5, 0},
        {"add 3 sets bit 2", 97, 3, 1, 5},
        {"add 0 sets none", 97, 0, 0, 0},
        {"add 33 sets none", 97, 33, 0, 0},
        {"subtract 3 clears bit 2", 98, 3, 5, 1},
        {"subtract 0 clears none", 98, 0, 5, 5},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ObjectHolder<CTestMatterObject> object = MakeTestObject();
        object->SetGhost(c.maskBefore);
        // The effects with a bit number take that option first and the object second; effect 36
        // takes them the other way round.
        const bool bitFirst = c.effect != 36;
        const std::vector<CTriggerOption> options = bitFirst
                                                        ? std::vector{Mask(kOptionGhost, c.value), kCurrent}
                                                        : std::vector{kCurrent, Mask(kOptionGhost, c.value)};
        const std::unique_ptr<IEffect> effect = MakeEffect(c.effect, m_Mission.get(), options);
        EXPECT_TRUE(effect->NeedsNetworking());
        effect->Execute(object.get());
        EXPECT_EQ(object->GetGhostMask(), c.maskAfter);
        const Corvath::IShape* const shape = object->GetBody()->GetShapes()[0];
        // Any bit in the ghost mask is enough: the shape moves to the ghost category and its
        // collision mask becomes 0. Once the ghost mask is 0, the shape must be out of that
        // category and able to collide again.
        if (c.maskAfter != 0)
        {
            EXPECT_EQ(shape->GetCategory(), kGhostCategory);
            EXPECT_EQ(shape->GetMask(), 0u);
        }
        else
        {
            EXPECT_NE(shape->GetCategory(), kGhostCategory);
            EXPECT_NE(shape->GetMask(), 0u);
        }
    }
}

// The second effect works on the object the first one gave a pilot, so the null controller at the
// end shows a removal and not the initial state.
TEST_F(ObjectStateEffectsTest, SwapAIGivesAPilotAndInvalidTakesItAway)
{
    const ObjectHolder<CTestMatterObject> object = MakeTestObject();
    MakeEffect(19, m_Mission.get(), {kCurrent, AIName("Patrol")})->Execute(object.get());
    ASSERT_NE(object->GetAIController(), nullptr);
    EXPECT_EQ(object->GetAIScriptName(), "Patrol");
    MakeEffect(19, m_Mission.get(), {kCurrent, AIName(kNoAIScript)})->Execute(object.get());
    EXPECT_EQ(object->GetAIController(), nullptr);
}

// Effect 39 is ignored while auto activation is on, which is how the object starts. Effect 38
// turns that off, and the same activate effect then works, so the condition is read at each
// Execute. Activity also decides the body's motion type, dynamic or static, while the body stays
// in the simulation throughout.
TEST_F(ObjectStateEffectsTest, ManualActivationActsOnlyWithoutAutoActivation)
{
    IMatterObject& object = Add(*new CTaggedObject(kTagShip), 0x10000031u);
    object.Release();
    const std::unique_ptr<IEffect> activate = MakeEffect(39, m_Mission.get(), {kCurrent, Switch(true)});
    activate->Execute(&object);
    EXPECT_FALSE(object.IsActive());

    MakeEffect(38, m_Mission.get(), {kCurrent, Switch(false)})->Execute(&object);
    EXPECT_FALSE(object.GetAutoActivation());
    activate->Execute(&object);
    EXPECT_TRUE(object.IsActive());
    EXPECT_TRUE(object.GetBody()->IsDynamic());
    EXPECT_TRUE(object.GetBody()->IsInSimulation());
    MakeEffect(39, m_Mission.get(), {kCurrent, Switch(false)})->Execute(&object);
    EXPECT_FALSE(object.IsActive());
    EXPECT_FALSE(object.GetBody()->IsDynamic());
    EXPECT_TRUE(object.GetBody()->IsInSimulation());
}

// The object's own setting and its body have to change together, in both directions, and the body
// must be in the simulation again afterwards.
TEST_F(ObjectStateEffectsTest, SetDynamicSwitchesTheBodyInsideTheSimulation)
{
    IMatterObject& object = Add(*new CTaggedObject(kTagShip), 0x10000032u);
    object.Release();
    MakeEffect(96, m_Mission.get(), {kCurrent, Switch(false)})->Execute(&object);
    EXPECT_FALSE(object.IsDynamic());
    EXPECT_FALSE(object.GetBody()->IsDynamic());
    EXPECT_TRUE(object.GetBody()->IsInSimulation());
    const std::unique_ptr<IEffect> dynamic = MakeEffect(96, m_Mission.get(), {kCurrent, Switch(true)});
    EXPECT_TRUE(dynamic->NeedsNetworking());
    dynamic->Execute(&object);
    EXPECT_TRUE(object.IsDynamic());
    EXPECT_TRUE(object.GetBody()->IsDynamic());
    EXPECT_TRUE(object.GetBody()->IsInSimulation());
}

// An object that left the game, which the effects still hold, must not put its body back into the
// simulation: freed with the effects, it would leave the body listed there.
TEST_F(ObjectStateEffectsTest, AnObjectThatLeftTheGameStaysOutOfTheSimulation)
{
    constexpr uint32_t kId = 0x10000033u;
    IMatterObject& object = Add(*new CTaggedObject(kTagShip), kId);
    object.Release();
    // With auto activation on, effect 39 would do nothing anyway, and the test could not show that
    // it is the object's absence that stops it.
    object.SetAutoActivation(false);
    // Names the object by id, so the effects can run without a target.
    const CTriggerOption named = Named(kOptionObject, static_cast<int32_t>(kId));
    std::vector<std::unique_ptr<IEffect>> effects;
    // The effects have to be made while the mission still knows the id. They hold the object from
    // then on, and that hold keeps the reference below valid after the mission has let it go.
    effects.push_back(MakeEffect(96, m_Mission.get(), {named, Switch(false)}));
    effects.push_back(MakeEffect(39, m_Mission.get(), {named, Switch(true)}));
    effects.push_back(MakeEffect(79, m_Mission.get(), {Constant(1.0f), Constant(0.0f), named}));
    object.Remove();
    ASSERT_TRUE(m_Mission->RemoveObject(&object));
    ASSERT_EQ(m_Mission->GetObject(kId), nullptr);
    ASSERT_FALSE(object.GetBody()->IsInSimulation());
    for (const std::unique_ptr<IEffect>& effect : effects)
    {
        effect->Execute(nullptr);
        EXPECT_FALSE(object.GetBody()->IsInSimulation()) << effect->GetTypeId();
    }
    // The effects asked for the opposite in each case, static, active and moving at a speed above
    // 0, so unchanged values show that none of them acted.
    EXPECT_TRUE(object.IsDynamic());
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(object.GetBody()->GetVelocity().x, 0.0f);
    // Letting go of the effects frees the object; the mission's simulation must not know its body.
    effects.clear();
    // Ending the mission here, after the object is freed, lets a body still listed in its
    // simulation show up within this test.
    m_Mission.reset();
}

// The velocity grows by impulse divided by mass on each axis, and the object gets no spin. One
// component is a constant and the other comes from a variable, so both readings of the option are
// covered.
TEST_F(ObjectStateEffectsTest, ApplyImpulseChangesTheVelocityOfADynamicBodyByImpulseOverMass)
{
    const ObjectHolder<CTestMatterObject> object = MakeTestObject();
    Corvath::CBody& body = *object->GetBody();
    ASSERT_GT(body.GetMass(), 0.0f);
    SVariable* const y = m_Mission->CreateVariable();
    y->m_Value = -1.0f;
    CTriggerOption readY = Named(kOptionConstantOrVariable, y->m_Id);
    // Without this the option would use its constant, and the value -1 of the variable would not
    // be read.
    readY.m_UseConstant = false;
    MakeEffect(79, m_Mission.get(), {Constant(2.0f), readY, kCurrent})->Execute(object.get());
    EXPECT_FLOAT_EQ(body.GetVelocity().x, 2.0f / body.GetMass());
    EXPECT_FLOAT_EQ(body.GetVelocity().y, -1.0f / body.GetMass());
    EXPECT_EQ(body.GetAngularVelocity().z, 0.0f);

    // A static body must ignore the impulse. Its velocity is cleared first, since the earlier
    // impulse would otherwise hide the result.
    body.SetDynamic(false);
    body.SetVelocity({});
    MakeEffect(79, m_Mission.get(), {Constant(2.0f), Constant(2.0f), kCurrent})->Execute(object.get());
    EXPECT_EQ(body.GetVelocity().x, 0.0f);
}

} // namespace
