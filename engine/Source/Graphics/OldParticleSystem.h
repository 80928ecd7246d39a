#pragma once

#include "Graphics/OldMaterial.h"
#include "Graphics/OldRenderable.h"
#include "Graphics/Resource.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Toolbox/CountedPtr.h"

#include "platform/gpu/Colors.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{

class IGraphics;

// One particle as its owner keeps it.
struct SOldParticle
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    float m_VelocityX = 0.0f;
    float m_VelocityY = 0.0f;
    float m_VelocityZ = 0.0f;
    float m_Size = 0.0f;
    float m_Age = 0.0f;
    float m_Lifetime = 0.0f;
    platform::gpu::Color m_Colour = 0;
};

// A container of particle records and of one quad per particle (six 24-byte text vertices), drawn as a
// triangle list with a blended material that does not write depth. The owner moves the particles, writes
// their quads into the vertex buffer and says how many to draw. Made by the graphics factory; it must not
// outlive the graphics object.
class COldParticleSystem : public IResource, public IOldRenderable
{
public:
    explicit COldParticleSystem(IGraphics& graphics);

    // Room for that many particles, all zero. False when the vertex buffer cannot be made.
    bool Create(int32_t capacity);

    int32_t GetCapacity() const { return static_cast<int32_t>(m_Particles.size()); }
    std::span<SOldParticle> GetParticles() { return m_Particles; }
    // Particles 0 to count - 1 are drawn; the count is kept within the capacity.
    void SetActiveCount(int32_t count);
    int32_t GetActiveCount() const { return m_ActiveCount; }
    COldMaterial& GetMaterial() { return m_Material; }
    IVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.Get(); }

    int32_t GetPartCount() const override { return 1; }
    COldMaterial* GetPartMaterial(int32_t) const override { return &m_Material; }
    IVertexType* GetPartVertexType(int32_t) const override { return m_VertexType.Get(); }
    IVertexBuffer* GetPartVertexBuffer(int32_t) const override { return m_VertexBuffer.Get(); }
    int32_t GetPartPrimitiveType(int32_t) const override;
    int32_t GetPartStartVertex(int32_t) const override { return 0; }
    int32_t GetPartPrimitiveCount(int32_t) const override { return 2 * m_ActiveCount; }

protected:
    ~COldParticleSystem() override;

private:
    IGraphics& m_Graphics;
    // The drawing interface hands out the material; applying it does not change it.
    mutable COldMaterial m_Material;
    std::vector<SOldParticle> m_Particles;
    int32_t m_ActiveCount = 0;
    CountedPtr<IVertexType> m_VertexType;
    CountedPtr<IVertexBuffer> m_VertexBuffer;
};

} // namespace Corvath
