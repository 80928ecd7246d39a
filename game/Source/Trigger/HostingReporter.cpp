/*
 * Hands a fired trigger to the network layer, but only on the hosting computer; elsewhere it
 * reports false and sends nothing.
 */
#include "Trigger/HostingReporter.h"

#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/Game.h"
#include "Core/GameVariable.h"
#include "GameObject/NetworkMatterObject.h"

namespace
{

uint32_t NetworkIdOf(IGameObject* const target)
{
    IMatterObject* const matter =
        target != nullptr && target->IsMatterObject() ? static_cast<IMatterObject*>(target) : nullptr;
    const INetworkMatterObject* const networked = matter != nullptr ? matter->GetNetworkObject() : nullptr;
    // An id of 0 covers three cases: no target, a target that is not a matter object, and one
    // without a network object.
    return networked != nullptr ? networked->GetNetworkId() : 0;
}

} // namespace

bool HostsGame(const ICoreNetwork* const network)
{
    return network != nullptr && network->IsHosting();
}

bool CHostingReporter::ReportTriggerFired(const int32_t triggerId, IGameObject* const target,
                                          const std::vector<SVariable*>& variables)
{
    const CCore* const core = m_Game.GetCore();
    ICoreNetwork* const network = core != nullptr ? core->GetNetwork() : nullptr;
    // HostsGame also rejects a null network, so the pointer can be used below this test.
    if (!HostsGame(network))
    {
        return false;
    }
    std::vector<float> values;
    values.reserve(variables.size());
    for (const SVariable* const variable : variables)
    {
        // A null variable still fills its place, keeping values aligned with variables: 2, null, 5
        // becomes 2, 0, 5.
        values.push_back(variable != nullptr ? variable->m_Value : 0.0f);
    }
    return network->ReportTriggerFired(triggerId, NetworkIdOf(target), values);
}
