/*
 * Keeps a joint's two anchor points, each stored in the frame of its own body so that it moves and
 * turns with it, and draws the joint as red debug lines. World points go in through ToBodyFrame
 * and come out through ToWorld. Either body may be null, so a body is tested before it is used.
 * Both drawing methods refill the same m_DebugLines, and draw nothing when Make fails.
 */
#include "Physics/Joint.h"

#include "Physics/Body.h"
#include "Physics/VectorOperators.h"

#include <array>

namespace Corvath
{

namespace
{

constexpr uint32_t kJointColour = 0xFFFF0000;
constexpr uint32_t kZigzagSegments = 8;

DebugVertex RedVertex(const Vector3& point)
{
    return {point.x, point.y, point.z, kJointColour};
}

} // namespace

IJoint::IJoint(CBody* first, CBody* second, const Vector3& firstPoint, const Vector3& secondPoint)
    : m_FirstBody(first), m_SecondBody(second)
{
    SetFirstWorldAnchor(firstPoint);
    SetSecondWorldAnchor(secondPoint);
}

void IJoint::ForgetBody(const CBody* body)
{
    // Two separate tests, so a joint holding the same body on both sides lets go of both. The
    // anchors stay as they were.
    if (m_FirstBody == body)
    {
        m_FirstBody = nullptr;
    }
    if (m_SecondBody == body)
    {
        m_SecondBody = nullptr;
    }
}

void IJoint::SetBodiesCollide(bool collide)
{
    m_BodiesCollide = collide;
    // Switching off only stores the flag; switching on asks again even if it was already set.
    if (collide)
    {
        AskForPairSearch();
    }
}

void IJoint::AskForPairSearch() const
{
    for (const CBody* const body : {m_FirstBody, m_SecondBody})
    {
        if (body != nullptr)
        {
            for (IShape* const shape : body->GetShapes())
            {
                shape->AskForSearch();
            }
        }
    }
}

bool IJoint::GetWorldAnchor(Vector3& point) const
{
    if (m_FirstBody == nullptr)
    {
        return false;
    }
    point = m_FirstBody->ToWorld(m_FirstAnchor);
    return true;
}

void IJoint::SetWorldAnchor(const Vector3& point)
{
    // Both anchors move or neither does, unlike the single setters, which need only their own
    // body.
    if (HasBothBodies())
    {
        SetFirstWorldAnchor(point);
        SetSecondWorldAnchor(point);
    }
}

void IJoint::SetFirstWorldAnchor(const Vector3& point)
{
    if (m_FirstBody != nullptr)
    {
        m_FirstAnchor = m_FirstBody->ToBodyFrame(point);
    }
}

void IJoint::SetSecondWorldAnchor(const Vector3& point)
{
    if (m_SecondBody != nullptr)
    {
        m_SecondAnchor = m_SecondBody->ToBodyFrame(point);
    }
}

void IJoint::DrawArms(IGraphics& graphics)
{
    if (!HasBothBodies() || !m_DebugLines.Make(graphics, 4))
    {
        return;
    }
    // Each pair of vertices is one line from a body's position to its anchor, so a gap between the
    // anchors shows.
    const std::array<DebugVertex, 4> arms = {
        RedVertex(m_FirstBody->GetPosition()), RedVertex(m_FirstBody->ToWorld(m_FirstAnchor)),
        RedVertex(m_SecondBody->GetPosition()), RedVertex(m_SecondBody->ToWorld(m_SecondAnchor))};
    m_DebugLines.Fill(arms);
    m_DebugLines.Draw(graphics, platform::gpu::PrimitiveType::LineList, 2);
}

void IJoint::DrawZigzag(IGraphics& graphics, float width)
{
    if (!HasBothBodies() || !m_DebugLines.Make(graphics, kZigzagSegments + 1))
    {
        return;
    }
    const Vector3 start = m_FirstBody->ToWorld(m_FirstAnchor);
    const Vector3 span = m_SecondBody->ToWorld(m_SecondAnchor) - start;
    const float length = Length(span);
    // Across the span, half the width long; anchors on one spot have no across.
    const Vector3 across =
        length == 0.0f ? Vector3{} : Vector3{span.y, -span.x, 0.0f} * width / (2.0f * length);
    std::array<DebugVertex, kZigzagSegments + 1> zigzag;
    for (uint32_t k = 0; k <= kZigzagSegments; ++k)
    {
        Vector3 point = start + span * (static_cast<float>(k) / kZigzagSegments);
        // Points 0, 1, 7 and 8 stay on the span as straight ends. With a span of (4, 0, 0) and
        // width 2, across is (0, -1, 0), so point 2 is (1, -1, 0) and point 3 is (1.5, 1, 0).
        if (k == 2 || k == 4 || k == 6)
        {
            point += across;
        }
        else if (k == 3 || k == 5)
        {
            point -= across;
        }
        zigzag[k] = RedVertex(point);
    }
    m_DebugLines.Fill(zigzag);
    m_DebugLines.Draw(graphics, platform::gpu::PrimitiveType::LineStrip, kZigzagSegments);
}

} // namespace Corvath
