#pragma once

#include "Math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Corvath
{

// Shape type numbers; they also index the narrow-phase table of the collision spaces.
enum ShapeType : int32_t
{
    kCircleShape = 0,
    kBoxShape = 1,
    kPolygonShape = 2,
};

// What the game fills from its object definitions to make a body's shapes.
struct SShapeDesc
{
    virtual ~SShapeDesc() = default;

    int32_t m_ShapeType;
    uint32_t m_Category = 1;
    uint32_t m_Mask = 1;
    float m_Density = 1.0f;
    Vector3 m_Offset;
    float m_Angle = 0.0f;
    float m_Restitution = 0.0f;
    float m_Damping = 0.0f;
    float m_Friction = 0.0f;

protected:
    explicit SShapeDesc(int32_t shapeType) : m_ShapeType(shapeType) {}
};

struct SCircleShapeDesc : SShapeDesc
{
    SCircleShapeDesc() : SShapeDesc(kCircleShape) {}

    float m_Radius = 1.0f;
};

// Width and height are full side lengths.
struct SBoxShapeDesc : SShapeDesc
{
    SBoxShapeDesc() : SShapeDesc(kBoxShape) {}

    float m_Width = 1.0f;
    float m_Height = 1.0f;
};

// A convex polygon in the body frame, clockwise when y points up. Its centroid becomes the shape's offset;
// the description's offset and angle are not used.
struct SPolygonShapeDesc : SShapeDesc
{
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    SPolygonShapeDesc() : SShapeDesc(kPolygonShape) {}

    std::vector<Point> m_Vertices;
};

} // namespace Corvath
