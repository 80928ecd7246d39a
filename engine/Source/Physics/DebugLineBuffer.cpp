#include "Physics/DebugLineBuffer.h"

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

bool DebugLineBuffer::Make(IDebugGraphics& graphics, uint32_t vertexCount)
{
    if (m_VertexType == nullptr)
    {
        m_VertexType = graphics.GetPositionColourVertexType();
    }
    if (m_Buffer == nullptr && m_VertexType != nullptr)
    {
        m_Buffer = graphics.CreateVertexBuffer(vertexCount, sizeof(DebugVertex));
    }
    return m_Buffer != nullptr;
}

void DebugLineBuffer::Fill(std::span<const DebugVertex> vertices)
{
    void* const memory = m_Buffer->Lock();
    if (memory != nullptr)
    {
        std::copy(vertices.begin(), vertices.end(), static_cast<DebugVertex*>(memory));
        m_Buffer->Unlock();
    }
}

void DebugLineBuffer::Draw(IDebugGraphics& graphics, PrimitiveType type, uint32_t primitiveCount) const
{
    graphics.SetDefaultOldMaterial();
    graphics.SetVertexType(m_VertexType);
    graphics.SetStreamSource(0, m_Buffer);
    graphics.DrawPrimitives(type, 0, primitiveCount);
}

} // namespace Corvath
