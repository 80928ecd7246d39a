/*
 * Moves the map marker between levels. StartTravel picks a path and direction, Advance adds
 * distance each frame, and FinishTravel settles on the far level. A non-null m_Path marks a travel
 * under way, and m_Level stays the departure level until arrival.
 */
#include "Campaign/CampaignCursor.h"

#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"

Corvath::Vector3 CCampaignCursor::GetFocusPosition() const
{
    return {m_Position[0], m_Position[1], m_Position[2]};
}

void CCampaignCursor::SetPosition(const float x, const float y, const float z)
{
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
}

void CCampaignCursor::SnapToLevel()
{
    if (m_Level != nullptr)
    {
        SetPosition(m_Level->m_Position[0], m_Level->m_Position[1], m_Level->m_Position[2]);
    }
}

bool CCampaignCursor::StartTravel(const uint32_t side)
{
    if (IsTravelling())
    {
        FinishTravel();
    }
    if (m_Level == nullptr || side >= SCampaignLevel::kSideCount)
    {
        return false;
    }
    const SCampaignLevelSide& here = m_Level->m_Sides[side];
    if (here.m_Path == nullptr || here.m_Path->m_State != SCampaignPath::kEnabled)
    {
        return false;
    }
    m_Path = here.m_Path;
    m_Progress = 0.0f;
    // A level at the path's end 0 travels toward end 1, any other toward end 0.
    m_Forward = here.m_End == 0;
    return true;
}

void CCampaignCursor::Advance(const float frameTime)
{
    if (m_Path == nullptr)
    {
        return;
    }
    m_Progress += frameTime * kSpeed;
    const float length = m_Path->m_Line.GetLength();
    // Progress is a distance: 5 units along a 20-unit line give 0.25, sampled at 0.75 when going
    // backward. A line without length arrives at once instead of dividing by zero.
    const float t = length > 0.0f ? m_Progress / length : 1.0f;
    if (t >= 1.0f)
    {
        FinishTravel();
        return;
    }
    const Corvath::SSplinePoint point = m_Path->m_Line.GetPoint(m_Forward ? t : 1.0f - t);
    SetPosition(point.m_X, point.m_Y, 0.0f);
}

void CCampaignCursor::FinishTravel()
{
    if (m_Path == nullptr)
    {
        return;
    }
    SCampaignLevel* const destination = m_Path->m_Ends[m_Forward ? 1 : 0].m_Level;
    // A path whose far end is loose brings the cursor back to where it set off.
    if (destination != nullptr)
    {
        m_Level = destination;
    }
    m_Path = nullptr;
    m_Progress = 0.0f;
    // Replaces the last sampled point, whose z is 0, with the level's own position.
    SnapToLevel();
}
