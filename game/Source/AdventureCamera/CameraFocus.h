#pragma once

#include "Math/Vector3.h"

// Something the adventure camera keeps in view.
class ICameraFocus
{
public:
    virtual ~ICameraFocus() = default;
    virtual bool IsFocusActive() const = 0;
    virtual Corvath::Vector3 GetFocusPosition() const = 0;
    // The facing, in radians counter-clockwise from +x.
    virtual float GetFocusAngle() const = 0;
    virtual float GetFocusWeight() const = 0;
};
