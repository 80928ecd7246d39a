/*
 * Finds materials by file name, asking the loader only for names the cache does not hold. The
 * constructor publishes the manager for Instance, and the destructor withdraws it.
 */
#include "Graphics/MaterialManager.h"

#include "Graphics/Material.h"

namespace Corvath
{

namespace
{
CMaterialManager* g_MaterialManager = nullptr;
} // namespace

CMaterialManager::CMaterialManager(IMaterialLoader& loader) : m_Loader(loader)
{
    g_MaterialManager = this;
}

CMaterialManager::~CMaterialManager()
{
    // Withdrawn before the cache is cleared, so Instance gives null while the materials are let
    // go.
    g_MaterialManager = nullptr;
    m_Cache.Clear();
}

CMaterial* CMaterialManager::GetMaterial(const std::string& fileName)
{
    // The cache holds nothing but materials.
    if (const auto cached = m_Cache.Take(fileName))
    {
        return static_cast<CMaterial*>(*cached);
    }
    CMaterial* const material = m_Loader.LoadMaterial(fileName);
    // A failed load is not cached, so the next request for that name asks the loader again.
    if (material != nullptr)
    {
        m_Cache.Insert(fileName, material);
    }
    return material;
}

CMaterialManager* CMaterialManager::Instance()
{
    return g_MaterialManager;
}

} // namespace Corvath
