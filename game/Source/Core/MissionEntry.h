#pragma once

#include <cstddef>
#include <string>

struct SObjective;

// The map catalogue's entry of a mission in its campaign's pack. The map catalogue implements it.
class IMissionEntry
{
public:
    virtual ~IMissionEntry() = default;

    // The mission's name, shown while it loads.
    virtual std::string GetName() const = 0;
    // The objectives of the mission's summary, in id order; null out of range. An entry whose summary
    // holds none has none.
    virtual size_t GetObjectiveCount() const { return 0; }
    virtual const SObjective* GetObjective(size_t /*index*/) const { return nullptr; }
};
