#pragma once

#include <string>

// The map catalogue's entry of a mission in its campaign's pack. The map catalogue implements it.
class IMissionEntry
{
public:
    virtual ~IMissionEntry() = default;

    // The mission's name, shown while it loads.
    virtual std::string GetName() const = 0;
};
