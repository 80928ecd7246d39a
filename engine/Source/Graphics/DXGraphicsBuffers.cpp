/*
 * Creates the device's vertex types, buffers and shaders. Vertex types are shared: equal
 * declarations get the same object for as long as it is alive, while buffers and shaders are made
 * anew by each call.
 */
#include "Graphics/DXGraphics.h"

#include "Graphics/DXIndexBuffer.h"
#include "Graphics/DXShader.h"
#include "Graphics/DXVertexBuffer.h"
#include "Graphics/DXVertexType.h"

namespace Corvath
{

IVertexType* CDXGraphics::GetVertexType(const SVertexDeclaration& declaration)
{
    for (IVertexType* const cached : m_VertexTypes)
    {
        // A type whose last reference is going cannot be revived; an equal new one is made instead.
        if (cached->GetDeclaration() == declaration && cached->AddRef() != nullptr)
        {
            // The AddRef in the test above is the caller's reference, so a cached type comes back
            // already counted.
            return cached;
        }
    }
    // A cached type can be returned without a device; only a new one needs it.
    if (m_Device == nullptr)
    {
        return nullptr;
    }
    std::shared_ptr<platform::gpu::VertexDeclaration> handle;
    if (!Check(m_Device->CreateVertexDeclaration(CDXVertexType::DeviceElementsOf(declaration), handle)))
    {
        return nullptr;
    }
    IVertexType* const vertexType = new CDXVertexType(declaration, std::move(handle));
    // Listed only once its device handle exists, so a failed creation leaves nothing in the cache.
    m_VertexTypes.push_back(vertexType);
    return vertexType;
}

IVertexBuffer* CDXGraphics::CreateVertexBuffer(const int32_t vertexCount, const int32_t vertexSize)
{
    return CDXVertexBuffer::Create(*this, vertexCount, vertexSize);
}

IIndexBuffer* CDXGraphics::CreateIndexBuffer(const int32_t indexCount)
{
    return CDXIndexBuffer::Create(*this, indexCount);
}

IVertexShader* CDXGraphics::CreateVertexShader(const std::string& fileName, const std::string& entry)
{
    // Without a device there is no shader, and the caller gets null.
    return m_Device != nullptr ? CDXVertexShader::Create(*m_Device, fileName, entry) : nullptr;
}

IPixelShader* CDXGraphics::CreatePixelShader(const std::string& fileName, const std::string& entry)
{
    return m_Device != nullptr ? CDXPixelShader::Create(*m_Device, fileName, entry) : nullptr;
}

} // namespace Corvath
