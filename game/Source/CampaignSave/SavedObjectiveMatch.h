#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Which objective of the campaign's walk (level by level, slot by slot, list order) each record of a saved
// game's objectives stands for. An id keeps only 8 bits of the level id, so levels 256 apart give the same
// ids: record i is objective i of the walk when their ids agree (the walk the game was saved with);
// otherwise the one objective not yet matched that has the id; otherwise none. The stored id "none"
// (0xFFFFFFFF) matches nothing.
std::vector<std::optional<size_t>> MatchSavedObjectives(std::span<const uint32_t> walkIds,
                                                        std::span<const uint32_t> recordIds);
