#include "Graphics/DXGraphics.h"

#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "RecordFilter.h"

namespace Corvath
{

namespace
{
using platform::gpu::Result;

// The engine's primitive numbers are Direct3D's, as are the device's; anything else is passed on for the
// device to refuse.
platform::gpu::PrimitiveType DevicePrimitiveType(const int32_t primitiveType)
{
    return static_cast<platform::gpu::PrimitiveType>(static_cast<uint32_t>(primitiveType));
}

// A negative count draws nothing.
uint32_t Count(const int32_t value)
{
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}
} // namespace

void CDXGraphics::SetVertexType(IVertexType* const vertexType)
{
    if (IsRecorded(m_VertexBinding.m_VertexType, vertexType) || m_Device == nullptr)
    {
        return;
    }
    const std::shared_ptr<platform::gpu::VertexDeclaration> declaration =
        vertexType != nullptr ? vertexType->GetHandle() : nullptr;
    if (Check(m_Device->SetVertexDeclaration(declaration)))
    {
        m_VertexBinding.m_VertexType = vertexType;
    }
}

void CDXGraphics::SetStreamSource(const int32_t stream, IVertexBuffer* const buffer)
{
    if (stream < 0 || static_cast<uint32_t>(stream) >= kVertexStreamCount || m_Device == nullptr)
    {
        return;
    }
    IVertexBuffer*& bound = m_VertexBinding.m_Streams[static_cast<size_t>(stream)];
    if (IsRecorded(bound, buffer))
    {
        return;
    }
    const Result result = buffer != nullptr
                              ? m_Device->SetStreamSource(static_cast<uint32_t>(stream), buffer->GetHandle(),
                                                          0, Count(buffer->GetVertexSize()))
                              : m_Device->SetStreamSource(static_cast<uint32_t>(stream), nullptr, 0, 0);
    if (Check(result))
    {
        bound = buffer;
    }
}

void CDXGraphics::SetVertexBinding(const CVertexBinding& binding)
{
    SetVertexType(binding.m_VertexType);
    for (uint32_t stream = 0; stream < kVertexStreamCount; ++stream)
    {
        SetStreamSource(static_cast<int32_t>(stream), binding.m_Streams[stream]);
    }
}

void CDXGraphics::DrawUserPrimitives(const void* const vertices, const int32_t primitiveType,
                                     const int32_t vertexSize, const int32_t primitiveCount)
{
    if (vertices == nullptr || m_Device == nullptr)
    {
        return;
    }
    Check(m_Device->DrawPrimitiveUP(DevicePrimitiveType(primitiveType), Count(primitiveCount), vertices,
                                    Count(vertexSize)));
    // Also after a refused draw, which leaves the device's stream 0 bound: binding it again later costs one
    // call, while a record of a binding the device has dropped would draw from nothing.
    m_VertexBinding.m_Streams[0] = nullptr;
}

void CDXGraphics::DrawPrimitives(const int32_t primitiveType, const int32_t startVertex,
                                 const int32_t primitiveCount)
{
    if (m_Device == nullptr)
    {
        return;
    }
    if (startVertex < 0)
    {
        m_LastResult = Result::InvalidCall;
        return;
    }
    Check(m_Device->DrawPrimitive(DevicePrimitiveType(primitiveType), static_cast<uint32_t>(startVertex),
                                  Count(primitiveCount)));
}

} // namespace Corvath
