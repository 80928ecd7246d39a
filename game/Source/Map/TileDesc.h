#pragma once

#include "Graphics/Model.h"
#include "Physics/Body.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <memory>

// One tile of a tileset: what a map cell of its id looks like, the static body it collides with, and the
// neighbour pattern it is made for. The pattern has one bit per neighbouring cell, counter-clockwise from
// East with +y as North: 0x01 East, 0x02 North-East, 0x04 North, 0x08 North-West, 0x10 West,
// 0x20 South-West, 0x40 South, 0x80 South-East.
struct STileDesc
{
    uint32_t m_Id = 0;
    uint32_t m_GroupId = 0;
    // The association and the soft bits: every neighbour pattern the tile may stand in.
    uint32_t m_AcceptedMask = 0;
    uint32_t m_Association = 0;
    // The tile's weight among the tiles that fit one pattern.
    float m_Occurrence = 0.0f;
    // Made for the four orthogonal neighbours only (0x55).
    bool m_FourWay = false;
    // Without a mesh or a material when their files are missing.
    Corvath::CountedPtr<Corvath::CModel> m_Model;
    // Static, one box the size of a cell about the body's position; map tiles clone it.
    std::unique_ptr<Corvath::CBody> m_Body;
};
