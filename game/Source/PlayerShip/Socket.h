#pragma once

#include "Component/HullComponent.h"

class CComponent;

// One socket of an installed hull, with the component in it. The component belongs to the player's
// inventory; the socket only holds it.
class CSocket
{
public:
    explicit CSocket(const SSocketDesc& desc) : m_Desc(desc) {}
    virtual ~CSocket() = default;

    // Refuses a component installed elsewhere (unless forced) and one whose kind and the socket's type
    // mask are both 0. The component moves to the socket's location; null just empties the socket.
    bool Install(CComponent* component, bool force);
    // The held component is no longer installed; the socket is empty.
    void Clear();

    CComponent* GetComponent() const { return m_Component; }
    const SSocketDesc& GetDesc() const { return m_Desc; }
    bool AcceptsTurrets() const { return (m_Desc.m_Type & kComponentTurret) != 0; }

private:
    SSocketDesc m_Desc;
    CComponent* m_Component = nullptr;
};
