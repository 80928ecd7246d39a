#pragma once

#include "Map/Tileset.h"
#include "Map/TilesetSource.h"

#include <map>
#include <string>

// Tilesets read from texts kept by name, each request a new tileset, as a cache without its sharing.
class TextTilesetSource : public ITilesetSource
{
public:
    // Two tiles of ids 1 and 2 under every name that has no text of its own.
    static constexpr const char* kTwoTiles = "<tileset>\n"
                                             " <tile>\n  id = 1\n  mesh = a\n  material = b\n </tile>\n"
                                             " <tile>\n  id = 2\n  mesh = a\n  material = b\n </tile>\n"
                                             "</tileset>\n";

    void Add(const std::string& name, const std::string& text) { m_Texts[name] = text; }
    void Refuse(const std::string& name) { m_Refused[name] = true; }

    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        if (m_Refused.contains(fileName))
        {
            return {};
        }
        const auto text = m_Texts.find(fileName);
        auto tileset = Corvath::CountedPtr<CTileset>::Adopt(new CTileset());
        if (!tileset->LoadText(fileName, text != m_Texts.end() ? text->second : kTwoTiles))
        {
            return {};
        }
        return tileset;
    }

private:
    std::map<std::string, std::string> m_Texts;
    std::map<std::string, bool> m_Refused;
};
