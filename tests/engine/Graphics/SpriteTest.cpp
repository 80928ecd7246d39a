/*
 * Checks the geometry, material and texture ownership of sprites, and the capacity and draw counts
 * of the old particle system. Both are created by the graphics factory and adopted by a Held,
 * which gives up the reference at the end of its scope. Vertices are read back from the locked
 * buffer, and ownership is followed through the texture's reference count.
 */
#include "DeviceStateFixture.h"

#include "Graphics/GraphicsFactory.h"
#include "Graphics/OldParticleSystem.h"
#include "Graphics/Sprite.h"
#include "Graphics/TextVertex.h"

#include <optional>
#include <vector>

namespace
{

using Corvath::CSprite;
using Corvath::STextVertex;

class SpriteTest : public DeviceStateFixture
{
protected:
    static Corvath::IGraphicsFactory& Factory() { return *Corvath::IGraphicsFactory::Instance(); }

    static std::vector<STextVertex> VerticesOf(const CSprite& sprite)
    {
        const auto* const vertices = static_cast<const STextVertex*>(sprite.GetVertexBuffer()->Lock());
        // A sprite has four vertices, one per corner, and they are copied before Unlock ends
        // access to the memory.
        std::vector<STextVertex> copy(vertices, vertices + 4);
        sprite.GetVertexBuffer()->Unlock();
        return copy;
    }
};

TEST_F(SpriteTest, CornersAndTextureCoordinatesFollowTheSizeAndTheRectangle)
{
    const Corvath::STextureRect rectangle{0.25f, 0.5f, 0.75f, 1.0f};
    // A null rectangle stands for the whole texture, 0 to 1 both ways. The other case takes U from
    // 0.25 to 0.75 and V from 0.5 to 1.
    const struct
    {
        const Corvath::STextureRect* rectangle;
        float u[4];
        float v[4];
    } cases[] = {{nullptr, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
                 {&rectangle, {0.25f, 0.75f, 0.25f, 0.75f}, {0.5f, 0.5f, 1.0f, 1.0f}}};
    // The corners go row by row: (0, 0), (64, 0), (0, 32), (64, 32). The texture coordinates above
    // use the same order.
    const float xs[] = {0.0f, 64.0f, 0.0f, 64.0f};
    const float ys[] = {0.0f, 0.0f, 32.0f, 32.0f};
    for (const auto& spriteCase : cases)
    {
        const auto sprite =
            Held<CSprite>::Adopt(Factory().CreateSprite(64.0f, 32.0f, spriteCase.rectangle, nullptr));
        ASSERT_NE(sprite, nullptr);
        const std::vector<STextVertex> vertices = VerticesOf(*sprite);
        for (size_t corner = 0; corner < vertices.size(); ++corner)
        {
            EXPECT_EQ(vertices[corner].m_X, xs[corner]) << corner;
            EXPECT_EQ(vertices[corner].m_Y, ys[corner]) << corner;
            EXPECT_EQ(vertices[corner].m_Z, 1.0f) << corner;
            EXPECT_EQ(vertices[corner].m_Colour, 0xFFFFFFFFu) << corner;
            EXPECT_EQ(vertices[corner].m_U, spriteCase.u[corner]) << corner;
            EXPECT_EQ(vertices[corner].m_V, spriteCase.v[corner]) << corner;
        }
        EXPECT_EQ(sprite->GetPartPrimitiveType(0), 5);
        EXPECT_EQ(sprite->GetPartPrimitiveCount(0), 2);
    }
}

TEST_F(SpriteTest, ASpriteHoldsItsTextureInItsBlendedMaterial)
{
    const Held<Corvath::ITexture> texture = MakeTexture();
    const Held<Corvath::ITexture> other = MakeTexture();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(other, nullptr);
    auto sprite = Held<CSprite>::Adopt(Factory().CreateSprite(2.0f, 2.0f, nullptr, texture.Get()));
    ASSERT_NE(sprite, nullptr);
    // One reference is the test's and one the sprite's. GetTexture and the material stage show the
    // same texture, but it is counted only once.
    EXPECT_EQ(texture->RefCount(), 2u);
    EXPECT_EQ(sprite->GetTexture(), texture.Get());
    const Corvath::COldMaterial& material = *sprite->GetPartMaterial(0);
    EXPECT_EQ(material.m_Stages[0].m_Texture, texture.Get());
    EXPECT_TRUE(material.m_AlphaBlending);
    EXPECT_FALSE(material.m_DepthTest);
    EXPECT_EQ(material.m_CullMode, 1);

    EXPECT_EQ(sprite->SetTexture(other.Get()), other.Get());
    // Replacing the texture releases the old one and takes a reference to the new one, so the
    // counts swap from 2 and 1 to 1 and 2.
    EXPECT_EQ(texture->RefCount(), 1u);
    EXPECT_EQ(other->RefCount(), 2u);
    // Drops the only reference to the sprite, which must then give back its reference to the
    // texture.
    sprite.Reset();
    EXPECT_EQ(other->RefCount(), 1u);
}

TEST_F(SpriteTest, AParticleSystemStartsWithZeroedParticlesAndDrawsTheActiveOnes)
{
    auto particles = Held<Corvath::COldParticleSystem>::Adopt(Factory().CreateOldParticleSystem(10));
    ASSERT_NE(particles, nullptr);
    ASSERT_EQ(particles->GetCapacity(), 10);
    for (const Corvath::SOldParticle& particle : particles->GetParticles())
    {
        EXPECT_EQ(particle.m_Lifetime, 0.0f);
        EXPECT_EQ(particle.m_Colour, 0u);
    }
    // Each particle has six vertices, so ten need 60. The buffer is sized by the capacity, while
    // the draw count follows the active particles.
    EXPECT_EQ(particles->GetVertexBuffer()->GetVertexCount(), 60);
    EXPECT_EQ(particles->GetPartPrimitiveCount(0), 0);
    particles->SetActiveCount(4);
    // Two primitives per particle: 4 * 2 = 8.
    EXPECT_EQ(particles->GetPartPrimitiveCount(0), 8);
    // A count above the capacity is cut down to it, so drawing cannot run past the 60 vertices.
    particles->SetActiveCount(11);
    EXPECT_EQ(particles->GetActiveCount(), 10);
    EXPECT_EQ(particles->GetPartPrimitiveType(0), 4);
    EXPECT_TRUE(particles->GetPartMaterial(0)->m_AlphaBlending);
    EXPECT_FALSE(particles->GetPartMaterial(0)->m_DepthWrite);
    // A negative capacity gives null instead of an empty system.
    EXPECT_EQ(Factory().CreateOldParticleSystem(-1), nullptr);
}

} // namespace
