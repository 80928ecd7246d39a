#include "AdventureCamera/AdventureCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace
{

using Corvath::Vector3;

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

class PathList : public ICameraPathSource
{
public:
    const SCameraPath* FindCameraPath(int32_t id) const override
    {
        const auto found = m_Paths.find(id);
        return found != m_Paths.end() ? &found->second : nullptr;
    }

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

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(AdventureCameraTest, AOneNodePathEndsAtTheNextUpdateAndBecomesTheFinishedPath)
{
    SCameraPath path;
    path.id = 3;
    path.nodes.resize(1);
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
    for (int update = 0; update < 20 && camera.GetFollowedPath() != nullptr; ++update)
    {
        camera.Update(1.0f);
        sections.push_back(camera.GetSectionIndex());
    }
    // Two sections of 10 units at 2 units a second: five updates each.
    EXPECT_EQ(sections, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
    EXPECT_TRUE(camera.IsAtPathEnd(&path));
}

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
        std::vector<FixedFocus> focus = test.focus;
        for (FixedFocus& entry : focus)
        {
            camera.AddFocus(&entry);
        }
        camera.MoveBetween(&to, &from);
        for (const float dt : test.steps)
        {
            camera.ComputeTarget(dt);
        }
        ExpectNear(camera.GetTargetEye(), test.targetEye, test.name);
        EXPECT_NEAR(camera.GetTargetAngle(), test.targetAngle, 1e-5f) << test.name;
    }
}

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
        from.zoomMin = test.height;
        from.zoomMax = test.height;
        from.lagEnable = test.lagEnable;
        SCameraSettings to = from;
        to.position[0] = 10.0f;
        CAdventureCamera camera;
        camera.MoveBetween(&to, &from);
        camera.Update(0.1f);
        ExpectNear(camera.m_Eye, test.eye, test.name);
        ExpectNear(camera.m_Target, {test.eye.x, 0.0f, 0.0f}, "looks straight down");
    }
}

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
        EXPECT_NEAR(camera.m_Up.x, -std::sin(camera.GetAngle()), 1e-5f);
    }
}

TEST(AdventureCameraTest, SnapJumpsToTheTargetAndStopsAllMotion)
{
    SCameraSettings from;
    from.angle = 0.5f;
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
    const Vector3 target = camera.GetTargetEye();
    camera.HoldPosition();
    player.m_Position = {3.0f, 9.0f, 0.0f};
    camera.Update(0.1f);
    ExpectNear(camera.GetTargetEye(), target, "a held camera computes no target");
    EXPECT_EQ(camera.GetRailDelta()[1], 0.0f);
    camera.ReleaseHold();
    camera.Update(0.1f);
    EXPECT_GT(camera.GetRailDelta()[1], 0.0f) << "released, it travels on";
}

CAdventureCamera MovedCamera(const SCameraPath& path)
{
    CAdventureCamera camera;
    camera.FollowPath(&path, true, true);
    camera.Update(0.25f);
    camera.Update(0.25f);
    return camera;
}

TEST(AdventureCameraStateTest, TheRecordIs238BytesAndRoundTrips)
{
    PathList paths;
    const SCameraPath& path = paths.Add(7, 3);
    const CAdventureCamera camera = MovedCamera(path);
    std::vector<uint8_t> record;
    camera.WriteState(record);
    ASSERT_EQ(record.size(), CAdventureCamera::kStateRecordSize);
    EXPECT_EQ(record[0], 0) << "not in point mode";
    EXPECT_EQ(record[234], 0) << "section index 0, little-endian";
    EXPECT_EQ(record[226], 7) << "followed path id";

    CAdventureCamera copy;
    size_t cursor = 0;
    ASSERT_TRUE(copy.ReadState(record, cursor, paths));
    EXPECT_EQ(cursor, record.size());
    EXPECT_EQ(copy.GetFollowedPath(), &path);
    EXPECT_EQ(copy.GetFromNode(), &path.nodes[0]);
    EXPECT_EQ(copy.GetToNode(), &path.nodes[1]);
    std::vector<uint8_t> again;
    copy.WriteState(again);
    EXPECT_EQ(again, record);
    ExpectNear(copy.m_Eye, camera.m_Eye, "eye");
}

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
        const SCameraPath& sent = paths.Add(2, std::max<size_t>(test.nodes, 1));
        std::vector<uint8_t> record;
        MovedCamera(sent).WriteState(record);
        // The followed path's id at 226, the section index at 234, as a peer might send them.
        for (int i = 0; i < 4; ++i)
        {
            record[226 + i] = static_cast<uint8_t>(2u >> (8 * i));
            record[234 + i] = static_cast<uint8_t>(static_cast<uint32_t>(test.section) >> (8 * i));
        }
        paths.m_Paths[2].nodes.resize(test.nodes);
        CAdventureCamera camera;
        size_t cursor = 0;
        ASSERT_TRUE(camera.ReadState(record, cursor, paths));
        const SCameraPath* const path = paths.FindCameraPath(2);
        EXPECT_EQ(camera.GetFollowedPath(), test.kept ? path : nullptr) << test.nodes << " " << test.section;
        EXPECT_EQ(camera.GetFromNode() != nullptr, test.kept) << test.nodes << " " << test.section;
        EXPECT_EQ(camera.GetToNode() != nullptr, test.kept) << test.nodes << " " << test.section;
        camera.Update(0.1f);
    }

    PathList empty;
    std::vector<uint8_t> record;
    PathList paths;
    MovedCamera(paths.Add(9, 2)).WriteState(record);
    CAdventureCamera camera;
    size_t cursor = 0;
    ASSERT_TRUE(camera.ReadState(record, cursor, empty));
    EXPECT_EQ(camera.GetFollowedPath(), nullptr) << "an unknown path id";
    EXPECT_EQ(camera.GetFromNode(), nullptr);
}

TEST(AdventureCameraStateTest, AShortRecordIsRefusedAndChangesNothing)
{
    PathList paths;
    const SCameraPath& path = paths.Add(4, 2);
    std::vector<uint8_t> record;
    MovedCamera(path).WriteState(record);
    record.pop_back();
    CAdventureCamera camera;
    size_t cursor = 0;
    EXPECT_FALSE(camera.ReadState(record, cursor, paths));
    EXPECT_EQ(cursor, 0u);
    EXPECT_TRUE(camera.IsPointMode());
    size_t beyond = record.size() + 5;
    EXPECT_FALSE(camera.ReadState(record, beyond, paths));
}

} // namespace
