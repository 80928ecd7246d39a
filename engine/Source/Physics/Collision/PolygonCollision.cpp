#include "ContactMaking.h"
#include "Physics/Body.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/NarrowPhase.h"
#include "Physics/PlaneRotation.h"
#include "Physics/Shape.h"
#include "Physics/VectorOperators.h"

#include <algorithm>
#include <array>

namespace Corvath
{

namespace
{

// Points this close to the reference face already make contacts that do not touch yet: they stop the
// bodies from closing the gap faster than within the step, so that bodies placed face to face, as in a
// stack, hold each other from the first step instead of falling in one after the other.
constexpr float kContactMargin = 0.02f;

// The second polygon's face becomes the reference only when it is clearly the better one. Two faces that
// rest flat on each other are about equally good, and a strict comparison would swap them from step to
// step on rounding alone, moving the contacts from one body's corners to the other's.
constexpr float kReferenceFaceBias = 0.0005f;

// A polygon's world vertices with wrapping indices.
class Outline
{
public:
    explicit Outline(const IShape& shape)
        : m_Shape(shape), m_Count(shape.GetVertexCount()), m_Vertices(shape.GetWorldVertex(0)),
          m_Normals(shape.GetWorldEdgeNormal(0))
    {
    }

    const IShape& Shape() const { return m_Shape; }
    uint32_t Count() const { return m_Count; }
    // An index up to twice the count wraps around.
    const Vector3& Vertex(uint32_t index) const
    {
        return m_Vertices[index < m_Count ? index : index - m_Count];
    }
    uint32_t Previous(uint32_t index) const { return index == 0 ? m_Count - 1 : index - 1; }
    uint32_t Next(uint32_t index) const { return index + 1 == m_Count ? 0 : index + 1; }

    // Outward for clockwise vertices; unnormalised when too short.
    const Vector3& EdgeNormal(uint32_t edge) const
    {
        return m_Normals[edge < m_Count ? edge : edge - m_Count];
    }

private:
    const IShape& m_Shape;
    const uint32_t m_Count;
    // A polygon's world vertices lie side by side, and so do its edges' normals.
    const Vector3* const m_Vertices;
    const Vector3* const m_Normals;
};

struct Separation
{
    float m_Distance;
    uint32_t m_Edge;
};

// How far the other polygon lies in front of an edge: its deepest vertex's distance along the edge normal.
float EdgeSeparation(const Outline& polygon, uint32_t edge, const Outline& other)
{
    const Vector3 normal = polygon.EdgeNormal(edge);
    const Vector3& start = polygon.Vertex(edge);
    float separation = 1e10f;
    for (uint32_t i = 0; i < other.Count(); ++i)
    {
        separation = std::min(separation, Dot(other.Vertex(i) - start, normal));
    }
    return separation;
}

// The edge of the polygon with the largest separation from the other, found by climbing from the vertex
// that points most toward the other; a separation beyond the contact margin ends the search at once.
Separation MaximumSeparation(const Outline& polygon, const Outline& other)
{
    const Vector3 toward = other.Shape().GetWorldPosition() - polygon.Shape().GetWorldPosition();
    uint32_t facing = 0;
    float mostToward = -1e10f;
    for (uint32_t i = 0; i < polygon.Count(); ++i)
    {
        const float reach = Dot(polygon.Vertex(i), toward);
        if (reach > mostToward)
        {
            mostToward = reach;
            facing = i;
        }
    }
    const uint32_t before = polygon.Previous(facing);
    const float beforeSeparation = EdgeSeparation(polygon, before, other);
    if (beforeSeparation > kContactMargin)
    {
        return {beforeSeparation, before};
    }
    const float facingSeparation = EdgeSeparation(polygon, facing, other);
    if (facingSeparation > kContactMargin)
    {
        return {facingSeparation, facing};
    }
    const bool walkBack = beforeSeparation > facingSeparation;
    Separation best = walkBack ? Separation{beforeSeparation, before} : Separation{facingSeparation, facing};
    for (;;)
    {
        const uint32_t next = walkBack ? polygon.Previous(best.m_Edge) : polygon.Next(best.m_Edge);
        const float separation = EdgeSeparation(polygon, next, other);
        if (separation > kContactMargin)
        {
            return {separation, next};
        }
        if (!(separation > best.m_Distance))
        {
            return best;
        }
        best = {separation, next};
    }
}

// The edge of the incident polygon that faces the reference normal most directly.
uint32_t IncidentEdge(const Outline& incident, const Vector3& referenceNormal)
{
    uint32_t edge = 0;
    float lowest = 1e10f;
    for (uint32_t i = 0; i < incident.Count(); ++i)
    {
        const float facing = Dot(incident.EdgeNormal(i), referenceNormal);
        if (facing < lowest)
        {
            lowest = facing;
            edge = i;
        }
    }
    return edge;
}

// The incident edge cut to the stretch that lies over the reference face: an end point beyond either end of
// the face moves along the edge to where the edge passes that end. Measured at the far end point instead,
// the depth would swing with every slight tilt of a box that reaches past the face, as boxes in a staggered
// stack do. An edge entirely beyond one end of the face is left whole.
std::array<Vector3, 2> ClipToFace(const Vector3& start, const Vector3& end, const Vector3& faceStart,
                                  const Vector3& face)
{
    const float faceLength = LengthSquared(face);
    const float startAlong = Dot(start - faceStart, face) / faceLength;
    const float endAlong = Dot(end - faceStart, face) / faceLength;
    const bool bothBefore = startAlong < 0.0f && endAlong < 0.0f;
    const bool bothBeyond = startAlong > 1.0f && endAlong > 1.0f;
    if (bothBefore || bothBeyond || startAlong == endAlong)
    {
        return {start, end};
    }
    const auto clip = [&](float along)
    {
        const float bound = std::clamp(along, 0.0f, 1.0f);
        return start + (end - start) * ((bound - startAlong) / (endAlong - startAlong));
    };
    return {clip(startAlong), clip(endAlong)};
}

} // namespace

void CollidePolygons(ContactPair& pair)
{
    const Outline first(*pair.m_FirstShape);
    const Outline second(*pair.m_SecondShape);
    const Separation firstSeparation = MaximumSeparation(first, second);
    if (firstSeparation.m_Distance > kContactMargin)
    {
        return;
    }
    const Separation secondSeparation = MaximumSeparation(second, first);
    if (secondSeparation.m_Distance > kContactMargin)
    {
        return;
    }
    // The face of least penetration is the reference; the other polygon's end points are clipped to it.
    const bool flipped = secondSeparation.m_Distance > firstSeparation.m_Distance + kReferenceFaceBias;
    const Outline& reference = flipped ? second : first;
    const Outline& incident = flipped ? first : second;
    const uint32_t referenceEdge = flipped ? secondSeparation.m_Edge : firstSeparation.m_Edge;

    const uint32_t incidentEdge = IncidentEdge(incident, reference.EdgeNormal(referenceEdge));
    const Vector3& faceStart = reference.Vertex(referenceEdge);
    const Vector3& faceEnd = reference.Vertex(referenceEdge + 1);
    const Vector3 face = faceEnd - faceStart;
    const Vector3 normal = Normalized({-face.y, face.x, 0.0f});
    CBody& referenceBody = *reference.Shape().GetBody();
    CBody& incidentBody = *incident.Shape().GetBody();
    const std::array<Vector3, 2> points =
        ClipToFace(incident.Vertex(incidentEdge), incident.Vertex(incidentEdge + 1), faceStart, face);
    // Both points are turned into the bodies' frames by the same turns.
    const PlaneRotation referenceTurn(referenceBody.GetAngle());
    const PlaneRotation incidentTurn(incidentBody.GetAngle());
    for (const Vector3& point : points)
    {
        const float along = std::clamp(Dot(point - faceStart, face) / LengthSquared(face), 0.0f, 1.0f);
        const Vector3 onFace = faceStart + face * along;
        const float separation = Dot(point - onFace, normal);
        if (separation < kContactMargin)
        {
            const Vector3 referenceAnchor = referenceTurn.Undo(onFace - referenceBody.GetPosition());
            const Vector3 incidentAnchor = incidentTurn.Undo(point - incidentBody.GetPosition());
            AddContactPoint(pair, {onFace, flipped ? -normal : normal, separation,
                                   flipped ? incidentAnchor : referenceAnchor,
                                   flipped ? referenceAnchor : incidentAnchor, separation < 0.0f});
        }
    }
}

} // namespace Corvath
