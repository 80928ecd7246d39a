#pragma once

#include "Network/NetPacket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The two compact codings of network ids in game messages.
//
// Step coding: each id relative to the one before (the first relative to 0): a step forward of 0-63 is one
// byte 00dddddd, 64-8,191 two bytes 100ddddd and the low 8 bits; a step back of 1-63 is 01dddddd, 64-8,191
// 101ddddd and the low 8 bits; anything else is 0xC0 and the id as u32.
//
// Difference coding: the first id as u32; then each next id's difference from the one before, modulo 2^32:
// below 128 one byte; 128-0x3FFF two bytes, big-endian, with bit 15 set; otherwise 0xC0 and the id as u32.
// Lists in this coding go largest id first.
//
// Readers take only the shortest form our writers produce, so a peer cannot smuggle other bytes through.
namespace NetIdCoding
{

inline constexpr uint8_t kEscape = 0xC0;
inline constexpr uint32_t kMostStep = 8191;
inline constexpr uint32_t kMostShortDifference = 0x3FFF;

// Bytes the step coding of `id` after `previous` takes: 1, 2 or 5.
size_t StepIdSize(uint32_t previous, uint32_t id);
void WriteStepId(Corvath::NetPacket& packet, uint32_t previous, uint32_t id);
// The id coded after `previous`; empty, with the cursor left where it was, when the bytes are not a step.
std::optional<uint32_t> ReadStepId(Corvath::NetPacket& packet, uint32_t previous);

void WriteStepIds(Corvath::NetPacket& packet, std::span<const uint32_t> ids);
// Step-coded ids up to the packet's end, at most `limit` of them; empty when a step is bad or more follow.
std::optional<std::vector<uint32_t>> ReadStepIds(Corvath::NetPacket& packet, size_t limit);

// Bytes the difference coding of `id` after `previous` takes: 1, 2 or 5.
size_t DifferenceIdSize(uint32_t previous, uint32_t id);
// The ids must be in non-rising order; the first is written whole.
void WriteDifferenceIds(Corvath::NetPacket& packet, std::span<const uint32_t> ids);
// Difference-coded ids up to the packet's end, at most `limit` of them; empty when a difference is bad, an
// id rises above the one before, or more follow.
std::optional<std::vector<uint32_t>> ReadDifferenceIds(Corvath::NetPacket& packet, size_t limit);

} // namespace NetIdCoding
