/*
 * Derives a message's direction from its name's prefix, so renaming a message can change who may
 * send it; names with neither prefix count as Either.
 */
#include "Core/Services/NameTable.h"
#include "Network/NetMessageId.h"

#include <cstring>

namespace
{

bool HasPrefix(const char* name, const char* prefix)
{
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

} // namespace

ENetDirection NetMessageDirection(const uint32_t id)
{
    const char* const name = NetMessageName(id);
    if (HasPrefix(name, "CLI_"))
    {
        return ENetDirection::ClientToHost;
    }
    if (HasPrefix(name, "SRV_"))
    {
        return ENetDirection::HostToClient;
    }
    return ENetDirection::Either;
}
