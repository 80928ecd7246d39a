/*
 * Holds a device vertex buffer together with its vertex count and stride. Create and Recreate both
 * end in Build, which asks the device for the memory, and callers fill it between Lock and Unlock.
 * m_Locked remembers an open lock, so repeated Lock calls share it.
 */
#include "Graphics/DXVertexBuffer.h"

#include "Graphics/BufferLength.h"
#include "Graphics/DXGraphics.h"

#include <optional>

namespace Corvath
{

using platform::gpu::Result;

CDXVertexBuffer* CDXVertexBuffer::Create(CDXGraphics& graphics, const int32_t vertexCount,
                                         const int32_t vertexSize)
{
    CDXVertexBuffer* const buffer = new CDXVertexBuffer(graphics);
    if (!buffer->Build(vertexCount, vertexSize))
    {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

CDXVertexBuffer::CDXVertexBuffer(CDXGraphics& graphics) : m_Graphics(graphics)
{
}

CDXVertexBuffer::~CDXVertexBuffer()
{
    IGraphics::ForgetDeletedResource(this);
}

bool CDXVertexBuffer::Recreate(const int32_t vertexCount, const int32_t vertexSize)
{
    // A stream that holds this buffer would keep drawing the old device buffer with the old stride, and the
    // binding would skip setting the same buffer again.
    m_Graphics.ForgetResource(this);
    // Cleared before Build, which leaves these members alone when it fails or the length is zero.
    m_Buffer.reset();
    m_Locked = nullptr;
    m_VertexCount = 0;
    m_VertexSize = 0;
    return Build(vertexCount, vertexSize);
}

void* CDXVertexBuffer::Lock()
{
    // A second Lock returns the same address without locking the device buffer again, so a single
    // Unlock ends them all.
    if (m_Locked != nullptr || m_Buffer == nullptr)
    {
        return m_Locked;
    }
    void* data = nullptr;
    m_LastResult = m_Buffer->Lock(0, 0, data, platform::gpu::LockNone);
    m_Locked = platform::gpu::Succeeded(m_LastResult) ? data : nullptr;
    return m_Locked;
}

void CDXVertexBuffer::Unlock()
{
    if (m_Locked != nullptr && m_Buffer != nullptr)
    {
        m_LastResult = m_Buffer->Unlock();
    }
    // Without this the next Lock would hand out the address of a lock that has ended.
    m_Locked = nullptr;
}

bool CDXVertexBuffer::Build(const int32_t vertexCount, const int32_t vertexSize)
{
    // 24 vertices of 32 bytes ask for 768 bytes.
    const std::optional<uint32_t> length = BufferLength(vertexCount, vertexSize);
    if (!length)
    {
        m_LastResult = Result::InvalidCall;
        return false;
    }
    if (*length != 0)
    {
        platform::gpu::Device* const device = m_Graphics.GetDevice();
        m_LastResult =
            device != nullptr ? device->CreateVertexBuffer(*length, m_Buffer) : Result::InvalidCall;
        if (platform::gpu::Failed(m_LastResult))
        {
            m_Buffer.reset();
            return false;
        }
    }
    // Recorded only on success; SetStreamSource reads the size as the stride.
    m_VertexCount = vertexCount;
    m_VertexSize = vertexSize;
    return true;
}

} // namespace Corvath
