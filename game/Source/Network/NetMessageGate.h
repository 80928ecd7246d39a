#pragma once

#include <cstddef>
#include <cstdint>

// Join states of a connection, as each side keeps it for its peer. A connection only moves up.
inline constexpr int32_t kJoinNew = 0;
inline constexpr int32_t kJoinHandshakeSent = 1;
inline constexpr int32_t kJoinJoining = 2;
inline constexpr int32_t kJoinChallenged = 3;
inline constexpr int32_t kJoinJoined = 4;

// Whether a message (its id without bit 15) may arrive on a connection in the join state. `hosting`: this
// machine is the host, so the peer is a client. Once joined, a host takes no SRV_ message and a client no
// CLI_ message; before that only the join exchange passes.
bool IsMessageAllowed(int32_t joinState, uint16_t id, bool hosting);

// Whether the payload (the bytes after the id) has the size the message's layout gives; messages whose
// layout is not fixed here pass.
bool HasMessagePayloadSize(uint16_t id, const uint8_t* payload, size_t size);
