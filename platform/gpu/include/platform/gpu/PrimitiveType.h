#pragma once

#include <cstdint>

namespace platform::gpu
{

// Primitive types with Direct3D's numbers.
enum class PrimitiveType : uint32_t
{
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// How many vertices (or indices) primitiveCount primitives of the type take; 0 for an unknown type.
constexpr uint32_t VertexCountOf(PrimitiveType type, uint32_t primitiveCount)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return primitiveCount;
    case PrimitiveType::LineList:
        return 2 * primitiveCount;
    case PrimitiveType::LineStrip:
        return primitiveCount + 1;
    case PrimitiveType::TriangleList:
        return 3 * primitiveCount;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitiveCount + 2;
    }
    return 0;
}

} // namespace platform::gpu
