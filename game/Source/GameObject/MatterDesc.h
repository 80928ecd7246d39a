#pragma once

#include "GameObject/DropEntry.h"
#include "GameObject/ObjectStats.h"
#include "GameObject/ObjectTypeTags.h"

#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The definition of a matter object of an object set, from which world objects are initialised: its
// names and files, stats, flags, body, drops, money and sparkles.
struct SMatterDesc
{
    SMatterDesc() = default;
    SMatterDesc(const SMatterDesc&) = delete;
    SMatterDesc& operator=(const SMatterDesc&) = delete;
    virtual ~SMatterDesc() = default;

    // The body gets the shape from now on; the definition keeps it.
    void AddShape(std::unique_ptr<Corvath::SShapeDesc> shape)
    {
        m_Body.m_Shapes.Append(shape.get());
        m_ShapeStore.push_back(std::move(shape));
    }

    // The low 24 bits of the definition id; the set's slot gives the top 8.
    uint32_t m_LocalId = 0;
    std::string m_Name = "Object";
    int32_t m_Folder = 0;
    // The AI script function that pilots the object.
    std::string m_AIFunction = "None";
    std::string m_Mesh;
    std::string m_Material;
    std::string m_Icon;
    SObjectStats m_Stats;
    bool m_Transparent = false;
    bool m_Dynamic = true;
    bool m_Gravityable = true;
    bool m_GravityCentre = false;
    bool m_MultiGravityable = true;
    bool m_InfiniteShield = false;
    bool m_DeathExplode = true;
    bool m_DropInPlace = false;
    // Radians.
    float m_MaxSway = 0.1308997f;
    Corvath::SBodyDesc m_Body;
    std::vector<SDropEntry> m_Drops;
    float m_MoneyDropRate = 1.0f;
    int32_t m_MoneyDropMin = 0;
    int32_t m_MoneyDropMax = 0;
    bool m_Sparkles = false;
    uint32_t m_SparkleColour = 0xFFFFFFFF;
    float m_SparkleSize = 1.0f;
    uint32_t m_TypeTag = 0x10000000;

    // The forces the object fights for, bits of forces 1 to 8.
    uint32_t m_Forces = 0;

private:
    std::vector<std::unique_ptr<Corvath::SShapeDesc>> m_ShapeStore;
};
