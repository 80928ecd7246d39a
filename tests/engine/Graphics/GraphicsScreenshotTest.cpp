/*
 * Saves screenshots to real files and reads them back byte by byte to check format, content and
 * file names. The fixture gives a test its own temporary folder and shows one frame of a known
 * colour before the test starts. A screenshot has to hold the frame last presented, not the one
 * being drawn. The remaining tests cover replaced files, names that cannot be written, and a
 * device that is lost or released.
 */
#include "RecordingGraphics.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// A bitmap file starts with a 14-byte file header and a 40-byte info header; the pixels follow at
// 54.
constexpr uint32_t kBitmapHeaderSize = 54;

// Lowest byte first, as bitmap files store numbers. The top byte is made unsigned before its
// shift, because 0xFF shifted by 24 does not fit a signed int. The caller must make sure that
// offset + 3 exists.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
    // vector, which the size check in the test then catches.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A recording graphics object that has shown one frame cleared to 0xFF336699, in a folder of its own.
class ScreenshotTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        const ::testing::TestInfo* const test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Folder = std::filesystem::temp_directory_path() / (std::string("qt_screenshot_") + test->name());
        // Removes what an aborted earlier run may have left, so that checks for files that must
        // not exist hold.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        ShowFrame(kShown);
    }

    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    void ShowFrame(platform::gpu::Color color)
    {
        ASSERT_TRUE(Graphics().BeginScene());
        Graphics().Clear(color);
        ASSERT_TRUE(Graphics().EndScene());
        ASSERT_TRUE(Graphics().Present());
    }

    // The folder is plain ASCII; the standard library's own wide conversion would depend on the locale.
    std::wstring WidePath(const std::wstring& leaf) const
    {
        const std::string folder = m_Folder.string() + "/";
        return std::wstring(folder.begin(), folder.end()) + leaf;
    }

    static constexpr platform::gpu::Color kShown = 0xFF336699;
    std::filesystem::path m_Folder;
};

TEST_F(ScreenshotTest, WritesTheShownFrameAsA32BitBitmapOfTheBackBufferSize)
{
    // Drawn but not shown: the screenshot keeps the frame on screen.
    ASSERT_TRUE(Graphics().BeginScene());
    Graphics().Clear(0xFFFF0000);
    ASSERT_TRUE(Graphics().SaveScreenshot(WidePath(L"shot.bmp")));

    const std::vector<uint8_t> bytes = ReadFile(m_Folder / "shot.bmp");
    const uint32_t pixelBytes = kWidth * kHeight * 4;
    // An ASSERT, because the reads below index the vector without a check of their own.
    ASSERT_EQ(bytes.size(), kBitmapHeaderSize + pixelBytes);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Read32(bytes, 2), bytes.size());
    EXPECT_EQ(Read32(bytes, 10), kBitmapHeaderSize);
    EXPECT_EQ(Read32(bytes, 14), 40u) << "an info header";
    EXPECT_EQ(Read32(bytes, 18), static_cast<uint32_t>(kWidth));
    EXPECT_EQ(Read32(bytes, 22), static_cast<uint32_t>(kHeight));
    EXPECT_EQ(bytes[28], 32) << "bits per pixel";
    // First and last pixel both have the shown colour, so the red that was drawn afterwards has
    // not reached the file. Rows may be stored in either order, as the frame has one colour
    // throughout.
    EXPECT_EQ(Read32(bytes, kBitmapHeaderSize), kShown);
    EXPECT_EQ(Read32(bytes, bytes.size() - 4), kShown);
}

TEST_F(ScreenshotTest, AWideNameIsWrittenUnderItsUtf8Name)
{
    ASSERT_TRUE(Graphics().SaveScreenshot(WidePath(L"caf\u00e9 \u20AC.bmp")));
    // The name is spelled as UTF-8 bytes: U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "caf\xC3\xA9 \xE2\x82\xAC.bmp"));
}

TEST_F(ScreenshotTest, AnExistingFileIsReplacedWhole)
{
    {
        // The inner block closes the stream, and so writes the data out, before the screenshot
        // opens the same file.
        std::ofstream longer(m_Folder / "shot.bmp", std::ios::binary);
        // This is 946 bytes longer than the bitmap (1000 less the 54 of the header), so a file
        // overwritten without being cut would keep a tail.
        longer << std::string(kWidth * kHeight * 4 + 1000, 'x');
    }
    ASSERT_TRUE(Graphics().SaveScreenshot(WidePath(L"shot.bmp")));
    EXPECT_EQ(std::filesystem::file_size(m_Folder / "shot.bmp"), kBitmapHeaderSize + kWidth * kHeight * 4u);
}

TEST_F(ScreenshotTest, NamesThatCannotBeWrittenGiveFalse)
{
    const std::wstring withNul = WidePath(L"a") + std::wstring(1, L'\0') + L"b.bmp";
    // In order: an empty name, a NUL inside the name, a folder that does not exist, and the folder
    // itself.
    for (const std::wstring& name : {std::wstring(), withNul, WidePath(L"missing/shot.bmp"), WidePath(L"")})
    {
        EXPECT_FALSE(Graphics().SaveScreenshot(name));
    }
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "a")) << "a NUL must not cut the name short";
}

TEST_F(ScreenshotTest, WithoutADeviceThereIsNothingToSave)
{
    Graphics().ReleaseDevice();
    EXPECT_FALSE(Graphics().SaveScreenshot(WidePath(L"shot.bmp")));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "shot.bmp"));
}

TEST_F(ScreenshotTest, ALostDeviceGivesFalse)
{
    Device().SimulateDeviceLoss();
    EXPECT_FALSE(Graphics().SaveScreenshot(WidePath(L"shot.bmp")));
    EXPECT_EQ(Graphics().GetLastResult(), platform::gpu::Result::DeviceLost);
}

} // namespace
