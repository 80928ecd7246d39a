/*
 * Tests the camera inside a mission: that initialising the mission brings the camera's body into
 * the simulation and sets it on a path, and that a camera state written by a host can be read by
 * the mission's own camera. The paths belong to the mission, so the checks compare addresses of
 * paths and nodes.
 */
#include "MissionDoubles.h"

#include "Network/NetPacket.h"
#include "Physics/Body.h"

#include <gtest/gtest.h>

#include <vector>

using namespace MissionTesting;

namespace
{

class MissionCameraTest : public ::testing::Test, protected SMissionFixture
{
protected:
    // A path of two nodes 10 apart along x under the next free id.
    static SCameraPath& AddPath(CMission& mission, const float y)
    {
        SCameraPath& path = *mission.CreateCameraPath();
        path.nodes.resize(2);
        path.nodes[0].position[1] = y;
        path.nodes[1].position[0] = 10.0f;
        path.nodes[1].position[1] = y;
        return path;
    }
};

TEST_F(MissionCameraTest, InitialisingPutsTheCamerasBodyInTheWorldAndFollowsTheFirstPath)
{
    const auto mission = MakeMission();
    const SCameraPath& first = AddPath(*mission, 0.0f);
    AddPath(*mission, 5.0f);
    CAdventureCamera& camera = mission->GetCamera();
    // The body exists as soon as the mission does, but joins the simulation only with Initialize.
    EXPECT_FALSE(camera.GetBody()->IsInSimulation());

    ASSERT_TRUE(mission->Initialize());
    EXPECT_TRUE(camera.GetBody()->IsInSimulation());
    EXPECT_TRUE(mission->GetSimulation().GetDynamicBodies().Contains(camera.GetBody()));
    EXPECT_EQ(camera.GetFollowedPath(), &first);
}

TEST_F(MissionCameraTest, AHostsCameraRecordNamesThePathsOfTheMission)
{
    const auto mission = MakeMission();
    AddPath(*mission, 0.0f);
    const SCameraPath& second = AddPath(*mission, 5.0f);
    ASSERT_TRUE(mission->Initialize());

    // The host's camera travels the second path.
    CAdventureCamera host;
    host.FollowPath(&second, true, true);
    host.Update(0.5f);
    Corvath::NetPacket sent;
    host.WriteState(sent);

    // The bytes are copied into a new packet, which is read from its beginning as one that has
    // arrived.
    Corvath::NetPacket received(std::vector<uint8_t>(sent.GetBytes().begin(), sent.GetBytes().end()));
    CAdventureCamera& camera = mission->GetCamera();
    ASSERT_TRUE(camera.ReadState(received));
    // Initialising puts the mission's camera on the first path, so ending on the second shows that
    // the record was applied.
    EXPECT_EQ(camera.GetFollowedPath(), &second);
    EXPECT_EQ(camera.GetFromNode(), &second.nodes[0]);
    EXPECT_EQ(camera.GetToNode(), &second.nodes[1]);
}

} // namespace
