#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using NetJoinDigest = std::array<uint8_t, 20>;

// The answer to the host's join challenge: SHA-1 over the 32-bit value and the 64-bit value, each
// little-endian, then the password's bytes (none for an empty password). Only this digest travels; the
// password never does.
NetJoinDigest ChallengeResponseDigest(uint32_t value32, uint64_t value64, std::string_view password);

// Compares in a time that does not depend on where the digests differ.
bool JoinDigestsEqual(const NetJoinDigest& a, const NetJoinDigest& b);

// Challenge values from the system's random source; false when it could not give them.
bool DrawChallengeValues(uint32_t& value32, uint64_t& value64);
