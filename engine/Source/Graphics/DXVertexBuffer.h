#pragma once

#include "Graphics/VertexBuffer.h"

#include "platform/gpu/Result.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CDXGraphics;

// A vertex buffer on the device layer. It must not outlive the graphics object that made it.
class CDXVertexBuffer final : public IVertexBuffer
{
public:
    // Zero vertices or a zero size give a buffer without a device buffer; null when the device refuses or
    // the size is negative or does not fit in 32 bits.
    static CDXVertexBuffer* Create(CDXGraphics& graphics, int32_t vertexCount, int32_t vertexSize);

    bool Recreate(int32_t vertexCount, int32_t vertexSize) override;
    void* Lock() override;
    void Unlock() override;
    std::shared_ptr<platform::gpu::VertexBuffer> GetHandle() const override { return m_Buffer; }

    platform::gpu::Result GetLastResult() const { return m_LastResult; }

private:
    explicit CDXVertexBuffer(CDXGraphics& graphics);
    ~CDXVertexBuffer() override;

    bool Build(int32_t vertexCount, int32_t vertexSize);

    CDXGraphics& m_Graphics;
    platform::gpu::Result m_LastResult = platform::gpu::Result::Ok;
    std::shared_ptr<platform::gpu::VertexBuffer> m_Buffer;
    void* m_Locked = nullptr;
};

} // namespace Corvath
