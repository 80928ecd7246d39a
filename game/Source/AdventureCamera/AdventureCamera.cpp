/*
 * Steers a camera along sections between pairs of nodes, or straight to a point given by the
 * caller. Each Update works in two stages: ComputeTarget turns the section, the progress along it
 * and the focus entries into a target eye, look point, angle and velocity, and MotionStep eases
 * the actual eye, offset and angle towards them. Between the stages the sensor body is put at the
 * target eye, and afterwards a finished section gives way to the path's next pair of nodes.
 * Positions lie in the x-y plane; a more negative z is a view from further out.
 */
#include "AdventureCamera/AdventureCamera.h"

#include "GameObject/CollisionCategories.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"

#include <algorithm>
#include <cmath>

using Corvath::Vector3;

namespace
{
Vector3 Add(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 Sub(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Scale(const Vector3& v, const float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

// Shortened to the length when longer.
Vector3 Capped(const Vector3& v, const float length)
{
    const float current = Length(v);
    // The second test avoids dividing by zero when the vector is zero and the length negative.
    return current > length && current > 0.0f ? Scale(v, length / current) : v;
}

Vector3 Position(const SCameraSettings& node)
{
    return {node.position[0], node.position[1], node.position[2]};
}

// The y axis turned by the angle: 0 gives (0, 1) and a quarter turn gives (-1, 0).
Vector3 Up(const float angle)
{
    return {-std::sin(angle), std::cos(angle), 0.0f};
}

float Dot2(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y;
}

// A point inside stays where it is; one outside moves to the outline. Its z is kept.
void IntoRegion(const ICameraRegion& region, Vector3& point)
{
    if (!region.Contains(point.x, point.y))
    {
        region.NearestOutlinePoint(point.x, point.y, point.x, point.y);
    }
}

// A rectangle along the axes (cos a, sin a) and (-sin a, cos a), kept as its corners in those axes.
struct SOrientedBox
{
    Vector3 axisX;
    Vector3 axisY;
    float minimum[2];
    float maximum[2];

    SOrientedBox(const float angle, const Vector3& centre, const float halfWidth, const float halfHeight)
        : axisX{std::cos(angle), std::sin(angle), 0.0f}, axisY{-std::sin(angle), std::cos(angle), 0.0f}
    {
        const float x = Dot2(centre, axisX);
        const float y = Dot2(centre, axisY);
        minimum[0] = x - halfWidth;
        maximum[0] = x + halfWidth;
        minimum[1] = y - halfHeight;
        maximum[1] = y + halfHeight;
    }

    void Grow(const Vector3& point)
    {
        const float coordinates[2] = {Dot2(point, axisX), Dot2(point, axisY)};
        for (int axis = 0; axis < 2; ++axis)
        {
            minimum[axis] = std::min(minimum[axis], coordinates[axis]);
            maximum[axis] = std::max(maximum[axis], coordinates[axis]);
        }
    }
};

// The geometry of the section from a to b.
struct SSection
{
    Vector3 along2; // unit x-y direction, or zero
    Vector3 along3; // unit direction with the zoom change as z, or zero
    float length2 = 0.0f;
    float length3 = 0.0f;
    // Never below this, so that divisions by the length stay finite when both nodes coincide.
    float length = 1e-6f;

    SSection(const SCameraSettings& a, const SCameraSettings& b)
    {
        const Vector3 d{b.position[0] - a.position[0], b.position[1] - a.position[1], 0.0f};
        // A node's height is its zoomMin, not the z of its position. With 3 between the nodes in x
        // and 4 in height, length2 is 3, length3 is 5 and along3 is (0.6, 0, 0.8).
        const float dz = b.zoomMin - a.zoomMin;
        length2 = std::sqrt(d.x * d.x + d.y * d.y);
        length3 = std::sqrt(length2 * length2 + dz * dz);
        if (length3 > 0.0f)
        {
            along3 = {d.x / length3, d.y / length3, dz / length3};
        }
        if (length2 > 0.0f)
        {
            along2 = {d.x / length2, d.y / length2, 0.0f};
        }
        length = std::max(a.travelZoom ? length3 : length2, 1e-6f);
    }
};

// A sensor that only regions notice: it pushes nothing and nothing pushes it. It is dynamic so that the
// world follows it wherever it is put.
std::unique_ptr<Corvath::CBody> MakeBody()
{
    Corvath::SCircleShapeDesc circle;
    circle.m_Radius = CAdventureCamera::kBodyRadius;
    circle.m_Category = kSensorCategory;
    circle.m_Mask = kSensorCategory;
    Corvath::SBodyDesc desc;
    desc.m_Solid = false;
    desc.m_Shapes.Append(&circle);
    return std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc));
}
} // namespace

CAdventureCamera::CAdventureCamera() : m_Body(MakeBody())
{
    // At a node's default height over the origin, looking down on it.
    m_TargetEye = {0.0f, 0.0f, SCameraSettings{}.zoomMin};
    m_Eye = m_TargetEye;
    m_PreviousEye = m_TargetEye;
    m_Target = {0.0f, 0.0f, 0.0f};
    RebuildView();
}

CAdventureCamera::~CAdventureCamera() = default;

void CAdventureCamera::AddToWorld(Corvath::CSimulation& world)
{
    if (!m_Body->IsInSimulation())
    {
        world.AddBody(m_Body.get());
    }
}

void CAdventureCamera::RemoveFromWorld(Corvath::CSimulation& world)
{
    world.RemoveBody(m_Body.get());
}

// Uses the target eye, not the eased one, so regions notice the camera's goal before the picture
// gets there.
void CAdventureCamera::PlaceBody()
{
    m_Body->SetPosition({m_TargetEye.x, m_TargetEye.y, 0.0f}, true);
}

// The pointer is kept and called on later updates, so a focus must be removed before it is
// destroyed. One added twice counts twice, and RemoveFocus takes out one entry at a time.
void CAdventureCamera::AddFocus(ICameraFocus* const focus)
{
    if (focus != nullptr)
    {
        m_Focus.push_back(focus);
    }
}

void CAdventureCamera::RemoveFocus(ICameraFocus* const focus)
{
    const auto place = std::find(m_Focus.begin(), m_Focus.end(), focus);
    if (place != m_Focus.end())
    {
        m_Focus.erase(place);
    }
}

void CAdventureCamera::AddSecondaryFocus(ICameraFocus* const focus)
{
    if (focus != nullptr)
    {
        m_SecondaryFocus.push_back(focus);
    }
}

void CAdventureCamera::ResetSectionValues()
{
    m_Distance = 0.0f;
    m_Fraction = 0.0f;
    m_RailDelta[0] = 0.0f;
    m_RailDelta[1] = 0.0f;
    m_AngleDelta = 0.0f;
}

// The node copies m_From and m_To keep their old contents; the null node pointers mark them as not
// in use.
void CAdventureCamera::ResetPathState()
{
    m_Path = nullptr;
    m_SectionIndex = 0;
    m_FinishedPath = nullptr;
    m_FromNode = nullptr;
    m_ToNode = nullptr;
    ResetSectionValues();
}

// The nodes are copied, and the calculations read the copies; the pointers then tell whether there
// is a section. A null node leaves its copy unchanged.
void CAdventureCamera::SetSection(const SCameraSettings* const fromNode, const SCameraSettings* const toNode)
{
    m_FromNode = fromNode;
    m_ToNode = toNode;
    if (fromNode != nullptr)
    {
        m_From = *fromNode;
    }
    if (toNode != nullptr)
    {
        m_To = *toNode;
    }
}

// Starts at the path's first section. The path is kept by pointer and read again at each section
// change, so it must outlive its use here. A null or empty path leaves the camera without a
// section.
void CAdventureCamera::FollowPath(const SCameraPath* const path, const bool snapPosition,
                                  const bool snapAngle)
{
    m_PointMode = false;
    m_Loop = false;
    ResetPathState();
    if (path == nullptr || path->nodes.empty())
    {
        return;
    }
    m_Path = path;
    if (path->nodes.size() == 1)
    {
        // A single node makes a section from the node to itself. Its zero length counts as
        // complete, and the automatic mode set on the copies lets that end the path without an end
        // region.
        SetSection(&path->nodes[0], &path->nodes[0]);
        m_From.mode = SCameraSettings::kAuto;
        m_To.mode = SCameraSettings::kAuto;
    }
    else
    {
        SetSection(&path->nodes[0], &path->nodes[1]);
    }
    // A step of zero works out the target without advancing along the section.
    ComputeTarget(0.0f);
    if (snapPosition)
    {
        m_Eye = m_TargetEye;
        m_PreviousEye = m_TargetEye;
        m_Target = {m_TargetEye.x, m_TargetEye.y, 0.0f};
        m_PreviousLook = m_Target;
        m_Up = m_TargetUp;
        m_PreviousUp = m_TargetUp;
    }
    if (snapAngle)
    {
        m_Angle = m_TargetAngle;
        m_PreviousAngle = m_TargetAngle;
    }
    RebuildView();
}

// The destination is the first parameter here, while SetSection takes the start first. With no
// path behind it, Update drops the section once it is done.
void CAdventureCamera::MoveBetween(const SCameraSettings* const toNode, const SCameraSettings* const fromNode)
{
    m_PointMode = false;
    ResetPathState();
    SetSection(fromNode, toNode);
}

// A null argument keeps the earlier target value. MotionStep then puts the eye on the point
// directly, without lag.
void CAdventureCamera::SetPointTarget(const Vector3* const position, const Vector3* const up)
{
    m_PointMode = true;
    ResetPathState();
    if (position != nullptr)
    {
        m_TargetEye = *position;
    }
    if (up != nullptr)
    {
        m_TargetUp = *up;
    }
}

void CAdventureCamera::HoldPosition()
{
    m_HeldPosition = m_Eye;
    // While this is set, ComputeTarget leaves the target eye and angle as they are; MotionStep
    // still runs towards them.
    m_Hold = true;
}

bool CAdventureCamera::IsAtPathEnd(const SCameraPath* const path) const
{
    return !m_PointMode && m_FinishedPath == path;
}

// An automatic section ends by its progress. A free one ends when the eased eye, not its target,
// is inside the end region, and without such a region it does not end by itself.
bool CAdventureCamera::IsSectionDone() const
{
    if (m_PointMode || m_FromNode == nullptr)
    {
        return false;
    }
    if (m_From.mode == SCameraSettings::kFree)
    {
        return m_From.endRegion != nullptr && m_From.endRegion->Contains(m_Eye.x, m_Eye.y);
    }
    return m_Fraction >= 1.0f;
}

// The order matters: the motion needs this frame's target, and the end of a free section is judged
// by the eye after it has moved.
void CAdventureCamera::Update(const float dt)
{
    if (m_Path != nullptr || (m_FromNode != nullptr && m_ToNode != nullptr))
    {
        ComputeTarget(dt);
    }
    PlaceBody();
    MotionStep(dt);
    if (m_PointMode || !IsSectionDone())
    {
        return;
    }
    // Progress starts again from zero; a distance beyond the section's end is not carried over.
    ResetSectionValues();
    if (m_Path == nullptr)
    {
        m_FromNode = nullptr;
        m_ToNode = nullptr;
        return;
    }
    ++m_SectionIndex;
    // With three nodes, the first finished section gives index 1 and next 2, so nodes 1 and 2
    // follow. After the second, next is 3 and the path is finished.
    const auto next = static_cast<size_t>(m_SectionIndex) + 1;
    if (next >= m_Path->nodes.size())
    {
        m_FinishedPath = m_Path;
        m_Path = nullptr;
        return;
    }
    SetSection(&m_Path->nodes[next - 1], &m_Path->nodes[next]);
}

void CAdventureCamera::Snap()
{
    ComputeTarget(0.0f);
    PlaceBody();
    JumpToTarget();
}

void CAdventureCamera::JumpToTarget()
{
    m_Eye = m_TargetEye;
    m_PreviousEye = m_TargetEye;
    m_Target = {m_TargetEye.x, m_TargetEye.y, 0.0f};
    m_PreviousLook = m_Target;
    m_Up = m_TargetUp;
    m_PreviousUp = m_TargetUp;
    m_Angle = m_TargetAngle;
    m_PreviousAngle = m_TargetAngle;
    // The velocities are set as if the camera had long settled, so that no lag or swing follows
    // the jump.
    m_AxialVelocity = m_DesiredAxialVelocity;
    m_LagVelocity = {};
    m_OffsetVelocity = {};
    m_AngularVelocity = 0.0f;
    RebuildView();
}

// Works out where the camera should be, in steps that build on each other: focus centre, progress,
// height, angle and velocity, then the eye and look points within the travel region. The time step
// affects nothing but the progress of automatic sections, so zero recomputes the target in place.
void CAdventureCamera::ComputeTarget(const float dt)
{
    // Without a section the node copies are stale: their regions may be gone with their mission.
    if (m_PointMode || m_Hold || m_FromNode == nullptr || m_ToNode == nullptr)
    {
        m_RailDelta[0] = 0.0f;
        m_RailDelta[1] = 0.0f;
        m_AngleDelta = 0.0f;
        return;
    }
    const SCameraSettings& a = m_From;
    const SCameraSettings& b = m_To;
    const bool isAuto = a.mode != SCameraSettings::kFree;

    // Focus centre and look-ahead point.
    Vector3 centre;
    Vector3 lookAhead;
    float weights = 0.0f;
    for (const ICameraFocus* const focus : m_Focus)
    {
        if (!focus->IsFocusActive())
        {
            continue;
        }
        const Vector3 position = focus->GetFocusPosition();
        centre = Add(centre, position);
        Vector3 ahead = position;
        if (a.focusDistance > 0.0f)
        {
            const float facing = focus->GetFocusAngle();
            ahead =
                Add(ahead, {std::cos(facing) * a.focusDistance, std::sin(facing) * a.focusDistance, 0.0f});
        }
        lookAhead = Add(lookAhead, ahead);
        weights += focus->GetFocusWeight();
    }
    // With no active focus the centre is the present target, so a free camera does not jump to the
    // origin.
    if (m_Focus.empty() || weights == 0.0f)
    {
        centre = {m_TargetEye.x, m_TargetEye.y, 0.0f};
        lookAhead = centre;
    }
    else if (weights > 0.0f)
    {
        // Two entries of weight 1 at x 2 and 6 give a centre at 4.
        centre = Scale(centre, 1.0f / weights);
        lookAhead = Scale(lookAhead, 1.0f / weights);
    }

    // The look point is drawn towards this: the secondary focus entries if there are some,
    // otherwise the look-ahead point.
    Vector3 secondary = lookAhead;
    if (!m_SecondaryFocus.empty())
    {
        secondary = {};
        float secondaryWeights = 0.0f;
        for (const ICameraFocus* const focus : m_SecondaryFocus)
        {
            const Vector3 position = focus->GetFocusPosition();
            secondary.x += position.x;
            secondary.y += position.y;
            secondaryWeights += focus->GetFocusWeight();
        }
        if (secondaryWeights > 0.0f)
        {
            secondary = Scale(secondary, 1.0f / secondaryWeights);
        }
    }

    const SSection section(a, b);
    const Vector3 start = Position(a);

    // Progress along the section.
    if (isAuto)
    {
        float growth = dt * a.railsSpeed;
        if (a.lerpSpeed)
        {
            // The speed changes evenly between the nodes' speeds, and half the acceleration times
            // the time step is added. From speed 2 to 4 over a length of 30 takes 10 seconds, an
            // acceleration of 0.2; at distance 15 the speed is 3, so a step of 0.1 adds 0.301.
            const float v0 = a.railsSpeed;
            const float dv = b.railsSpeed - a.railsSpeed;
            const float average = std::max((v0 + b.railsSpeed) / 2.0f, 1e-6f);
            const float v = v0 + dv * (m_Distance / section.length);
            growth = dt * (v + dt * (dv / (section.length / average)) * 0.5f);
        }
        m_Distance += growth;
        const Vector3& rail = a.travelZoom ? section.along3 : section.along2;
        m_RailDelta[0] = growth * rail.x;
        m_RailDelta[1] = growth * rail.y;
    }
    else
    {
        // In free mode progress is how far the focus centre has come in the section's direction.
        // With lockProgress it can grow but not fall, so walking back does not undo it.
        const float gained = Dot2(Sub(centre, start), section.along2);
        if (!a.lockProgress || gained > m_Distance)
        {
            m_Distance = gained;
        }
        m_RailDelta[0] = 0.0f;
        m_RailDelta[1] = 0.0f;
        m_AngleDelta = 0.0f;
    }
    const float spanned = a.travelZoom ? section.length3 : section.length2;
    // Nodes at the same place count as complete at once. The fraction is capped at 1, but it can
    // be negative when an unlocked focus is behind the start.
    m_Fraction = spanned == 0.0f ? 1.0f : std::min(m_Distance / section.length, 1.0f);

    // Height.
    float z = a.zoomMin;
    // With travelZoom the height follows the distance on the sloped line, with lerpZoom the
    // fraction; otherwise it stays at the first node's height.
    if (a.travelZoom)
    {
        z = a.zoomMin + m_Distance * section.along3.z;
    }
    else if (a.lerpZoom)
    {
        z = a.zoomMin + (b.zoomMin - a.zoomMin) * m_Fraction;
    }
    const float zoomMax = a.zoomMax;

    // The point on the section.
    Vector3 point = centre;
    if (isAuto)
    {
        const Vector3& rail = a.travelZoom ? section.along3 : section.along2;
        point = {start.x + rail.x * m_Distance, start.y + rail.y * m_Distance, 0.0f};
    }
    point.z = z;
    m_SectionPoint = point;

    // Angle.
    const float angle = a.lerpAngle ? a.angle + (b.angle - a.angle) * m_Fraction : a.angle;
    if (isAuto)
    {
        // Taken before the target angle is overwritten, as it is the change since the last target.
        m_AngleDelta = angle - m_TargetAngle;
    }
    m_TargetAngle = angle;
    m_TargetUp = Up(angle);
    m_TargetLook = point;

    // Velocity along the section.
    if (isAuto)
    {
        // The sloped direction gives the velocity a z part whenever the height changes along the
        // section.
        const Vector3 direction = a.travelZoom || a.lerpZoom ? section.along3 : section.along2;
        const float speed =
            a.lerpSpeed ? a.railsSpeed + (b.railsSpeed - a.railsSpeed) * m_Fraction : a.railsSpeed;
        m_DesiredAxialVelocity = Scale(direction, speed);
    }
    else
    {
        m_DesiredAxialVelocity = {};
    }

    if (m_Focus.empty())
    {
        m_TargetEye = point;
        return;
    }

    Vector3 eye{centre.x, centre.y, z};
    Vector3 look = eye;
    // Done before zooming, so that the distance to each focus is measured from a place the eye may
    // take.
    if (a.travelRegion != nullptr)
    {
        IntoRegion(*a.travelRegion, eye);
        IntoRegion(*a.travelRegion, look);
    }

    // Zoom out until every focus entry fits.
    float zoomOut = 0.0f;
    if (z > zoomMax)
    {
        // Heights are negative, so zoomMax is the lower number. With heights -10 and -20 and a
        // border of 2, edge is 8 and range 6; a focus 5 away gives 0.5 and an eye height of -15.
        // The added 0.1 keeps the range above zero when the border is wide.
        const float border = a.zoomBorder;
        const float edge = std::fabs(zoomMax * 0.5f) - border;
        float reach = 0.0f;
        for (const ICameraFocus* const focus : m_Focus)
        {
            const Vector3 position = focus->GetFocusPosition();
            reach = std::max(reach, std::hypot(position.x - eye.x, position.y - eye.y));
        }
        const float range = (border >= edge ? border + 0.1f : edge) - border;
        zoomOut = std::clamp((reach - border) / range, 0.0f, 1.0f);
        eye.z = z + (zoomMax - z) * zoomOut;
    }

    // Half the view's height is half the eye's distance from the plane: at -20 the view reaches 10
    // up and 10 down.
    const float halfHeight = eye.z * -0.5f;
    const float halfWidth = halfHeight * m_Aspect;
    SOrientedBox focusBox(angle, eye, std::max(halfWidth - a.zoomBorder, 1.0f),
                          std::max(halfHeight - a.zoomBorder, 1.0f));
    for (const ICameraFocus* const focus : m_Focus)
    {
        const Vector3 position = focus->GetFocusPosition();
        focusBox.Grow(position);
        // The mirrored point makes the box grow equally on both sides, so it stays centred on the
        // eye: a focus at x 14 with the eye at 10 adds 6 as well.
        focusBox.Grow({2.0f * eye.x - position.x, 2.0f * eye.y - position.y, 0.0f});
    }

    // Once the camera zooms out to fit the focus entries, the look point stays on the eye.
    if (zoomOut == 0.0f)
    {
        Vector3 shift{secondary.x - look.x, secondary.y - look.y, 0.0f};
        const float lookHalfHeight = look.z * -0.5f;
        const SOrientedBox view(angle, look, lookHalfHeight * m_Aspect, lookHalfHeight);
        for (int axis = 0; axis < 2; ++axis)
        {
            const Vector3& direction = axis == 0 ? view.axisX : view.axisY;
            float amount = 0.0f;
            if (focusBox.minimum[axis] < view.minimum[axis])
            {
                amount += focusBox.minimum[axis] - view.minimum[axis];
            }
            if (focusBox.maximum[axis] > view.maximum[axis])
            {
                amount += focusBox.maximum[axis] - view.maximum[axis];
            }
            shift = Add(shift, Scale(direction, amount));
        }
        if (isAuto)
        {
            // Progress alone moves an automatic camera along its section, so just the sideways
            // part stays: along the x axis, a shift of (3, 4) becomes (0, 4).
            shift = Sub(shift, Scale(section.along2, Dot2(shift, section.along2)));
        }
        if (a.travelRegion == nullptr)
        {
            // Without a region the look point may not leave the section's direction. In automatic
            // mode, where that part is already gone, no shift is left.
            shift = Scale(section.along2, Dot2(shift, section.along2));
        }
        look = Add(look, shift);
    }

    if (a.travelRegion != nullptr)
    {
        // Repeated because the shift may have carried the look point out of the region.
        IntoRegion(*a.travelRegion, eye);
        IntoRegion(*a.travelRegion, look);
    }
    else if (a.travelRegionId != -1)
    {
        // A region id without a region keeps both points on the straight line through the section.
        for (Vector3* const onLine : {&eye, &look})
        {
            const float along = Dot2(Sub(*onLine, start), section.along2);
            onLine->x = start.x + section.along2.x * along;
            onLine->y = start.y + section.along2.y * along;
        }
    }

    // Comes last, because the region and line steps can change how far along the points lie. An
    // automatic camera is put at exactly the reached distance, while a locked free one is pulled
    // forward but not back: at 4 with a distance of 6 it gains 2.
    for (Vector3* const held : {&eye, &look})
    {
        const float along = Dot2(Sub(*held, start), section.along2);
        if (isAuto || (a.lockProgress && along < m_Distance))
        {
            *held = Add(*held, Scale(section.along2, m_Distance - along));
        }
    }
    m_TargetEye = eye;
    m_TargetLook = look;
}

// Moves the actual camera towards the target in separate parts: velocity along the section, a
// damped spring for the lag, the look offset and the angle. The old values are stored first, so
// that they describe the frame before.
void CAdventureCamera::MotionStep(const float dt)
{
    m_PreviousAngle = m_Angle;
    m_PreviousEye = m_Eye;
    m_PreviousLook = m_Target;
    m_PreviousUp = m_Up;
    if (m_PointMode)
    {
        // A point target is taken over at once, with its own up vector; the section's motion
        // settings are not used.
        m_Eye = m_TargetEye;
        m_Target = {m_TargetEye.x, m_TargetEye.y, 0.0f};
        m_Up = m_TargetUp;
        RebuildView();
        return;
    }
    const SCameraSettings& a = m_From;

    // The velocity changes by at most the acceleration times the step: a gap of 4 with a step of 1
    // closes by a quarter. A gap within one step is closed fully, which also avoids dividing by a
    // tiny length.
    const Vector3 towards = Sub(m_DesiredAxialVelocity, m_AxialVelocity);
    const float step = dt * a.axialAcceleration;
    const float gap = Length(towards);
    m_AxialVelocity = gap <= step || gap < 1e-6f ? m_DesiredAxialVelocity
                                                 : Add(m_AxialVelocity, Scale(towards, step / gap));
    // The eye is first carried along at the section's speed, so the spring has to make up just the
    // remaining difference.
    const Vector3 carried = Add(m_Eye, Scale(m_AxialVelocity, dt));

    if (a.lagEnable <= 0.0f)
    {
        m_Eye = m_TargetEye;
    }
    else
    {
        const float stiffness = a.lagSpeedupFactor;
        const float overshoot = a.lagOvershootFactor;
        // Twice the root of the stiffness is critical damping. With stiffness 4 and factor 0 that
        // is 4; a factor of 100 doubles it for a slower approach, and -1 halves it, so the eye
        // swings past its target.
        const float damping =
            2.0f * std::sqrt(std::max(stiffness, 0.0f)) *
            (overshoot > 0.0f ? 1.0f + 0.01f * overshoot : 1.0f / (std::fabs(overshoot) + 1.0f));
        // The eye contains the look offset and the target eye does not, so the offset is taken out
        // before comparing.
        const Vector3 stretch = Sub(m_TargetEye, Sub(carried, m_Offset));
        const Vector3 force =
            Capped(Sub(Scale(stretch, stiffness), Scale(m_LagVelocity, damping)), a.lagAcceleration);
        // Uses the velocity from before this step plus half the force times the step squared; the
        // velocity itself is updated and capped afterwards.
        m_Eye = Add(Add(carried, Scale(m_LagVelocity, dt)), Scale(force, dt * dt / 2.0f));
        m_LagVelocity = Capped(Add(m_LagVelocity, Scale(force, dt)), a.lagMaxSpeed);
    }

    // The way from target eye to look point is eased on its own, and the eye is then shifted by
    // the change in that offset.
    const Vector3 desiredOffset{m_TargetLook.x - m_TargetEye.x, m_TargetLook.y - m_TargetEye.y, 0.0f};
    const Vector3 oldOffset = m_Offset;
    const Vector3 difference = Sub(desiredOffset, m_Offset);
    if (Length(difference) > 1e-6f)
    {
        const Vector3 change = Sub(difference, m_OffsetVelocity);
        // The velocity moves towards the remaining difference by the share dt, held to 1 for long
        // frames. With a difference of 6, a velocity of 2 and dt 0.1 it becomes 2.4, and the
        // offset grows by 0.24.
        m_OffsetVelocity =
            Length(change) < 1e-6f ? difference : Add(m_OffsetVelocity, Scale(change, std::min(dt, 1.0f)));
        m_OffsetVelocity.z = 0.0f;
        m_OffsetVelocity = Capped(m_OffsetVelocity, a.maximumOffsetSpeed);
        m_Offset = Add(m_Offset, Scale(m_OffsetVelocity, dt));
    }
    else
    {
        m_Offset = desiredOffset;
        m_OffsetVelocity = {};
    }
    m_Offset.z = 0.0f;
    m_Eye.x += m_Offset.x - oldOffset.x;
    m_Eye.y += m_Offset.y - oldOffset.y;

    // Straight below the eye, so the view does not tilt; the look point takes effect through the
    // eye's offset.
    m_Target = {m_Eye.x, m_Eye.y, 0.0f};

    const float easing = std::min(dt, 1.0f);
    // Not wrapped to half a turn, so node angles a full turn apart make the camera turn all the
    // way round.
    const float remaining = m_TargetAngle - m_Angle;
    // Eased the same way whichever way the camera turns.
    if (std::fabs(remaining - m_AngularVelocity) > 1e-6f)
    {
        m_AngularVelocity += (remaining - m_AngularVelocity) * easing;
    }
    else
    {
        m_AngularVelocity = remaining;
    }
    // A step that would pass the target ends on it: with 0.01 left, a velocity of 0.5 and dt 0.1
    // would turn 0.05. Clearing the velocity prevents swinging back.
    if (std::fabs(dt * m_AngularVelocity) > std::fabs(remaining))
    {
        m_Angle = m_TargetAngle;
        m_AngularVelocity = 0.0f;
    }
    else
    {
        m_Angle += dt * m_AngularVelocity;
    }
    m_Up = Up(m_Angle);
    RebuildView();
}

void CAdventureCamera::RebuildView()
{
    UpdateView(&m_Eye, &m_Up);
}
