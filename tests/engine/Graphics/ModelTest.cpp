/*
 * Checks how a CModel draws and animates a CMesh, using vertices read back from buffers and calls
 * recorded by the test device. The fixture builds one mesh from SkinnedFile(), and MakeModel()
 * puts a fresh model over it, animated or not, with its own vertices or the mesh's. Animation
 * tests call PlayAnimation(), then Animate(), and compare corner positions; speed 0 keeps the
 * track's time still. Drawing tests begin a scene, clear the call record and look at the draw
 * calls and the state left on the device.
 */
#include "DeviceStateFixture.h"
#include "MeshTestFiles.h"

#include "Graphics/Material.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshDrawVertex.h"
#include "Graphics/MeshFile.h"
#include "Graphics/Model.h"
#include "Graphics/Pass.h"
#include "Graphics/RenderOption.h"
#include "Graphics/Technique.h"
#include "Graphics/VertexBuffer.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Corvath::CMaterial;
using Corvath::CMesh;
using Corvath::CMeshFile;
using Corvath::CModel;
using Corvath::kIdentityMatrix;
using Corvath::Matrix4;
using Corvath::SAnimationTrack;
using Corvath::SMeshDrawVertex;

Matrix4 Translation(float x, float y, float z)
{
    // Elements 12 to 14 hold the offset, and the identity in the rest leaves directions such as
    // normals unchanged.
    Matrix4 matrix = kIdentityMatrix;
    matrix[12] = x;
    matrix[13] = y;
    matrix[14] = z;
    return matrix;
}

// An array can be compared as a whole, so one expectation covers the three parts. The comparison
// is exact, which suits the small whole numbers used here.
std::array<float, 3> Xyz(const Corvath::Vector3& v)
{
    return {v.x, v.y, v.z};
}

SMeshDrawVertex VertexOf(const Corvath::IVertexBuffer& buffer, size_t index)
{
    SMeshDrawVertex vertex;
    // The contents are plain bytes, so the vertex is copied out rather than read through a cast
    // pointer. The index counts vertices of the whole buffer, not of a group, and must lie inside
    // it.
    std::memcpy(&vertex, buffer.GetHandle()->GetContents().data() + index * sizeof(vertex), sizeof(vertex));
    return vertex;
}

// Two root bones and two groups (one triangle, then two). Corner 0 of the first triangle is held half by
// each bone; corner 1 by bone 0 alone at weight 10; corner 2 names a bone the skeleton lacks first.
// Animations: "Move" (length 1) puts bone 0 at a translation by (2, 0, 0) and leaves bone 1 at the
// identity; "Lift" (length 2) translates bone 0 by (0, 4, 0); "Loop" is 2 long.
CMeshFile SkinnedFile()
{
    CMeshFile file;
    file.m_Bones = ChainOfBones(2);
    // ChainOfBones() made bone 0 the parent of bone 1. As a root, bone 1 has no link to the bone
    // the animations move, which keeps the two halves of the blend apart.
    file.m_Bones[1].m_Parent = Corvath::kNoParentBone;
    Corvath::SMeshGroup first;
    first.m_Triangles.push_back(TriangleAt({1, 1, 1}, {0, 0, 0}, {0, 1, 0}));
    first.m_Triangles[0][0].m_Influences[0] = {0, 50.0f};
    first.m_Triangles[0][0].m_Influences[1] = {1, 50.0f};
    first.m_Triangles[0][1].m_Influences[0] = {0, 10.0f};
    first.m_Triangles[0][2].m_Influences[0] = {5, 100.0f};
    first.m_Triangles[0][2].m_Influences[1] = {0, 100.0f};
    Corvath::SMeshGroup second;
    second.m_Triangles.push_back(TriangleAt({3, 0, 0}, {4, 0, 0}, {3, 1, 0}));
    second.m_Triangles.push_back(TriangleAt({5, 0, 0}, {6, 0, 0}, {5, 1, 0}));
    // The order fixes the vertex numbers used below: the first group has vertices 0 to 2, the
    // second 3 to 8.
    file.m_Groups = {first, second};
    // With a single key there is nothing to interpolate, so the expected pose does not depend on
    // the track's time.
    file.m_Animations.push_back({"Move", 1.0f, {{0.0f, {Translation(2, 0, 0), kIdentityMatrix}}}});
    file.m_Animations.push_back({"Lift", 2.0f, {{0.0f, {Translation(0, 4, 0), kIdentityMatrix}}}});
    file.m_Animations.push_back({"Loop", 2.0f, {{0.0f, {kIdentityMatrix, kIdentityMatrix}}}});
    return file;
}

// A material of one technique with two passes: pass 0 switches lighting on, pass 1 culling off.
CMaterial* TwoPassMaterial()
{
    // The caller gets the material with one reference to give back, which is why the tests take it
    // with Adopt().
    auto* const material = new CMaterial();
    auto* const technique = new Corvath::CTechnique();
    auto* const lit = new Corvath::CPass();
    lit->GetOptions().GetOption<Corvath::CROLightingEnable>(true)->SetValue(true);
    auto* const unculled = new Corvath::CPass();
    unculled->GetOptions().GetOption<Corvath::CROCullMode>(true)->SetValue(1);
    // The order of appending gives the passes their numbers, which DrawPass() takes.
    technique->AppendPass(lit);
    technique->AppendPass(unculled);
    material->AppendTechnique(technique);
    return material;
}

// Gives each test a device and a newly built mesh, so a test that skins the mesh's shared buffer
// does not change what another one reads.
class ModelTest : public DeviceStateFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first, because building the mesh needs its graphics object.
        DeviceStateFixture::SetUp();
        m_Mesh = Held<CMesh>::Adopt(new CMesh());
        ASSERT_TRUE(m_Mesh->Build(Graphics(), SkinnedFile()));
    }

    // The animated flag decides whether the model gets a skeleton, and ownVertices whether it gets
    // a vertex buffer apart from the mesh's.
    Held<CModel> MakeModel(bool animated, bool ownVertices)
    {
        auto model = Held<CModel>::Adopt(new CModel());
        model->SetMesh(m_Mesh.Get(), animated, ownVertices);
        return model;
    }

    Held<CMesh> m_Mesh;
};

TEST_F(ModelTest, AModelHasOneSubModelPerGroupOverItsVertices)
{
    const Held<CModel> own = MakeModel(true, true);
    const Held<CModel> shared = MakeModel(false, false);
    ASSERT_EQ(own->GetSubRenderableCount(), 2);
    // The first group's single triangle takes vertices 0 to 2, so the second group starts at 3.
    EXPECT_EQ(own->GetSubRenderable(1)->GetStartVertex(), 3);
    EXPECT_EQ(own->GetSubRenderable(1)->GetPrimitiveCount(), 2);
    EXPECT_EQ(own->GetSubRenderable(1)->GetPrimitiveType(), 4);
    EXPECT_EQ(own->GetSubRenderable(1)->GetExtraData(), nullptr);
    // An index past the last group or below zero gives null instead of reading outside the list.
    EXPECT_EQ(own->GetSubRenderable(2), nullptr);
    EXPECT_EQ(own->GetSubRenderable(-1), nullptr);
    EXPECT_NE(own->GetVertexBuffer(), m_Mesh->GetVertexBuffer());
    EXPECT_EQ(own->GetSubRenderable(0)->GetVertexBinding().m_Streams[0], own->GetVertexBuffer());
    EXPECT_EQ(shared->GetVertexBuffer(), m_Mesh->GetVertexBuffer());
    EXPECT_EQ(own->GetSkeleton().GetBoneCount(), 2u);
    EXPECT_EQ(shared->GetSkeleton().GetBoneCount(), 0u);
    EXPECT_EQ(own->GetBoundingSphere(), &m_Mesh->GetBoundingSphere());
    // Without a mesh there is no sphere to point at.
    EXPECT_EQ(Held<CModel>::Adopt(new CModel())->GetBoundingSphere(), nullptr);
}

TEST_F(ModelTest, TheMaterialMustComeAfterTheMesh)
{
    const auto material = Held<CMaterial>::Adopt(TwoPassMaterial());
    auto before = Held<CModel>::Adopt(new CModel());
    // With no mesh set there are no submodels yet. The material is dropped without a reference
    // being kept, as the count of 1 shows, and setting the mesh later does not bring it back.
    before->SetMaterial(material.Get());
    before->SetMesh(m_Mesh.Get(), false, false);
    EXPECT_EQ(before->GetMaterial(), nullptr);
    EXPECT_EQ(material->RefCount(), 1u);

    const Held<CModel> after = MakeModel(false, false);
    after->SetMaterial(material.Get());
    EXPECT_EQ(after->GetMaterial(), material.Get());
    for (int32_t index = 0; index < after->GetSubRenderableCount(); ++index)
    {
        const auto* const subModel = static_cast<Corvath::CSubModel*>(after->GetSubRenderable(index));
        EXPECT_EQ(subModel->GetTechnique(), material->GetFirstTechnique());
    }
    // Setting null gives back whatever references the model and its submodels took, leaving the
    // test's own.
    after->SetMaterial(nullptr);
    EXPECT_EQ(material->RefCount(), 1u);
}

TEST_F(ModelTest, SettingTheMeshAModelAloneHoldsKeepsIt)
{
    const Held<CModel> model = MakeModel(true, true);
    CMesh* const mesh = m_Mesh.Get();
    // From here the model's reference is the only one. SetMesh() with the same mesh must not let
    // it go before taking it again, or the mesh would be destroyed in the middle of the call.
    m_Mesh.Reset();
    model->SetMesh(mesh, true, true);
    ASSERT_EQ(model->GetMesh(), mesh);
    EXPECT_EQ(mesh->RefCount(), 1u);
    EXPECT_EQ(model->GetSubRenderableCount(), 2);
}

TEST_F(ModelTest, PlayingAnUnknownAnimationAddsNoTrack)
{
    const Held<CModel> model = MakeModel(true, true);
    // Names are matched by case, so "move" does not find "Move".
    EXPECT_EQ(model->PlayAnimation("move", 0.0f, 1.0f, 1.0f, false), nullptr);
    EXPECT_EQ(model->GetAnimationTrackCount(), 0);
    // A model without a mesh has no animations to search, so a name that exists in the fixture's
    // mesh fails here.
    EXPECT_EQ(Held<CModel>::Adopt(new CModel())->PlayAnimation("Move", 0.0f, 1.0f, 1.0f, false), nullptr);
    SAnimationTrack* const track = model->PlayAnimation("Move", 0.25f, 1.0f, 2.0f, true);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(model->GetAnimationTrack(0), track);
    EXPECT_EQ(track->m_Animation->GetName(), "Move");
    EXPECT_EQ(track->m_Time, 0.25f);
    EXPECT_FALSE(track->m_Finished);
    EXPECT_EQ(model->GetAnimationTrack(1), nullptr);
}

// The inputs of one track and what it should hold after a single step: its time and whether it has
// finished.
struct TrackCase
{
    const char* what;
    float start;
    float speed;
    bool loop;
    float time;
    bool finished;
};

class ModelTrackTest : public ModelTest, public testing::WithParamInterface<TrackCase>
{
};

// "Loop" is 2 long; each case advances by 1.
TEST_P(ModelTrackTest, OneAnimateWrapsOrStopsTheTrackAtAnEnd)
{
    const TrackCase& c = GetParam();
    const Held<CModel> model = MakeModel(true, true);
    model->PlayAnimation("Loop", c.start, 1.0f, c.speed, c.loop);
    // A track that finishes in this step still counts and stays in the list, so its end can be
    // read before it goes.
    EXPECT_EQ(model->Animate(1.0f), 1);
    const SAnimationTrack* const track = model->GetAnimationTrack(0);
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(track->m_Time, c.time) << c.what;
    EXPECT_EQ(track->m_Finished, c.finished) << c.what;

    // The second step removes a track that finished in the first one; a track that had not
    // finished is still there.
    model->Animate(1.0f);
    EXPECT_EQ(model->GetAnimationTrackCount(), c.finished ? 0 : 1) << c.what;
}

// The expected times follow from start + speed, corrected by one length of 2. 1.5 + 1 = 2.5 wraps
// to 0.5 or stops at 2; 0.5 - 1 = -0.5 wraps to 1.5 or stops at 0. In the last case 1 + 4 = 5
// becomes 3, still past the end.
INSTANTIATE_TEST_SUITE_P(
    Ends, ModelTrackTest,
    testing::Values(TrackCase{"looping past the end", 1.5f, 1.0f, true, 0.5f, false},
                    TrackCase{"stopping at the end", 1.5f, 1.0f, false, 2.0f, true},
                    TrackCase{"running inside", 0.5f, 1.0f, false, 1.5f, false},
                    TrackCase{"looping before the start", 0.5f, -1.0f, true, 1.5f, false},
                    TrackCase{"stopping at the start", 0.5f, -1.0f, false, 0.0f, true},
                    // A single wrap per call, whatever the step.
                    TrackCase{"looping by more than a length", 1.0f, 4.0f, true, 3.0f, false}));

// Corner 0 starts at (1, 1, 1). Bone 0 would put it at (3, 1, 1) and bone 1 leaves it, so half of
// each gives (2, 1, 1). Corner 1 starts at the origin and moves the full 2, not a tenth of it.
TEST_F(ModelTest, InfluencesBlendTheirBonesByWeight)
{
    const Held<CModel> model = MakeModel(true, true);
    model->PlayAnimation("Move", 0.0f, 1.0f, 0.0f, false);
    ASSERT_EQ(model->Animate(0.5f), 1);
    const Corvath::IVertexBuffer& buffer = *model->GetVertexBuffer();
    // Half of (2, 0, 0) and half of nothing.
    EXPECT_EQ(Xyz(VertexOf(buffer, 0).m_Position), (std::array<float, 3>{2, 1, 1}));
    EXPECT_EQ(Xyz(VertexOf(buffer, 0).m_Normal), (std::array<float, 3>{0, 0, 1}));
    // One bone takes its whole matrix, whatever its weight.
    EXPECT_EQ(Xyz(VertexOf(buffer, 1).m_Position), (std::array<float, 3>{2, 0, 0}));
    // The first influence names no bone of the skeleton: the corner stays.
    EXPECT_EQ(Xyz(VertexOf(buffer, 2).m_Position), (std::array<float, 3>{0, 1, 0}));
    // Corner 2 of TriangleAt() has u = 2 * 0.5 = 1, so skinning has kept the texture coordinate.
    EXPECT_EQ(VertexOf(buffer, 2).u, 1.0f);
    // The second group has no influences.
    EXPECT_EQ(Xyz(VertexOf(buffer, 5).m_Position), (std::array<float, 3>{3, 1, 0}));
    // The mesh's own vertices are untouched.
    EXPECT_EQ(Xyz(VertexOf(*m_Mesh->GetVertexBuffer(), 0).m_Position), (std::array<float, 3>{1, 1, 1}));
}

// "Move" alone would put corner 1 at (2, 0, 0), and an even mix of both tracks at (1, 2, 0). The
// expected (0, 4, 0) is "Lift" by itself.
TEST_F(ModelTest, TheLastTrackAloneGivesThePose)
{
    const Held<CModel> model = MakeModel(true, true);
    model->PlayAnimation("Move", 0.0f, 1.0f, 0.0f, false);
    model->PlayAnimation("Lift", 0.0f, 1.0f, 0.0f, false);
    model->Animate(0.0f);
    EXPECT_EQ(Xyz(VertexOf(*model->GetVertexBuffer(), 1).m_Position), (std::array<float, 3>{0, 4, 0}));
}

TEST_F(ModelTest, AModelThatIsNotAnimatedKeepsTheVerticesItWasGiven)
{
    const Held<CModel> model = MakeModel(false, true);
    model->PlayAnimation("Move", 0.0f, 1.0f, 1.0f, false);
    // The track is accepted, but without animation nothing advances it: its time stays at 0
    // although its speed is 1.
    EXPECT_EQ(model->Animate(0.5f), 0);
    EXPECT_EQ(model->GetAnimationTrack(0)->m_Time, 0.0f);
    EXPECT_EQ(Xyz(VertexOf(*model->GetVertexBuffer(), 0).m_Position), (std::array<float, 3>{1, 1, 1}));
}

// The skinned positions are written into the mesh's own buffer, so another model sharing that
// buffer would draw this pose too.
TEST_F(ModelTest, AModelWithoutOwnVerticesSkinsTheSharedBuffer)
{
    const Held<CModel> model = MakeModel(true, false);
    model->PlayAnimation("Move", 0.0f, 1.0f, 0.0f, false);
    ASSERT_EQ(model->Animate(0.0f), 1);
    EXPECT_EQ(Xyz(VertexOf(*m_Mesh->GetVertexBuffer(), 1).m_Position), (std::array<float, 3>{2, 0, 0}));
}

TEST_F(ModelTest, DrawingSendsEveryGroupWithTheGivenOptions)
{
    const Held<CModel> model = MakeModel(false, false);
    Corvath::CRenderOptionSet options;
    options.GetOption<Corvath::CROLightingEnable>(true)->SetValue(true);
    ASSERT_TRUE(Graphics().BeginScene());
    // Cleared after the scene has begun, so that only what Draw() sends is left in the record.
    Device().ClearCalls();
    model->Draw(Graphics(), &options);
    std::vector<std::string> draws;
    for (const platform::gpu::CallRecord& call : Calls())
    {
        if (call.function == "DrawPrimitive")
        {
            draws.push_back(call.ToString());
        }
    }
    // The numbers are the first vertex and the count of triangles: 0 and 1 for the first group, 3
    // and 2 for the second.
    EXPECT_EQ(draws, (std::vector<std::string>{"DrawPrimitive(TriangleList, 0, 1) = Ok",
                                               "DrawPrimitive(TriangleList, 3, 2) = Ok"}));
    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::Lighting), 1u);
    EXPECT_EQ(DeviceState().streams[0].buffer, m_Mesh->GetVertexBuffer()->GetHandle());
}

// A pass number with the lighting and culling the device should hold after drawing it.
struct PassCase
{
    int32_t pass;
    uint32_t lighting;
    uint32_t cullMode;
};

class ModelPassTest : public ModelTest, public testing::WithParamInterface<PassCase>
{
};

// The device starts with lighting off and counter-clockwise culling.
TEST_P(ModelPassTest, APassDrawsWithItsOwnOptionsAndAMissingOneWithTheStateAsItIs)
{
    const auto material = Held<CMaterial>::Adopt(TwoPassMaterial());
    const Held<CModel> model = MakeModel(false, false);
    model->SetMaterial(material.Get());
    // Both states are set to values the passes change, so an option that was not applied, or one
    // left over from the other pass, shows.
    Graphics().SetLightingEnable(false);
    Graphics().SetCullMode(3);
    ASSERT_TRUE(Graphics().BeginScene());
    Device().ClearCalls();
    model->DrawPass(Graphics(), GetParam().pass);
    EXPECT_EQ(CountCalls("DrawPrimitive"), 2u);
    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::Lighting), GetParam().lighting);
    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::CullMode), GetParam().cullMode);
}

// Pass 0 changes only the lighting and leaves culling at 3; pass 1 changes only the culling.
// Passes 2 and -1 do not exist, yet both groups are drawn with lighting 0 and culling 3 untouched.
INSTANTIATE_TEST_SUITE_P(Passes, ModelPassTest,
                         testing::Values(PassCase{0, 1, 3}, PassCase{1, 0, 1}, PassCase{2, 0, 3},
                                         PassCase{-1, 0, 3}));

TEST_F(ModelTest, AModelWithoutMaterialDrawsEveryPassWithTheStateAsItIs)
{
    const Held<CModel> model = MakeModel(false, false);
    // A culling mode other than the one TwoPassMaterial() sets, so it can only be read back if
    // drawing left the state alone.
    Graphics().SetCullMode(2);
    ASSERT_TRUE(Graphics().BeginScene());
    Device().ClearCalls();
    model->DrawPass(Graphics(), 0);
    EXPECT_EQ(CountCalls("DrawPrimitive"), 2u);
    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::CullMode), 2u);
}

} // namespace
