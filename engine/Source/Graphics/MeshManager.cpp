/*
 * Hands out meshes by file name, loading through the loader on a cache miss and keeping the result
 * for later requests. Construction publishes the manager through Instance, and destruction
 * withdraws it.
 */
#include "Graphics/MeshManager.h"

#include "Graphics/Mesh.h"

namespace Corvath
{

namespace
{
CMeshManager* g_MeshManager = nullptr;
} // namespace

CMeshManager::CMeshManager(IMeshLoader& loader) : m_Loader(loader)
{
    g_MeshManager = this;
}

CMeshManager::~CMeshManager()
{
    m_Cache.ReleaseAll();
    g_MeshManager = nullptr;
}

CMesh* CMeshManager::GetMesh(const std::string& fileName)
{
    if (const auto cached = m_Cache.Take(fileName))
    {
        // Only meshes are cached here.
        return static_cast<CMesh*>(*cached);
    }
    CMesh* const mesh = m_Loader.LoadMesh(fileName);
    // A failed load is not cached, so the next request tries again.
    if (mesh != nullptr)
    {
        m_Cache.Insert(fileName, mesh);
    }
    return mesh;
}

CMeshManager* CMeshManager::Instance()
{
    return g_MeshManager;
}

} // namespace Corvath
