#pragma once

#include "platform/gpu/Resource.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform::gpu
{

// Element types with Direct3D's numbers.
enum DeclType : uint8_t
{
    DeclFloat1 = 0,
    DeclFloat2 = 1,
    DeclFloat3 = 2,
    DeclFloat4 = 3,
    DeclColor = 4, // a Color: bytes blue, green, red, alpha, read as four values 0 to 1 (red first)
};

// Element meanings with Direct3D's numbers.
enum VertexUsage : uint8_t
{
    VertexUsagePosition = 0,
    VertexUsageBlendWeight = 1,
    VertexUsageBlendIndices = 2,
    VertexUsageNormal = 3,
    VertexUsageTexCoord = 5,
    VertexUsageTangent = 6,
    VertexUsageBinormal = 7,
    VertexUsagePositionT = 9, // already on screen: x and y in pixels, z in 0..1, then 1/w
    VertexUsageColor = 10,    // index 0 diffuse, 1 specular
};

struct VertexElement
{
    uint16_t stream = 0;
    uint16_t offset = 0; // bytes from the start of the vertex
    DeclType type = DeclFloat1;
    VertexUsage usage = VertexUsagePosition;
    uint8_t usageIndex = 0;

    bool operator==(const VertexElement&) const = default;
};

uint32_t SizeOfDeclType(DeclType type);

// The layout of the vertices that the bound streams hold.
class VertexDeclaration : public Resource
{
public:
    VertexDeclaration(const void* owner, std::span<const VertexElement> elements)
        : Resource(owner), m_Elements(elements.begin(), elements.end())
    {
    }

    std::span<const VertexElement> GetElements() const { return m_Elements; }
    const VertexElement* Find(VertexUsage usage, uint8_t usageIndex) const;

private:
    const std::vector<VertexElement> m_Elements;
};

} // namespace platform::gpu
