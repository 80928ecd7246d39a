#pragma once

#include "Graphics/OldMaterial.h"
#include "Graphics/OldRenderable.h"
#include "Graphics/Resource.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureRect.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Toolbox/CountedPtr.h"

#include <array>

namespace Corvath
{

class IGraphics;

// A textured rectangle from (0, 0) to (width, height) at depth 1, drawn as a strip of two triangles with a
// blended material without depth test or culling. Made by the graphics factory; it must not outlive the
// graphics object.
class CSprite : public IResource, public IOldRenderable
{
public:
    struct SCorner
    {
        float m_U = 0.0f;
        float m_V = 0.0f;
    };

    explicit CSprite(IGraphics& graphics);

    // Makes the quad: without a rectangle the whole texture is shown. The sprite takes a reference to the
    // texture. False when the vertex buffer cannot be made.
    bool Create(float width, float height, const STextureRect* textureRect, ITexture* texture);

    // Shows another texture; the sprite holds a reference of its own. Returns the texture.
    virtual ITexture* SetTexture(ITexture* texture);
    virtual ITexture* GetTexture() const { return m_Texture.Get(); }

    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    // Top left, top right, bottom left, bottom right.
    const std::array<SCorner, 4>& GetCorners() const { return m_Corners; }
    const COldMaterial& GetMaterial() const { return m_Material; }
    IVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.Get(); }

    int32_t GetPartCount() const override { return 1; }
    COldMaterial* GetPartMaterial(int32_t) const override { return &m_Material; }
    IVertexType* GetPartVertexType(int32_t) const override { return m_VertexType.Get(); }
    IVertexBuffer* GetPartVertexBuffer(int32_t) const override { return m_VertexBuffer.Get(); }
    int32_t GetPartPrimitiveType(int32_t) const override;
    int32_t GetPartStartVertex(int32_t) const override { return 0; }
    int32_t GetPartPrimitiveCount(int32_t) const override { return 2; }

protected:
    ~CSprite() override;

private:
    void WriteQuad();

    IGraphics& m_Graphics;
    CountedPtr<IVertexType> m_VertexType;
    CountedPtr<IVertexBuffer> m_VertexBuffer;
    CountedPtr<ITexture> m_Texture;
    // The drawing interface hands out the material; applying it does not change it.
    mutable COldMaterial m_Material;
    std::array<SCorner, 4> m_Corners{};
    float m_Width = 0.0f;
    float m_Height = 0.0f;
};

} // namespace Corvath
