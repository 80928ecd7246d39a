#pragma once

#include <cstdint>
#include <vector>

namespace Corvath
{

// Element types of a vertex declaration; any other code counts as a single float.
enum EVertexElementType : int32_t
{
    kVertexFloat1 = 0,
    kVertexFloat2 = 1,
    kVertexFloat3 = 2,
    kVertexFloat4 = 3,
    kVertexColor = 4, // 32-bit ARGB
};

// Element meanings; any other code counts as a position.
enum EVertexElementUsage : int32_t
{
    kVertexPosition = 0,
    kVertexPositionT = 1, // already transformed to the screen
    kVertexBlendWeight = 2,
    kVertexBlendIndices = 3,
    kVertexNormal = 4,
    kVertexTexCoord = 5,
    kVertexTangent = 6,
    kVertexBinormal = 7,
    kVertexColorUsage = 8,
};

// One 16-byte element of the engine's vertex declaration.
struct SVertexElement
{
    uint16_t m_Stream = 0;
    uint16_t m_Offset = 0; // bytes within the vertex
    int32_t m_Type = kVertexFloat1;
    int32_t m_Usage = kVertexPosition;
    int32_t m_UsageIndex = 0; // low 8 bits used

    bool operator==(const SVertexElement&) const = default;
};

// The elements of one vertex layout; equal declarations share one vertex type.
struct SVertexDeclaration
{
    std::vector<SVertexElement> m_Elements;

    bool operator==(const SVertexDeclaration&) const = default;
};

} // namespace Corvath
