#pragma once

#include <cstdint>
#include <string>

// The object sets a game draws its object definitions from, each in a slot 1 to 255. The object manager
// implements it.
class IObjectSets
{
public:
    virtual ~IObjectSets() = default;

    // Loads the set of the pack path into the slot unless the slot is taken; true when it was loaded.
    virtual bool LoadSet(uint32_t slot, const std::string& packPath) = 0;
    // Loads the set into the slot kept for its path or a free one; true when it was loaded.
    virtual bool LoadSetByName(const std::string& packPath) = 0;
    virtual uint32_t GetLoadedSetCount() const = 0;
    // Loaded set i: its slot and pack path; false out of range.
    virtual bool GetLoadedSet(uint32_t index, uint32_t& slot, std::string& packPath) const = 0;
};
