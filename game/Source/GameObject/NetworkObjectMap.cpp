#include "GameObject/NetworkObjectMap.h"

namespace
{
// Main thread only, as are the objects that use it.
INetworkObjectMap* g_NetworkObjectMap = nullptr;
} // namespace

void SetNetworkObjectMap(INetworkObjectMap* const map)
{
    g_NetworkObjectMap = map;
}

INetworkObjectMap* GetNetworkObjectMap()
{
    return g_NetworkObjectMap;
}
