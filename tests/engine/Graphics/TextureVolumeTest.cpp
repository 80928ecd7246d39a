/*
 * Drives volume textures through the graphics object and reads the outcome back from the texture's
 * device handle. The loading tests build a DDS image in memory, write it to the fixture's
 * temporary folder and load it by its path, then compare voxels with the pixels the image was
 * built from. The failure tests look for a null or false result and, where no device texture may
 * be made, for an empty call log.
 */
#include "Graphics/Texture.h"

#include "DdsTestFile.h"
#include "RecordingGraphics.h"
#include "TextureTestFiles.h"
#include "TextureTestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using Corvath::IVolumeTexture;

class VolumeTexture : public RecordingGraphics
{
protected:
    std::string WriteDds(const std::string& name, const DdsTestFile& file)
    {
        // The length goes along with the pointer because a DDS image can hold zero bytes, which
        // would end a plain C string early.
        const std::vector<std::byte> bytes = file.Bytes();
        return m_Files.Write(name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // The index counts 4-byte voxels from the start of the level, so index 3 reads bytes 12 to 15.
    // Neither handle nor index is checked: the level must exist and hold that voxel.
    static uint32_t VoxelOf(const IVolumeTexture& texture, uint32_t level, size_t index)
    {
        uint32_t voxel = 0;
        std::memcpy(&voxel, texture.GetHandle()->GetLevelContents(level).data() + index * 4, 4);
        return voxel;
    }

    TextureTestFiles m_Files;
};

TEST_F(VolumeTexture, CreateMakesAThreeDimensionalDeviceTexture)
{
    IVolumeTexture* const texture = Graphics().CreateVolumeTexture(4, 8, 2, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDepth(), 2);
    EXPECT_EQ(texture->GetMipLevels(), 1);
    const auto handle = texture->GetHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetType(), platform::gpu::TextureType::Volume);
    EXPECT_EQ(handle->GetFormat(), platform::gpu::Format::A8R8G8B8);
    EXPECT_EQ(handle->GetLevelSize(0), (platform::gpu::LevelSize{4, 8, 2}));
    // The expected size shows that the depth of 2 given at creation outlives a Recreate to 2 by 2.
    ASSERT_TRUE(texture->Recreate(2, 2, 0));
    EXPECT_EQ(texture->GetHandle()->GetLevelSize(0), (platform::gpu::LevelSize{2, 2, 2}));
    texture->Release();
}

TEST_F(VolumeTexture, AZeroSideMakesNoDeviceTexture)
{
    // A texture object still comes back, so it has to be released although it has no handle.
    IVolumeTexture* const texture = Graphics().CreateVolumeTexture(4, 4, 0, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetHandle(), nullptr);
    EXPECT_TRUE(Calls().empty());
    texture->Release();
}

TEST_F(VolumeTexture, TheTwoDimensionalOperationsAnswerNothing)
{
    IVolumeTexture* const texture = Graphics().CreateVolumeTexture(4, 4, 4, 1);
    // The pictures are 4 by 4 like a slice of the texture, so a refusal cannot be put down to a
    // different size.
    const platform::gpu::Color pixels[16] = {};
    EXPECT_EQ(texture->Lock(), nullptr);
    EXPECT_FALSE(texture->LoadImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get()));
    EXPECT_FALSE(texture->CopyImage(MakeImage(4, 4, 32, QuartersOf(4, 4)).get()));
    EXPECT_FALSE(texture->CopyBitmap({4, 4, pixels}));
    EXPECT_FALSE(texture->SaveToFile(L"volume.bmp"));
    texture->Release();
}

TEST_F(VolumeTexture, ADdsFileFillsEveryVoxel)
{
    DdsTestFile file;
    file.FillLevels(1);
    IVolumeTexture* const texture = Graphics().LoadVolumeTexture(WriteDds("NoiseVolume.dds", file));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 4);
    EXPECT_EQ(texture->GetDepth(), 4);
    ASSERT_EQ(texture->GetHandle()->GetLevelSize(0), (platform::gpu::LevelSize{4, 4, 4}));
    for (size_t index = 0; index < 64; ++index)
    {
        EXPECT_EQ(VoxelOf(*texture, 0, index), file.pixels[index]) << index;
    }
    texture->Release();
}

TEST_F(VolumeTexture, EachLevelOfTheFileFillsItsLevel)
{
    DdsTestFile file;
    file.width = 8;
    // A row of 8 voxels takes 8 * 4 = 32 bytes. The levels are 8x4x4, 4x2x2 and 2x1x1, which makes
    // 128, 16 and 2 voxels.
    file.pitch = 32;
    file.flags |= DdsTestFile::kFlagMipCount;
    file.mipCount = 3;
    file.FillLevels(3);
    IVolumeTexture* const texture = Graphics().LoadVolumeTexture(WriteDds("chain.dds", file));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetMipLevels(), 3);
    ASSERT_EQ(texture->GetHandle()->GetLevelCount(), 3u);
    // Level 1 starts after the 128 voxels of level 0, level 2 after the 16 of level 1.
    EXPECT_EQ(VoxelOf(*texture, 1, 3), file.pixels[128 + 3]);
    EXPECT_EQ(VoxelOf(*texture, 2, 1), file.pixels[128 + 16 + 1]);
    texture->Release();
}

TEST_F(VolumeTexture, AFileItCannotReadGivesNull)
{
    DdsTestFile compressed;
    compressed.pixelFlags = 0x4;
    compressed.FillLevels(1);
    EXPECT_EQ(Graphics().LoadVolumeTexture(WriteDds("compressed.dds", compressed)), nullptr);
    EXPECT_EQ(Graphics().LoadVolumeTexture(m_Files.Path("missing.dds")), nullptr);
    // PNG data under a .dds name is refused, so the extension alone does not decide.
    EXPECT_EQ(
        Graphics().LoadVolumeTexture(m_Files.Write("picture.dds", EncodePng(4, 4, 32, QuartersOf(4, 4)))),
        nullptr);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(VolumeTexture, LoadFromFileDropsTheOldContentsEvenWhenItFails)
{
    IVolumeTexture* const texture = Graphics().CreateVolumeTexture(2, 2, 2, 1);
    EXPECT_FALSE(texture->LoadFromFile(m_Files.Path("missing.dds")));
    EXPECT_EQ(texture->GetHandle(), nullptr);
    EXPECT_EQ(texture->GetWidth(), 0);
    EXPECT_EQ(texture->GetDepth(), 0);
    texture->Release();
}

} // namespace
