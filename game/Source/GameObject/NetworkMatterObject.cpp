#include "GameObject/NetworkMatterObject.h"

void INetworkMatterObject::SetID(const uint32_t id)
{
    IMatterObject::SetID(id);
    SetNetworkId(id);
}
