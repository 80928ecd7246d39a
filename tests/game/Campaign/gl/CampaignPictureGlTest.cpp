// A campaign map drawn on OpenGL and compared with its golden picture: a level with a mission to play and
// one without, the enabled path between them, and the controlling player's ship as the cursor with the
// player's name above it.

#include "Campaign/CampaignLook.h"
#include "Map/MeshModel.h"

#include "CampaignDoubles.h"
#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "TestMatterObject.h"

#include "platform/gpu/OpenGlDevice.h"

#include <gtest/gtest.h>

using namespace CampaignTesting;

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

struct SNamedEntry final : IMissionEntry
{
    std::string GetName() const override { return "First Flight"; }
};

// The shipped hull as the controlling player's ship.
class CHullShip final : public CTestMatterObject
{
public:
    Corvath::CModel* GetModel() override { return m_Model.Get(); }

    // Held for the life of the ship, because GetModel hands out a plain pointer to it.
    Corvath::CountedPtr<Corvath::CModel> m_Model =
        MakeMeshModel("Data/Models/hull.xmsh", "Data/Models/hull.xmat");
};

class CampaignPictureGlTest : public DataPictureTest, protected SCampaignFixture
{
protected:
    void SetUp() override { OpenWindow("campaign picture", kWidth, kHeight); }
};

TEST_F(CampaignPictureGlTest, TwoLevelsAPathAndTheCursorLookAsBefore)
{
    ASSERT_FALSE(HasFatalFailure());
    std::unique_ptr<CCampaign> campaign = MakePlayedCampaign({0});
    SNamedEntry entry;
    SCampaignLevel& start = *campaign->GetStartLevel();
    start.SetPosition(-4.0f, 0.0f);
    // Only this level gets a mission, so the picture shows both kinds of level.
    start.AddMission()->m_Mission = &entry;
    SCampaignLevel& next = *campaign->CreateLevel();
    next.SetPosition(4.0f, 2.0f);
    SCampaignPath& path = *campaign->CreatePath();
    ASSERT_TRUE(path.Connect(0, &start, 0));
    ASSERT_TRUE(path.Connect(1, &next, 2));
    path.SetState(SCampaignPath::kEnabled);
    campaign->SetStartLevel(&start);
    campaign->Resize(0, 0, kWidth, kHeight);

    CHullShip ship;
    ASSERT_NE(ship.GetModel(), nullptr);
    CFakeMember& player = Member(*campaign, 0);
    // The player only points at the local ship, which is declared after the campaign and so
    // destroyed before it. That is why the pointer is cleared at the end of the test.
    player.m_Ship = &ship;
    player.m_Colour0 = 0xFF2060E0u;
    player.m_Colour1 = 0xFFE0A020u;

    platform::gpu::Image image;
    // Four fixed steps of 0.05 advance the map by 0.2 in total, the same on each run. The image is
    // overwritten in each frame, and only the last is compared.
    for (int32_t frame = 0; frame < 4; ++frame)
    {
        SetFrameTime(0.05);
        campaign->Update();
        Corvath::CCamera& camera = campaign->GetCamera();
        // Placed after Update, so that nothing Update does to the camera reaches the picture.
        // UpdateView must follow the new eye and target, and Draw comes after both.
        camera.m_Eye = {0.0f, 1.0f, -20.0f};
        camera.m_Target = {0.0f, 1.0f, 0.0f};
        camera.UpdateView();
        ASSERT_TRUE(m_Graphics->BeginScene());
        m_Graphics->Clear(0xFF101830u);
        campaign->Draw(*m_Graphics, nullptr);
        ASSERT_TRUE(m_Graphics->EndScene());
        // Read before Present, since the content of the back buffer is not guaranteed once it has
        // been presented.
        ASSERT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(m_Graphics->Present());
    }
    // The label puts the player's first colour in front of the name as a tag.
    EXPECT_EQ(campaign->GetNameLabel(), "<0xFF2060E0>Pilot");
    // An empty string means that the picture matches; otherwise the text appears in the failure
    // message.
    EXPECT_EQ(GoldenImage::Compare("campaign_map", image), "");
    player.m_Ship = nullptr;
}

} // namespace
