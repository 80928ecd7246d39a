#pragma once

#include "Physics/DebugGraphics.h"

#include <span>

namespace Corvath
{

// The vertex type and the vertex buffer of one debug drawing, made on first use and released with the owner.
class DebugLineBuffer
{
public:
    DebugLineBuffer() = default;
    DebugLineBuffer(const DebugLineBuffer&) = delete;
    DebugLineBuffer& operator=(const DebugLineBuffer&) = delete;
    ~DebugLineBuffer();

    bool IsMade() const { return m_Buffer != nullptr; }
    // Makes the vertex type and a buffer of vertexCount vertices unless made already; false when the device
    // refuses either.
    bool Make(IDebugGraphics& graphics, uint32_t vertexCount);
    void Fill(std::span<const DebugVertex> vertices);
    // Binds the buffer with the default material and draws primitiveCount primitives from its first vertex.
    void Draw(IDebugGraphics& graphics, PrimitiveType type, uint32_t primitiveCount) const;

private:
    IDebugVertexType* m_VertexType = nullptr;
    IDebugVertexBuffer* m_Buffer = nullptr;
};

} // namespace Corvath
