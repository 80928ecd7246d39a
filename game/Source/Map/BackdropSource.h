#pragma once

#include <cstddef>
#include <cstdint>

struct SSkyBoxDesc;

// Where a map finds the backdrop descriptions: the core's list, read at start-up.
class IBackdropSource
{
public:
    // Null out of range.
    virtual const SSkyBoxDesc* GetSkyBoxDesc(size_t index) const = 0;
    // The first description with that id, or null.
    virtual const SSkyBoxDesc* FindBackdrop(uint32_t id) const = 0;

protected:
    ~IBackdropSource() = default;
};
