#include "GameObject/RunningMission.h"

namespace
{
// Main thread only, as are the objects that ask for it.
IRunningMission* g_RunningMission = nullptr;
} // namespace

void SetRunningMission(IRunningMission* const mission)
{
    g_RunningMission = mission;
}

IRunningMission* GetRunningMission()
{
    return g_RunningMission;
}
