#pragma once

// What the world asks of a door: whether it is open, and to open, close or toggle it. A door plays its
// animations and sound and lets things pass while open; those belong to the door itself.
class IDoor
{
public:
    virtual ~IDoor() = default;

    virtual bool IsOpen() const = 0;
    // Nothing when the door already is in that state.
    virtual void SetOpen(bool open) = 0;
    virtual void Toggle() = 0;
};
