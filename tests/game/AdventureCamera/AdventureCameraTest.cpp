/*
 * Drives a CAdventureCamera through paths, single sections, snaps, holds and state records, and
 * compares its distance, target, eye and angle with values worked out by hand. Fixed focuses and a
 * map of paths stand in for ships and level data, so a test can move a focus or resize a path
 * between two calls. Tests that call ComputeTarget look at the target by itself, while those that
 * call Update also see the eye, the angle and the body move. The state tests pass WriteState's
 * bytes through a fresh packet to a second camera, and the world tests step a simulation to learn
 * whether a region notices the camera's body.
 */
#include "TestGame.h"
#include "TestMatterObject.h"

#include "AdventureCamera/AdventureCamera.h"
#include "AdventureCamera/PlayerShipFocus.h"
#include "GameRegion/GameRegion.h"

#include "Network/NetPacket.h"
#include "Physics/Body.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/Shape.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace
{

using Corvath::Vector3;

// A focus that stays where a test puts it. The camera keeps its address and asks again when it
// computes a target, so writing m_Position between two calls moves the focus. The object has to
// stay at that address while the camera uses it.
class FixedFocus : public ICameraFocus
{
public:
    FixedFocus(float x, float y, float angle = 0.0f) : m_Position{x, y, 0.0f}, m_Angle(angle) {}

    bool IsFocusActive() const override { return m_Active; }
    Vector3 GetFocusPosition() const override { return m_Position; }
    float GetFocusAngle() const override { return m_Angle; }
    float GetFocusWeight() const override { return 1.0f; }

    Vector3 m_Position;
    float m_Angle;
    bool m_Active = true;
};

// Finds paths by id in a std::map, whose entries keep their address as others are added, so the
// tests can compare path pointers. Resizing a path's nodes can still move the nodes themselves.
class PathList : public ICameraPathSource
{
public:
    const SCameraPath* FindCameraPath(int32_t id) const override
    {
        const auto found = m_Paths.find(id);
        return found != m_Paths.end() ? &found->second : nullptr;
    }

    // Makes the path of the id, or takes the one already there, and spaces its nodes 10 apart
    // along x: three nodes lie at x 0, 10 and 20. New nodes keep their default settings otherwise.
    SCameraPath& Add(int32_t id, size_t nodes)
    {
        SCameraPath& path = m_Paths[id];
        path.id = id;
        path.nodes.resize(nodes);
        for (size_t i = 0; i < nodes; ++i)
        {
            path.nodes[i].position[0] = 10.0f * static_cast<float>(i);
        }
        return path;
    }

    std::map<int32_t, SCameraPath> m_Paths;
};

// Compares axis by axis within 0.0001, so a failure names both the axis and the case.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// With one node the path's only section runs from that node to itself. FollowPath therefore starts
// with fraction 1 and a finished section, yet the path is ended by the following Update, which
// moves it from GetFollowedPath to GetFinishedPath.
TEST(AdventureCameraTest, AOneNodePathEndsAtTheNextUpdateAndBecomesTheFinishedPath)
{
    SCameraPath path;
    path.id = 3;
    path.nodes.resize(1);
    // Free mode goes as far as a focus has come, and this camera has none, so the finished section
    // shows that the mode set here is not the one in use.
    path.nodes[0].mode = SCameraSettings::kFree;
    path.nodes[0].position[0] = 5.0f;
    CAdventureCamera camera;
    camera.FollowPath(&path, true, true);
    EXPECT_FALSE(camera.IsPointMode());
    EXPECT_EQ(camera.GetFraction(), 1.0f) << "a section without length is complete";
    EXPECT_TRUE(camera.IsSectionDone()) << "both nodes of a one-node path run in auto mode";
    ExpectNear(camera.m_Eye, {5.0f, 0.0f, -24.0f}, "snapped onto the node");
    EXPECT_FALSE(camera.IsAtPathEnd(&path));

    camera.Update(0.1f);
    EXPECT_TRUE(camera.IsAtPathEnd(&path));
    EXPECT_EQ(camera.GetFollowedPath(), nullptr);
    EXPECT_EQ(camera.GetFinishedPath(), &path);

    camera.SetPointTarget(nullptr, nullptr);
    EXPECT_FALSE(camera.IsAtPathEnd(&path)) << "never at a path's end in point mode";
}

TEST(AdventureCameraTest, APathIsTravelledSectionBySection)
{
    PathList paths;
    const SCameraPath& path = paths.Add(1, 3);
    CAdventureCamera camera;
    camera.FollowPath(&path, true, true);
    std::vector<int32_t> sections;
    // The limit of 20 ends the loop if the path never finishes; ten updates are enough for 20
    // units at 2 a second.
    for (int update = 0; update < 20 && camera.GetFollowedPath() != nullptr; ++update)
    {
        camera.Update(1.0f);
        // Read after the update, so the fifth update already reports section 1, and the tenth
        // reports index 2, the last node, where the path is over.
        sections.push_back(camera.GetSectionIndex());
    }
    // Two sections of 10 units at 2 units a second: five updates each.
    EXPECT_EQ(sections, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
    EXPECT_TRUE(camera.IsAtPathEnd(&path));
}

// One section with its expected target. The function in nodes changes two default settings that
// lie 10 apart along x, focus lists what the camera watches, and each entry of steps is the time
// of one ComputeTarget call. The target is compared after the last step.
struct TargetCase
{
    const char* name;
    std::function<void(SCameraSettings& from, SCameraSettings& to)> nodes;
    std::vector<FixedFocus> focus;
    std::vector<float> steps;
    Vector3 targetEye;
    float targetAngle;
};

TEST(AdventureCameraTest, TheTargetFollowsTheSectionAndTheFocus)
{
    // The first case covers 3 x 0.5 s x 2 = 3 units. In the second a steady speed of 2 would give
    // x 2.0, and the rise in speed adds the remaining 0.2575. In the two zoom-out cases a step of
    // 0 s leaves x at 0, so z alone shows the effect of the focus: a spread of 20 units gives -32,
    // the middle of -24 and -40, and a spread of 4 changes nothing.
    const TargetCase cases[] = {
        {"auto, no focus: the section point at 2 units a second",
         [](SCameraSettings&, SCameraSettings&) {},
         {},
         {0.5f, 0.5f, 0.5f},
         {3.0f, 0.0f, -24.0f},
         0.0f},
        {"auto with the speed rising from 2 to 4 along the section",
         [](SCameraSettings&, SCameraSettings& to) { to.railsSpeed = 4.0f; },
         {},
         {0.5f, 0.5f},
         {2.2575f, 0.0f, -24.0f},
         0.0f},
        {"zoom and angle interpolated half way",
         [](SCameraSettings&, SCameraSettings& to)
         {
             // Two steps of 1.25 s cover 5 of the 10 units, so the zoom is (-24 - 34) / 2 = -29
             // and the angle (0 + 1) / 2 = 0.5.
             to.zoomMin = -34.0f;
             to.angle = 1.0f;
         },
         {},
         {1.25f, 1.25f},
         {5.0f, 0.0f, -29.0f},
         0.5f},
        {"free: as far as the focus has come, held on the line between the nodes",
         [](SCameraSettings& from, SCameraSettings&) { from.mode = SCameraSettings::kFree; },
         {FixedFocus(4.0f, 3.0f)},
         {0.1f},
         {4.0f, 0.0f, -24.0f},
         0.0f},
        {"free without a travel region id: the focus centre itself",
         [](SCameraSettings& from, SCameraSettings&)
         {
             // The focus is at (4, 3) as in the case before. With the id at -1 its y of 3 is kept,
             // where the line between the nodes had brought it to 0.
             from.mode = SCameraSettings::kFree;
             from.travelRegionId = -1;
         },
         {FixedFocus(4.0f, 3.0f)},
         {0.1f},
         {4.0f, 3.0f, -24.0f},
         0.0f},
        {"auto zooms out half way when the focus spreads: the view stays on the rails",
         [](SCameraSettings& from, SCameraSettings&) { from.zoomMax = -40.0f; },
         {FixedFocus(0.0f, 0.0f), FixedFocus(20.0f, 0.0f)},
         {0.0f},
         {0.0f, 0.0f, -32.0f},
         0.0f},
        {"no zoom-out while the focus fits inside the border",
         [](SCameraSettings& from, SCameraSettings&) { from.zoomMax = -40.0f; },
         {FixedFocus(0.0f, 0.0f), FixedFocus(4.0f, 0.0f)},
         {0.0f},
         {0.0f, 0.0f, -24.0f},
         0.0f},
    };
    for (const TargetCase& test : cases)
    {
        SCameraSettings from;
        SCameraSettings to;
        to.position[0] = 10.0f;
        test.nodes(from, to);
        CAdventureCamera camera;
        // The copy gives this camera focuses of its own for one turn of the loop. The vector must
        // not grow once AddFocus has their addresses, as growth can move the elements.
        std::vector<FixedFocus> focus = test.focus;
        for (FixedFocus& entry : focus)
        {
            camera.AddFocus(&entry);
        }
        // The end of the section comes first and its start second. Swapped, the camera would set
        // out from x 10 towards 0.
        camera.MoveBetween(&to, &from);
        for (const float dt : test.steps)
        {
            // ComputeTarget itself advances the travel along the section, so the steps add up
            // without an Update.
            camera.ComputeTarget(dt);
        }
        ExpectNear(camera.GetTargetEye(), test.targetEye, test.name);
        EXPECT_NEAR(camera.GetTargetAngle(), test.targetAngle, 1e-5f) << test.name;
    }
}

// The progress of a free section is how far the focus has come along it, here equal to its x. The
// focus goes to 6, 2 and 8, and the locked progress reads 6, 6 and 8, with the target eye staying
// at the held distance.
TEST(AdventureCameraTest, AFreeSectionWithLockedProgressNeverMovesBack)
{
    SCameraSettings from;
    from.mode = SCameraSettings::kFree;
    from.lockProgress = true;
    SCameraSettings to;
    to.position[0] = 10.0f;
    FixedFocus player(6.0f, 0.0f);
    CAdventureCamera camera;
    camera.AddFocus(&player);
    camera.MoveBetween(&to, &from);
    camera.ComputeTarget(0.1f);
    EXPECT_FLOAT_EQ(camera.GetDistance(), 6.0f);
    player.m_Position.x = 2.0f;
    camera.ComputeTarget(0.1f);
    EXPECT_FLOAT_EQ(camera.GetDistance(), 6.0f);
    EXPECT_FLOAT_EQ(camera.GetTargetEye().x, 6.0f);
    player.m_Position.x = 8.0f;
    camera.ComputeTarget(0.1f);
    EXPECT_FLOAT_EQ(camera.GetDistance(), 8.0f);
}

// One update of 0.1 s moves the target 0.2 along x. With lag the eye is carried 0.05 and then
// displaced by half the force times 0.1 squared: 20 x 0.15 = 3 gives 0.015, so x ends at 0.065. In
// the second case the force is cut to 15 and points almost straight along -z, which gives 0.075 in
// z and 0.000148 in x.
TEST(AdventureCameraTest, TheLagSpringPullsTheEyeWithCappedForce)
{
    struct Case
    {
        const char* name;
        float height;
        float lagEnable;
        Vector3 eye;
    };
    // The eye starts at (0, 0, -24) and is carried 0.05 along the section; the target is (0.2, 0, height).
    const Case cases[] = {
        {"the spring's force 20 x (0.15, 0, 0)", -24.0f, 1.0f, {0.065f, 0.0f, -24.0f}},
        {"the force 20 x (0.15, 0, -76) capped at 15", -100.0f, 1.0f, {0.050148f, 0.0f, -24.075f}},
        {"without lag the eye is on its target", -100.0f, 0.0f, {0.2f, 0.0f, -100.0f}},
    };
    for (const Case& test : cases)
    {
        SCameraSettings from;
        // Equal limits leave the zoom no range, so the target's height is the case's value
        // throughout.
        from.zoomMin = test.height;
        from.zoomMax = test.height;
        from.lagEnable = test.lagEnable;
        // Copied before the position is set, so both ends share height and lag, and travelling
        // between them changes nothing but x.
        SCameraSettings to = from;
        to.position[0] = 10.0f;
        CAdventureCamera camera;
        camera.MoveBetween(&to, &from);
        camera.Update(0.1f);
        ExpectNear(camera.m_Eye, test.eye, test.name);
        // The point looked at has the eye's own x and lies in the plane z 0, so an eye that lags
        // behind its target does not tilt the view.
        ExpectNear(camera.m_Target, {test.eye.x, 0.0f, 0.0f}, "looks straight down");
    }
}

// The values fit an angular speed that becomes, at each half-second update, the mean of the last
// speed and the angle still to go: 0.5, then (0.5 + 0.75) / 2 = 0.625, then (0.625 + 0.4375) / 2 =
// 0.53125. Half a second of each adds 0.25, 0.3125 and 0.265625. The motion scales with the
// distance, so a target of 0.01 passes through a hundredth of the same values.
TEST(AdventureCameraTest, TheAngleEasesTowardsTheTargetEitherWay)
{
    struct Case
    {
        float target;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {1.0f, {0.25f, 0.5625f, 0.828125f}},
        {-1.0f, {-0.25f, -0.5625f, -0.828125f}},
        {0.01f, {0.0025f, 0.005625f, 0.00828125f}},
    };
    for (const Case& test : cases)
    {
        SCameraSettings from;
        from.angle = test.target;
        from.lerpAngle = false;
        from.lagEnable = 0.0f;
        SCameraSettings to = from;
        to.position[0] = 10.0f;
        CAdventureCamera camera;
        camera.MoveBetween(&to, &from);
        for (const float angle : test.angles)
        {
            camera.Update(0.5f);
            EXPECT_NEAR(camera.GetAngle(), angle, 1e-5f) << "towards " << test.target;
        }
        // The up vector turns with the camera: a positive angle leans it towards negative x.
        EXPECT_NEAR(camera.m_Up.x, -std::sin(camera.GetAngle()), 1e-5f);
    }
}

TEST(AdventureCameraTest, SnapJumpsToTheTargetAndStopsAllMotion)
{
    SCameraSettings from;
    from.angle = 0.5f;
    // Without interpolation the section uses the start's angle all along. Otherwise the update
    // before Snap, 0.2 of 10 units, would have blended in a little of the end's angle 0, and the
    // exact 0.5 would be missed.
    from.lerpAngle = false;
    SCameraSettings to;
    to.position[1] = 10.0f;
    FixedFocus player(0.0f, 4.0f);
    CAdventureCamera camera;
    camera.AddFocus(&player);
    camera.MoveBetween(&to, &from);
    camera.Update(0.1f);
    camera.Snap();
    ExpectNear(camera.m_Eye, camera.GetTargetEye(), "eye");
    EXPECT_FLOAT_EQ(camera.GetAngle(), 0.5f);
    // A copy, so that a target computed during the hold would show as a difference from it.
    const Vector3 target = camera.GetTargetEye();
    camera.HoldPosition();
    // While the camera is held, neither the passing time nor a moved focus may reach the target.
    // The update after ReleaseHold has to make progress along y again.
    player.m_Position = {3.0f, 9.0f, 0.0f};
    camera.Update(0.1f);
    ExpectNear(camera.GetTargetEye(), target, "a held camera computes no target");
    EXPECT_EQ(camera.GetRailDelta()[1], 0.0f);
    camera.ReleaseHold();
    camera.Update(0.1f);
    EXPECT_GT(camera.GetRailDelta()[1], 0.0f) << "released, it travels on";
}

// Two updates along the path, from its start.
void MoveAlong(CAdventureCamera& camera, const SCameraPath& path)
{
    // Half a second at 2 units a second covers 1 of the 10 units between PathList's nodes, so the
    // camera is still inside section 0. A one-node path is over after the first of these updates.
    camera.FollowPath(&path, true, true);
    camera.Update(0.25f);
    camera.Update(0.25f);
}

// The bytes a peer would receive, cursor at the start.
Corvath::NetPacket Received(const Corvath::NetPacket& sent)
{
    // Built from the bytes alone, so reading cannot depend on the cursor of the packet that was
    // written.
    return Corvath::NetPacket(std::vector<uint8_t>(sent.GetBytes().begin(), sent.GetBytes().end()));
}

TEST(AdventureCameraStateTest, TheRecordIs238BytesAndRoundTrips)
{
    PathList paths;
    const SCameraPath& path = paths.Add(7, 3);
    CAdventureCamera camera;
    MoveAlong(camera, path);
    Corvath::NetPacket sent;
    // A byte ahead of the record shows that writing and reading start at the cursor and not at
    // offset 0. The subspan and the ReadUint8 below skip it again.
    sent.WriteUint8(0xAB);
    camera.WriteState(sent);
    ASSERT_EQ(sent.GetSize(), 1 + CAdventureCamera::kStateRecordSize);
    const std::span<const uint8_t> record = sent.GetBytes().subspan(1);
    EXPECT_EQ(record[0], 0) << "not in point mode";
    EXPECT_EQ(record[234], 0) << "section index 0, little-endian";
    EXPECT_EQ(record[226], 7) << "followed path id";
    EXPECT_EQ(record[230], 0xFF) << "no finished path: -1";

    Corvath::NetPacket received = Received(sent);
    uint8_t before = 0;
    ASSERT_TRUE(received.ReadUint8(before));
    CAdventureCamera copy;
    // The record names paths by id and holds no nodes, so the source has to be set before
    // ReadState for the ids to become pointers. Sharing the sender's list lets the test compare
    // addresses.
    copy.SetPathSource(&paths);
    ASSERT_TRUE(copy.ReadState(received));
    EXPECT_EQ(received.GetRemaining(), 0u);
    EXPECT_EQ(copy.GetFollowedPath(), &path);
    EXPECT_EQ(copy.GetFromNode(), &path.nodes[0]);
    EXPECT_EQ(copy.GetToNode(), &path.nodes[1]);
    Corvath::NetPacket again;
    copy.WriteState(again);
    // Writing the copy again compares all 238 bytes, including those the checks above do not read.
    EXPECT_TRUE(std::ranges::equal(again.GetBytes(), record));
    ExpectNear(copy.m_Eye, camera.m_Eye, "eye");

    // Both travel on alike.
    camera.Update(0.25f);
    copy.Update(0.25f);
    ExpectNear(copy.m_Eye, camera.m_Eye, "eye after an update");
    EXPECT_FLOAT_EQ(copy.GetDistance(), camera.GetDistance());
}

// Section i runs from node i to node i + 1. Of three nodes, 0 and 1 start a section while 2 has no
// successor. A one-node path is the exception: its section 0 ends on the node it starts from. The
// largest int32 would overflow if 1 were added to it before a range check.
TEST(AdventureCameraStateTest, ARecordNamingNoSectionOfItsPathGivesNoPath)
{
    struct Case
    {
        size_t nodes;
        int32_t section;
        bool kept;
    };
    const Case cases[] = {
        {3, 0, true}, {3, 1, true},  {3, 2, false}, {3, -1, false},
        {1, 0, true}, {1, 1, false}, {0, 0, false}, {2, 0x7FFFFFFF, false},
    };
    for (const Case& test : cases)
    {
        PathList paths;
        // The sender travels a path of at least one node. The case of none is made further down,
        // by emptying the path once the record is written.
        const SCameraPath& sent = paths.Add(2, std::max<size_t>(test.nodes, 1));
        CAdventureCamera sender;
        MoveAlong(sender, sent);
        Corvath::NetPacket packet;
        sender.WriteState(packet);
        // The followed path's id at 226 (a one-node path is already finished) and the section index at
        // 234, as a peer might send them.
        ASSERT_TRUE(packet.SetCursor(226));
        packet.WriteInt32(2);
        ASSERT_TRUE(packet.SetCursor(234));
        packet.WriteInt32(test.section);
        paths.m_Paths[2].nodes.resize(test.nodes);
        CAdventureCamera camera;
        camera.SetPathSource(&paths);
        Corvath::NetPacket received = Received(packet);
        // A section that does not fit is no reading error: the call returns true and the camera
        // goes on without a path.
        ASSERT_TRUE(camera.ReadState(received));
        const SCameraPath* const path = paths.FindCameraPath(2);
        EXPECT_EQ(camera.GetFollowedPath(), test.kept ? path : nullptr) << test.nodes << " " << test.section;
        EXPECT_EQ(camera.GetFromNode() != nullptr, test.kept) << test.nodes << " " << test.section;
        EXPECT_EQ(camera.GetToNode() != nullptr, test.kept) << test.nodes << " " << test.section;
        if (test.kept)
        {
            EXPECT_EQ(camera.GetFromNode(), &path->nodes[static_cast<size_t>(test.section)]);
            // The end node is capped at the last one: for a single node min(0 + 1, 0) = 0, so
            // start and end are the same.
            EXPECT_EQ(camera.GetToNode(), &path->nodes[std::min<size_t>(static_cast<size_t>(test.section) + 1,
                                                                        path->nodes.size() - 1)]);
        }
        // No value is checked after this; the camera has to get through an update on the state
        // just read, with or without a path.
        camera.Update(0.1f);
    }
}

// Two ways of not finding id 9: a source that knows just id 4, and no source at all. Both cameras
// accept the record and follow nothing, without falling back on the path that is there.
TEST(AdventureCameraStateTest, PathsAreFoundOnlyInThePathSource)
{
    PathList paths;
    CAdventureCamera sender;
    MoveAlong(sender, paths.Add(9, 2));
    Corvath::NetPacket packet;
    sender.WriteState(packet);

    PathList other;
    other.Add(4, 2);
    CAdventureCamera unknownId;
    unknownId.SetPathSource(&other);
    CAdventureCamera noSource;
    for (CAdventureCamera* const camera : {&unknownId, &noSource})
    {
        Corvath::NetPacket received = Received(packet);
        ASSERT_TRUE(camera->ReadState(received));
        EXPECT_EQ(camera->GetFollowedPath(), nullptr);
        EXPECT_EQ(camera->GetFromNode(), nullptr);
        EXPECT_EQ(camera->GetToNode(), nullptr);
    }
}

// The record is one byte short, 237 of 238. The camera has the right source, so the missing path
// is due to the refusal, and the cursor at 0 and the unchanged point mode show that no part of the
// record was taken.
TEST(AdventureCameraStateTest, AShortRecordIsRefusedAndChangesNothing)
{
    PathList paths;
    CAdventureCamera sender;
    MoveAlong(sender, paths.Add(4, 2));
    Corvath::NetPacket packet;
    sender.WriteState(packet);
    std::vector<uint8_t> bytes(packet.GetBytes().begin(), packet.GetBytes().end());
    bytes.pop_back();
    Corvath::NetPacket shortened(bytes);
    CAdventureCamera camera;
    camera.SetPathSource(&paths);
    EXPECT_FALSE(camera.ReadState(shortened));
    EXPECT_EQ(shortened.GetCursor(), 0u);
    EXPECT_TRUE(camera.IsPointMode());
    EXPECT_EQ(camera.GetFollowedPath(), nullptr);
}

// Checked on a camera that was never added to a world, so the body and its circle exist from
// construction on. Category and mask are the same single bit, 8192.
TEST(AdventureCameraBodyTest, ASensorCircleThatOnlyRegionsNotice)
{
    const CAdventureCamera camera;
    const Corvath::CBody& body = *camera.GetBody();
    ASSERT_EQ(body.GetShapes().Count(), 1u);
    const Corvath::IShape& shape = *body.GetShapes()[0];
    EXPECT_EQ(shape.GetShapeType(), Corvath::kCircleShape);
    EXPECT_EQ(shape.GetCategory(), 8192u);
    EXPECT_EQ(shape.GetMask(), 8192u);
    EXPECT_FALSE(body.IsSolid());
    EXPECT_FALSE(body.IsInSimulation());
}

// A world with a grid space and a square region of side 4 around (10, 0).
class AdventureCameraWorldTest : public ::testing::Test
{
protected:
    AdventureCameraWorldTest()
    {
        m_World.AddCollisionSpace(new Corvath::CGridSpace(-50.0f, -50.0f, 100.0f, 100.0f, 50, 50));
        m_Region.SetPoints({{8.0f, -2.0f}, {8.0f, 2.0f}, {12.0f, 2.0f}, {12.0f, -2.0f}});
        m_Region.AddToWorld();
    }
    ~AdventureCameraWorldTest() override
    {
        // Members are destroyed after this body has run, so the world is emptied while the region
        // and the camera still exist.
        m_World.Clear();
        m_World.DeleteCollisionSpaces();
    }

    // Forgets what the region held, steps the world once and asks again, so the answer comes from
    // this step. Without ClearBodies an entry from an earlier step could still count.
    bool RegionHoldsCamera()
    {
        m_Region.ClearBodies();
        m_World.Step(1.0f / 30.0f);
        return m_Region.ContainsBody(m_Camera.GetBody());
    }

    // Declared first because the region takes its address, and so destroyed last.
    Corvath::CSimulation m_World;
    CGameRegion m_Region{1, &m_World, nullptr};
    CAdventureCamera m_Camera;
};

TEST_F(AdventureCameraWorldTest, TheBodyFollowsTheTargetEyeSoRegionsSeeTheCameraArrive)
{
    m_Camera.AddToWorld(m_World);
    m_Camera.AddToWorld(m_World);
    EXPECT_EQ(m_World.GetDynamicBodies().Count(), 1u) << "added once";

    // A path from x 0 to x 20 at 2 units a second, 0.6 units a step: the body of radius 1 overlaps the
    // region (x 8 to 12) from x 7.2 at step 12 to x 12.6 at step 21.
    SCameraPath path;
    path.nodes.resize(2);
    path.nodes[1].position[0] = 20.0f;
    m_Camera.FollowPath(&path, true, true);
    std::vector<int> inside;
    // Step 11 ends at x 6.6 with the circle's edge at 7.6, short of 8, and step 22 at x 13.2 with
    // the edge at 12.2, past 12. After 25 steps the camera is at x 15, so the end of the path
    // plays no part.
    for (int step = 1; step <= 25; ++step)
    {
        m_Camera.Update(0.3f);
        EXPECT_NEAR(m_Camera.GetBody()->GetPosition().x, m_Camera.GetTargetEye().x, 1e-5f);
        EXPECT_EQ(m_Camera.GetBody()->GetPosition().z, 0.0f) << "on the play plane";
        if (RegionHoldsCamera())
        {
            inside.push_back(step);
        }
    }
    EXPECT_EQ(inside, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));

    m_Camera.RemoveFromWorld(m_World);
    EXPECT_EQ(m_World.GetDynamicBodies().Count(), 0u);
    EXPECT_FALSE(m_Camera.GetBody()->IsInSimulation());
}

TEST_F(AdventureCameraWorldTest, SnappingPlacesTheBodyAtOnce)
{
    m_Camera.AddToWorld(m_World);
    SCameraSettings from;
    from.position[0] = 10.0f;
    SCameraSettings to = from;
    to.position[0] = 30.0f;
    m_Camera.MoveBetween(&to, &from);
    // No Update comes first: Snap alone has to move the body to the section's start at x 10, the
    // middle of the region.
    m_Camera.Snap();
    EXPECT_NEAR(m_Camera.GetBody()->GetPosition().x, 10.0f, 1e-5f);
    EXPECT_TRUE(RegionHoldsCamera());
    const Corvath::Vector3 far{-30.0f, 0.0f, -24.0f};
    m_Camera.SetPointTarget(&far, nullptr);
    // An update of 0 s leaves no time to travel, yet it still has to bring the body to the new
    // target at x -30.
    m_Camera.Update(0.0f);
    EXPECT_FALSE(RegionHoldsCamera());
    m_Camera.RemoveFromWorld(m_World);
}

TEST(PlayerShipFocusTest, FollowsTheShipOfItsSlotWhileItIsAlive)
{
    GameTesting::SGameFixture fixture;
    GameTesting::CTestGame game(fixture.Setup());
    CPlayerShipFocus focus(game, 2);
    EXPECT_FALSE(focus.IsFocusActive()) << "no ship";
    ExpectNear(focus.GetFocusPosition(), {}, "no ship");

    const ObjectHolder<CTestMatterObject> ship = MakeTestObject({4.0f, -3.0f, 0.0f});
    ship->SetOrientation(1.5f, true);
    // The focus looks up the ship of its slot when asked, so filling the slot after the focus was
    // made is enough.
    game.m_PlayerShips[2] = ship.get();
    EXPECT_TRUE(focus.IsFocusActive());
    ExpectNear(focus.GetFocusPosition(), {4.0f, -3.0f, 0.0f}, "the ship");
    EXPECT_FLOAT_EQ(focus.GetFocusAngle(), 1.5f);
    EXPECT_EQ(focus.GetFocusWeight(), 1.0f);

    // The camera centres on it.
    SCameraSettings from;
    from.mode = SCameraSettings::kFree;
    from.travelRegionId = -1;
    from.focusDistance = 0.0f;
    SCameraSettings to;
    to.position[0] = 10.0f;
    CAdventureCamera camera;
    camera.AddFocus(&focus);
    camera.MoveBetween(&to, &from);
    camera.ComputeTarget(0.1f);
    ExpectNear(camera.GetTargetEye(), {4.0f, -3.0f, -24.0f}, "centred on the ship");

    // The slot still holds the ship here, so the focus turns inactive because of the ship's state
    // and not because of an empty slot.
    ship->Destroy();
    EXPECT_FALSE(focus.IsFocusActive()) << "a destroyed ship";
    // The holder goes out of scope before the game does, so the slot is emptied first and the game
    // keeps no pointer to a ship that is gone.
    game.m_PlayerShips[2] = nullptr;
}

} // namespace
