#pragma once

#include "Graphics/MaterialLoader.h"
#include "Graphics/ResourceCache.h"

#include <string>

namespace Corvath
{

// The named cache of materials, a global singleton while it exists. It holds no reference; materials may
// outlive it, and releasing one later does not reach the destroyed manager.
class CMaterialManager
{
public:
    explicit CMaterialManager(IMaterialLoader& loader);
    CMaterialManager(const CMaterialManager&) = delete;
    CMaterialManager& operator=(const CMaterialManager&) = delete;
    virtual ~CMaterialManager();

    // A counted reference the caller owns, loading the file on a miss; null when the load fails or the
    // cached material is being destroyed.
    CMaterial* GetMaterial(const std::string& fileName);

    // The manager that exists, or null.
    static CMaterialManager* Instance();

private:
    IMaterialLoader& m_Loader;
    CResourceCache m_Cache;
};

} // namespace Corvath
