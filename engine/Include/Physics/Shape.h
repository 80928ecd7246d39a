#pragma once

#include "Math/Vector3.h"
#include "Physics/DebugLineBuffer.h"
#include "Physics/ShapeDesc.h"
#include "Toolbox/PtrArray.h"

#include <cstdint>

namespace Corvath
{

class CBody;
class ICollisionSpace;
class IGraphics;
class PlaneRotation;

// One element of a body's collision geometry: where it sits on the body, its material, its mass properties,
// its world placement and bounds, its collision filter and the collision spaces it is registered in.
class IShape
{
public:
    IShape& operator=(const IShape&) = delete;
    virtual ~IShape() = default;

    // A new shape of the same kind and data, attached to no body.
    virtual IShape* Clone() const = 0;

    // Counts the shapes in the order they were made, a clone as a new shape. A pair holds its two shapes in
    // this order, so that a scene steps alike wherever its shapes lie in memory.
    uint64_t GetSerial() const { return m_Serial; }

    // Multiplies the sizes and the offset, then recomputes area and mass from the density.
    virtual void Scale(float factor) = 0;
    void SetDensity(float density);
    // Sets the density that gives this mass. A shape without area cannot hold mass and keeps none.
    void SetMass(float mass);

    // Both take the turn by the body's angle, so that one sine and cosine serve the whole update.
    virtual void UpdateBounds(const PlaneRotation& bodyTurn) = 0;
    // Recomputes the world vertices; a circle has none.
    virtual void UpdateGeometry(const PlaneRotation& bodyTurn) = 0;
    // Places the shape in the world from its body: position, angle, vertices, bounds.
    void UpdateWorld();

    virtual uint32_t GetVertexCount() const = 0;
    // Null when the index is out of range. The world vertices lie side by side: the first one's address
    // reaches them all.
    virtual const Vector3* GetWorldVertex(uint32_t index) const = 0;
    virtual const Vector3* GetLocalVertex(uint32_t index) const = 0;
    // The normal of the world edge from a vertex to the next, beside the others like the vertices; null
    // when the index is out of range.
    virtual const Vector3* GetWorldEdgeNormal(uint32_t index) const = 0;

    // Debug drawing: the outline in white, and the world bounds in blue.
    virtual void Draw(IGraphics& graphics) = 0;
    void DrawBounds(IGraphics& graphics);

    int32_t GetShapeType() const { return m_ShapeType; }
    CBody* GetBody() const { return m_Body; }
    void SetBody(CBody* body) { m_Body = body; }

    uint32_t GetCategory() const { return m_Category; }
    uint32_t GetMask() const { return m_Mask; }
    void SetCategory(uint32_t bits)
    {
        m_Category = bits;
        AskForSearch();
    }
    void SetMask(uint32_t bits)
    {
        m_Mask = bits;
        AskForSearch();
    }
    // The filtering rule: either side's interest in the other's category suffices.
    bool CanCollideWith(const IShape& other) const
    {
        return (m_Mask & other.m_Category) != 0 || (m_Category & other.m_Mask) != 0;
    }

    float GetDensity() const { return m_Density; }
    float GetArea() const { return m_Area; }
    float GetMass() const { return m_Mass; }
    float GetInverseMass() const { return m_InverseMass; }
    float GetInertia() const { return m_Inertia; }
    float GetInverseInertia() const { return m_InverseInertia; }

    const Vector3& GetWorldPosition() const { return m_WorldPosition; }
    float GetWorldAngle() const { return m_WorldAngle; }
    const Vector3& GetLocalOffset() const { return m_LocalOffset; }
    float GetLocalAngle() const { return m_LocalAngle; }

    float GetRestitution() const { return m_Restitution; }
    float GetDamping() const { return m_Damping; }
    float GetFriction() const { return m_Friction; }

    const Vector3& GetBoundsMin() const { return m_BoundsMin; }
    const Vector3& GetBoundsMax() const { return m_BoundsMax; }

    // The bounds grown by a margin, by which the broad phase places the shape: while the bounds stay
    // inside their reach, the pairs the shape may have are known and it need not search for new ones.
    const Vector3& GetReachMin() const { return m_ReachMin; }
    const Vector3& GetReachMax() const { return m_ReachMax; }
    // Makes the reach anew around the bounds.
    void ResetReach();
    // Makes the reach anew when the bounds have left it; true when it did.
    bool KeepWithinReach();
    // The contact map's search round in which the shape last searched for pairs.
    uint32_t GetLastSearch() const { return m_LastSearch; }
    void SetLastSearch(uint32_t round) { m_LastSearch = round; }
    // Counts the changes after which the broad phase searches for the shape's pairs again, although it
    // stayed within its reach: a new filter, or a partner it may collide with again.
    uint32_t GetSearchRequests() const { return m_SearchRequests; }
    void AskForSearch() { ++m_SearchRequests; }

    // The collision spaces the shape is registered in; the spaces keep this list.
    PtrArray<ICollisionSpace>& GetSpaces() { return m_Spaces; }

protected:
    IShape(int32_t shapeType, const SShapeDesc& desc);
    // Copies everything but the body, the spaces and the debug buffers.
    IShape(const IShape& other);

    // Mass from area and density, and the inertia that the kind's geometry gives that mass.
    void ComputeMass();
    virtual float InertiaOfMass(float mass) const = 0;

    // Bounds of the world position grown by the given extents in x and y.
    void SetBoundsAround(float extentX, float extentY);

    const int32_t m_ShapeType;
    const uint64_t m_Serial;
    CBody* m_Body = nullptr;
    uint32_t m_Category;
    uint32_t m_Mask;
    // Beside the body and the collision bits: the pair search reads these of every shape it meets.
    uint32_t m_LastSearch = 0;
    Vector3 m_ReachMin;
    Vector3 m_ReachMax;
    Vector3 m_BoundsMin;
    Vector3 m_BoundsMax;
    uint32_t m_SearchRequests = 0;
    float m_Density;
    float m_Area = 0.0f;
    float m_Mass = 0.0f;
    float m_InverseMass = 0.0f;
    float m_Inertia = 0.0f;
    float m_InverseInertia = 0.0f;
    Vector3 m_WorldPosition;
    float m_WorldAngle = 0.0f;
    Vector3 m_LocalOffset;
    float m_LocalAngle;
    float m_Restitution;
    float m_Damping;
    float m_Friction;
    PtrArray<ICollisionSpace> m_Spaces;
    DebugLineBuffer m_Outline;
    DebugLineBuffer m_BoundsOutline;
};

// Whether the first shape was made before the second: the order in which a pair holds them.
inline bool MadeBefore(const IShape& first, const IShape& second)
{
    return first.GetSerial() < second.GetSerial();
}

} // namespace Corvath
