#pragma once

#include "Map/SkyBoxDesc.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvath
{
class CTagFile;
}

// Reads the backdrop descriptions: a section "backdrops" of sections "backdrop" with the keys id, name,
// mesh and material. A key a section leaves out keeps the value of the section before it.
class CBackdropFile
{
public:
    static constexpr const char* kFileName = "Data/Backdrops/backdrops.txt";
    // A file that describes more is refused; the game ships a handful.
    static constexpr size_t kMaxBackdrops = 1024;

    CBackdropFile() = default;
    virtual ~CBackdropFile() = default;

    // Appends the descriptions of the game's file in file order. False, with an error logged, when the file
    // is missing or does not parse; what was read before the failure stays in the list.
    bool Load(SkyBoxDescList& descriptions);
    bool LoadText(const std::string& fileName, std::string_view text, SkyBoxDescList& descriptions);

private:
    template <typename Parse>
    bool Read(const std::string& fileName, Parse parse, SkyBoxDescList& descriptions);
    static int32_t OnBackdrop(std::string_view section, Corvath::CTagFile& reader, void* user);

    SSkyBoxDesc m_Working;
    SkyBoxDescList* m_Output = nullptr;
    size_t m_Read = 0;
};
