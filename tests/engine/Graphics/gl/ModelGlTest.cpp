/*
 * Builds a model from a mesh, a material with two passes and one texture per pass, draws it into
 * the GL back buffer and reads pixels back to see which texture was in force. SetUp puts the parts
 * together and TearDown releases them. The tests draw single passes or the whole model, with a
 * texture of their own bound where no pass supplies one.
 */
#include "Graphics/Material.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshFile.h"
#include "Graphics/Model.h"
#include "Graphics/Pass.h"
#include "Graphics/RenderOption.h"
#include "Graphics/Technique.h"
#include "Graphics/Texture.h"

#include "GlGraphics.h"

#include "../MeshTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using namespace platform::gpu;

constexpr Color kRed = 0xFFFF0000;
constexpr Color kGreen = 0xFF00FF00;
constexpr Color kBlue = 0xFF0000FF;

// A model of a quad over the whole back buffer (positions in clip space) with a material of two passes,
// each showing its own one-pixel texture; stage 0 shows the texture as it is.
class ModelGl : public GlGraphics
{
protected:
    void SetUp() override
    {
        GlGraphics::SetUp();
        Graphics().SetWorldMatrix(Matrix::Identity());
        Graphics().SetViewMatrix(Matrix::Identity());
        Graphics().SetProjectionMatrix(Matrix::Identity());
        Graphics().SetLightingEnable(false);
        Graphics().SetCullMode(1);
        // The texture alone gives the colour: the vertex colour and its lighting have no part in
        // it.
        ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorOp, TextureOpSelectArg1),
                  Result::Ok);
        ASSERT_EQ(Device().SetTextureStageState(0, TextureStageState::ColorArg1, TextureArgTexture),
                  Result::Ok);

        Corvath::CMeshFile file;
        Corvath::SMeshGroup quad;
        quad.m_Triangles.push_back(TriangleAt({-1, -1, 0.5f}, {1, -1, 0.5f}, {-1, 1, 0.5f}));
        quad.m_Triangles.push_back(TriangleAt({1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}));
        file.m_Groups = {quad};
        m_Mesh = new Corvath::CMesh();
        // m_Mesh is set before Build can fail, so TearDown releases it even when the ASSERT ends
        // SetUp early.
        ASSERT_TRUE(m_Mesh->Build(Graphics(), std::move(file)));

        m_Material = new Corvath::CMaterial();
        auto* const technique = new Corvath::CTechnique();
        for (const Color colour : {kRed, kGreen})
        {
            auto* const pass = new Corvath::CPass();
            Corvath::ITexture* const texture = OnePixel(colour);
            ASSERT_NE(texture, nullptr);
            // The option takes over the texture's reference, so nothing here releases it, unlike
            // the blue texture in the tests.
            pass->GetOptions().GetOption<Corvath::CROTexture>(true)->AdoptTexture(texture);
            // Append order gives the pass numbers: red is pass 0, green is pass 1.
            technique->AppendPass(pass);
        }
        m_Material->AppendTechnique(technique);

        m_Model = new Corvath::CModel();
        m_Model->SetMesh(m_Mesh, false, false);
        m_Model->SetMaterial(m_Material);
    }

    void TearDown() override
    {
        // The three pointer types differ, so the list names their common base. A pointer is still
        // null when SetUp stopped before making its object.
        for (Corvath::IResource* const resource :
             std::initializer_list<Corvath::IResource*>{m_Model, m_Material, m_Mesh})
        {
            if (resource != nullptr)
            {
                resource->Release();
            }
        }
        GlGraphics::TearDown();
    }

    Corvath::ITexture* OnePixel(Color colour)
    {
        Corvath::ITexture* const texture = Graphics().CreateTexture(1, 1, 1, false, false);
        const Corvath::SLockedRect* const locked = texture != nullptr ? texture->Lock() : nullptr;
        if (locked == nullptr)
        {
            // Null if the texture could not be made, otherwise the texture with its texel
            // unwritten.
            return texture;
        }
        std::memcpy(locked->m_Bits, &colour, sizeof(colour));
        texture->Unlock();
        return texture;
    }

    // The centre pixel after clearing to black and drawing the pass.
    Color CentreAfterDrawingPass(int32_t pass)
    {
        EXPECT_TRUE(Graphics().BeginScene());
        m_Model->DrawPass(Graphics(), pass);
        EXPECT_TRUE(Graphics().EndScene());
        Image image;
        EXPECT_EQ(Device().GetBackBufferData(image), Result::Ok);
        EXPECT_TRUE(Graphics().Present());
        return image.At(kSize / 2, kSize / 2);
    }

    Corvath::CMesh* m_Mesh = nullptr;
    Corvath::CMaterial* m_Material = nullptr;
    Corvath::CModel* m_Model = nullptr;
};

TEST_F(ModelGl, EachPassDrawsWithItsOwnTextureAndAMissingPassWithTheStateAsItIs)
{
    EXPECT_EQ(CentreAfterDrawingPass(0), kRed);
    EXPECT_EQ(CentreAfterDrawingPass(1), kGreen);

    Corvath::ITexture* const blue = OnePixel(kBlue);
    ASSERT_NE(blue, nullptr);
    Graphics().SetTexture(0, blue);
    // Pass 2 does not exist in this material, so the quad is drawn with the texture bound by hand;
    // green here would be a leftover of pass 1.
    EXPECT_EQ(CentreAfterDrawingPass(2), kBlue);
    Graphics().SetTexture(0, nullptr);
    blue->Release();
}

TEST_F(ModelGl, DrawingWithNoOptionsKeepsTheState)
{
    Corvath::ITexture* const blue = OnePixel(kBlue);
    ASSERT_NE(blue, nullptr);
    Graphics().SetTexture(0, blue);
    ASSERT_TRUE(Graphics().BeginScene());
    m_Model->Draw(Graphics(), nullptr);
    ASSERT_TRUE(Graphics().EndScene());
    Image image;
    ASSERT_EQ(Device().GetBackBufferData(image), Result::Ok);
    // (1, 1) and (62, 62) sit at the two ends of the edge that the triangles share, so the quad is
    // seen to reach opposite corners of the back buffer.
    EXPECT_EQ(image.At(1, 1), kBlue);
    EXPECT_EQ(image.At(kSize - 2, kSize - 2), kBlue);
    Graphics().SetTexture(0, nullptr);
    blue->Release();
}

} // namespace
