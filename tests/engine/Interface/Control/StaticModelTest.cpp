/*
 * Checks how a static model control scales its model to its frame and what it sends to the device
 * when drawn. A parameterized test builds a flat triangle of a given size, hands it to the control
 * through a description and compares the fit scale with the expected one. Two further tests read
 * the recorded device calls: a control without a model must make none, and a model without a
 * material must clear the texture stage before its first draw. Mesh, model and interface belong to
 * the fixture.
 */
#include "MeshTestFiles.h"
#include "RecordingGraphics.h"

#include "Graphics/Mesh.h"
#include "Graphics/MeshFile.h"
#include "Graphics/Model.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Interface.h"
#include "System/SystemClock.h"

#include <memory>

namespace
{

using namespace Corvath;

struct SFitCase
{
    float modelWidth;
    float modelHeight;
    float frameWidth;
    float frameHeight;
    float scale;
};

// A model of one flat triangle whose bounding box is modelWidth x modelHeight, in a static model of the
// frame's size.
class StaticModelFitTest : public RecordingGraphics, public testing::WithParamInterface<SFitCase>
{
protected:
    // The interface goes first, so its frames are gone before the test gives up its own references
    // to the model they show and to the mesh under that model. Either pointer is still null in a
    // test that never called MakeModel.
    void TearDown() override
    {
        m_Interface.reset();
        if (m_Model != nullptr)
        {
            m_Model->Release();
        }
        if (m_Mesh != nullptr)
        {
            m_Mesh->Release();
        }
    }

    // Call this at most once per test: a second call would overwrite m_Mesh and m_Model, and
    // TearDown could no longer release the first pair.
    CModel* MakeModel(float width, float height)
    {
        CMeshFile file;
        file.m_Groups.resize(1);
        file.m_Groups[0].m_Triangles.push_back(
            TriangleAt({0.0f, 0.0f, 0.0f}, {width, 0.0f, 0.0f}, {0.0f, height, 0.0f}));
        m_Mesh = new CMesh();
        EXPECT_TRUE(m_Mesh->Build(Graphics(), std::move(file)));
        m_Model = new CModel();
        m_Model->SetMesh(m_Mesh, false, false);
        return m_Model;
    }

    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface = std::make_unique<CInterface>(m_Clock, 0x1001u, kWidth, kHeight);
    CMesh* m_Mesh = nullptr;
    CModel* m_Model = nullptr;
};

TEST_P(StaticModelFitTest, TheModelIsAsLargeAsFitsWithoutDistortion)
{
    SStaticModelDesc desc;
    desc.m_Model = MakeModel(GetParam().modelWidth, GetParam().modelHeight);
    IFrame* const frame = CreateStandardStaticModel(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f,
                                                    GetParam().frameWidth, GetParam().frameHeight, &desc);
    auto* const control = dynamic_cast<CStaticModel*>(frame);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->GetModel(), m_Model);
    EXPECT_FLOAT_EQ(control->GetFitScale(), GetParam().scale);
}

// The scale is the smaller of frame width / model width and frame height / model height. For 4 x 1
// in 2 x 2 that is min(2/4, 2/1) = 0.5; in 8 x 1 it is min(8/4, 1/1) = 1. A side of zero length
// sets no limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticModelFitTest,
    testing::Values(SFitCase{4.0f, 1.0f, 2.0f, 2.0f, 0.5f}, SFitCase{1.0f, 4.0f, 2.0f, 2.0f, 0.5f},
                    SFitCase{4.0f, 1.0f, 8.0f, 1.0f, 1.0f},
                    SFitCase{4.0f, 0.0f, 2.0f, 2.0f, 0.5f},   // flat: only the width limits
                    SFitCase{0.0f, 0.0f, 2.0f, 2.0f, 0.0f})); // a point cannot be fitted

TEST_F(StaticModelFitTest, WithoutAModelNothingIsDrawn)
{
    IFrame* const frame =
        CreateStandardStaticModel(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 2.0f, 2.0f, nullptr);
    ASSERT_NE(frame, nullptr);
    Device().ClearCalls();
    frame->Draw(Graphics());
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(static_cast<CStaticModel*>(frame)->GetFitScale(), 0.0f);
}

// A model without a material of its own draws with no texture bound, whatever the control before it left.
TEST_F(StaticModelFitTest, AModelWithoutAMaterialDrawsUntextured)
{
    SStaticModelDesc desc;
    desc.m_Model = MakeModel(1.0f, 1.0f);
    IFrame* const frame =
        CreateStandardStaticModel(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 2.0f, 2.0f, &desc);
    ASSERT_NE(frame, nullptr);
    ITexture* const texture = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(Graphics().BeginScene());
    // Bound before the record is cleared, so a SetTexture call found later can only come from the
    // control's own drawing.
    Graphics().SetTexture(0, texture);
    Device().ClearCalls();
    frame->Draw(Graphics());
    std::vector<std::string> calls;
    for (const platform::gpu::CallRecord& call : Calls())
    {
        calls.push_back(call.ToString());
    }
    // The asserts below return from the test when they fail, so the scene is ended and the texture
    // released before them.
    EXPECT_TRUE(Graphics().EndScene());
    texture->Release();
    const auto unbound =
        std::find_if(calls.begin(), calls.end(),
                     [](const std::string& call) { return call.rfind("SetTexture(0", 0) == 0; });
    const auto drawn =
        std::find_if(calls.begin(), calls.end(),
                     [](const std::string& call) { return call.rfind("DrawPrimitive", 0) == 0; });
    ASSERT_NE(drawn, calls.end());
    ASSERT_NE(unbound, calls.end()) << "the texture stays bound";
    // Order matters here: clearing the stage after the draw would still have drawn the triangle
    // with the old texture.
    EXPECT_LT(unbound - calls.begin(), drawn - calls.begin());
    EXPECT_NE(unbound->find("null"), std::string::npos) << *unbound;
}

} // namespace
