/*
 * Checks how material text becomes a material with techniques, passes and render options, and what
 * happens when it cannot. Most tests hand text straight to the reader and look at the options of
 * the first pass. The tests about texture references and failed loads write real files and go
 * through the graphics object and its managers, because sharing and caching happen there.
 * Materials are adopted into counted references, so a test gives back what it loaded.
 */
#include "Graphics/MaterialFile.h"
#include "Graphics/Material.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/Pass.h"
#include "Graphics/RenderOptionSet.h"
#include "Graphics/Technique.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"
#include "Toolbox/CountedPtr.h"

#include "../File/TempFolder.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace
{

using Corvath::CMaterial;
using Corvath::CMaterialFile;
using Corvath::CRenderOptionSet;

using MaterialRef = Corvath::CountedPtr<CMaterial>;

// The value of the set's option of that class, empty when the set has none.
template <typename Option> std::optional<int64_t> ValueOf(CRenderOptionSet& options)
{
    // The false asks only for an existing option. With true the set would create one, and a
    // missing key could no longer be told from a present one.
    const Option* const option = options.GetOption<Option>(false);
    if (option == nullptr)
    {
        return std::nullopt;
    }
    // Enums, flags and numbers are all widened to one type, so a single table can hold the
    // expected values.
    return static_cast<int64_t>(option->GetValue());
}

// A 2x2 uncompressed 24-bit bitmap: the smallest image the texture loader reads.
std::string TinyBitmap()
{
    std::string bytes;
    // Appends the lowest bytes of the value in little-endian order, as the bitmap format stores
    // them: a 54 of size 4 becomes 36 00 00 00.
    const auto put = [&bytes](uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
        {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    // 14 bytes of file header and 40 of info header. With two rows of 8 bytes the file comes to 70
    // bytes.
    constexpr uint32_t kHeaderSize = 54;
    constexpr uint32_t kRowSize = 8; // 2 pixels of 3 bytes, padded to 4
    bytes = "BM";
    put(kHeaderSize + 2 * kRowSize, 4);
    put(0, 4);
    put(kHeaderSize, 4);
    put(40, 4);
    // Width and height, followed by one plane and 24 bits per pixel.
    put(2, 4);
    put(2, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(2 * kRowSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    bytes.append(2 * kRowSize, '\x7F');
    return bytes;
}

// A material with one technique of one pass whose own lines are the given ones.
std::string OnePass(const std::string& passLines)
{
    // The lines must end with their own newline, because the closing pass tag is appended directly
    // behind them.
    return std::string("<material>\n name = hull\n <technique>\n  <pass>\n") + passLines +
           "  </pass>\n </technique>\n</material>\n";
}

TEST(MaterialFileTest, PathSplitsAtItsLaterSeparator)
{
    struct Split
    {
        const char* path;
        const char* directory;
        const char* fileName;
    };
    // Both separators count, whichever comes last decides, and it stays with the directory. A path
    // without one is all file name, and a path ending in one has an empty file name.
    static constexpr Split kSplits[] = {
        {"a/b\\c.mat", "a/b\\", "c.mat"},
        {"a\\b/c.mat", "a\\b/", "c.mat"},
        {"Data/Materials/hull.mat", "Data/Materials/", "hull.mat"},
        {"Data\\Materials\\hull.mat", "Data\\Materials\\", "hull.mat"},
        {"m.mat", "", "m.mat"},
        {"Data/", "Data/", ""},
        {"", "", ""},
    };
    for (const Split& split : kSplits)
    {
        const CMaterialFile file(split.path);
        EXPECT_EQ(file.GetDirectory(), split.directory) << split.path;
        EXPECT_EQ(file.GetFileName(), split.fileName) << split.path;
    }
}

// Material files on a recording graphics object, whose presence lets passes create their options.
class MaterialFileReadTest : public RecordingGraphics
{
protected:
    // The path only supplies the directory and name; the text does not have to exist on disk.
    // Adopt takes over the reference returned by LoadText without adding another, and a failed
    // load gives a null reference.
    static MaterialRef Read(const std::string& path, const std::string& text)
    {
        return MaterialRef::Adopt(CMaterialFile(path).LoadText(text));
    }

    // The material must have a first technique with at least one pass, because the pass is
    // dereferenced unchecked. The options belong to the pass, so the material has to outlive the
    // returned reference.
    static CRenderOptionSet& FirstPassOptions(const CMaterial& material)
    {
        return CMaterial::GetPass(material.GetFirstTechnique(), 0)->GetOptions();
    }

    TempFolder m_Folder;
};

TEST_F(MaterialFileReadTest, PassKeysBecomeOptionsWithTheirValues)
{
    struct KeyCase
    {
        const char* line;
        // A plain function pointer lets rows for different option classes share one constexpr
        // table.
        std::optional<int64_t> (*read)(CRenderOptionSet&);
        int64_t value;
    };
    using namespace Corvath;
    // Numbers may be decimal or hexadecimal, with spaces or tabs around the equals sign. For a
    // switch any nonzero number means on, so -3 reads back as 1.
    static constexpr KeyCase kCases[] = {
        {"fillmode = 2", &ValueOf<CROFillMode>, 2},
        {"shademode = 1", &ValueOf<CROShadeMode>, 1},
        {"cullmode = 0x1", &ValueOf<CROCullMode>, 1},
        {"lighting = 0x1", &ValueOf<CROLightingEnable>, 1},
        // A fresh lighting option holds true, so a zero must be written into it.
        {"lighting = 0", &ValueOf<CROLightingEnable>, 0},
        {"depthtest = 0", &ValueOf<CRODepthEnable>, 0},
        {"depthwrite = 0", &ValueOf<CRODepthWriteEnable>, 0},
        {"depthwrite = -3", &ValueOf<CRODepthWriteEnable>, 1},
        {"alphablend = 1", &ValueOf<CROAlphaBlendEnable>, 1},
        {"alphablend\t=\t0x10", &ValueOf<CROAlphaBlendEnable>, 1},
    };
    for (const KeyCase& key : kCases)
    {
        const MaterialRef material = Read("hull.mat", OnePass(std::string("   ") + key.line + "\n"));
        ASSERT_NE(material, nullptr) << key.line;
        CRenderOptionSet& options = FirstPassOptions(*material);
        EXPECT_EQ(key.read(options), key.value) << key.line;
        // A key creates its own option and no other.
        EXPECT_EQ(options.GetOptions().size(), 1u) << key.line;
    }
}

TEST_F(MaterialFileReadTest, ShadeModeLeavesTheFillModeOfItsPass)
{
    const MaterialRef material =
        Read("hull.mat", OnePass("   fillmode = 2\n   shademode = 1\n   speed = 4\n"));
    ASSERT_NE(material, nullptr);
    CRenderOptionSet& options = FirstPassOptions(*material);
    EXPECT_EQ(ValueOf<Corvath::CROFillMode>(options), 2);
    EXPECT_EQ(ValueOf<Corvath::CROShadeMode>(options), 1);
    // The unknown key speed is passed over without an option and without failing the load.
    EXPECT_EQ(options.GetOptions().size(), 2u);
}

TEST_F(MaterialFileReadTest, KeysOfATextureSectionStayOutOfThePass)
{
    const MaterialRef material =
        Read("hull.mat", OnePass("   <texture>\n    file = hull.png\n    cullmode = 1\n   </texture>\n"));
    ASSERT_NE(material, nullptr);
    CRenderOptionSet& options = FirstPassOptions(*material);
    EXPECT_EQ(ValueOf<Corvath::CROCullMode>(options), std::nullopt);
    // The one option is the texture's. The cullmode line inside the texture section is not taken
    // for a key of the surrounding pass.
    EXPECT_EQ(options.GetOptions().size(), 1u);
}

TEST_F(MaterialFileReadTest, TechniquesAndPassesKeepFileOrder)
{
    // The quotes around the name are not part of it, and the space inside is kept. Each pass has
    // its own cull mode, so the value tells which pass was read.
    const MaterialRef material = Read("hull.mat", "<material>\n"
                                                  " name = \"Hull plating\"\n"
                                                  " <technique>\n"
                                                  "  <pass>\n   cullmode = 1\n  </pass>\n"
                                                  "  <pass>\n   cullmode = 2\n  </pass>\n"
                                                  " </technique>\n"
                                                  " <technique>\n"
                                                  "  <pass>\n   cullmode = 3\n  </pass>\n"
                                                  " </technique>\n"
                                                  "</material>\n");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetName(), "Hull plating");
    ASSERT_EQ(material->GetTechniqueCount(), 2u);
    EXPECT_EQ(material->GetFirstTechnique(), material->GetTechnique(0));

    struct PassCase
    {
        int32_t technique;
        int32_t pass;
        int64_t cullMode;
    };
    static constexpr PassCase kPasses[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}};
    for (const PassCase& expected : kPasses)
    {
        Corvath::CPass* const pass =
            CMaterial::GetPass(material->GetTechnique(expected.technique), expected.pass);
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(ValueOf<Corvath::CROCullMode>(pass->GetOptions()), expected.cullMode);
    }
    // The pass of the second technique is not added to the first one, whose two passes were
    // checked above.
    EXPECT_EQ(material->GetTechnique(1)->GetPassCount(), 1u);
}

TEST_F(MaterialFileReadTest, SectionsOutOfPlaceAreSkipped)
{
    struct TextCase
    {
        const char* what;
        const char* text;
        uint32_t techniques;
    };
    // A misplaced section is no failure: the load gives a material, only without the skipped
    // parts. In the last case the technique counts, and the texture lacking a file is harmless
    // because it is outside a pass; inside one it would fail the load.
    static constexpr TextCase kCases[] = {
        {"no material section", "<model>\n name = ship\n</model>\n", 0},
        {"empty text", "", 0},
        {"technique outside a material", "<technique>\n <pass>\n </pass>\n</technique>\n", 0},
        {"pass directly in the material", "<material>\n name = m\n <pass>\n </pass>\n</material>\n", 0},
        {"texture without file outside a pass",
         "<material>\n name = m\n <technique>\n  <texture>\n  </texture>\n </technique>\n</material>\n", 1},
    };
    for (const TextCase& text : kCases)
    {
        const MaterialRef material = Read("m.mat", text.text);
        ASSERT_NE(material, nullptr) << text.what;
        EXPECT_EQ(material->GetTechniqueCount(), text.techniques) << text.what;
        // Most of these materials have no technique at all, so GetPass also has to answer null for
        // a null technique.
        EXPECT_EQ(CMaterial::GetPass(material->GetFirstTechnique(), 0), nullptr) << text.what;
    }
}

TEST_F(MaterialFileReadTest, FileWithoutMaterialSectionHasNoNameAndNoTechnique)
{
    const MaterialRef material = Read("m.mat", "<model>\n name = ship\n</model>\n");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetName(), "");
    // The name line in the foreign section is not picked up either.
    EXPECT_EQ(material->GetFirstTechnique(), nullptr);
}

TEST_F(MaterialFileReadTest, MipFilterKnowsOnlyNoneAndPoint)
{
    struct FilterCase
    {
        const char* line;
        std::optional<int64_t> filter;
    };
    // Only the exact lower-case word point, quoted or not, gives 1. Other words give 0, the same
    // as none, and without the key no filter option is created.
    const FilterCase cases[] = {
        {"mipfilter = none", 0},  {"mipfilter = point", 1}, {"mipfilter = \"point\"", 1},
        {"mipfilter = Point", 0}, {"mipfilter = POINT", 0}, {"mipfilter = linear", 0},
        {"", std::nullopt},
    };
    for (const FilterCase& filter : cases)
    {
        const MaterialRef material =
            Read("hull.mat", OnePass(std::string("   <texture>\n    file = hull.png\n    ") + filter.line +
                                     "\n   </texture>\n"));
        ASSERT_NE(material, nullptr) << filter.line;
        EXPECT_EQ(ValueOf<Corvath::CROTextureMipFilter>(FirstPassOptions(*material)), filter.filter)
            << filter.line;
    }
}

TEST_F(MaterialFileReadTest, TextureIsNamedBesideTheMaterialFile)
{
    struct TextureCase
    {
        const char* materialPath;
        const char* texturePath;
    };
    // The texture name is put behind the material's directory, with the separators left as they
    // were written. Without a directory it stays bare.
    static constexpr TextureCase kCases[] = {
        {"Data\\Ships/hull.mat", "Data\\Ships/hull.png"},
        {"Data/Ships\\hull.mat", "Data/Ships\\hull.png"},
        {"hull.mat", "hull.png"},
    };
    for (const TextureCase& texture : kCases)
    {
        const MaterialRef material =
            Read(texture.materialPath, OnePass("   <texture>\n    file = hull.png\n   </texture>\n"));
        ASSERT_NE(material, nullptr) << texture.materialPath;
        const auto* const option = FirstPassOptions(*material).GetOption<Corvath::CROTexture>(false);
        ASSERT_NE(option, nullptr) << texture.materialPath;
        EXPECT_EQ(option->GetFileName(), texture.texturePath);
        // No such image: the pass draws without a texture, and that is no failure.
        EXPECT_EQ(option->GetTexture(), nullptr);
    }
}

TEST_F(MaterialFileReadTest, SecondTextureOfAPassReplacesTheFirst)
{
    const MaterialRef material =
        Read("Data/hull.mat", OnePass("   <texture>\n    file = hull.png\n   </texture>\n"
                                      "   <texture>\n    file = rust.png\n   </texture>\n"));
    ASSERT_NE(material, nullptr);
    CRenderOptionSet& options = FirstPassOptions(*material);
    // The second section writes into the option of the first instead of adding one.
    ASSERT_EQ(options.GetOptions().size(), 1u);
    EXPECT_EQ(options.GetOption<Corvath::CROTexture>(false)->GetFileName(), "Data/rust.png");
}

TEST_F(MaterialFileReadTest, TextureOptionKeepsTheOneReferenceItWasGiven)
{
    // Real images are needed here, since a texture that cannot be loaded leaves nothing to count.
    m_Folder.WriteFile("hull.bmp", TinyBitmap());
    m_Folder.WriteFile("rust.bmp", TinyBitmap());
    m_Folder.WriteFile("hull.mat", OnePass("   <texture>\n    file = hull.bmp\n   </texture>\n"));
    // Uses rust first and hull second, so loading it has to release the one and share the other.
    m_Folder.WriteFile("both.mat", OnePass("   <texture>\n    file = rust.bmp\n   </texture>\n"
                                           "   <texture>\n    file = hull.bmp\n   </texture>\n"));
    Corvath::CTextureManager& textures = *Corvath::CTextureManager::Instance();

    const auto hull = MaterialRef::Adopt(Graphics().LoadMaterial(m_Folder.Path("hull.mat")));
    ASSERT_NE(hull, nullptr);
    Corvath::ITexture* const texture =
        FirstPassOptions(*hull).GetOption<Corvath::CROTexture>(false)->GetTexture();
    ASSERT_NE(texture, nullptr);
    // The option's reference is the only one counted: the loader passed its own on, and the
    // texture manager adds none for finding the texture again.
    EXPECT_EQ(texture->RefCount(), 1u);

    // The replaced texture is given back: only the test's own reference to it is left.
    Corvath::ITexture* const rust = textures.GetTexture(m_Folder.Path("rust.bmp"), true);
    ASSERT_NE(rust, nullptr);
    const auto both = MaterialRef::Adopt(Graphics().LoadMaterial(m_Folder.Path("both.mat")));
    ASSERT_NE(both, nullptr);
    // The pass took a second reference to rust for a while and gave it up when hull replaced it.
    EXPECT_EQ(rust->RefCount(), 1u);
    // The same path gives the same texture object, now held by one option in each material, which
    // makes two references.
    EXPECT_EQ(FirstPassOptions(*both).GetOption<Corvath::CROTexture>(false)->GetTexture(), texture);
    EXPECT_EQ(texture->RefCount(), 2u);
    // This reference is held by a raw pointer, so nothing else would give it back.
    rust->Release();
}

// What makes a whole file fail, read through the graphics object's material manager.
TEST_F(MaterialFileReadTest, FailedLoadIsNullAndCachedNowhere)
{
    struct FailureCase
    {
        const char* what;
        std::optional<std::string> text; // empty: no file at all
    };
    // The texture rules apply inside a pass: a texture section needs its own file line, and one in
    // the pass around it does not count. In the last case the first material is complete, yet the
    // nameless second one fails the whole file.
    const FailureCase cases[] = {
        {"missing file", std::nullopt},
        {"material without name", "<material>\n <technique>\n </technique>\n</material>\n"},
        {"texture without file", OnePass("   <texture>\n    mipfilter = point\n   </texture>\n")},
        {"file given to the pass instead of its texture",
         OnePass("   file = hull.png\n   <texture>\n   </texture>\n")},
        {"second material without name", "<material>\n name = a\n</material>\n<material>\n</material>\n"},
    };
    Corvath::CMaterialManager* const manager = Corvath::CMaterialManager::Instance();
    ASSERT_NE(manager, nullptr);
    int fileNumber = 0;
    for (const FailureCase& failure : cases)
    {
        // Each case gets a name of its own, m1.mat onwards, so no earlier case can have left a
        // material under its path.
        const std::string name = std::string("m") + std::to_string(++fileNumber) + ".mat";
        const std::string path = m_Folder.Path(name);
        if (failure.text)
        {
            m_Folder.WriteFile(name, *failure.text);
        }
        // Asked twice, through the graphics object and through the manager, because a broken
        // material cached by the first request would come back from the second.
        EXPECT_EQ(Graphics().LoadMaterial(path), nullptr) << failure.what;
        EXPECT_EQ(manager->GetMaterial(path), nullptr) << failure.what;

        // Nothing was cached, so the mended file is read on the next request.
        m_Folder.WriteFile(name, OnePass("   cullmode = 1\n"));
        const auto mended = MaterialRef::Adopt(manager->GetMaterial(path));
        ASSERT_NE(mended, nullptr) << failure.what;
        // The name comes from the text written by OnePass, which shows that the new contents were
        // read.
        EXPECT_EQ(mended->GetName(), "hull") << failure.what;
    }
}

TEST_F(MaterialFileReadTest, FailedLoadDestroysThePartlyBuiltMaterial)
{
    // The order matters: the lighting option already exists when the texture section without a
    // file makes the load fail.
    EXPECT_EQ(Read("hull.mat", OnePass("   lighting = 1\n   <texture>\n   </texture>\n")), nullptr);

    // The failed pass gave its lighting option back to the pool, reset to its default of false; an option
    // made fresh would hold true.
    CRenderOptionSet options;
    // Here true makes the empty set create the option. Had the failed pass returned its option
    // without the reset, it would still hold the 1 from the text, so false stands for both the
    // return and the reset.
    const auto* const lighting = options.GetOption<Corvath::CROLightingEnable>(true);
    ASSERT_NE(lighting, nullptr);
    EXPECT_FALSE(lighting->GetValue());
}

} // namespace
