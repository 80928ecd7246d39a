/*
 * Follows a door's animation tracks as it is opened, closed, cloned and drawn. The fixture
 * installs its own material and mesh managers before creating the door, so the door's model comes
 * from a fake loader whose animations have known names and last one second. Each test then sets
 * the mission's step, draws the door and reads which tracks are still running. Changing the state
 * starts a movement track at once, while the idle tracks are started by drawing.
 */
#include "ShipDoubles.h"

#include "DeviceStateFixture.h"
#include "MeshTestFiles.h"

#include "Ship/Door.h"

#include "Graphics/AnimationTrack.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshFile.h"
#include "Graphics/MeshManager.h"
#include "Graphics/Model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Meshes of one triangle and one bone with the door's animations, each a second long; materials come
// from the fake loader.
class CAnimatedMeshLoader final : public Corvath::IMeshLoader
{
public:
    explicit CAnimatedMeshLoader(Corvath::IGraphics& graphics) : m_Graphics(graphics) {}

    // The name is ignored: whatever file the door asks for, it gets this same mesh.
    Corvath::CMesh* LoadMesh(const std::string&) override
    {
        Corvath::CMeshFile file;
        Corvath::SMeshGroup group;
        group.m_Triangles.push_back(TriangleAt({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
        file.m_Groups.push_back(group);
        file.m_Bones = ChainOfBones(1);
        for (const char* const name : {"open", "close", "open_idle", "close_idle", "Idle"})
        {
            // Both keys hold the identity, so nothing moves; the second key only gives the
            // animation its length of one second.
            file.m_Animations.push_back(
                {name, 1.0f, {{0.0f, {Corvath::kIdentityMatrix}}, {1.0f, {Corvath::kIdentityMatrix}}}});
        }
        auto* const mesh = new Corvath::CMesh();
        if (!mesh->Build(m_Graphics, std::move(file)))
        {
            // A failed build still leaves a mesh to let go of, and null tells the caller that
            // loading failed.
            mesh->Release();
            return nullptr;
        }
        return mesh;
    }

private:
    Corvath::IGraphics& m_Graphics;
};

class DoorDrawTest : public DeviceStateFixture
{
protected:
    void SetUp() override
    {
        DeviceStateFixture::SetUp();
        // After the graphics object's own managers, so that these are the ones that load.
        m_Materials = std::make_unique<Corvath::CMaterialManager>(m_MaterialLoader);
        m_Loader = std::make_unique<CAnimatedMeshLoader>(Graphics());
        m_Meshes = std::make_unique<Corvath::CMeshManager>(*m_Loader);
        // Created last, since creating the door loads its model through the managers installed
        // above.
        m_Door.reset(CDoor::CreateDoor(*m_Desc, 0x01000007));
        ASSERT_NE(m_Door, nullptr);
    }
    void TearDown() override
    {
        // The door goes before the managers its model came from, and all of them before the base
        // class takes the graphics down.
        m_Door.reset();
        m_Meshes.reset();
        m_Materials.reset();
        DeviceStateFixture::TearDown();
    }

    // The names of the model's tracks that have not finished.
    std::vector<std::string> Playing()
    {
        // A finished track can stay in the model's list until it is next animated, so the finished
        // flag is checked and not just the presence of a track.
        std::vector<std::string> names;
        Corvath::CModel* const model = m_Door->GetModel();
        for (int32_t i = 0; i < model->GetAnimationTrackCount(); ++i)
        {
            const Corvath::SAnimationTrack* const track = model->GetAnimationTrack(i);
            if (!track->m_Finished)
            {
                names.push_back(track->m_Animation->GetName());
            }
        }
        return names;
    }

    CRecordingMission m_Mission;
    FakeLoader m_MaterialLoader;
    std::unique_ptr<Corvath::CMaterialManager> m_Materials;
    std::unique_ptr<CAnimatedMeshLoader> m_Loader;
    std::unique_ptr<Corvath::CMeshManager> m_Meshes;
    std::unique_ptr<SShipDesc> m_Desc = MakeShipDesc();
    std::unique_ptr<CDoor, ReleaseGameObject> m_Door;
};

TEST_F(DoorDrawTest, OpeningPlaysOpenAndItsIdleFollowsOnceItEnds)
{
    m_Door->DrawDoor(Graphics(), true);
    // The first draw of a closed door starts its idle track.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"close_idle"}));
    ASSERT_TRUE(m_Door->SetOpen(true));
    EXPECT_EQ(Playing(), (std::vector<std::string>{"open"})) << "the idle track is marked finished";
    m_Mission.m_Step = 0.5f;
    m_Door->DrawDoor(Graphics(), true);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"open"}));
    // The steps now add up to 0.5 + 1.0 = 1.5 s, past the track's one second. This draw only ends
    // "open"; the idle track starts with the next draw, so for one frame nothing plays.
    m_Mission.m_Step = 1.0f;
    m_Door->DrawDoor(Graphics(), true);
    EXPECT_EQ(Playing(), (std::vector<std::string>{})) << "open has run its second";
    m_Mission.m_Step = 0.25f;
    m_Door->DrawDoor(Graphics(), true);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"open_idle"}));
}

TEST_F(DoorDrawTest, OpeningAnOpenDoorPlaysNoAnimation)
{
    ASSERT_TRUE(m_Door->SetOpen(true));
    // The door has not been drawn yet, so track 0 is the opening one. Marking it finished and
    // animating by 0 s removes it without letting time pass, which leaves an empty list to compare
    // with.
    m_Door->GetModel()->GetAnimationTrack(0)->m_Finished = true;
    m_Door->GetModel()->Animate(0.0f);
    ASSERT_EQ(m_Door->GetModel()->GetAnimationTrackCount(), 0);
    // Repeating the state adds no track, although the sound is played again.
    m_Door->SetOpen(true);
    EXPECT_EQ(m_Door->GetModel()->GetAnimationTrackCount(), 0);
    EXPECT_EQ(m_Mission.m_Sounds.size(), 2u) << "the sound plays again";
    // A real change of state starts its track right away, without a draw.
    m_Door->SetOpen(false);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"close"}));
}

TEST_F(DoorDrawTest, TogglingLeavesNoTracksBehindAndClonesAnimateApart)
{
    // Every toggle adds a movement track; without the removal of finished ones during drawing, the
    // list would grow with each round.
    for (int i = 0; i < 20; ++i)
    {
        m_Door->Toggle();
        m_Door->DrawDoor(Graphics(), true);
    }
    EXPECT_EQ(m_Door->GetModel()->GetAnimationTrackCount(), 1) << "finished tracks are dropped";
    const std::unique_ptr<CDoor, ReleaseGameObject> clone(static_cast<CDoor*>(m_Door->Clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->GetModel()->IsAnimated());
    // A clone needs vertices of its own, or animating it would also change the shape of the door
    // it was copied from.
    EXPECT_TRUE(clone->GetModel()->HasOwnVertices());
}

TEST_F(DoorDrawTest, AHiddenDoorIsDrawnOnlyWhenForced)
{
    m_Door->SetVisible(false);
    m_Door->DrawDoor(Graphics(), false);
    // An unforced draw of a hidden door does not even start the idle track, so the empty list
    // shows that it was skipped.
    EXPECT_EQ(m_Door->GetModel()->GetAnimationTrackCount(), 0);
    m_Door->DrawDoor(Graphics(), true);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"close_idle"}));
}

} // namespace
