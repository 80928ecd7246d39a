#pragma once

#include "Graphics/Resource.h"

#include "platform/gpu/Buffer.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

// Vertices in the managed pool: they survive device resets.
class IVertexBuffer : public IResource
{
public:
    // Drops the device buffer and makes one of the new size; false leaves the object without a buffer.
    virtual bool Recreate(int32_t vertexCount, int32_t vertexSize) = 0;
    // The whole buffer; a second Lock before Unlock hands out the same pointer. Null on failure.
    virtual void* Lock() = 0;
    virtual void Unlock() = 0;
    // Null when the buffer has no device buffer.
    virtual std::shared_ptr<platform::gpu::VertexBuffer> GetHandle() const = 0;

    int32_t GetVertexCount() const { return m_VertexCount; }
    int32_t GetVertexSize() const { return m_VertexSize; }

protected:
    IVertexBuffer() = default;
    ~IVertexBuffer() override = default;

    int32_t m_VertexCount = 0;
    int32_t m_VertexSize = 0;
};

} // namespace Corvath
