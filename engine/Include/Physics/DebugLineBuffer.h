#pragma once

#include "Graphics/OldMaterial.h"
#include "Physics/DebugVertex.h"

#include "platform/gpu/PrimitiveType.h"

#include <cstdint>
#include <span>

namespace Corvath
{

class IGraphics;
class IVertexBuffer;
class IVertexType;

// The vertex type, the vertex buffer and the default material of one debug drawing; the device resources
// are made on first use and released with the owner.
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
    bool Make(IGraphics& graphics, uint32_t vertexCount);
    void Fill(std::span<const DebugVertex> vertices);
    // Binds the buffer with the default material, not forced, and draws primitiveCount primitives from its
    // first vertex.
    void Draw(IGraphics& graphics, platform::gpu::PrimitiveType type, uint32_t primitiveCount) const;

private:
    COldMaterial m_Material;
    IVertexType* m_VertexType = nullptr;
    IVertexBuffer* m_Buffer = nullptr;
};

} // namespace Corvath
