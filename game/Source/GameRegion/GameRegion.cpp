/*
 * Keeps a polygon and the things derived from it in step: a sensor body, the editor's buffers and
 * a label. Edits of the whole outline run through SetPoints or RebuildAll, which fix the winding
 * before anything is built from the points. The physics world reports touches to OnEvent, which
 * fills a contact list that ContainsBody reads until ClearBodies empties it, while the point tests
 * work on the outline alone and need no body. Rotate and Scale start from the copy that
 * BeginTransform took, so that must be called when a drag begins.
 */
#include "GameRegion/GameRegion.h"

#include "GameObject/MatterObject.h"
#include "GameRegion/RegionGeometry.h"
#include "Graphics/Graphics.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"
#include "Toolbox/RandGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr uint32_t kFillAlpha = 0x7F000000;
// Room for "Region " and the largest id, and for names typed in the editor.
constexpr int32_t kLabelCapacity = 255;
constexpr float kNearCentroid = 0.1f;
constexpr float kShortDrag = 0.1f;
constexpr float kThinnestSide = 0.2f;

float Distance(const Vec2& a, const Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Brings an angle into one turn from 0. fmod keeps the sign of its argument, so a negative rest
// needs a full turn added: -90 degrees becomes 270, and 450 becomes 90.
float AngleInTurn(float angle)
{
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

} // namespace

// The random number supplies only the low 24 bits, so 0x12345678 becomes the colour 0x7F345678.
// Without graphics, a factory or a font the matching members stay null and the region still works
// as an outline. The label is filled in last because it needs both the name and the text object.
CGameRegion::CGameRegion(const uint32_t id, Corvath::CSimulation* const world, Corvath::CFont* const font)
    : m_Id(id), m_Colour((GlobalRandGen().Next() & 0x00FFFFFFu) | kFillAlpha), m_World(world),
      m_Font(Corvath::CountedPtr<Corvath::CFont>::Share(font))
{
    char name[32];
    std::snprintf(name, sizeof name, "Region %u", id);
    m_Name = name;
    if (Corvath::IGraphics* const graphics = Corvath::IGraphics::Instance())
    {
        m_VertexType = Corvath::CountedPtr<Corvath::IVertexType>::Adopt(
            graphics->GetVertexType(Corvath::PositionColorLayout()));
    }
    Corvath::IGraphicsFactory* const factory = Corvath::IGraphicsFactory::Instance();
    if (factory != nullptr && m_Font)
    {
        m_Label = Corvath::CountedPtr<Corvath::CText<char>>::Adopt(factory->CreateText(kLabelCapacity));
        if (m_Label)
        {
            m_Label->SetFont(m_Font.Get());
        }
    }
    UpdateLabel();
}

CGameRegion::~CGameRegion()
{
    ReleaseBody();
}

void CGameRegion::SetName(const std::string& name)
{
    m_Name = name;
    UpdateLabel();
}

void CGameRegion::SetColour(const uint32_t colour)
{
    m_Colour = colour;
    BuildFill();
}

// Points beyond the limit are dropped from the end: of 40, the first 32 stay. The argument must
// not be the region's own vector, as GetPoints returns it, because assign may not read from the
// container it is filling.
void CGameRegion::SetPoints(const std::vector<Vec2>& points)
{
    m_Points.assign(points.begin(), points.begin() + std::min<size_t>(points.size(), kMaxPoints));
    RebuildAll();
}

void CGameRegion::MakeClockwise()
{
    if (!m_Points.empty() && !PolygonIsClockwise(m_Points))
    {
        std::reverse(m_Points.begin(), m_Points.end());
    }
}

// The winding comes first because BuildOutline also remakes the body, which needs a clockwise
// outline.
void CGameRegion::RebuildAll()
{
    MakeClockwise();
    BuildOutline();
    BuildHandles();
    BuildFill();
}

// Does not go through RebuildAll: reversing the points in the middle of a drag would make the
// handle index name another point. The fill keeps its old form until BuildFill runs. An index past
// the end is ignored.
void CGameRegion::MovePoint(const uint32_t index, const Vec2& point)
{
    if (index < m_Points.size())
    {
        m_Points[index] = point;
        BuildOutline();
        BuildHandles();
    }
}

void CGameRegion::SetHandle(const EHandleMode mode, const uint32_t index)
{
    m_HandleMode = mode;
    m_HandleIndex = index;
    BuildOutline();
    BuildHandles();
}

// The simulation has to let go of the body before it is destroyed, so m_World must still be the
// world that the body was added to. Used by the destructor and before each new body is made.
void CGameRegion::ReleaseBody()
{
    if (m_Body && m_Body->IsInSimulation() && m_World != nullptr)
    {
        m_World->RemoveBody(m_Body.get());
    }
    m_Body.reset();
    // The list names bodies of the old one's contacts; they are not the new body's.
    ClearBodies();
}

// The old body is gone before the new one is tried, so a failure leaves the region without a body.
// The new one is not in the world yet; AddToWorld or SyncBody puts it there.
void CGameRegion::RebuildBody()
{
    ReleaseBody();
    Corvath::SPolygonShapeDesc shape;
    for (const Vec2& point : m_Points)
    {
        shape.m_Vertices.push_back({point.x, point.y});
    }
    Corvath::SBodyDesc desc;
    // It stays where it is put and only reports what passes through it.
    desc.m_Dynamic = false;
    desc.m_Solid = false;
    desc.m_Shapes.Append(&shape);
    std::unique_ptr<Corvath::CBody> body(Corvath::CBody::Create(desc));
    if (!body || body->GetShapes().Count() == 0)
    {
        return;
    }
    body->SetCollisionCategory(kCollisionCategory);
    body->SetCollisionMask(kCollisionMask);
    // The body keeps reporting to this region for as long as it exists; the region owns it and
    // destroys it first.
    body->AddHandler(this);
    m_Body = std::move(body);
}

void CGameRegion::AddToWorld()
{
    if (m_Body && m_World != nullptr && !m_Body->IsInSimulation())
    {
        m_World->AddBody(m_Body.get());
    }
}

// To be called after the camera section, the body or the world has changed, since their setters do
// not move the body in or out themselves.
void CGameRegion::SyncBody()
{
    if (!m_Body || m_World == nullptr)
    {
        return;
    }
    if (m_CameraSection != nullptr)
    {
        AddToWorld();
    }
    else if (m_Body->IsInSimulation())
    {
        m_World->RemoveBody(m_Body.get());
    }
}

// Only the difference counts: target (5, 2) with current (3, 2) shifts the body by (2, 0).
// Afterwards the contact list follows the moved body, while the point tests still answer for the
// old place. Rebuilding the body from the points drops the shift.
void CGameRegion::MoveBodyTo(const float targetX, const float targetY, const float currentX,
                             const float currentY)
{
    if (m_Body)
    {
        m_Body->TranslateXYZ(targetX - currentX, targetY - currentY, 0.0f, true);
    }
}

Corvath::Vector3 CGameRegion::GetCentre() const
{
    if (!m_Body)
    {
        return {};
    }
    // The mass centre is given relative to the body, so it has to be turned into world
    // coordinates.
    return m_Body->ToWorld(m_Body->GetMassCentre());
}

float CGameRegion::GetRotation() const
{
    if (!m_Body || m_Body->GetShapes().Count() == 0)
    {
        return 0.0f;
    }
    return m_Body->GetShapes()[0]->GetWorldAngle();
}

float CGameRegion::GetArea() const
{
    if (!m_Body || m_Body->GetShapes().Count() == 0)
    {
        return 0.0f;
    }
    return m_Body->GetShapes()[0]->GetArea();
}

void CGameRegion::OnEvent(const Corvath::CCollisionEvent& event)
{
    // Set even when the event names no other body, so HasContacts can be true while the list is
    // empty.
    m_ContactsValid = true;
    if (event.m_Other != nullptr && !ContainsBody(event.m_Other))
    {
        // The pointers are not owned, and they gather over steps until ClearBodies runs. It has to
        // be called before a step if the list is to name that step's contacts alone.
        m_Contacts.push_back(event.m_Other);
    }
}

bool CGameRegion::ContainsBody(const Corvath::CBody* const body) const
{
    return m_ContactsValid && std::find(m_Contacts.begin(), m_Contacts.end(), body) != m_Contacts.end();
}

bool CGameRegion::Contains(const IMatterObject& object) const
{
    return object.GetBody() != nullptr && ContainsBody(object.GetBody());
}

void CGameRegion::ClearBodies()
{
    m_ContactsValid = false;
    m_Contacts.clear();
}

bool CGameRegion::ContainsPoint(const Vec2& point) const
{
    return PointInPolygonEvenOdd(m_Points, point);
}

Vec2 CGameRegion::OffsetToOutline(const Vec2& point) const
{
    return ClosestPointOnOutline(m_Points, point);
}

bool CGameRegion::Contains(const float x, const float y) const
{
    return PointInPolygon({x, y}, m_Points);
}

// OffsetToOutline gives a difference, not a position: from (10, 4) an offset of (-2, 0) means the
// outline point (8, 4).
void CGameRegion::NearestOutlinePoint(const float x, const float y, float& outX, float& outY) const
{
    const Vec2 offset = OffsetToOutline({x, y});
    outX = x + offset.x;
    outY = y + offset.y;
}

// Four equal points give the later corner drags something to move; without an area there is no
// body yet.
void CGameRegion::StartRectangle(const Vec2& point)
{
    SetPoints({point, point, point, point});
}

void CGameRegion::SetRectangleCorner(const Vec2& point)
{
    if (m_Points.size() < 4)
    {
        return;
    }
    m_Points[2] = point;
    m_Points[1].x = point.x;
    m_Points[3].y = point.y;
    RebuildAll();
}

void CGameRegion::DragRectangle(const Vec2& point)
{
    if (m_Points.empty())
    {
        return;
    }
    const Vec2 first = m_Points[0];
    if (Distance(point, first) < kShortDrag)
    {
        SetPoints({{first.x - 0.5f, first.y - 0.5f},
                   {first.x - 0.5f, first.y + 0.5f},
                   {first.x + 0.5f, first.y + 0.5f},
                   {first.x + 0.5f, first.y - 0.5f}});
        return;
    }
    // A side too thin to pick becomes a sliver about the first corner.
    const auto span = [](float from, float to, float& low, float& high)
    {
        if (std::fabs(to - from) < kThinnestSide)
        {
            low = from - kThinnestSide / 2.0f;
            high = from + kThinnestSide / 2.0f;
        }
        else
        {
            low = std::min(from, to);
            high = std::max(from, to);
        }
    };
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    span(first.x, point.x, left, right);
    span(first.y, point.y, bottom, top);
    // Lower left, upper left, upper right, lower right: already clockwise with y upwards,
    // whichever way the drag went.
    SetPoints({{left, bottom}, {left, top}, {right, top}, {right, bottom}});
}

void CGameRegion::Rotate(const Vec2& start, const Vec2& current, const int32_t mode)
{
    Vec2 centre;
    if (!PolygonCentroid(m_TransformCopy, centre) || Distance(start, centre) < kNearCentroid)
    {
        return;
    }
    // Start minus current makes a clockwise drag positive: from 90 degrees to 0 gives 90. Each
    // call measures the whole drag from its start, so rounding does not build up from one call to
    // the next.
    float angle = AngleInTurn(std::atan2(start.y - centre.y, start.x - centre.x)) -
                  AngleInTurn(std::atan2(current.y - centre.y, current.x - centre.x));
    if (mode != 2)
    {
        // Truncation goes towards zero: 44.7 becomes 44 and -44.7 becomes -44.
        const float degrees = std::trunc(angle * 180.0f / std::numbers::pi_v<float>);
        angle = degrees * std::numbers::pi_v<float> / 180.0f;
    }
    m_Rotation = AngleInTurn(angle);
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    std::vector<Vec2> turned;
    for (const Vec2& point : m_TransformCopy)
    {
        const float dx = point.x - centre.x;
        const float dy = point.y - centre.y;
        // A clockwise turn about the centre, matching the sign of the angle: at 90 degrees an
        // offset of (0, 1) becomes (1, 0).
        turned.push_back({centre.x + dx * cosine + dy * sine, centre.y - dx * sine + dy * cosine});
    }
    SetPoints(turned);
}

void CGameRegion::Scale(const Vec2& current, const Vec2& start)
{
    Vec2 centre;
    if (!PolygonCentroid(m_TransformCopy, centre))
    {
        return;
    }
    float spread = 0.0f;
    for (const Vec2& point : m_TransformCopy)
    {
        spread += Distance(point, centre);
    }
    // With all points on the centre there is no mean distance to divide by.
    if (spread == 0.0f)
    {
        return;
    }
    const float count = static_cast<float>(m_TransformCopy.size());
    // The change in the pointer's distance is set against the points' mean distance from the
    // centre. The root of 2 makes a square's side follow the pointer: with side 2 the corners lie
    // 1.414 away, so dragging 0.5 outwards gives a factor of 1.5 and moves each side from 1 to
    // 1.5.
    const float factor = 1.0f + std::numbers::sqrt2_v<float> * count *
                                    (Distance(current, centre) - Distance(start, centre)) / spread;
    std::vector<Vec2> scaled;
    for (const Vec2& point : m_TransformCopy)
    {
        scaled.push_back(
            {centre.x + (point.x - centre.x) * factor, centre.y + (point.y - centre.y) * factor});
    }
    SetPoints(scaled);
}

bool CGameRegion::WouldSelfIntersect() const
{
    const auto count = static_cast<int64_t>(m_Points.size());
    if (count < 3 || (m_HandleMode != kHandlePoint && m_HandleMode != kHandleEdge))
    {
        return false;
    }
    // The remainder of a negative number is negative in C++, hence the added count: with five
    // points, index -1 becomes 4.
    const auto wrap = [count](int64_t index) { return ((index % count) + count) % count; };
    const auto at = [&](int64_t index) -> const Vec2& { return m_Points[static_cast<size_t>(wrap(index))]; };
    // The edge from point `from` against every edge that starts at none of the skipped points.
    const auto crossesOther = [&](int64_t from, std::initializer_list<int64_t> skipped)
    {
        for (int64_t edge = 0; edge < count; ++edge)
        {
            const bool skip = std::any_of(skipped.begin(), skipped.end(),
                                          [&](int64_t start) { return wrap(start) == edge; });
            if (!skip && SegmentsIntersect(at(from), at(from + 1), at(edge), at(edge + 1)))
            {
                return true;
            }
        }
        return false;
    };
    const auto k = static_cast<int64_t>(m_HandleIndex);
    if (m_HandleMode == kHandlePoint)
    {
        // Moving point k changes the two edges that meet there, k - 1 and k. They are tested
        // against the others but not against each other.
        return crossesOther(k - 1, {k - 1, k}) || crossesOther(k, {k - 1, k});
    }
    // Moving edge k carries both its ends along, so edges k - 1, k and k + 1 change. All three are
    // left out of the loops, yet the outer two can cross each other, which the last test covers.
    // With five points and k = 0, edges 4, 0 and 1 are tested against 2 and 3, then 1 against 4.
    return crossesOther(k - 1, {k - 1, k, k + 1}) || crossesOther(k, {k - 1, k, k + 1}) ||
           crossesOther(k + 1, {k - 1, k, k + 1}) ||
           SegmentsIntersect(at(k + 1), at(k + 2), at(k - 1), at(k));
}

bool CGameRegion::IsConvex() const
{
    return PolygonIsConvex(m_Points);
}
