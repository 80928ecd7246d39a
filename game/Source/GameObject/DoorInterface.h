#pragma once

// What the world asks of a door: whether it is open, and to open, close or toggle it. A door plays its
// animations and sound and lets things pass while open; those belong to the door itself.
class IDoor
{
public:
    virtual ~IDoor() = default;

    virtual bool IsOpen() const = 0;
    // False, changing nothing, when this computer may not change the door's state. The door sounds also
    // when it already is in that state.
    virtual bool SetOpen(bool open) = 0;
    // The host's word, on a computer that does not decide: the door moves as SetOpen moves it, unsent.
    virtual void ApplyHostState(bool open) = 0;
    virtual bool Toggle() = 0;
};
