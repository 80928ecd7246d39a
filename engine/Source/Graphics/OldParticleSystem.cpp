/*
 * Makes the storage of a particle system: Create builds the vertex buffer, the vertex type and the
 * zeroed records, and SetActiveCount then says how many are drawn. Create has to come first, as
 * the capacity is the number of records.
 */
#include "Graphics/OldParticleSystem.h"

#include "Graphics/Graphics.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/TextVertex.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <limits>
#include <new>

namespace Corvath
{

COldParticleSystem::COldParticleSystem(IGraphics& graphics) : m_Graphics(graphics)
{
    m_Material.m_AlphaBlending = true;
    m_Material.m_DepthWrite = false;
}

COldParticleSystem::~COldParticleSystem() = default;

bool COldParticleSystem::Create(const int32_t capacity)
{
    // Keeps the vertex count passed below within int32_t: at six vertices a particle, the limit is
    // 2147483647 / 6 = 357913941.
    constexpr int32_t kMaxCapacity = std::numeric_limits<int32_t>::max() / kVerticesPerGlyph;
    if (capacity < 0 || capacity > kMaxCapacity)
    {
        return false;
    }
    m_VertexBuffer = CountedPtr<IVertexBuffer>::Adopt(
        m_Graphics.CreateVertexBuffer(kVerticesPerGlyph * capacity, kPositionColorTexCoordVertexSize));
    if (!m_VertexBuffer)
    {
        return false;
    }
    // The particles' vertices are text vertices; naming their type keeps a draw from using whatever type
    // the device held last.
    m_VertexType = CountedPtr<IVertexType>::Adopt(m_Graphics.GetVertexType(PositionColorTexCoordLayout()));
    try
    {
        m_Particles.assign(static_cast<size_t>(capacity), SOldParticle{});
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // The new records are all zero, so none is drawn until the owner sets a count.
    m_ActiveCount = 0;
    return true;
}

void COldParticleSystem::SetActiveCount(const int32_t count)
{
    // With a capacity of 100, 150 becomes 100 and -5 becomes 0.
    m_ActiveCount = std::clamp(count, 0, GetCapacity());
}

int32_t COldParticleSystem::GetPartPrimitiveType(int32_t /*part*/) const
{
    return static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleList);
}

} // namespace Corvath
