/*
 * Holds a device buffer of 32-bit indices that callers fill between Lock and Unlock. Create and
 * Recreate both end in Build, which works out the byte length and asks the graphics object's
 * device for the buffer. The outcome of device calls is kept in m_LastResult.
 */
#include "Graphics/DXIndexBuffer.h"

#include "Graphics/BufferLength.h"
#include "Graphics/DXGraphics.h"

#include <optional>

namespace Corvath
{

using platform::gpu::Result;

CDXIndexBuffer* CDXIndexBuffer::Create(CDXGraphics& graphics, const int32_t indexCount)
{
    CDXIndexBuffer* const buffer = new CDXIndexBuffer(graphics);
    if (!buffer->Build(indexCount))
    {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

CDXIndexBuffer::CDXIndexBuffer(CDXGraphics& graphics) : m_Graphics(graphics)
{
}

CDXIndexBuffer::~CDXIndexBuffer()
{
    IGraphics::ForgetDeletedResource(this);
}

bool CDXIndexBuffer::Recreate(const int32_t indexCount)
{
    // Build does not touch m_Buffer for a length of zero, so this reset is what makes Recreate(0)
    // empty. With the count cleared as well, a failed Build leaves an empty object rather than the
    // old one.
    m_Buffer.reset();
    m_Locked = nullptr;
    m_IndexCount = 0;
    return Build(indexCount);
}

uint32_t* CDXIndexBuffer::Lock()
{
    if (m_Buffer == nullptr)
    {
        return nullptr;
    }
    // Callers rewrite every index, so each call takes a lock of its own and needs its own Unlock.
    void* data = nullptr;
    m_LastResult = m_Buffer->Lock(0, 0, data, platform::gpu::LockNone);
    m_Locked = platform::gpu::Succeeded(m_LastResult) ? static_cast<uint32_t*>(data) : nullptr;
    return m_Locked;
}

void CDXIndexBuffer::Unlock()
{
    if (m_Buffer != nullptr)
    {
        m_LastResult = m_Buffer->Unlock();
    }
}

bool CDXIndexBuffer::Build(const int32_t indexCount)
{
    // 36 indices of 4 bytes ask for 144 bytes.
    const std::optional<uint32_t> length = BufferLength(indexCount, sizeof(uint32_t));
    if (!length)
    {
        m_LastResult = Result::InvalidCall;
        return false;
    }
    // A zero length succeeds without a device call, so it needs no device either.
    if (*length != 0)
    {
        platform::gpu::Device* const device = m_Graphics.GetDevice();
        m_LastResult = device != nullptr
                           ? device->CreateIndexBuffer(*length, platform::gpu::Format::Index32, m_Buffer)
                           : Result::InvalidCall;
        if (platform::gpu::Failed(m_LastResult))
        {
            m_Buffer.reset();
            return false;
        }
    }
    m_IndexCount = indexCount;
    return true;
}

} // namespace Corvath
