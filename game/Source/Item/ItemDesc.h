#pragma once

#include "GameObject/MatterDesc.h"
#include "GameObject/ObjectTypeTags.h"
#include "Item/ItemEffects.h"

#include <memory>
#include <string>
#include <vector>

// The definition of an item, a pickup: a matter definition with its life, the text shown when it is
// picked up and its effects.
struct SItemDesc : SMatterDesc
{
    SItemDesc() { m_TypeTag = kTagItem; }

    // Seconds; 0 lives until picked up.
    float m_Life = 0.0f;
    std::string m_PickupText;
    // Applied to the picking ship in this order.
    std::vector<std::unique_ptr<CItemEffect>> m_Effects;
};
