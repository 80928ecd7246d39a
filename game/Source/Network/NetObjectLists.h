#pragma once

#include "Network/NetPacket.h"
#include "Network/PacketOps.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The id lists clients send: CLI_ACTIVE_OBJECT_LIST (the active objects, ascending, in the step coding),
// CLI_UNKNOWN_OBJECTS (ids the host updated that the client does not keep, ascending, in the step coding)
// and CLI_COLLISION_LIST (the objects its shots hit, largest first, in the difference coding).

// Room of an active-object list: 4 bytes per object and 128 more.
size_t ActiveListCapacity(size_t count);

// Ascending ids in packets of the message, each list starting again from 0; a packet is closed before an
// id that would take it past the capacity. No packet without ids.
std::vector<Corvath::NetPacketRef> BuildStepIdPackets(uint16_t messageId, std::span<const uint32_t> ids,
                                                      size_t capacity);
// Strictly ascending step-coded ids up to the payload's end, at most `limit`; empty otherwise.
std::optional<std::vector<uint32_t>> ReadAscendingIds(Corvath::NetPacket& packet, size_t limit);

// The ids, largest first, in one packet (8 bytes of room per id); null without ids.
Corvath::NetPacketRef BuildCollisionPacket(std::span<const uint32_t> largestFirst);
