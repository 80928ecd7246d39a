#pragma once

// Object definitions for mission files that hold objects: a ship with three turrets, a door and an item,
// made as the object manager makes them. Their meshes and materials load through whatever mesh and
// material managers exist, such as those over the graphics tests' fake loader.

#include "Component/TurretComponent.h"
#include "Core/ObjectFactory.h"
#include "GameObject/MatterObject.h"
#include "Item/Item.h"
#include "Item/ItemDesc.h"
#include "Ship/Door.h"
#include "Ship/Ship.h"
#include "Ship/ShipDesc.h"

#include "Physics/ShapeDesc.h"

#include <memory>

namespace MissionFileTesting
{

class CDefinitionShelf final : public IObjectFactory
{
public:
    static constexpr uint32_t kShip = 0x01000001;
    static constexpr uint32_t kDoor = 0x01000002;
    static constexpr uint32_t kItem = 0x01000003;
    static constexpr int32_t kShipTurrets = 3;

    CDefinitionShelf()
    {
        for (SMatterDesc* const desc :
             {static_cast<SMatterDesc*>(&m_Ship), static_cast<SMatterDesc*>(&m_Door),
              static_cast<SMatterDesc*>(&m_Item)})
        {
            desc->m_Mesh = "Data/Thing.xmsh";
            desc->m_Material = "Data/Thing.xmat";
            desc->m_AIFunction = kNoAIScript;
            desc->m_Stats.m_Weight = 2.0f;
            desc->m_Stats.m_Engine = 10.0f;
            desc->m_Stats.m_ControlSpeed = 3.0f;
            desc->m_Stats.m_Shield = 80.0f;
            desc->m_Stats.m_Battery = 20.0f;
            desc->m_Forces = 1;
            desc->AddShape(std::make_unique<Corvath::SCircleShapeDesc>());
        }
        m_Door.m_Door = true;
        for (int32_t i = 0; i < kShipTurrets; ++i)
        {
            auto turret = std::make_unique<CTurretComponent>();
            turret->SetWeaponType(2);
            turret->InsertCannon(SCannonDesc(), 0);
            m_Ship.m_Turrets.push_back(std::move(turret));
        }
    }

    IGameObject* CreateObject(const uint32_t definitionId) override
    {
        switch (definitionId)
        {
        case kShip:
            return CShip::CreateShip(m_Ship, definitionId);
        case kDoor:
            return CDoor::CreateDoor(m_Door, definitionId);
        case kItem:
            return CItem::CreateFromDesc(definitionId, m_Item);
        default:
            return nullptr;
        }
    }

    SShipDesc m_Ship;
    SShipDesc m_Door;
    SItemDesc m_Item;
};

} // namespace MissionFileTesting
