#include "Trigger/HostingReporter.h"

#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Game.h"

bool HostsGame(const ICoreNetwork* const network)
{
    return network != nullptr && network->IsHosting();
}

bool CHostingReporter::ReportTriggerFired(int32_t /*triggerId*/, IGameObject* /*target*/,
                                          const std::vector<SVariable*>& /*variables*/)
{
    const CCore* const core = m_Game.GetCore();
    return core != nullptr && HostsGame(core->GetNetwork());
}
