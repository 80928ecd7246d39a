#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The place of one mission entry in a campaign level's mission list.
struct SMissionSlotName
{
    std::string levelName;
    int32_t position = 0;
};

// Where the text form of trigger options finds the things that option ids name: the game's variables,
// timers, regions, objects and the rest, the current campaign's levels and components, the sound effects
// and the backdrops.
class ITriggerOptionNames
{
public:
    virtual ~ITriggerOptionNames() = default;

    // The name of the thing that an option of the kind names by this id (for the force kind, the force
    // with this index 0 to 7); none when there is no such thing.
    virtual std::optional<std::string> FindName(uint32_t kind, uint32_t id) const = 0;

    // The level whose id is the upper 16 bits of the value and the 0-based position in its mission list of
    // the entry whose id is the value; none when either does not exist.
    virtual std::optional<SMissionSlotName> FindMissionSlot(uint32_t value) const = 0;
};
