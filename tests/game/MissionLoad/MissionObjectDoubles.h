#pragma once

// Missions whose objects come from the definition shelf, with meshes and materials from the fake loader.

#include "MissionFileDoubles.h"
#include "MissionObjectShelf.h"

#include "FakeLoader.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/MeshManager.h"

#include <memory>

namespace MissionFileTesting
{

// Missions whose objects come from the shelf.
struct SObjectFileFixture : SMissionFileFixture
{
    std::unique_ptr<CMission> MakeObjectMission()
    {
        SMissionServices services = Services();
        services.m_ObjectSets = &m_Sets;
        services.m_Campaigns = &m_Campaigns;
        services.m_Tilesets = &m_Tilesets;
        services.m_Objects = &m_Shelf;
        return std::make_unique<CMission>(m_Game.Setup(), services);
    }

    FakeLoader m_Loader;
    Corvath::CMeshManager m_Meshes{m_Loader};
    Corvath::CMaterialManager m_Materials{m_Loader};
    CDefinitionShelf m_Shelf;
};

} // namespace MissionFileTesting
