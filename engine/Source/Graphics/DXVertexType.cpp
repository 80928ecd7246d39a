/*
 * Pairs an engine vertex declaration with its device counterpart and translates the elements of
 * one into those of the other. The translation maps types and usages through two switches, each
 * with a fallback, so it never fails. Destroy first has the graphics object drop the vertex type
 * and then deletes it.
 */
#include "Graphics/DXVertexType.h"

#include "Graphics/Graphics.h"

namespace Corvath
{

namespace
{
using platform::gpu::DeclType;
using platform::gpu::VertexUsage;

// Any number without a case becomes a single float.
DeclType DeclTypeOf(const int32_t type)
{
    switch (type)
    {
    case kVertexFloat2:
        return platform::gpu::DeclFloat2;
    case kVertexFloat3:
        return platform::gpu::DeclFloat3;
    case kVertexFloat4:
        return platform::gpu::DeclFloat4;
    case kVertexColor:
        return platform::gpu::DeclColor;
    default:
        return platform::gpu::DeclFloat1;
    }
}

// Any number without a case becomes a position.
VertexUsage VertexUsageOf(const int32_t usage)
{
    switch (usage)
    {
    case kVertexPositionT:
        return platform::gpu::VertexUsagePositionT;
    case kVertexBlendWeight:
        return platform::gpu::VertexUsageBlendWeight;
    case kVertexBlendIndices:
        return platform::gpu::VertexUsageBlendIndices;
    case kVertexNormal:
        return platform::gpu::VertexUsageNormal;
    case kVertexTexCoord:
        return platform::gpu::VertexUsageTexCoord;
    case kVertexTangent:
        return platform::gpu::VertexUsageTangent;
    case kVertexBinormal:
        return platform::gpu::VertexUsageBinormal;
    case kVertexColorUsage:
        return platform::gpu::VertexUsageColor;
    default:
        return platform::gpu::VertexUsagePosition;
    }
}
} // namespace

CDXVertexType::CDXVertexType(SVertexDeclaration declaration,
                             std::shared_ptr<platform::gpu::VertexDeclaration> handle)
    : m_Declaration(std::move(declaration)), m_Handle(std::move(handle))
{
}

CDXVertexType::~CDXVertexType()
{
    IGraphics::ForgetDeletedResource(this);
}

std::vector<platform::gpu::VertexElement>
CDXVertexType::DeviceElementsOf(const SVertexDeclaration& declaration)
{
    std::vector<platform::gpu::VertexElement> elements;
    elements.reserve(declaration.m_Elements.size());
    for (const SVertexElement& element : declaration.m_Elements)
    {
        // Order, stream and offset are kept. The usage index is cut to its low 8 bits, so 257
        // would become 1.
        elements.push_back({element.m_Stream, element.m_Offset, DeclTypeOf(element.m_Type),
                            VertexUsageOf(element.m_Usage),
                            static_cast<uint8_t>(element.m_UsageIndex & 0xFF)});
    }
    return elements;
}

void CDXVertexType::Destroy()
{
    if (IGraphics* const graphics = IGraphics::Instance())
    {
        // Done while the object still exists, since the graphics object is handed its pointer.
        // With no graphics object there is nothing to tell and only the delete remains.
        graphics->DropVertexType(this);
    }
    delete this;
}

} // namespace Corvath
