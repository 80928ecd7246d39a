/*
 * Loads each tileset once and shares it by reference count, with a linear search over the names
 * already loaded.
 */
#include "Map/TilesetCache.h"

#include "File/IgnoreCase.h"

#include <algorithm>

Corvath::CountedPtr<CTileset> CTilesetCache::Get(const std::string& fileName)
{
    const auto cached = std::find_if(m_Tilesets.begin(), m_Tilesets.end(),
                                     [&fileName](const Corvath::CountedPtr<CTileset>& tileset) {
                                         return Corvath::EqualsIgnoringCase(tileset->GetFileName(), fileName);
                                     });
    if (cached != m_Tilesets.end())
    {
        return *cached;
    }
    Corvath::CountedPtr<CTileset> loaded = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
    // A failed load is not remembered, so the next request for that name tries the file again.
    if (!loaded->Load(fileName))
    {
        return {};
    }
    // The copy stored here is the cache's own reference.
    m_Tilesets.push_back(loaded);
    return loaded;
}
