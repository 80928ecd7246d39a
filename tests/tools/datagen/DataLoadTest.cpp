#include "DataSet.h"
#include "RecordingGraphics.h"

#include "Graphics/DdsVolumeReader.h"
#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Material.h"
#include "Graphics/MaterialFile.h"
#include "Graphics/Pass.h"
#include "Graphics/RenderOption.h"
#include "Graphics/RenderOptionSet.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"
#include "Graphics/XFNTFile.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace
{

using DataSet::GamePath;
using DataSet::HasExtension;

// Every file of the data set whose name ends in the extension.
std::vector<std::string> FilesEndingIn(const char* extension)
{
    std::vector<std::string> found;
    for (const std::string& file : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        if (HasExtension(file, extension))
        {
            found.push_back(file);
        }
    }
    return found;
}

class DataLoadTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
    }
};

TEST_F(DataLoadTest, EveryFontHasItsGlyphsOnItsPage)
{
    const std::vector<std::string> fonts = FilesEndingIn(".xfnt");
    ASSERT_EQ(fonts.size(), 3u);
    for (const std::string& name : fonts)
    {
        Corvath::CXFNTFile file;
        ASSERT_TRUE(file.Load(GamePath(name))) << name;
        Corvath::CFont* const font = Corvath::IGraphicsFactory::Instance()->CreateFont(GamePath(name));
        ASSERT_NE(font, nullptr) << name;
        // A capital letter is one unit high, and every glyph lies on the page with room of its own.
        EXPECT_GT(font->GetUnitScale(), 1.0f) << name;
        for (const Corvath::STextureRect& glyph : font->GetGlyphs())
        {
            EXPECT_GE(glyph.m_U0, 0.0f) << name;
            EXPECT_GE(glyph.m_V0, 0.0f) << name;
            EXPECT_LE(glyph.m_U1, 1.0f) << name;
            EXPECT_LE(glyph.m_V1, 1.0f) << name;
            EXPECT_LT(glyph.m_U0, glyph.m_U1) << name;
            EXPECT_FLOAT_EQ((glyph.m_V1 - glyph.m_V0) * font->GetUnitScale(), 1.0f) << name;
        }
        const std::string page = std::filesystem::path(GamePath(name)).replace_extension(".png").string();
        Corvath::ITexture* const texture = Corvath::CTextureManager::Instance()->GetTexture(page, false);
        ASSERT_NE(texture, nullptr) << page;
        EXPECT_GT(texture->GetWidth(), 0) << page;
        texture->Release();
        font->Release();
    }
}

TEST_F(DataLoadTest, EveryTextureLoads)
{
    const std::vector<std::string> textures = FilesEndingIn(".png");
    ASSERT_FALSE(textures.empty());
    for (const std::string& name : textures)
    {
        Corvath::ITexture* const texture =
            Corvath::CTextureManager::Instance()->GetTexture(GamePath(name), true);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->GetWidth(), 0) << name;
        texture->Release();
    }
}

TEST_F(DataLoadTest, EveryMaterialLoadsWithItsTexture)
{
    const std::vector<std::string> materials = FilesEndingIn(".xmat");
    ASSERT_FALSE(materials.empty());
    for (const std::string& name : materials)
    {
        Corvath::CMaterial* const material = Corvath::CMaterialFile(GamePath(name)).Load();
        ASSERT_NE(material, nullptr) << name;
        EXPECT_FALSE(material->GetName().empty()) << name;
        Corvath::CPass* const pass = Corvath::CMaterial::GetPass(material->GetFirstTechnique(), 0);
        ASSERT_NE(pass, nullptr) << name;
        const auto* const texture = pass->GetOptions().GetOption<Corvath::CROTexture>(false);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_NE(texture->GetTexture(), nullptr) << name << " names " << texture->GetFileName();
        material->Release();
    }
}

TEST_F(DataLoadTest, TheNoiseVolumeHasItsWholeChainOfLevels)
{
    const std::string bytes = DataSet::ReadPlainFile(DataSet::kBuiltFolder / "NoiseVolume.dds");
    const std::optional<Corvath::SDdsVolume> volume =
        Corvath::ReadDdsVolume(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(volume.has_value());
    ASSERT_EQ(volume->m_Levels.size(), 6u);
    EXPECT_EQ(volume->m_Levels.front().m_Depth, 32u);
    EXPECT_EQ(volume->m_Levels.back().m_Width, 1u);

    Corvath::IVolumeTexture* const texture = Graphics().LoadVolumeTexture("Data/NoiseVolume.dds");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDepth(), 32);
    EXPECT_EQ(texture->GetMipLevels(), 6);
    texture->Release();
}

} // namespace
