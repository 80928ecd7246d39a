/*
 * Gives the byte size of vertex element types, 0 for an unlisted one, and looks elements up by
 * usage.
 */
#include "platform/gpu/VertexDeclaration.h"

#include <algorithm>

namespace platform::gpu
{

uint32_t SizeOfDeclType(DeclType type)
{
    switch (type)
    {
    case DeclFloat1:
        return 4;
    case DeclFloat2:
        return 8;
    case DeclFloat3:
        return 12;
    case DeclFloat4:
        return 16;
    case DeclColor:
        return 4;
    }
    return 0;
}

const VertexElement* VertexDeclaration::Find(VertexUsage usage, uint8_t usageIndex) const
{
    const auto found =
        std::ranges::find_if(m_Elements, [usage, usageIndex](const VertexElement& element)
                             { return element.usage == usage && element.usageIndex == usageIndex; });
    // The first match wins. The pointer refers into m_Elements, so it is valid only while that
    // container keeps its elements in place.
    return found == m_Elements.end() ? nullptr : &*found;
}

} // namespace platform::gpu
