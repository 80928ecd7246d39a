/*
 * Tests texture objects and the image decoder against a recording device: creation, locking,
 * copying images in, saving, and loading from plain files and from a mounted pack. The pictures
 * from QuartersOf have red at the top left, green at the top right, blue at the bottom left and
 * half-transparent white at the bottom right, so swapped rows or channels show up in a single
 * texel. Refused input is expected to give null or false, and in the load failures also to leave
 * the device without any call.
 */
#include "Graphics/Texture.h"
#include "Graphics/PngChunkCheck.h"

#include "RecordingGraphics.h"
#include "TextureTestFiles.h"
#include "TextureTestImages.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace
{

using Corvath::ITexture;
using platform::gpu::Color;
using platform::gpu::Format;

// Holds a texture to the end of the scope, so that none outlives the graphics object.
using TexturePtr = Corvath::CountedPtr<ITexture>;

class Texture : public RecordingGraphics
{
protected:
    // The graphics object hands out a texture with one reference, and adopting it passes that
    // reference to the pointer. A refused creation comes back as a null pointer, which some tests
    // rely on.
    TexturePtr Create(int32_t width, int32_t height, int32_t levels = 1, bool renderTarget = false,
                      bool halfFloat = false)
    {
        return TexturePtr::Adopt(Graphics().CreateTexture(width, height, levels, renderTarget, halfFloat));
    }
    TexturePtr Load(const std::string& path, bool withMipLevels = false)
    {
        return TexturePtr::Adopt(Graphics().LoadTexture(path, withMipLevels));
    }

    TextureTestFiles m_Files;
};

struct Creation
{
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters and
    // digits.
    const char* name;
    // A level count of 1 means exactly one level and 0 the full chain. Both 0 and 3 ask the device
    // to generate the smaller levels.
    int32_t width, height, levels;
    bool renderTarget, halfFloat;
    uint32_t usage;
    Format format;
};

class TextureCreation : public Texture, public testing::WithParamInterface<Creation>
{
};

TEST_P(TextureCreation, MakesTheDeviceTextureItsArgumentsAskFor)
{
    const Creation& c = GetParam();
    const TexturePtr texture = Create(c.width, c.height, c.levels, c.renderTarget, c.halfFloat);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), c.width);
    EXPECT_EQ(texture->GetHeight(), c.height);
    // The texture reports the number it was asked for, so a full chain reads back as 0 and not as
    // its real number of levels.
    EXPECT_EQ(texture->GetMipLevels(), c.levels);
    EXPECT_EQ(texture->IsRenderTarget(), c.renderTarget);
    EXPECT_EQ(texture->IsHalfFloat(), c.halfFloat);
    const auto handle = texture->GetHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetType(), platform::gpu::TextureType::Texture2D);
    EXPECT_EQ(handle->GetUsage(), c.usage);
    EXPECT_EQ(handle->GetFormat(), c.format);
    EXPECT_EQ(handle->GetLevelSize(0), (platform::gpu::LevelSize{uint32_t(c.width), uint32_t(c.height), 1}));
}

// Each argument shows in one place: half float selects the format, while the render target flag
// and the level count select the usage. No case combines a render target with more than one level.
const Creation kCreations[] = {
    {"OneLevel", 64, 32, 1, false, false, platform::gpu::UsageNone, Format::A8R8G8B8},
    {"FullChain", 64, 32, 0, false, false, platform::gpu::UsageAutoGenMipmap, Format::A8R8G8B8},
    {"ThreeLevels", 64, 32, 3, false, false, platform::gpu::UsageAutoGenMipmap, Format::A8R8G8B8},
    {"RenderTarget", 32, 32, 1, true, false, platform::gpu::UsageRenderTarget, Format::A8R8G8B8},
    {"HalfFloatRenderTarget", 32, 16, 1, true, true, platform::gpu::UsageRenderTarget, Format::A16B16G16R16F},
    {"HalfFloat", 16, 16, 1, false, true, platform::gpu::UsageNone, Format::A16B16G16R16F},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TextureCreation, testing::ValuesIn(kCreations),
                         [](const testing::TestParamInfo<Creation>& info)
                         { return std::string(info.param.name); });

TEST_F(Texture, AZeroSideMakesAnObjectWithoutDeviceTexture)
{
    // A zero in either side is enough. The object still exists and remembers both sides, but it
    // has no handle and cannot be locked.
    for (const auto& [width, height] : {std::pair{0, 16}, std::pair{16, 0}, std::pair{0, 0}})
    {
        const TexturePtr texture = Create(width, height);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetHandle(), nullptr);
        EXPECT_EQ(texture->GetWidth(), width);
        EXPECT_EQ(texture->GetHeight(), height);
        EXPECT_EQ(texture->Lock(), nullptr);
    }
    // The device was never asked, so an empty texture costs no device call.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Texture, ASizeTheDeviceRefusesGivesNull)
{
    // A side of 1 << 20 is 1048576 texels, more than the device takes. Unlike a zero side, a
    // refused or negative one gives no object at all.
    EXPECT_EQ(Create(1 << 20, 4), nullptr);
    EXPECT_NE(Graphics().GetLastResult(), platform::gpu::Result::Ok);
    EXPECT_EQ(Create(-4, 4), nullptr);
}

TEST_F(Texture, WritesUnderLockReachLevelZero)
{
    const TexturePtr texture = Create(4, 2);
    const Corvath::SLockedRect* const locked = texture->Lock();
    ASSERT_NE(locked, nullptr);
    // Four texels of four bytes make a row of 16 bytes.
    EXPECT_EQ(locked->m_Pitch, 16);
    const Color pixel = 0x11223344;
    // One pitch down and four bytes along is byte 20, the texel at x 1, y 1. Stepping by the pitch
    // and not by the width keeps this right for a device that pads its rows.
    std::memcpy(static_cast<std::byte*>(locked->m_Bits) + locked->m_Pitch + 4, &pixel, 4);
    texture->Unlock();
    EXPECT_EQ(TexelOf(*texture, 1, 1), pixel);
    EXPECT_EQ(TexelOf(*texture, 0, 0), 0u);
}

TEST_F(Texture, ARenderTargetCannotBeLocked)
{
    // The temporary pointer lives to the end of the full expression, so the texture still exists
    // while Lock runs.
    EXPECT_EQ(Create(8, 8, 1, true)->Lock(), nullptr);
}

TEST_F(Texture, RecreateKeepsTheKindAndTakesTheNewSize)
{
    const TexturePtr texture = Create(8, 8, 1, true, true);
    // Recreate takes a size and a level count only; the render target and half-float choices come
    // from the original creation.
    ASSERT_TRUE(texture->Recreate(16, 4, 1));
    EXPECT_EQ(texture->GetHandle()->GetLevelSize(0), (platform::gpu::LevelSize{16, 4, 1}));
    EXPECT_EQ(texture->GetHandle()->GetFormat(), Format::A16B16G16R16F);
    EXPECT_TRUE(texture->GetHandle()->IsRenderTarget());
    // A failed Recreate does not bring the old device texture back: the handle is null afterwards,
    // so the result has to be checked before the texture is used.
    EXPECT_FALSE(texture->Recreate(1 << 20, 4, 1));
    EXPECT_EQ(texture->GetHandle(), nullptr);
}

TEST_F(Texture, LoadImageCopiesTheTopRowFirst)
{
    const TexturePtr texture = Create(4, 4);
    // FreeImage stores the bottom row first and a texture the top row first, so the copy has to
    // turn the rows over. Without that, red and blue would change places at the left edge.
    ASSERT_TRUE(texture->LoadImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get()));
    EXPECT_EQ(TexelOf(*texture, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(TexelOf(*texture, 3, 0), 0xFF00FF00u);
    EXPECT_EQ(TexelOf(*texture, 0, 3), 0xFF0000FFu);
    EXPECT_EQ(TexelOf(*texture, 3, 3), 0x80FFFFFFu);
}

TEST_F(Texture, ATwentyFourBitImageBecomesOpaque)
{
    const TexturePtr texture = Create(4, 4);
    ASSERT_TRUE(texture->CopyImage(MakeImage(4, 4, 24, QuartersOf(4, 4)).get()));
    // The source colour has an alpha of 0x80, but 24 bits have no room for it, so the copy must
    // fill in 0xFF.
    EXPECT_EQ(TexelOf(*texture, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(TexelOf(*texture, 0, 0), 0xFFFF0000u);
}

TEST_F(Texture, LoadImageReusesADeviceTextureOfTheImagesSize)
{
    const TexturePtr texture = Create(4, 4);
    const auto before = texture->GetHandle();
    ASSERT_TRUE(texture->LoadImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get()));
    // An image of the same size goes into the existing device texture, so the handle and the
    // single level stay as they were.
    EXPECT_EQ(texture->GetHandle(), before);
    EXPECT_EQ(texture->GetMipLevels(), 1);
}

TEST_F(Texture, LoadImageReplacesADeviceTextureOfAnotherSize)
{
    // Side 0 starts without a device texture and side 4 with one of the wrong size; both must end
    // with a new one of 8 by 2.
    for (const int32_t side : {0, 4})
    {
        const TexturePtr texture = Create(side, side);
        const auto before = texture->GetHandle();
        ASSERT_TRUE(texture->LoadImage(MakeImage(8, 2, 32, QuartersOf(8, 2)).get()));
        ASSERT_NE(texture->GetHandle(), nullptr);
        EXPECT_NE(texture->GetHandle(), before);
        EXPECT_EQ(texture->GetWidth(), 8);
        EXPECT_EQ(texture->GetHeight(), 2);
        // The replacement is made with a full chain, although the texture was created with one
        // level.
        EXPECT_EQ(texture->GetMipLevels(), 0);
        EXPECT_TRUE(texture->GetHandle()->GeneratesMipmaps());
        EXPECT_EQ(TexelOf(*texture, 7, 0), 0xFF00FF00u);
    }
}

TEST_F(Texture, LoadImageRefusesNoImageAndAnEmptyOne)
{
    const TexturePtr texture = Create(4, 4);
    EXPECT_FALSE(texture->LoadImage(nullptr));
    // An image of 0 by 0 is refused as well, although a texture of that size can be created.
    EXPECT_FALSE(texture->LoadImage(MakeImage(0, 0, 32, QuartersOf(0, 0)).get()));
}

// A bitmap as FreeImage loads it when asked for the header only.
Corvath::ImagePtr HeaderOnlyBitmap(const unsigned bitsPerPixel)
{
    std::string bytes = EncodeImage(MakeImage(4, 4, bitsPerPixel, QuartersOf(4, 4)).get(), FIF_BMP);
    // The memory stream reads straight from the given buffer without copying it, so bytes has to
    // stay alive until the stream is closed.
    FIMEMORY* const memory =
        FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    // With this flag FreeImage fills in size and depth but allocates no pixels. The result does
    // not depend on the stream, which can be closed before the bitmap is returned.
    Corvath::ImagePtr header(FreeImage_LoadFromMemory(FIF_BMP, memory, FIF_LOAD_NOPIXELS));
    FreeImage_CloseMemory(memory);
    return header;
}

TEST_F(Texture, LoadImageRefusesABitmapWithoutPixels)
{
    const TexturePtr texture = Create(4, 4);
    for (const unsigned bitsPerPixel : {24u, 32u})
    {
        const Corvath::ImagePtr header = HeaderOnlyBitmap(bitsPerPixel);
        // These checks secure the premise: the bitmap exists, has the wanted depth and really
        // lacks pixels. Otherwise the refusal below could have another cause.
        ASSERT_NE(header, nullptr);
        ASSERT_EQ(FreeImage_GetBPP(header.get()), bitsPerPixel);
        ASSERT_FALSE(FreeImage_HasPixels(header.get()));
        EXPECT_FALSE(texture->LoadImage(header.get())) << bitsPerPixel << " bits";
    }
}

TEST_F(Texture, CopyBitmapKeepsTheRowOrder)
{
    const Color pixels[] = {1, 2, 3, 4, 5, 6};
    const TexturePtr texture = Create(0, 0);
    // The texture starts empty and takes its size from the bitmap. Rows follow each other from the
    // top, so the texel at x 2, y 1 is element 1 * 3 + 2 = 5, which holds 6.
    ASSERT_TRUE(texture->CopyBitmap({3, 2, pixels}));
    EXPECT_EQ(texture->GetWidth(), 3);
    EXPECT_EQ(TexelOf(*texture, 0, 0), 1u);
    EXPECT_EQ(TexelOf(*texture, 2, 1), 6u);
    // Missing pixels and a negative width are both refused, even though the rest of the
    // description is valid.
    EXPECT_FALSE(texture->CopyBitmap({3, 2, nullptr}));
    EXPECT_FALSE(texture->CopyBitmap({-3, 2, pixels}));
}

TEST_F(Texture, SaveToFileWritesABitmapWhateverTheExtension)
{
    const TexturePtr texture = Create(4, 4);
    ASSERT_TRUE(texture->LoadImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get()));
    const std::string path = m_Files.Path("level0.png");
    // Widening the path one char at a time is right for ASCII paths only.
    ASSERT_TRUE(texture->SaveToFile(std::wstring(path.begin(), path.end())));

    // FreeImage_GetFileType looks at the file's content first, so the .png in the name does not
    // hide that a bitmap was written.
    ASSERT_EQ(FreeImage_GetFileType(path.c_str(), 0), FIF_BMP);
    const Corvath::ImagePtr saved(FreeImage_Load(FIF_BMP, path.c_str(), 0));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(saved.get()), 32u);
    EXPECT_EQ(FreeImage_GetWidth(saved.get()), 4u);
    RGBQUAD topLeft{};
    // FreeImage counts y from the bottom, so y 3 of four rows is the top row. Checking red and
    // blue together would reveal swapped channels.
    ASSERT_TRUE(FreeImage_GetPixelColor(saved.get(), 0, 3, &topLeft));
    EXPECT_EQ(topLeft.rgbRed, 0xFF);
    EXPECT_EQ(topLeft.rgbBlue, 0x00);
}

TEST_F(Texture, SaveToFileWithoutDeviceTextureFails)
{
    const std::string path = m_Files.Path("none.bmp");
    EXPECT_FALSE(Create(0, 0)->SaveToFile(std::wstring(path.begin(), path.end())));
}

TEST_F(Texture, SaveToFileTakesANameBeyondAscii)
{
    const TexturePtr texture = Create(4, 4);
    ASSERT_TRUE(texture->LoadImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get()));
    const std::string folder = m_Files.Path("");
    const std::wstring name = std::wstring(folder.begin(), folder.end()) + L"caf\u00e9 \u20ac.bmp";
    ASSERT_TRUE(texture->SaveToFile(name));
    // The wide name must arrive on disk as UTF-8: U+00E9 becomes the bytes C3 A9 and U+20AC
    // becomes E2 82 AC.
    EXPECT_EQ(FreeImage_GetFileType(m_Files.Path("caf\xC3\xA9 \xE2\x82\xAC.bmp").c_str(), 0), FIF_BMP);
}

TEST_F(Texture, SaveToFileRefusesANameThatANulWouldCutShort)
{
    const TexturePtr texture = Create(4, 4);
    ASSERT_TRUE(texture->LoadImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get()));
    // An existing file under the part of the name before the NUL. If the name were passed on as a
    // C string it would end there, and the save would overwrite this file.
    const std::string kept = m_Files.Write("kept", "old");
    std::wstring name(kept.begin(), kept.end());
    name += std::wstring(1, L'\0') + L".bmp";
    EXPECT_FALSE(texture->SaveToFile(name));
    // The three bytes of "old" are still there, so the refusal came before anything was opened for
    // writing.
    EXPECT_EQ(std::filesystem::file_size(kept), 3u);
    EXPECT_FALSE(texture->SaveToFile(L""));
}

TEST_F(Texture, ALoadedImageKeepsItsSizeAndPixels)
{
    const std::string path = m_Files.Write("quarters.png", EncodePng(8, 4, 32, QuartersOf(8, 4)));
    const TexturePtr texture = Load(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 8);
    EXPECT_EQ(texture->GetHeight(), 4);
    // A plain load makes a single level and asks for no generated ones, unlike LoadImage when it
    // replaces a device texture.
    EXPECT_EQ(texture->GetMipLevels(), 1);
    EXPECT_FALSE(texture->GetHandle()->GeneratesMipmaps());
    EXPECT_EQ(texture->GetHandle()->GetFormat(), Format::A8R8G8B8);
    EXPECT_EQ(TexelOf(*texture, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(TexelOf(*texture, 7, 0), 0xFF00FF00u);
    EXPECT_EQ(TexelOf(*texture, 0, 3), 0xFF0000FFu);
    EXPECT_EQ(TexelOf(*texture, 7, 3), 0x80FFFFFFu);
}

TEST_F(Texture, ALoadWithMipLevelsAsksForTheFullChain)
{
    const std::string path = m_Files.Write("quarters.png", EncodePng(8, 4, 32, QuartersOf(8, 4)));
    const TexturePtr texture = Load(path, true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetMipLevels(), 0);
    EXPECT_TRUE(texture->GetHandle()->GeneratesMipmaps());
    // The sides halve from 8 by 4 through 4 by 2 and 2 by 1 to 1 by 1, which makes four levels,
    // while GetMipLevels still reports the 0 that was asked for.
    EXPECT_EQ(texture->GetHandle()->GetStorageLevelCount(), 4u);
}

TEST_F(Texture, ATwentyFourBitFileLoadsAsOpaque32Bit)
{
    const std::string path = m_Files.Write("rgb.png", EncodePng(4, 4, 24, QuartersOf(4, 4)));
    const TexturePtr texture = Load(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TexelOf(*texture, 3, 3), 0xFFFFFFFFu);
}

TEST_F(Texture, OtherFormatsLoadByTheirExtension)
{
    // Quarters of whole 8x8 blocks, which JPEG keeps close to their colours.
    const Corvath::ImagePtr image = MakeImage(16, 16, 24, QuartersOf(16, 16));
    for (const auto& [name, format] : {std::pair{"a.bmp", FIF_BMP}, std::pair{"a.jpg", FIF_JPEG}})
    {
        const TexturePtr texture = Load(m_Files.Write(name, EncodeImage(image.get(), format)));
        ASSERT_NE(texture, nullptr) << name;
        // The texel at 12, 3 lies inside the top right quarter, away from its edges. JPEG is
        // lossy, so the channels may be off by up to 8.
        const Color topRight = TexelOf(*texture, 12, 3);
        EXPECT_NEAR(platform::gpu::GreenOf(topRight), 0xFF, 8) << name;
        EXPECT_NEAR(platform::gpu::RedOf(topRight), 0x00, 8) << name;
        EXPECT_NEAR(platform::gpu::BlueOf(TexelOf(*texture, 3, 12)), 0xFF, 8) << name;
    }
}

struct UnloadableFile
{
    const char* name;
    const char* fileName;
    // An empty string means that the file is not written at all, which is how the missing file is
    // expressed.
    std::string bytes;
};

class TextureLoadFailure : public Texture, public testing::WithParamInterface<UnloadableFile>
{
};

TEST_P(TextureLoadFailure, GivesNull)
{
    const UnloadableFile& file = GetParam();
    const std::string path =
        file.bytes.empty() ? m_Files.Path(file.fileName) : m_Files.Write(file.fileName, file.bytes);
    EXPECT_EQ(Load(path), nullptr);
    // The decoder must reject the file before any device texture is made, so a failed load leaves
    // no trace on the device.
    EXPECT_TRUE(Calls().empty());
}

// Built during static initialisation and copied into kUnloadableFiles, so it has to be defined
// before that table; within one source file, initialisation follows the order of definition.
const std::string kPng = EncodePng(4, 4, 32, QuartersOf(4, 4));
// The PNG signature and a chunk header of no letters: FreeImage's TGA decoder crashed on it.
const std::string kDamagedChunkHeader("\x89PNG\r\n\x1a\n\0\0\0\x0dI\0$\0\x18\x01\x02\x08\xf0", 21);

// Where kPng stands under a wrong name, the content is valid and the name alone causes the
// refusal. The first 40 bytes hold the signature (8), the whole IHDR chunk (25) and 7 bytes of the
// next chunk, so the size is known but no pixel is. The last entry is one pixel wider than the
// limit.
const UnloadableFile kUnloadableFiles[] = {
    {"Missing", "missing.png", ""},
    {"ExtensionAfterThePng", "a.png.txt", kPng},
    {"NoExtension", "png", kPng},
    {"UnacceptedFormat", "a.pcx", kPng},
    {"DamagedChunkHeader", "damaged.png", kDamagedChunkHeader},
    {"DamagedChunkHeaderAsTga", "damaged.tga", kDamagedChunkHeader},
    {"TgaIsNotAccepted", "a.tga", EncodeImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get(), FIF_TARGA)},
    {"NotAnImage", "text.png", "this is no picture at all"},
    {"Truncated", "half.png", kPng.substr(0, kPng.size() / 2)},
    {"HeaderOnly", "header.png", kPng.substr(0, 40)},
    {"TooWide", "wide.png", EncodePng(Corvath::kMaxImageSide + 1, 1, 24, QuartersOf(1, 1))},
};

INSTANTIATE_TEST_SUITE_P(Files, TextureLoadFailure, testing::ValuesIn(kUnloadableFiles),
                         [](const testing::TestParamInfo<UnloadableFile>& info)
                         { return std::string(info.param.name); });

TEST(ImageDecoder, TakesTheFormatFromTheLeafNamesExtensionOnly)
{
    const auto bytes = std::as_bytes(std::span(kPng));
    // Only the text after the last dot of the last path part counts: "Data.png/image" has its dot
    // in the folder, and "a." has nothing behind it. The bytes are a valid PNG each time, so the
    // name alone decides.
    for (const char* const refused : {"png", "Data/png", "a.png.txt", "Data.png/image", "a.", "a.pcx"})
    {
        EXPECT_EQ(Corvath::DecodeImage(bytes, refused), nullptr) << refused;
    }
    // The extension matches in either case, and a dot in a folder's name does no harm.
    for (const char* const accepted : {"a.png", "Data/Menus/A.PNG", "x.y/a.png"})
    {
        const Corvath::ImagePtr image = Corvath::DecodeImage(bytes, accepted);
        ASSERT_NE(image, nullptr) << accepted;
        EXPECT_EQ(FreeImage_GetBPP(image.get()), 32u);
    }
}

TEST(PngChunkCheck, AcceptsAWholeFileAndRefusesDamagedChunkHeaders)
{
    const auto check = [](const std::string& bytes)
    { return Corvath::HasSoundPngChunks(std::as_bytes(std::span(bytes))); };
    // The undamaged file has to pass first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(check(kPng));
    // Offsets: signature 0-7, IHDR length 8-11, its type 12-15; negative ones count from the end, where
    // the IEND chunk's type starts 8 bytes before it.
    const struct
    {
        const char* what;
        // Index of the one byte that is replaced. A chunk length is big-endian, so offset 11 is
        // its lowest byte, turning 13 into 12, and offset 8 its highest, where 0x7F gives a length
        // far beyond the end of the file.
        std::ptrdiff_t offset;
        char value;
    } damages[] = {{"signature", 1, 'p'},          {"IHDR length", 11, 12},           {"IHDR type", 12, 'J'},
                   {"a type of no letter", 13, 0}, {"IHDR length too long", 8, 0x7F}, {"IEND type", -8, 0}};
    for (const auto& damage : damages)
    {
        std::string damaged = kPng;
        // A negative offset is added to the file's size, so -8 is the first letter of the IEND
        // type.
        damaged[static_cast<size_t>(damage.offset < 0 ? std::ssize(kPng) + damage.offset : damage.offset)] =
            damage.value;
        EXPECT_FALSE(check(damaged)) << damage.what;
    }
    // The IEND chunk is 12 bytes long: length, type and checksum of four bytes each, with no data.
    // The first cut removes it whole, the second just the last byte of its checksum.
    EXPECT_FALSE(check(kPng.substr(0, kPng.size() - 12))) << "no IEND";
    EXPECT_FALSE(check(kPng.substr(0, kPng.size() - 1))) << "IEND cut";
}

// The global table is left empty for the next test.
class TextureInPack : public Texture
{
protected:
    // The override replaces the base class's teardown, so it has to call that one itself after
    // emptying the table.
    void TearDown() override
    {
        Corvath::FsMountTable::Global().Destroy();
        Texture::TearDown();
    }
};

TEST_F(TextureInPack, AnImageInsideAMountedPackLoads)
{
    // The pack is written through a table of its own and then read through the global one. The
    // inner block ends the writing before the pack is opened again.
    const std::string packPath = m_Files.Path("Data.pak");
    {
        const auto pack =
            Corvath::FsOpenPackFile(Corvath::FsMountTable::Global(), packPath.c_str(), false, true);
        ASSERT_NE(pack, nullptr);
        // Declared after the pack and so destroyed before it, which keeps the table from pointing
        // to a pack that is gone.
        Corvath::FsMountTable writing;
        writing.Mount("Build", pack.get());
        Corvath::FsFile* const file = writing.OpenFile("Build/Menus/quarters.png", true, true);
        ASSERT_NE(file, nullptr);
        file->Write(kPng.data(), static_cast<uint32_t>(kPng.size()));
        ASSERT_TRUE(file->Close());
    }
    const auto pack = Corvath::FsOpenPackFile(Corvath::FsMountTable::Global(), packPath.c_str(), true, false);
    ASSERT_NE(pack, nullptr);
    // The pack was written under "Build" and is mounted here as "Data": the mount name is not part
    // of the entry, which is Menus/quarters.png in both cases.
    Corvath::FsMountTable::Global().Mount("Data", pack.get());

    const TexturePtr texture = Load("Data/Menus/quarters.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_EQ(TexelOf(*texture, 0, 0), 0xFFFF0000u);
}

TEST_F(Texture, AReleasedTextureLeavesTheRenderStateRecord)
{
    // A raw pointer instead of TexturePtr, because the release has to happen in the middle of the
    // test.
    ITexture* const texture = Graphics().CreateTexture(4, 4, 1, false, false);
    Graphics().SetTexture(2, texture);
    ASSERT_EQ(Graphics().GetRenderState().m_Stages[2].m_Texture, texture);
    // Binding a texture does not keep it alive: this one release destroys it. Its stage must then
    // be cleared both in the graphics object's record and on the device, or each would be left
    // with a dangling pointer.
    texture->Release();
    EXPECT_EQ(Graphics().GetRenderState().m_Stages[2].m_Texture, nullptr);
    EXPECT_EQ(Device().GetState().textures[2], nullptr);
}

} // namespace
