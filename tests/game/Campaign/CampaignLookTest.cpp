// What a campaign frame draws: the viewport, the paths by state, the objects in view, the cursor's label
// and the hub.

#include "Campaign/CampaignLook.h"
#include "Campaign/CampaignViewport.h"
#include "Map/MeshModel.h"

#include "DataSet.h"
#include "MissionDrawDoubles.h"
#include "RecordingGraphics.h"

#include "CampaignDoubles.h"

#include "Graphics/Shader.h"
#include "Graphics/Spline.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CampaignTesting;

namespace
{

// An area narrower than four by three gets a band three quarters as high as it is wide, centred
// vertically; others are used whole. For 800x800 the height is 600, and (800 - 600) / 2 = 100 is
// left above and below.
TEST(CampaignViewportTest, AWindowTallerThanFourByThreeGetsABandInItsMiddle)
{
    struct SRow
    {
        const char* m_Name;
        int32_t m_X, m_Y, m_Width, m_Height;
        platform::gpu::Rect m_Viewport;
    };
    // The expected rectangles are left, top, right, bottom, not a width and height. In the offset
    // row the band is 400 x 3/4 = 300 high, so its top is 20 + (600 - 300) / 2 = 170 and its
    // bottom 470. An empty area stays empty.
    const SRow rows[] = {
        {"a square window", 0, 0, 800, 800, {0, 100, 800, 700}},
        {"a wide window keeps its height", 0, 0, 1280, 720, {0, 0, 1280, 720}},
        {"four by three", 0, 0, 1024, 768, {0, 0, 1024, 768}},
        {"an offset area", 10, 20, 400, 600, {10, 170, 410, 470}},
        {"an empty area", 0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(CampaignViewport(row.m_X, row.m_Y, row.m_Width, row.m_Height), row.m_Viewport);
    }
}

// Notes the colour of each path line drawn and each text drawn.
class CCampaignDrawGraphics final : public Corvath::CDXGraphics
{
public:
    using CDXGraphics::CDXGraphics;

    void DrawPrimitives(const int32_t type, const int32_t start, const int32_t count) override
    {
        // Level nodes are recognised only by their triangle count, 768 - 48 = 720, so another mesh
        // with that count would be counted too.
        if (count == kNodeTriangles)
        {
            ++m_Nodes;
        }
        CDXGraphics::DrawPrimitives(type, start, count);
    }
    // Path lines are splines; any other renderable counts as a text. Both overrides still pass the
    // call on, so the frame is really drawn.
    void DrawRenderable(const Corvath::IOldRenderable& renderable) override
    {
        if (const auto* const line = dynamic_cast<const Corvath::CSpline*>(&renderable))
        {
            m_LineColours.push_back(line->GetColour());
        }
        else
        {
            ++m_Texts;
        }
        CDXGraphics::DrawRenderable(renderable);
    }

    // Both level-node meshes are lenses of this many triangles.
    static constexpr int32_t kNodeTriangles = 16 * 24 * 2 - 2 * 24;

    // Kept in drawing order, so comparing the list checks the order of the paths as well as their
    // colours.
    std::vector<uint32_t> m_LineColours;
    int32_t m_Texts = 0;
    int32_t m_Nodes = 0;
};

// A ship with a model of the data set, so that the cursor has something to draw.
class CModelledShip final : public CTestMatterObject
{
public:
    Corvath::CModel* GetModel() override { return m_Model.Get(); }

    Corvath::CountedPtr<Corvath::CModel> m_Model =
        MakeMeshModel(CCampaignLook::kSmallNodeMesh, CCampaignLook::kNodeMaterial);
};

// Draws real frames through a graphics object that counts what passes through it. The same
// campaign can be drawn for play or for the editor, and most tests compare the two.
class CampaignLookTest : public RecordingGraphics, protected SCampaignFixture
{
protected:
    std::unique_ptr<Corvath::CDXGraphics> MakeGraphics(Corvath::SGraphicsPlatform platform) override
    {
        auto graphics = std::make_unique<CCampaignDrawGraphics>(std::move(platform));
        // Ownership moves to the caller with the return, so the plain pointer has to be taken
        // before it.
        m_Drawn = graphics.get();
        return graphics;
    }

    void SetUp() override
    {
        RecordingGraphics::SetUp();
        // The data set is mounted before the campaign is made, so that files such as the path
        // shader can be found.
        DataSet::MountBuiltPack();
        m_Campaign = MakePlayedCampaign({0});
        m_Campaign->Resize(0, 0, kWidth, kHeight);
        // The play camera and the editor's get the same view, so a difference between the two
        // frames comes from what is drawn and not from where it is seen. The cast gives both list
        // elements one pointer type, which the loop's list needs.
        for (Corvath::CCamera* const camera :
             {static_cast<Corvath::CCamera*>(&m_Campaign->GetCamera()), &m_Editor})
        {
            // The eye is 20 units from the map plane at z = 0, the distance the culling test's
            // numbers are based on.
            camera->m_Eye = {0.0f, 0.0f, -20.0f};
            camera->m_Target = {0.0f, 0.0f, 0.0f};
            camera->UpdateView();
            camera->SetDefaultPerspective();
            camera->SetViewport({0, 0, kWidth, kHeight});
        }
    }
    void TearDown() override
    {
        // The objects are released while the campaign they were added to still exists, then the
        // campaign goes, before the base fixtures are destroyed.
        m_Objects.clear();
        m_Campaign.reset();
    }

    // The path is joined to no level, so its line comes from these four points alone.
    SCampaignPath& AddPath(const uint32_t state)
    {
        SCampaignPath& path = *m_Campaign->CreatePath();
        path.m_ControlPoints = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
        path.SetState(state);
        return path;
    }

    MissionTesting::CDrawnObject& AddObject(const std::string& name, const Corvath::Vector3& position)
    {
        m_Objects.push_back(ObjectHolder<MissionTesting::CDrawnObject>(
            new MissionTesting::CDrawnObject(m_Log, name, position)));
        // The size is read after the push, so the first object gets kFirstObjectId + 1 and each
        // later one the next number. The id is set before the campaign receives the object.
        m_Objects.back()->SetID(CGame::kFirstObjectId + static_cast<uint32_t>(m_Objects.size()));
        EXPECT_TRUE(m_Campaign->AddObject(m_Objects.back().get()));
        return *m_Objects.back();
    }

    // A null camera means play, any other the editor. The counts and logs are cleared first, so
    // each call reports one frame only.
    void DrawFrame(const bool editor)
    {
        m_Drawn->m_LineColours.clear();
        m_Drawn->m_Texts = 0;
        m_Drawn->m_Nodes = 0;
        m_Log.clear();
        m_Journal.clear();
        // A failed ASSERT leaves only this helper; the calling test carries on with empty records.
        ASSERT_TRUE(Graphics().BeginScene());
        m_Campaign->Draw(Graphics(), editor ? &m_Editor : nullptr);
        Graphics().EndScene();
        Graphics().Present();
    }

    std::vector<std::string> DrawnObjects() const
    {
        std::vector<std::string> objects;
        // Keeps the entries that start with "object ", in the order they were drawn, and leaves
        // out whatever else the log holds.
        std::copy_if(m_Log.begin(), m_Log.end(), std::back_inserter(objects),
                     [](const std::string& entry) { return entry.rfind("object ", 0) == 0; });
        return objects;
    }

    CCampaignDrawGraphics* m_Drawn = nullptr;
    std::unique_ptr<CCampaign> m_Campaign;
    Corvath::CCamera m_Editor;
    MissionTesting::CallLog m_Log;
    std::vector<ObjectHolder<MissionTesting::CDrawnObject>> m_Objects;
};

// Hidden paths are skipped in play but drawn for the editor, while the other two look the same in
// both.
TEST_F(CampaignLookTest, PlayHidesHiddenPathsAndTheEditorShowsThemRed)
{
    AddPath(SCampaignPath::kEnabled);
    AddPath(SCampaignPath::kDisabled);
    AddPath(SCampaignPath::kHidden);
    DrawFrame(false);
    EXPECT_EQ(m_Drawn->m_LineColours, (std::vector<uint32_t>{0xA0FFFF00, 0xA0404040}));
    DrawFrame(true);
    EXPECT_EQ(m_Drawn->m_LineColours, (std::vector<uint32_t>{0xA0FFFF00, 0xA0404040, 0xA0FF0000}));
}

TEST_F(CampaignLookTest, ThePathShaderGetsItsConstants)
{
    AddPath(SCampaignPath::kEnabled);
    // A frame is drawn before the constants are read back from the shader. A constant's value is
    // the first component of its register.
    DrawFrame(false);
    const Corvath::IPixelShader* const shader = m_Campaign->GetLook().GetPathShader();
    ASSERT_NE(shader, nullptr) << "Data/path.psh";
    struct SConstant
    {
        const char* m_Name;
        float m_Value;
    };
    const SConstant constants[] = {{"xScale", 1.0f},       {"yScale", 0.6f},     {"yFade", 0.6f},
                                   {"wobbleScale", 0.03f}, {"burnSpeed", 0.57f}, {"randomnessRate", 0.24f}};
    const auto handle = shader->GetHandle();
    for (const SConstant& constant : constants)
    {
        SCOPED_TRACE(constant.m_Name);
        EXPECT_FLOAT_EQ(handle->GetValues(handle->GetConstantByName(constant.m_Name))[0], constant.m_Value);
    }
}

// The campaign already has a start level, so there are three levels in all and one is hidden.
TEST_F(CampaignLookTest, PlayHidesHiddenLevelsAndTheEditorShowsThem)
{
    m_Campaign->CreateLevel()->SetPosition(3.0f, 0.0f);
    m_Campaign->CreateLevel()->SetState(SCampaignLevel::kHidden);
    DrawFrame(false);
    EXPECT_EQ(m_Drawn->m_Nodes, 2) << "the start level and the visible one";
    DrawFrame(true);
    EXPECT_EQ(m_Drawn->m_Nodes, 3);
}

// The transparent object is added first but drawn last, so the order follows transparency and not
// insertion. The ghost is opaque, so in the editor's frame it comes before the transparent one.
TEST_F(CampaignLookTest, GhostsShowOnlyToTheEditorAndTransparentObjectsComeLast)
{
    AddObject("clear", {1.0f, 0.0f, 0.0f}).SetTransparent(true);
    AddObject("solid", {-1.0f, 0.0f, 0.0f});
    AddObject("ghost", {0.0f, 1.0f, 0.0f}).SetGhost(1);
    DrawFrame(false);
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"object solid", "object clear"}));
    DrawFrame(true);
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"object solid", "object ghost", "object clear"}));
}

TEST_F(CampaignLookTest, AnObjectBeyondTheCullingSquareIsNotDrawn)
{
    // At depth 0 from an eye 20 away: h = 10, H = 11, W = 11 x 4/3 + 1, R = sqrt(W^2 + H^2), about 18.8.
    AddObject("near", {18.0f, 0.0f, 0.0f});
    // Far is 19.5 units from the target and near is 18, so the two lie on either side of the
    // limit.
    AddObject("far", {0.0f, -19.5f, 0.0f});
    DrawFrame(false);
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"object near"}));
}

// The label needs a controlling player, whom Update picks, so one frame is updated before drawing.
// It then shows only while the panel is hidden and every player is ready; each condition is broken
// in turn.
TEST_F(CampaignLookTest, TheNameLabelHidesWhileTheMissionPanelShows)
{
    CModelledShip ship;
    Member(*m_Campaign, 0).m_Ship = &ship;
    SetFrameTime(0.01);
    m_Campaign->Update();
    ASSERT_EQ(m_Campaign->GetControllingPlayer(), m_Campaign->GetPlayer(0));
    DrawFrame(false);
    EXPECT_EQ(m_Drawn->m_Texts, 1) << "the label over the cursor";
    m_Hub->m_PanelVisible = true;
    DrawFrame(false);
    EXPECT_EQ(m_Drawn->m_Texts, 0);
    m_Hub->m_PanelVisible = false;
    m_Hub->m_Ready = false;
    DrawFrame(false);
    EXPECT_EQ(m_Drawn->m_Texts, 0) << "not every player is ready";
    // The ship is local to this test while the campaign lives until TearDown, so the player must
    // let go of it here.
    Member(*m_Campaign, 0).m_Ship = nullptr;
}

// Only the camera is limited to the band: for 800x800 it gets the 600 rows in the middle, while
// the hub is told the whole window size.
TEST_F(CampaignLookTest, TheCampaignFitsItsViewportAndResizesTheHub)
{
    m_Journal.clear();
    m_Campaign->Resize(0, 0, 800, 800);
    EXPECT_EQ(m_Campaign->GetCamera().Viewport(), (platform::gpu::Rect{0, 100, 800, 700}));
    m_Campaign->Resize(0, 0, 1280, 720);
    EXPECT_EQ(m_Campaign->GetCamera().Viewport(), (platform::gpu::Rect{0, 0, 1280, 720}));
    EXPECT_EQ(m_Journal, (Journal{"hub resize 800x800 at 0,0", "hub resize 1280x720 at 0,0"}));
}

// DrawFrame clears the journal, so each count is for one frame: once in play, not at all for the
// editor.
TEST_F(CampaignLookTest, TheHubIsDrawnOverPlayButNotForTheEditor)
{
    DrawFrame(false);
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "hub render"), 1);
    DrawFrame(true);
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "hub render"), 0);
}

} // namespace
