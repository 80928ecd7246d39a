/*
 * Turns the keys of a pass or texture section into render options. The small readers test for a
 * key and pass its value to SetOption, which has the set create the option when it is missing and
 * then writes the value. A texture takes its own path, because its option holds both a file name
 * and a texture from the texture manager.
 */
#include "Graphics/MaterialPassOptions.h"

#include "Graphics/RenderOptionSet.h"
#include "Graphics/TextureManager.h"
#include "Toolbox/TagFile.h"

#include <string_view>

namespace Corvath
{

namespace
{

// Every option is the set's stage-0 option of its id; without a graphics object none is made.
template <typename Option> void SetOption(CRenderOptionSet& options, const typename Option::ValueType& value)
{
    if (Option* const option = options.GetOption<Option>(true))
    {
        option->SetValue(value);
    }
}

template <typename Option>
void ReadInteger(const CTagFile& reader, std::string_view key, CRenderOptionSet& options)
{
    // GetInt returns a plain number, which cannot say that the key is absent, so presence is
    // tested first.
    if (reader.FindKey(key) != nullptr)
    {
        SetOption<Option>(options, reader.GetInt(key));
    }
}

template <typename Option>
void ReadSwitch(const CTagFile& reader, std::string_view key, CRenderOptionSet& options)
{
    if (reader.FindKey(key) != nullptr)
    {
        // Any number but 0 turns the switch on, so 2 and -1 count like 1.
        SetOption<Option>(options, reader.GetInt(key) != 0);
    }
}

constexpr int32_t kMipFilterNone = 0;
constexpr int32_t kMipFilterPoint = 1;

} // namespace

void ReadPassOptions(const CTagFile& reader, CRenderOptionSet& options)
{
    ReadInteger<CROFillMode>(reader, "fillmode", options);
    ReadInteger<CROShadeMode>(reader, "shademode", options);
    ReadInteger<CROCullMode>(reader, "cullmode", options);
    ReadSwitch<CROLightingEnable>(reader, "lighting", options);
    ReadSwitch<CRODepthEnable>(reader, "depthtest", options);
    ReadSwitch<CRODepthWriteEnable>(reader, "depthwrite", options);
    ReadSwitch<CROAlphaBlendEnable>(reader, "alphablend", options);
}

void SetPassTexture(CRenderOptionSet& options, const std::string& texturePath)
{
    CROTexture* const option = options.GetOption<CROTexture>(true);
    if (option == nullptr)
    {
        return;
    }
    option->SetFileName(texturePath);
    CTextureManager* const textures = CTextureManager::Instance();
    // Without a texture manager the option still keeps its file name, with a null texture.
    option->AdoptTexture(textures != nullptr ? textures->GetTexture(texturePath, true) : nullptr);
}

void ReadMipFilter(const CTagFile& reader, CRenderOptionSet& options)
{
    std::string word;
    if (!reader.GetString("mipfilter", word))
    {
        return;
    }
    // The comparison is exact, so "Point" with a capital gives none.
    SetOption<CROTextureMipFilter>(options, word == "point" ? kMipFilterPoint : kMipFilterNone);
}

} // namespace Corvath
