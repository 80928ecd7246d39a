/*
 * Keeps a vertex buffer of coloured points and the vertex type needed to draw it, both released on
 * destruction. Make must have returned true before Fill or Draw, which use the buffer directly.
 */
#include "Physics/DebugLineBuffer.h"

#include "Graphics/Graphics.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include <algorithm>

namespace Corvath
{

DebugLineBuffer::~DebugLineBuffer()
{
    if (m_Buffer != nullptr)
    {
        m_Buffer->Release();
    }
    if (m_VertexType != nullptr)
    {
        m_VertexType->Release();
    }
}

bool DebugLineBuffer::Make(IGraphics& graphics, uint32_t vertexCount)
{
    if (m_VertexType == nullptr)
    {
        m_VertexType = graphics.GetVertexType(PositionColorLayout());
    }
    // An existing buffer is kept whatever its size, so a later call with a larger count does not
    // grow it.
    if (m_Buffer == nullptr && m_VertexType != nullptr)
    {
        m_Buffer = graphics.CreateVertexBuffer(static_cast<int32_t>(vertexCount), kPositionColorVertexSize);
    }
    return m_Buffer != nullptr;
}

void DebugLineBuffer::Fill(std::span<const DebugVertex> vertices)
{
    // When the lock fails, the copy is skipped.
    void* const memory = m_Buffer->Lock();
    if (memory != nullptr)
    {
        std::copy(vertices.begin(), vertices.end(), static_cast<DebugVertex*>(memory));
        m_Buffer->Unlock();
    }
}

void DebugLineBuffer::Draw(IGraphics& graphics, platform::gpu::PrimitiveType type,
                           uint32_t primitiveCount) const
{
    graphics.SetOldMaterial(&m_Material, false);
    graphics.SetVertexType(m_VertexType);
    graphics.SetStreamSource(0, m_Buffer);
    // Counts primitives, not vertices: 10 vertices drawn as separate lines are 5.
    graphics.DrawPrimitives(static_cast<int32_t>(type), 0, static_cast<int32_t>(primitiveCount));
}

} // namespace Corvath
