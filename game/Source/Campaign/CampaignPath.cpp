/*
 * Keeps a link between two level nodes and the curve drawn for it. Connect records the link at
 * both the path's end and the level's side, and Rebuild turns the attached levels' positions into
 * the outer control points, picks the colour and passes the points to the spline. Connect does not
 * touch the curve, so a Rebuild or SetState has to follow before the line shows a new attachment.
 * The points between the outer four are left as they are.
 */
#include "Campaign/CampaignPath.h"

#include "Campaign/CampaignLevel.h"

SMapPoint NodeSideOffset(SMapPoint point, const uint32_t side)
{
    constexpr float kOffset = 0.5f;
    switch (side)
    {
    case 0:
        point.x += kOffset;
        break;
    case 1:
        point.y += kOffset;
        break;
    case 2:
        point.x -= kOffset;
        break;
    case 3:
        point.y -= kOffset;
        break;
    // An unknown side leaves the point where it is, so a handle computed from it falls on the
    // level's centre.
    default:
        break;
    }
    return point;
}

namespace
{

SMapPoint LevelPoint(const SCampaignLevel& level)
{
    return {level.m_Position[0], level.m_Position[1]};
}

// 2.5 out from the level's centre toward the side.
SMapPoint HandlePoint(const SCampaignLevel& level, const uint32_t side)
{
    const SMapPoint centre = LevelPoint(level);
    const SMapPoint offset = NodeSideOffset(centre, side);
    // For a level at (10, 4) and side 1 the offset point is (10, 4.5), so the handle lies at y = 4
    // + 0.5 * 5 = 6.5 with x unchanged.
    return {centre.x + (offset.x - centre.x) * SCampaignPath::kHandleReach,
            centre.y + (offset.y - centre.y) * SCampaignPath::kHandleReach};
}

} // namespace

SCampaignPath::SCampaignPath(const uint32_t id) : m_Id(id), m_ControlPoints(kLeastControlPoints)
{
}

bool SCampaignPath::Connect(const uint32_t end, SCampaignLevel* const level, const uint32_t side)
{
    if (end >= kEndCount)
    {
        return false;
    }
    SCampaignPathEnd& here = m_Ends[end];
    if (level == nullptr)
    {
        // The level's side is freed first, since the end's own record, reset just below, is what
        // tells which level and side that is.
        if (here.m_Level != nullptr && here.m_Side < SCampaignLevel::kSideCount)
        {
            here.m_Level->m_Sides[here.m_Side] = {};
        }
        here = {};
        return true;
    }
    // An occupied end is not reattached: it must first be detached with a null level, otherwise
    // the old level's side would keep pointing at this path.
    if (side >= SCampaignLevel::kSideCount || here.m_Level != nullptr ||
        level->m_Sides[side].m_Path != nullptr)
    {
        return false;
    }
    here = {level->m_Id, level, side};
    level->m_Sides[side] = {m_Id, this, end};
    return true;
}

void SCampaignPath::SetState(const uint32_t state)
{
    m_State = state;
    // Passing the stored time back keeps the moment of the line's animation unchanged.
    Rebuild(m_LineTime);
}

void SCampaignPath::Rebuild(const double time)
{
    // A file may hold fewer points than the ends and their handles need; the last point is repeated, which
    // keeps the curve's end where it was.
    if (m_ControlPoints.size() < kLeastControlPoints)
    {
        const SMapPoint last = m_ControlPoints.empty() ? SMapPoint{} : m_ControlPoints.back();
        m_ControlPoints.resize(kLeastControlPoints, last);
    }
    // Read after the padding, so it is at least 4. With exactly 4 points the start sets 0 and 1
    // and the finish sets 2 and 3, so neither overwrites the other.
    const size_t count = m_ControlPoints.size();
    if (const SCampaignPathEnd& start = m_Ends[0]; start.m_Level != nullptr)
    {
        m_ControlPoints[0] = LevelPoint(*start.m_Level);
        m_ControlPoints[1] = HandlePoint(*start.m_Level, start.m_Side);
    }
    if (const SCampaignPathEnd& finish = m_Ends[1]; finish.m_Level != nullptr)
    {
        m_ControlPoints[count - 2] = HandlePoint(*finish.m_Level, finish.m_Side);
        m_ControlPoints[count - 1] = LevelPoint(*finish.m_Level);
    }
    UpdateColour();
    m_LineTime = time;
    BuildLine();
}

void SCampaignPath::BuildLine()
{
    std::vector<Corvath::SSplinePoint> points;
    points.reserve(m_ControlPoints.size());
    for (const SMapPoint& point : m_ControlPoints)
    {
        points.push_back({point.x, point.y});
    }
    m_Line.SetControlPoints(points);
}

void SCampaignPath::UpdateColour()
{
    switch (m_State)
    {
    case kEnabled:
        m_LineColour = kEnabledColour;
        break;
    case kDisabled:
        m_LineColour = kDisabledColour;
        break;
    default:
        m_LineColour = kOtherColour;
        break;
    }
}
