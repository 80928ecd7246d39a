/*
 * Checks the picture of the presented frame, as pixels in memory and as a bitmap file. The tests
 * draw, end the scene and present before they ask for the front buffer, because GetFrontBufferData
 * has to return the frame last presented and not the one in progress.
 */
#include "GlDeviceFixture.h"

#include "platform/gpu/Bitmap.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using namespace platform::gpu;
using GlScreenshotTest = GlDeviceFixture;

// Joins four bytes, lowest first. The top one is cast before its shift because 0xFF, the alpha of
// an opaque pixel, moved up by 24 bits does not fit a signed int. The caller makes sure that
// offset + 3 is in range.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

TEST_F(GlScreenshotTest, IsA32BitBitmapOfTheShownFrame)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kBlue, 1.0f, 0), Result::Ok);
    DrawSquare(-1.0f, 1.0f, 0.0f, 0.0f, kRed); // the top-left quarter
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Present(), Result::Ok);

    Image shown;
    ASSERT_EQ(Device().GetFrontBufferData(shown), Result::Ok);
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "GlScreenshotTest.bmp";
    ASSERT_TRUE(SaveBitmap(shown, path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);

    // File header (14 bytes) and picture header (40) precede the pixels, which take four bytes
    // each and so need no row padding. The checks below index the vector, so a wrong size has to
    // stop the test here.
    ASSERT_EQ(bytes.size(), 54u + kSize * kSize * 4);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Read32(bytes, 18), kSize);
    EXPECT_EQ(Read32(bytes, 22), kSize);
    EXPECT_EQ(bytes[28], 32) << "bits per pixel";
    // Rows are stored from the bottom: the first stored pixel is the bottom-left one, the last row the top.
    EXPECT_EQ(Read32(bytes, 54), kBlue);
    EXPECT_EQ(Read32(bytes, 54 + (kSize - 1) * kSize * 4), kRed);
}

TEST_F(GlScreenshotTest, TheFrontBufferKeepsTheShownFrameWhileTheNextIsDrawn)
{
    ASSERT_EQ(Device().Clear(ClearTarget, kGreen, 1.0f, 0), Result::Ok);
    ASSERT_EQ(Device().EndScene(), Result::Ok);
    ASSERT_EQ(Device().Present(), Result::Ok);
    ASSERT_EQ(Device().Clear(ClearTarget, kRed, 1.0f, 0), Result::Ok);

    Image shown;
    ASSERT_EQ(Device().GetFrontBufferData(shown), Result::Ok);
    EXPECT_EQ(shown.At(10, 10), kGreen);
    EXPECT_EQ(BackBuffer().At(10, 10), kRed);
}

} // namespace
