#pragma once

#include "Mission/MissionServices.h"

class CCore;

// The running core as the host of its missions: which state is current, the core's own outline passes
// (a running mission composes its glows itself, before the HUDs, so the core's must not run again over
// them), and the players' pause presses.
class CCoreMissionHost final : public IMissionHost
{
public:
    explicit CCoreMissionHost(CCore& core) : m_Core(core) {}

    bool IsMissionStateCurrent() const override;
    void ClearPostProcessing() override;
    bool WasPausePressed(int32_t controller) const override;

private:
    CCore& m_Core;
};
