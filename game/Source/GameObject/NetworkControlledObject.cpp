/*
 * Hands a networked part's id changes, activation and synchronised fields to the network object
 * map; without a map only the id is kept.
 */
#include "GameObject/NetworkControlledObject.h"

#include "GameObject/NetworkObjectMap.h"

NetworkControlledObject::~NetworkControlledObject()
{
    // Leaves the active map first, while the part still carries its old id.
    Deactivate();
    SetNetworkId(0);
}

void NetworkControlledObject::SetNetworkId(const uint32_t id)
{
    const uint32_t previous = m_NetworkId;
    m_NetworkId = id;
    // The map sees the part with its new id already stored and gets the old one beside it; setting
    // the same id again registers nothing.
    if (INetworkObjectMap* const map = GetNetworkObjectMap(); map != nullptr && previous != id)
    {
        map->RegisterObject(*this, previous);
    }
}

void NetworkControlledObject::Activate()
{
    if (INetworkObjectMap* const map = GetNetworkObjectMap())
    {
        map->ActivateObject(*this);
    }
}

void NetworkControlledObject::Deactivate()
{
    if (INetworkObjectMap* const map = GetNetworkObjectMap())
    {
        map->DeactivateObject(*this);
    }
}

void NetworkControlledObject::SetSyncField(const uint32_t id, const std::span<const uint8_t> bytes)
{
    constexpr uint32_t kMostSyncId = 254;
    constexpr size_t kMostSyncBytes = 255;
    if (id > kMostSyncId || bytes.size() > kMostSyncBytes)
    {
        return;
    }
    if (INetworkObjectMap* const map = GetNetworkObjectMap())
    {
        map->SetSyncField(*this, id, bytes);
    }
}
