#pragma once

#include "Graphics/MeshLoader.h"
#include "Graphics/ResourceCache.h"

#include <string>

namespace Corvath
{

class CMesh;

// The named cache of meshes, a global singleton while it exists. It holds no reference; destroying it
// releases every mesh it still knows until that mesh is gone.
class CMeshManager
{
public:
    explicit CMeshManager(IMeshLoader& loader);
    CMeshManager(const CMeshManager&) = delete;
    CMeshManager& operator=(const CMeshManager&) = delete;
    virtual ~CMeshManager();

    // A counted reference the caller owns, loading the file on a miss; null when the load fails or the
    // cached mesh is being destroyed.
    CMesh* GetMesh(const std::string& fileName);

    // The manager that exists, or null.
    static CMeshManager* Instance();

private:
    IMeshLoader& m_Loader;
    CResourceCache m_Cache;
};

} // namespace Corvath
