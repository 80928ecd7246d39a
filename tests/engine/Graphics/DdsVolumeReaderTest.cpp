/*
 * Builds small volume textures in memory with DdsTestFile, turns them into bytes and checks what
 * ReadDdsVolume makes of them. The first tests read sound files and compare level sizes and single
 * pixels, whose values encode their own index and level. The rest start from a sound file, damage
 * one aspect of it or cut it short, and expect an empty optional. FillLevels sizes the pixels by
 * the header fields, so a test sets the sides first, while a damaging function runs after it and
 * leaves header and pixels in disagreement.
 */
#include "Graphics/DdsVolumeReader.h"

#include "DdsTestFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{

using Corvath::ReadDdsVolume;
using Corvath::SDdsVolume;

uint32_t PixelAt(const Corvath::SVolumeLevel& level, size_t index)
{
    // Copying the four bytes avoids reading a uint32_t through a pointer that may not be aligned
    // for it. The index counts pixels, so pixel 63 starts at byte 252.
    uint32_t pixel = 0;
    std::memcpy(&pixel, level.m_Pixels.data() + index * 4, 4);
    return pixel;
}

// With 0 levels the header claims no mipmap count at all, yet one level of pixels is still
// written; a count of 1 or more also sets the flag that makes the count valid.
DdsTestFile VolumeWithLevels(uint32_t levels)
{
    DdsTestFile file;
    if (levels > 0)
    {
        file.flags |= DdsTestFile::kFlagMipCount;
        file.mipCount = levels;
    }
    file.FillLevels(levels == 0 ? 1 : levels);
    return file;
}

TEST(DdsVolumeReader, ReadsA4x4x4VolumeWithItsPixelsInOrder)
{
    const DdsTestFile file = VolumeWithLevels(0);
    const std::optional<SDdsVolume> volume = ReadDdsVolume(file.Bytes());
    ASSERT_TRUE(volume);
    ASSERT_EQ(volume->m_Levels.size(), 1u);
    const Corvath::SVolumeLevel& top = volume->m_Levels[0];
    EXPECT_EQ(top.m_Width, 4u);
    EXPECT_EQ(top.m_Height, 4u);
    EXPECT_EQ(top.m_Depth, 4u);
    ASSERT_EQ(top.m_Pixels.size(), 4u * 4u * 4u * 4u);
    EXPECT_EQ(PixelAt(top, 0), 0x7F000000u);
    EXPECT_EQ(PixelAt(top, 63), 0x7F00003Fu);
}

TEST(DdsVolumeReader, ReadsEveryLevelOfAMipmapChain)
{
    DdsTestFile file = VolumeWithLevels(3);
    file.width = 8;
    file.pitch = 32;
    // The helper filled the pixels for a width of 4, so they are filled again for 8. With that
    // width the last level is 2x1x1 and still has a pixel 1 to look at below.
    file.FillLevels(3);
    const std::optional<SDdsVolume> volume = ReadDdsVolume(file.Bytes());
    ASSERT_TRUE(volume);
    ASSERT_EQ(volume->m_Levels.size(), 3u);
    const uint32_t sides[3][3] = {{8, 4, 4}, {4, 2, 2}, {2, 1, 1}};
    for (uint32_t level = 0; level < 3; ++level)
    {
        const Corvath::SVolumeLevel& read = volume->m_Levels[level];
        EXPECT_EQ(read.m_Width, sides[level][0]) << level;
        EXPECT_EQ(read.m_Height, sides[level][1]) << level;
        EXPECT_EQ(read.m_Depth, sides[level][2]) << level;
        // The level number sits in the third byte of each of its pixels.
        EXPECT_EQ(PixelAt(read, 1), 0x7F000001u | level << 16) << level;
    }
}

TEST(DdsVolumeReader, AVolumeWithoutAlphaReadsAsOpaque)
{
    DdsTestFile file;
    // Flag and mask are cleared together, which makes this a consistent format without alpha. The
    // pixels are written with a top byte of 0, so the 0xFF expected below must come from the
    // reader.
    file.pixelFlags = 0x40;
    file.alphaMask = 0;
    file.FillLevels(1, 0x00);
    const std::optional<SDdsVolume> volume = ReadDdsVolume(file.Bytes());
    ASSERT_TRUE(volume);
    EXPECT_EQ(PixelAt(volume->m_Levels[0], 5), 0xFF000005u);
}

TEST(DdsVolumeReader, BytesAfterThePixelsAreIgnored)
{
    DdsTestFile file;
    file.FillLevels(1);
    // One pixel more than the 64 that the header describes: 260 bytes are there and 256 are read.
    file.pixels.push_back(0xDEADBEEF);
    const std::optional<SDdsVolume> volume = ReadDdsVolume(file.Bytes());
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->m_Levels[0].m_Pixels.size(), 256u);
}

struct DamagedFile
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<void(DdsTestFile&)> damage;
};

class DdsVolumeReaderRefuses : public testing::TestWithParam<DamagedFile>
{
};

TEST_P(DdsVolumeReaderRefuses, TheFile)
{
    DdsTestFile file;
    file.FillLevels(1);
    // The damage comes last, so the file is sound except for what the case changes.
    GetParam().damage(file);
    EXPECT_FALSE(ReadDdsVolume(file.Bytes()));
}

const DamagedFile kDamagedFiles[] = {
    {"OtherMagic", [](DdsTestFile& f) { f.magic = 0x20534443; }},
    {"OtherHeaderSize", [](DdsTestFile& f) { f.headerSize = 120; }},
    {"OtherPixelFormatSize", [](DdsTestFile& f) { f.pixelFormatSize = 0; }},
    {"NoDepthFlag", [](DdsTestFile& f) { f.flags &= ~0x800000u; }},
    {"NotMarkedAsVolume", [](DdsTestFile& f) { f.caps2 = 0; }},
    {"CubeMapInstead", [](DdsTestFile& f) { f.caps2 = 0x200 | 0xFC00; }},
    {"Compressed",
     [](DdsTestFile& f)
     {
         f.pixelFlags = 0x4;
         f.fourCC = 0x31545844;
     }},
    {"TwentyFourBits", [](DdsTestFile& f) { f.bitCount = 24; }},
    {"RedAndBlueSwapped", [](DdsTestFile& f) { std::swap(f.redMask, f.blueMask); }},
    {"AlphaFlagWithoutMask", [](DdsTestFile& f) { f.alphaMask = 0; }},
    {"NoRgbFlag", [](DdsTestFile& f) { f.pixelFlags = 0x1; }},
    {"ZeroWidth", [](DdsTestFile& f) { f.width = 0; }},
    {"ZeroDepth", [](DdsTestFile& f) { f.depth = 0; }},
    {"HugeSides",
     [](DdsTestFile& f)
     {
         // These sides multiply to 2^92 bytes, which is 0 in 64-bit arithmetic, and a row of 2^32
         // bytes is 0 in 32 bits, just like the pitch. Sizes that wrap round would therefore seem
         // to fit.
         f.width = f.height = f.depth = 0x40000000;
         f.pitch = 0;
     }},
    {"SideBeyondTheLimit", [](DdsTestFile& f) { f.height = Corvath::kMaxVolumeSide + 1; }},
    {"PaddedRows", [](DdsTestFile& f) { f.pitch = 20; }},
    {"OnePixelMissing", [](DdsTestFile& f) { f.pixels.pop_back(); }},
    {"NoPixels", [](DdsTestFile& f) { f.pixels.clear(); }},
    {"LevelsBeyondTheChain",
     [](DdsTestFile& f)
     {
         f.flags |= DdsTestFile::kFlagMipCount;
         // A 4x4x4 volume has three levels, with sides 4, 2 and 1, so a fourth cannot exist.
         f.mipCount = 4;
     }},
    {"SecondLevelMissing",
     [](DdsTestFile& f)
     {
         f.flags |= DdsTestFile::kFlagMipCount;
         // Two levels need 64 + 8 pixels, but the file holds the 64 of the first.
         f.mipCount = 2;
     }},
};

INSTANTIATE_TEST_SUITE_P(Damaged, DdsVolumeReaderRefuses, testing::ValuesIn(kDamagedFiles),
                         [](const testing::TestParamInfo<DamagedFile>& info)
                         { return std::string(info.param.name); });

TEST(DdsVolumeReader, RefusesEveryTruncationOfTheHeader)
{
    DdsTestFile file;
    file.FillLevels(1);
    const std::vector<std::byte> whole = file.Bytes();
    // The magic and header take 128 bytes, so the lengths 0 to 127 each end inside them.
    for (size_t length = 0; length < 128; ++length)
    {
        EXPECT_FALSE(ReadDdsVolume(std::span(whole).first(length))) << length;
    }
}

} // namespace
