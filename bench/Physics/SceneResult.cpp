/*
 * Reduces a run to the height range of its last steps and its median and longest step times.
 */
#include "SceneResult.h"

#include <algorithm>

namespace PhysicsBench
{

void TopBoxWatch::Note(const float height)
{
    ++m_Steps;
    if (m_Steps <= kSteps - kWatchedSteps)
    {
        return;
    }
    // Steps 1 to 400 are skipped, so step 401 replaces the initial zeros.
    const bool first = m_Steps == kSteps - kWatchedSteps + 1;
    m_Lowest = first ? height : std::min(m_Lowest, height);
    m_Highest = first ? height : std::max(m_Highest, height);
}

StepTimes Summarise(std::vector<double> stepMs)
{
    if (stepMs.empty())
    {
        return {};
    }
    std::sort(stepMs.begin(), stepMs.end());
    // An even count takes the upper middle: index 2 of 4.
    return {stepMs[stepMs.size() / 2], stepMs.back()};
}

} // namespace PhysicsBench
