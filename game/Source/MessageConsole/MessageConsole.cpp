#include "MessageConsole/MessageConsole.h"

#include "Interface/Control/StaticText.h"
#include "System/GameClock.h"

#include <algorithm>
#include <cmath>

namespace
{
// How far scrolled positions may drift from where they meet, in interface units.
constexpr float kPositionSlack = 0.001f;
} // namespace

void CMessageConsole::Update(const float dt)
{
    const float step = m_Clock.IsRunning() ? dt : 0.0f;
    ExpireOldestLine(step);
    DeleteOldestLeft();
    ScrollLines(step);
    FollowOldestLine(step);
}

void CMessageConsole::ExpireOldestLine(const float dt)
{
    if (m_Lines.empty())
    {
        return;
    }
    SLine& oldest = m_Lines.back();
    if (m_Clock.GetGameTime() <= static_cast<double>(oldest.m_Start) + oldest.m_Duration)
    {
        return;
    }
    const float alpha = oldest.m_Alpha - kFadeSpeed * dt;
    oldest.m_Alpha = std::max(alpha, 0.0f);
    Place(oldest);
    if (alpha < 0.0f)
    {
        m_Leaving.push_front(oldest);
        m_Lines.pop_back();
    }
}

// A line that left stays until the tray has shrunk below it. One that stands right on the tray's top edge
// is out of it too: the tray follows the top of the oldest line shown, so a faded line above that one
// would otherwise stay for as long as any line is shown.
void CMessageConsole::DeleteOldestLeft()
{
    if (!m_Leaving.empty() && m_Leaving.back().m_Y + kPositionSlack >= m_TrayHeight)
    {
        m_Leaving.back().m_Text->Delete();
        m_Leaving.pop_back();
    }
}

void CMessageConsole::ScrollLines(const float dt)
{
    if (m_Lines.empty() || m_Lines.front().m_Y >= 0.0f)
    {
        return;
    }
    const float shift = std::min(kScrollSpeed * dt, -m_Lines.front().m_Y);
    for (std::deque<SLine>* const lines : {&m_Lines, &m_Leaving})
    {
        for (SLine& line : *lines)
        {
            line.m_Y += shift;
            Place(line);
        }
    }
    SetTrayHeight(m_TrayHeight + shift);
}

// The tray reaches up to the top of the oldest line shown.
void CMessageConsole::FollowOldestLine(const float dt)
{
    const float target = m_Lines.empty() ? 0.0f : m_Lines.back().m_Text->GetHeight() + m_Lines.back().m_Y;
    if (m_TrayHeight == target)
    {
        return;
    }
    const float most = kScrollSpeed * dt;
    const float gap = target - m_TrayHeight;
    SetTrayHeight(std::fabs(gap) <= most ? target : m_TrayHeight + std::copysign(most, gap));
}

void CMessageConsole::DeleteOldest()
{
    std::deque<SLine>& lines = m_Leaving.empty() ? m_Lines : m_Leaving;
    lines.back().m_Text->Delete();
    lines.pop_back();
}
