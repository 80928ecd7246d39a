/*
 * Runs the trigger effects that move or copy objects and regions, in a mission that hosts a
 * network game. Each test places objects and regions, clears the recorded sounds and messages,
 * executes an effect by its type id and compares positions, burst sounds and sent messages. Two
 * messages are kept apart: one announces the new place of a networked object, the other shows the
 * bursts at both ends. Invisible or ghosted objects still move, but without either.
 */
#include "Trigger/Effects.h"

#include "Enemy/Enemy.h"
#include "GameObject/NetworkMatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "Ship/Ship.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/CollisionEvent.h"
#include "Physics/ShapeDesc.h"

#include "EffectTestSupport.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using EffectTesting::Constant;
using EffectTesting::MakeEffect;
using EffectTesting::Named;
using MissionTesting::SSentMessage;

const CTriggerOption kCurrent = Named(kOptionObject, 0);
// Each shown teleport plays this sound twice, so the expected counts go up in steps of two.
constexpr uint32_t kBurstSound = 9006;
// Sent for every move of a networked object, even when the bursts are held back.
constexpr uint8_t kTeleportObjectMessage = 77;
// Sent once for each pair of bursts, whether or not the object is networked.
constexpr uint8_t kTeleportEffectMessage = 97;

std::unique_ptr<Corvath::CBody> CircleBody(const Corvath::Vector3& position)
{
    Corvath::SCircleShapeDesc circle;
    Corvath::SBodyDesc desc;
    desc.m_Position = position;
    desc.m_Shapes.Append(&circle);
    return std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc));
}

// A networked matter object of any kind with a unit circle body; its copies keep its place.
class CNetObject final : public INetworkMatterObject
{
public:
    CNetObject(const uint32_t tag, const Corvath::Vector3& position) : INetworkMatterObject(tag, 1)
    {
        SetBody(CircleBody(position));
    }
    IGameObject* Clone() const override
    {
        // The clone starts at the origin; CopyFrom then brings it to the place of its source.
        // DuplicateInRegion relies on this, since it shifts copies from where their originals are.
        auto* const clone = new CNetObject(GetTypeTag(), {});
        clone->CopyFrom(*this);
        return clone;
    }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return false; }
    uint32_t GetKindCode() const override { return kNetKindShip; }
};

// A ship that a player flies.
class CPlayerShipDouble final : public CShip
{
public:
    // Built without a definition, so it gets its body by hand; the regions and the simulation need
    // one.
    explicit CPlayerShipDouble(const Corvath::Vector3& position) : CShip(kMadeFromDefinition, 0)
    {
        SetBody(CircleBody(position));
    }
    bool IsPlayerShip() const override { return true; }
};

// Reads the payload as floats after skipping the given bytes: 20 bytes with a skip of 4 give 4
// values. The skip must not be larger than the payload, because the subtraction is unsigned.
// memcpy is used since the bytes after the skip need not be aligned for floats.
std::vector<float> Floats(const std::vector<uint8_t>& payload, const size_t skip = 0)
{
    std::vector<float> values((payload.size() - skip) / sizeof(float));
    std::memcpy(values.data(), payload.data() + skip, values.size() * sizeof(float));
    return values;
}

// A started mission in a network game it hosts, its camera over the origin; regions are squares of side 2.
class PlacementEffectsTest : public ::testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    std::unique_ptr<CMission> HostedMission()
    {
        // Has to be set before the mission starts, because StartedMission builds the game from the
        // fixture's settings.
        m_Networked = true;
        return StartedMission();
    }

    // Builds the outline from its centre: for (4, 3) the corners run from 3 to 5 in x and from 2
    // to 4 in y. Setting the points also gives the region its body, which a newly created region
    // lacks.
    CGameRegion& Square(const float x, const float y)
    {
        auto* const region = dynamic_cast<CGameRegion*>(m_Mission->CreateRegion());
        EXPECT_NE(region, nullptr);
        region->SetPoints(
            {{x - 1.0f, y - 1.0f}, {x - 1.0f, y + 1.0f}, {x + 1.0f, y + 1.0f}, {x + 1.0f, y - 1.0f}});
        return *region;
    }
    static CTriggerOption RegionOption(const CGameRegion& region)
    {
        return Named(kOptionRegion, region.GetID());
    }

    // The object in the mission, which holds it from now on.
    template <typename Object> Object& Add(Object* object)
    {
        // Every object gets an id of its own, counting up from the start value of m_NextId.
        object->SetID(m_NextId++);
        EXPECT_TRUE(m_Mission->AddObject(object));
        object->Release();
        return *object;
    }

    size_t BurstSounds() const
    {
        return static_cast<size_t>(
            std::count(m_Sounds.m_Played.begin(), m_Sounds.m_Played.end(), kBurstSound));
    }
    std::vector<SSentMessage> Sent(const uint8_t id) const
    {
        std::vector<SSentMessage> sent;
        std::copy_if(m_Network.m_Sent.begin(), m_Network.m_Sent.end(), std::back_inserter(sent),
                     [id](const SSentMessage& message) { return message.m_Id == id; });
        return sent;
    }
    // Called just before the effect under test, so that whatever the setup played or sent is not
    // counted.
    void ClearRecords()
    {
        m_Sounds.m_Played.clear();
        m_Network.m_Sent.clear();
    }
    // Hands the region the event directly, so an object counts as touching it without a simulation
    // step.
    void Touch(CGameRegion& region, IMatterObject& object)
    {
        region.OnEvent(Corvath::CCollisionEvent(region.GetBody(), object.GetBody(), nullptr));
    }

    // Initialised through HostedMission while m_NextId, declared after it, has no value yet;
    // HostedMission must therefore not use Add.
    std::unique_ptr<CMission> m_Mission = HostedMission();
    uint32_t m_NextId = 0x10000100u;
};

// The copy goes to the region's centre and the original stays. The copy's AI must take the new
// place as its origin, or it would go by the original's position.
TEST_F(PlacementEffectsTest, DuplicatePlacesACopyAtTheRegionsCentreWithBurstsAndTheMessage)
{
    CGameRegion& region = Square(4.0f, 3.0f);
    CTestMatterObject& original = Add(new CTestMatterObject({-2.0f, 1.0f, 0.0f}));
    original.SetScale(2.0f);
    original.SetAIScript("Patrol");
    const int32_t before = m_Mission->GetObjectCount();
    ClearRecords();
    MakeEffect(90, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(&original);

    ASSERT_EQ(m_Mission->GetObjectCount(), before + 1);
    // A new object is appended, so the count from before is its index.
    auto* const copy = AsPhysical(m_Mission->GetObjectAt(before));
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(copy->GetPosition().y, 3.0f);
    EXPECT_EQ(original.GetPosition().x, -2.0f);
    ASSERT_NE(copy->GetAIController(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetAIController()->GetOriginLocation().x, 4.0f);
    EXPECT_EQ(BurstSounds(), 2u);
    const std::vector<SSentMessage> effects = Sent(kTeleportEffectMessage);
    ASSERT_EQ(effects.size(), 1u);
    const std::vector<float> values = Floats(effects[0].m_Payload);
    // Two positions of three floats each and one size make seven values.
    ASSERT_EQ(values.size(), 7u);
    // The destination first, then the origin.
    EXPECT_FLOAT_EQ(values[0], 4.0f);
    EXPECT_FLOAT_EQ(values[1], 3.0f);
    EXPECT_EQ(values[3], -2.0f);
    EXPECT_EQ(values[4], 1.0f);
    // Scale 2 times the radius 1 of an object without a model.
    EXPECT_EQ(values[6], 2.0f);
}

// At the object limit the effect must stop before it shows anything: no copy, no bursts and no
// message to the other players.
TEST_F(PlacementEffectsTest, DuplicateMakesNothingOnceTheGameHoldsItsMostObjects)
{
    CGameRegion& region = Square(4.0f, 3.0f);
    CTestMatterObject& original = Add(new CTestMatterObject({-2.0f, 1.0f, 0.0f}));
    // Off the play plane the fillers stay out of the simulation.
    while (static_cast<size_t>(m_Mission->GetObjectCount()) < CGame::kObjectLimit)
    {
        Add(new CTestMatterObject({0.0f, 0.0f, 5.0f}));
    }
    ClearRecords();
    MakeEffect(90, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(&original);
    EXPECT_EQ(static_cast<size_t>(m_Mission->GetObjectCount()), CGame::kObjectLimit);
    EXPECT_EQ(BurstSounds(), 0u);
    EXPECT_TRUE(m_Network.m_Sent.empty());
}

// Only what touched the source region is considered, and of that only ships and doors not flown by
// a player. A copy keeps its offset from the source's centre: the ship at (0.5, 0.25) appears at
// (5.5, -1.75) around the destination (5, -2).
TEST_F(PlacementEffectsTest, DuplicateInRegionCopiesOnlyTheShipsAndDoorsThatTouchedIt)
{
    CGameRegion& source = Square(0.0f, 0.0f);
    CGameRegion& destination = Square(5.0f, -2.0f);
    CNetObject& ship = Add(new CNetObject(kTagShip, {0.5f, 0.25f, 0.0f}));
    CNetObject& door = Add(new CNetObject(kTagShip, {-0.5f, 0.0f, 0.0f}));
    CPlayerShipDouble& player = Add(new CPlayerShipDouble({0.0f, 0.5f, 0.0f}));
    std::vector<IMatterObject*> left = {&player};
    for (const uint32_t tag : {kTagItem, kTagMapTile, kTagProjectile})
    {
        left.push_back(&Add(new CNetObject(tag, {0.0f, -0.5f, 0.0f})));
    }
    // Never touches the source, so it must be neither copied nor moved.
    CNetObject& outside = Add(new CNetObject(kTagShip, {8.0f, 8.0f, 0.0f}));
    // These touch the region as well, so if they are not copied it is because of their kind and
    // not because they were missed.
    for (IMatterObject* const object : left)
    {
        Touch(source, *object);
    }
    Touch(source, ship);
    Touch(source, door);
    const int32_t before = m_Mission->GetObjectCount();
    ClearRecords();
    const std::unique_ptr<IEffect> duplicate =
        MakeEffect(108, m_Mission.get(), {RegionOption(source), RegionOption(destination)});
    duplicate->Execute(nullptr);

    ASSERT_EQ(m_Mission->GetObjectCount(), before + 2);
    // The copies are appended in the order in which their originals touched the region: the ship
    // first, then the door.
    const IGameObject* const shipCopy = m_Mission->GetObjectAt(before);
    const IGameObject* const doorCopy = m_Mission->GetObjectAt(before + 1);
    EXPECT_FLOAT_EQ(shipCopy->GetPosition().x, 5.5f);
    EXPECT_FLOAT_EQ(shipCopy->GetPosition().y, -1.75f);
    EXPECT_FLOAT_EQ(doorCopy->GetPosition().x, 4.5f);
    EXPECT_FLOAT_EQ(doorCopy->GetPosition().y, -2.0f);
    EXPECT_EQ(BurstSounds(), 4u);
    EXPECT_EQ(Sent(kTeleportEffectMessage).size(), 2u);
    EXPECT_EQ(outside.GetPosition().x, 8.0f);

    // With the same region as source and destination each copy lies on its original.
    MakeEffect(108, m_Mission.get(), {RegionOption(source), RegionOption(source)})->Execute(nullptr);
    ASSERT_EQ(m_Mission->GetObjectCount(), before + 4);
    EXPECT_FLOAT_EQ(m_Mission->GetObjectAt(before + 2)->GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(m_Mission->GetObjectAt(before + 2)->GetPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(m_Mission->GetObjectAt(before + 3)->GetPosition().x, -0.5f);
}

// The bursts of an object wait a tenth of a second before they show again, but the moves and their
// announcements do not. The second move comes after 0.05 seconds, so there are two announcements
// and still only one pair of bursts.
TEST_F(PlacementEffectsTest, MoveToRegionTwiceWithinATenthOfASecondMovesTwiceAndBurstsOnce)
{
    CGameRegion& first = Square(4.0f, 3.0f);
    CGameRegion& second = Square(-4.0f, -3.0f);
    CNetObject& object = Add(new CNetObject(kTagShip, {1.0f, 1.0f, 0.0f}));
    ClearRecords();
    MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(first)})->Execute(&object);
    EXPECT_FLOAT_EQ(object.GetPosition().x, 4.0f);
    const double start = m_Mission->GetClock().GetGameTime();
    Pass(0.05);
    // The mission's clock moves only in Update, so passing time alone would not be enough. The two
    // checks after it make sure the second move really falls inside the waiting time.
    m_Mission->Update();
    ASSERT_GT(m_Mission->GetClock().GetGameTime(), start);
    ASSERT_LT(m_Mission->GetClock().GetGameTime(), start + 0.1);
    MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(second)})->Execute(&object);
    EXPECT_FLOAT_EQ(object.GetPosition().x, -4.0f);
    EXPECT_FLOAT_EQ(object.GetPosition().y, -3.0f);
    EXPECT_EQ(BurstSounds(), 2u);
    EXPECT_EQ(Sent(kTeleportEffectMessage).size(), 1u);

    // Each move of the networked object was announced: its network id, where it went and its heading.
    const std::vector<SSentMessage> teleports = Sent(kTeleportObjectMessage);
    ASSERT_EQ(teleports.size(), 2u);
    uint32_t networkId = 0;
    // The payload starts with the four bytes of the network id; the position's three floats and
    // the heading follow.
    std::memcpy(&networkId, teleports[1].m_Payload.data(), sizeof(networkId));
    EXPECT_EQ(networkId, object.GetNetworkId());
    const std::vector<float> values = Floats(teleports[1].m_Payload, sizeof(networkId));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], -4.0f);
    EXPECT_FLOAT_EQ(values[1], -3.0f);

    // A tenth of a second later the bursts show again.
    Pass(0.1);
    m_Mission->Update();
    ASSERT_GE(m_Mission->GetClock().GetGameTime(), start + 0.1);
    MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(first)})->Execute(&object);
    EXPECT_EQ(BurstSounds(), 4u);
}

// A shift of zero still counts as a move: the AI starts again from the present place and the
// bursts show.
TEST_F(PlacementEffectsTest, MoveByZeroLeavesTheObjectInPlaceRestartsItsAIAndBursts)
{
    CTestMatterObject& object = Add(new CTestMatterObject({1.0f, 2.0f, 0.0f}));
    object.SetAIScript("Patrol");
    // The mission keeps the body of an object that is not active static.
    object.GetBody()->SetPosition({1.5f, 2.0f, 0.0f}, true);
    ClearRecords();
    MakeEffect(81, m_Mission.get(), {kCurrent, Constant(0.0f), Constant(0.0f)})->Execute(&object);
    EXPECT_FLOAT_EQ(object.GetPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(object.GetPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(object.GetAIController()->GetOriginLocation().x, 1.5f);
    EXPECT_EQ(BurstSounds(), 2u);
    EXPECT_EQ(Sent(kTeleportEffectMessage).size(), 1u);
    // The object is not networked: no teleport announcement.
    EXPECT_TRUE(Sent(kTeleportObjectMessage).empty());

    // No time has passed since the first move, yet this one bursts too, unlike the quick repeat of
    // effect 17. The object goes from (1.5, 2) to (-1.5, 2.5).
    MakeEffect(81, m_Mission.get(), {kCurrent, Constant(-3.0f), Constant(0.5f)})->Execute(&object);
    EXPECT_FLOAT_EQ(object.GetPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(object.GetPosition().y, 2.5f);
    EXPECT_EQ(BurstSounds(), 4u);
}

// Moving a static body must neither drop it from the simulation nor leave it dynamic.
TEST_F(PlacementEffectsTest, AStaticBodyIsMovedAndStaysInTheSimulation)
{
    CGameRegion& region = Square(4.0f, 3.0f);
    CTestMatterObject& object = Add(new CTestMatterObject({1.0f, 1.0f, 0.0f}));
    Corvath::CBody& body = *object.GetBody();
    // The body is taken out while its motion type changes and is put back before the effect runs.
    object.RemoveFromWorld(m_Mission->GetSimulation());
    body.SetDynamic(false);
    object.AddToWorld(m_Mission->GetSimulation());
    ASSERT_TRUE(body.IsInSimulation());
    MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(&object);
    EXPECT_FLOAT_EQ(object.GetPosition().x, 4.0f);
    EXPECT_TRUE(body.IsInSimulation());
    EXPECT_FALSE(body.IsDynamic());
}

TEST_F(PlacementEffectsTest, ADynamicBodyIsMovedInPlaceAfterTheAnnouncement)
{
    CGameRegion& region = Square(4.0f, 3.0f);
    CNetObject& object = Add(new CNetObject(kTagShip, {1.0f, 1.0f, 0.0f}));
    // A body changes its motion outside the simulation, as activation by the mission does.
    object.RemoveFromWorld(m_Mission->GetSimulation());
    // Activation makes the body dynamic, which the checks below confirm before the move.
    object.SetActive(true);
    object.AddToWorld(m_Mission->GetSimulation());
    Corvath::CBody& body = *object.GetBody();
    ASSERT_TRUE(body.IsDynamic());
    ASSERT_TRUE(body.IsInSimulation());
    // Gives the heading a value other than zero, so that the last float of the announcement can be
    // told from an empty field.
    object.SetOrientation(0.5f, true);
    ClearRecords();
    MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(&object);
    EXPECT_FLOAT_EQ(object.GetPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(object.GetPosition().y, 3.0f);
    EXPECT_TRUE(body.IsDynamic());
    EXPECT_TRUE(body.IsInSimulation());
    const std::vector<SSentMessage> teleports = Sent(kTeleportObjectMessage);
    ASSERT_EQ(teleports.size(), 1u);
    const std::vector<float> values = Floats(teleports[0].m_Payload, sizeof(uint32_t));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 4.0f);
    EXPECT_FLOAT_EQ(values[3], 0.5f);
}

// All three placing effects are tried on each object. Effect 17 puts it at x = 4, effect 81 shifts
// it to 5, and effect 90 copies it without moving it, so 5 is the end position.
TEST_F(PlacementEffectsTest, InvisibleOrGhostedObjectsMoveAndCopyWithoutBurstsOrMessage)
{
    CGameRegion& region = Square(4.0f, 3.0f);
    CTestMatterObject& hidden = Add(new CTestMatterObject({1.0f, 1.0f, 0.0f}));
    hidden.SetVisible(false);
    CTestMatterObject& ghost = Add(new CTestMatterObject({-1.0f, 1.0f, 0.0f}));
    // Any ghost mask other than 0 will do; the object stays visible, so the missing bursts come
    // from the ghost state alone.
    ghost.SetGhost(2);
    for (CTestMatterObject* const object : {&hidden, &ghost})
    {
        ClearRecords();
        MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(object);
        MakeEffect(81, m_Mission.get(), {kCurrent, Constant(1.0f), Constant(0.0f)})->Execute(object);
        MakeEffect(90, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(object);
        EXPECT_FLOAT_EQ(object->GetPosition().x, 5.0f);
        EXPECT_EQ(BurstSounds(), 0u);
        EXPECT_TRUE(m_Network.m_Sent.empty());
    }
}

// Every call lacks something it needs, a target or a centre. None of them may move, copy, play or
// send anything.
TEST_F(PlacementEffectsTest, CurrentWithoutATargetAndARegionWithoutABodyDoNothing)
{
    CGameRegion& region = Square(4.0f, 3.0f);
    // Its points are never set, so it has an id that options can name but no body.
    auto* const bodiless = dynamic_cast<CGameRegion*>(m_Mission->CreateRegion());
    ASSERT_NE(bodiless, nullptr);
    ASSERT_EQ(bodiless->GetBody(), nullptr);
    CTestMatterObject& object = Add(new CTestMatterObject({1.0f, 1.0f, 0.0f}));
    const int32_t count = m_Mission->GetObjectCount();
    ClearRecords();
    MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(nullptr);
    MakeEffect(81, m_Mission.get(), {kCurrent, Constant(1.0f), Constant(1.0f)})->Execute(nullptr);
    MakeEffect(90, m_Mission.get(), {kCurrent, RegionOption(region)})->Execute(nullptr);
    // A region without a body has no centre: nothing goes to the origin.
    MakeEffect(17, m_Mission.get(), {kCurrent, RegionOption(*bodiless)})->Execute(&object);
    MakeEffect(90, m_Mission.get(), {kCurrent, RegionOption(*bodiless)})->Execute(&object);
    // The source is complete here; the destination without a body is the part that is missing.
    MakeEffect(108, m_Mission.get(), {RegionOption(region), RegionOption(*bodiless)})->Execute(nullptr);
    EXPECT_EQ(object.GetPosition().x, 1.0f);
    EXPECT_EQ(object.GetPosition().y, 1.0f);
    EXPECT_EQ(m_Mission->GetObjectCount(), count);
    EXPECT_EQ(BurstSounds(), 0u);
    EXPECT_TRUE(m_Network.m_Sent.empty());
}

// Effect 18 puts a region's centre on an object and effect 68 puts it on another region. Only x
// and y are taken over; the region keeps its own z, and the region it goes to stays where it is.
TEST_F(PlacementEffectsTest, RegionsMoveTheirCentreOntoAnObjectOrARegionKeepingZ)
{
    CGameRegion& moved = Square(0.0f, 0.0f);
    CGameRegion& other = Square(-6.0f, 2.0f);
    const float z = moved.GetCentre().z;
    CTestMatterObject& object = Add(new CTestMatterObject({3.0f, -2.0f, 0.0f}));
    MakeEffect(18, m_Mission.get(), {RegionOption(moved), kCurrent})->Execute(&object);
    EXPECT_FLOAT_EQ(moved.GetCentre().x, 3.0f);
    EXPECT_FLOAT_EQ(moved.GetCentre().y, -2.0f);
    EXPECT_EQ(moved.GetCentre().z, z);
    MakeEffect(68, m_Mission.get(), {RegionOption(moved), RegionOption(other)})->Execute(nullptr);
    EXPECT_FLOAT_EQ(moved.GetCentre().x, -6.0f);
    EXPECT_FLOAT_EQ(moved.GetCentre().y, 2.0f);
    EXPECT_FLOAT_EQ(other.GetCentre().x, -6.0f);
    // The outline stays as the editor made it.
    EXPECT_EQ(moved.GetPoints()[0].x, -1.0f);

    // A region without a body is neither moved nor a place to move to; nothing without an object.
    auto* const bodiless = dynamic_cast<CGameRegion*>(m_Mission->CreateRegion());
    // Four calls that must change nothing: a destination without a body, two moved regions without
    // one, and an object option without a target.
    MakeEffect(68, m_Mission.get(), {RegionOption(moved), RegionOption(*bodiless)})->Execute(nullptr);
    MakeEffect(68, m_Mission.get(), {RegionOption(*bodiless), RegionOption(moved)})->Execute(nullptr);
    MakeEffect(18, m_Mission.get(), {RegionOption(*bodiless), kCurrent})->Execute(&object);
    MakeEffect(18, m_Mission.get(), {RegionOption(moved), kCurrent})->Execute(nullptr);
    EXPECT_FLOAT_EQ(moved.GetCentre().x, -6.0f);
    EXPECT_EQ(bodiless->GetBody(), nullptr);
}

// This region is put into the simulation by hand first. The move has to keep it there, or it would
// stop taking part in collisions after the effect.
TEST_F(PlacementEffectsTest, ARegionInTheSimulationStaysInItWhenMoved)
{
    CGameRegion& region = Square(0.0f, 0.0f);
    region.AddToWorld();
    ASSERT_TRUE(region.GetBody()->IsInSimulation());
    CGameRegion& other = Square(2.0f, 2.0f);
    MakeEffect(68, m_Mission.get(), {RegionOption(region), RegionOption(other)})->Execute(nullptr);
    EXPECT_TRUE(region.GetBody()->IsInSimulation());
    EXPECT_FLOAT_EQ(region.GetCentre().x, 2.0f);
}

} // namespace
