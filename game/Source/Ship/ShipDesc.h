#pragma once

#include "Component/TurretComponent.h"
#include "GameObject/MatterDesc.h"

#include <memory>
#include <vector>

// The definition of a ship or a door: a matter definition with its turrets, each with its cannons. The
// ship made from it clones every turret.
struct SShipDesc : SMatterDesc
{
    SShipDesc() { m_TypeTag = kTagShip; }

    bool m_Door = false;
    std::vector<std::unique_ptr<CTurretComponent>> m_Turrets;
};
