#pragma once

#include "GameObject/MatterDesc.h"
#include "GameObject/ObjectTypeTags.h"

#include <string>

// The definition of an item, a pickup: a matter definition with its life and the text shown when it is
// picked up.
struct SItemDesc : SMatterDesc
{
    SItemDesc() { m_TypeTag = kTagItem; }

    // Seconds; 0 lives until picked up.
    float m_Life = 0.0f;
    std::string m_PickupText;
};
