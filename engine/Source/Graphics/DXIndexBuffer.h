#pragma once

#include "Graphics/IndexBuffer.h"

#include "platform/gpu/Result.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CDXGraphics;

// An index buffer of 32-bit indices on the device layer. It must not outlive the graphics object that made
// it.
class CDXIndexBuffer final : public IIndexBuffer
{
public:
    // Zero indices give a buffer without a device buffer; null when the device refuses or the size is
    // negative or does not fit in 32 bits.
    static CDXIndexBuffer* Create(CDXGraphics& graphics, int32_t indexCount);

    bool Recreate(int32_t indexCount) override;
    uint32_t* Lock() override;
    void Unlock() override;
    std::shared_ptr<platform::gpu::IndexBuffer> GetHandle() const override { return m_Buffer; }

    platform::gpu::Result GetLastResult() const { return m_LastResult; }

private:
    explicit CDXIndexBuffer(CDXGraphics& graphics);
    ~CDXIndexBuffer() override;

    bool Build(int32_t indexCount);

    CDXGraphics& m_Graphics;
    platform::gpu::Result m_LastResult = platform::gpu::Result::Ok;
    std::shared_ptr<platform::gpu::IndexBuffer> m_Buffer;
    uint32_t* m_Locked = nullptr;
};

} // namespace Corvath
