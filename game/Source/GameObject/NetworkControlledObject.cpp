#include "GameObject/NetworkControlledObject.h"

#include "GameObject/NetworkObjectMap.h"

NetworkControlledObject::~NetworkControlledObject()
{
    Deactivate();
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
