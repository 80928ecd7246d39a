#pragma once

#include "Math/Vector3.h"
#include "Physics/Constraint.h"
#include "Physics/DebugLineBuffer.h"

namespace Corvath
{

class CBody;
struct Island;

// A constraint between two bodies at anchor points kept in each body's frame. A joint whose body is gone
// (a null pointer) stays listed but is not solved. Bodies are replaced only while the joint is out of the
// simulation.
class IJoint : public IConstraint
{
public:
    IJoint(const IJoint&) = delete;
    IJoint& operator=(const IJoint&) = delete;

    CBody* GetFirstBody() const { return m_FirstBody; }
    CBody* GetSecondBody() const { return m_SecondBody; }
    void SetFirstBody(CBody* body) { m_FirstBody = body; }
    void SetSecondBody(CBody* body) { m_SecondBody = body; }
    bool HasBothBodies() const { return m_FirstBody != nullptr && m_SecondBody != nullptr; }
    // Clears the pointers to a body that is being deleted.
    void ForgetBody(const CBody* body);

    // Whether the two bodies still collide with each other. A joint that pins them at one point (a
    // hinge) keeps them from colliding, since they overlap there; the others hold them at a distance.
    bool GetBodiesCollide() const { return m_BodiesCollide; }
    void SetBodiesCollide(bool collide);

    Island* GetIsland() const { return m_Island; }
    void SetIsland(Island* island) { m_Island = island; }

    const Vector3& GetFirstAnchor() const { return m_FirstAnchor; }
    const Vector3& GetSecondAnchor() const { return m_SecondAnchor; }
    void SetFirstAnchor(const Vector3& anchor) { m_FirstAnchor = anchor; }
    void SetSecondAnchor(const Vector3& anchor) { m_SecondAnchor = anchor; }

    // The first body's anchor in the world; false, and the point untouched, without a first body.
    bool GetWorldAnchor(Vector3& point) const;
    // Both anchors from one world point, when both bodies are set.
    void SetWorldAnchor(const Vector3& point);
    // One anchor from a world point, when that body is set.
    void SetFirstWorldAnchor(const Vector3& point);
    void SetSecondWorldAnchor(const Vector3& point);

    // The broad phase looks for pairs of the two bodies again, once they may collide.
    void AskForPairSearch() const;

protected:
    IJoint(CBody* first, CBody* second, const Vector3& firstPoint, const Vector3& secondPoint);

    // Debug drawing in red: a line from each body to its anchor, or a zigzag between the anchors whose
    // teeth reach half the given width to either side.
    void DrawArms(IGraphics& graphics);
    void DrawZigzag(IGraphics& graphics, float width);

    CBody* m_FirstBody;
    CBody* m_SecondBody;
    Island* m_Island = nullptr;
    bool m_BodiesCollide = false;
    Vector3 m_FirstAnchor;
    Vector3 m_SecondAnchor;
    DebugLineBuffer m_DebugLines;
};

} // namespace Corvath
