/*
 * Changes a player ship's hull and the components in its sockets. SetHull replaces the sockets
 * with ones made from the new hull, and InstallComponent fills, swaps or empties a single one.
 * Both finish a change with RebuildFromComponents, because weapon groups, ability and totals are
 * derived from the sockets and would otherwise refer to what was taken out.
 */
#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "PlayerShip/PlayerShip.h"

void CPlayerShip::EmptySockets()
{
    for (const auto& socket : m_Sockets)
    {
        socket->Clear();
    }
    m_Sockets.clear();
}

bool CPlayerShip::SetHull(CHullComponent* const hull)
{
    if (hull == m_Hull)
    {
        return false;
    }
    if (m_Hull != nullptr)
    {
        m_Hull->SetInstalled(false);
    }
    EmptySockets();
    m_Hull = hull;
    if (hull != nullptr)
    {
        hull->SetInstalled(true);
        hull->SetUsed(true);
        for (int32_t i = 0; i < hull->GetSocketCount(); ++i)
        {
            m_Sockets.push_back(std::make_unique<CSocket>(*hull->GetSocket(i)));
        }
    }
    RebuildFromComponents();
    return true;
}

bool CPlayerShip::InstallComponent(const int32_t socket, CComponent* const component, const bool force)
{
    if (socket < 0 || socket >= GetSocketCount())
    {
        return false;
    }
    CSocket& target = *m_Sockets[static_cast<size_t>(socket)];
    // Nothing would change, so no rebuild is needed; emptying an empty socket ends here too.
    if (target.GetComponent() == component)
    {
        return true;
    }
    if (component != nullptr && component->IsInstalled() && !force)
    {
        for (int32_t other = 0; other < GetSocketCount(); ++other)
        {
            if (m_Sockets[static_cast<size_t>(other)]->GetComponent() == component)
            {
                // Takes the component out of its old socket first, so that a plain move does not
                // leave it in two. The inner call passes null and so cannot come back here.
                InstallComponent(other, nullptr, false);
                break;
            }
        }
    }
    if (!target.Install(component, force))
    {
        return false;
    }
    RebuildFromComponents();
    return true;
}

void CPlayerShip::RemoveComponent(const CComponent* const component)
{
    for (int32_t socket = 0; socket < GetSocketCount(); ++socket)
    {
        // Null would match the first empty socket, so it is ruled out.
        if (component != nullptr && m_Sockets[static_cast<size_t>(socket)]->GetComponent() == component)
        {
            InstallComponent(socket, nullptr, false);
            return;
        }
    }
}

CComponent* CPlayerShip::GetSocketComponent(const int32_t socket) const
{
    return socket >= 0 && socket < GetSocketCount() ? m_Sockets[static_cast<size_t>(socket)]->GetComponent()
                                                    : nullptr;
}

// Keeps the sockets themselves and leaves the totals alone: the caller must run
// RebuildFromComponents afterwards, as LoadLoadout does.
void CPlayerShip::ClearSockets()
{
    for (const auto& socket : m_Sockets)
    {
        socket->Clear();
    }
}

std::string CPlayerShip::GetActiveArtifactName() const
{
    return m_Ability != nullptr ? CActiveArtifactComponent::AbilityName(m_Ability->GetAbility().m_Ability)
                                : "None";
}
