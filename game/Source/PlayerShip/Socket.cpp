/*
 * Puts components into a hull socket and takes them out, keeping each component's installed flag
 * in step with the socket's pointer.
 */
#include "PlayerShip/Socket.h"

#include "Component/Component.h"

bool CSocket::Install(CComponent* const component, const bool force)
{
    if (component != nullptr)
    {
        if (component->IsInstalled() && !force)
        {
            return false;
        }
        if (component->GetKind() == 0 && m_Desc.m_Type == 0)
        {
            return false;
        }
    }
    // The old component is released before the new one is marked, so forcing in the component
    // already held leaves it installed.
    if (m_Component != nullptr)
    {
        m_Component->SetInstalled(false);
    }
    m_Component = component;
    if (component != nullptr)
    {
        component->SetInstalled(true);
        if (!force)
        {
            component->SetUsed(true);
        }
        component->SetMount(m_Desc.m_LocationX, m_Desc.m_LocationY);
    }
    return true;
}

void CSocket::Clear()
{
    if (m_Component != nullptr)
    {
        m_Component->SetInstalled(false);
    }
    m_Component = nullptr;
}
