#include "SceneResult.h"

#include <algorithm>

namespace PhysicsBench
{

StepTimes Summarise(std::vector<double> stepMs)
{
    if (stepMs.empty())
    {
        return {};
    }
    std::sort(stepMs.begin(), stepMs.end());
    return {stepMs[stepMs.size() / 2], stepMs.back()};
}

} // namespace PhysicsBench
