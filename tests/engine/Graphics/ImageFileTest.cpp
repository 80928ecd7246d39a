/*
 * Checks that an image file is loaded according to the last extension of its name. Each case
 * writes a small encoded picture into the test's own folder and loads it from there.
 */
#include "TextureTestFiles.h"
#include "TextureTestImages.h"

#include "Graphics/ImageFile.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

class ImageFileTest : public testing::Test
{
protected:
    // A 6x4 picture of 24 bits per pixel under the name.
    std::string WritePicture(const std::string& name, const FREE_IMAGE_FORMAT format = FIF_PNG) const
    {
        return m_Files.Write(name, EncodeImage(MakeImage(6, 4, 24, QuartersOf(6, 4)).get(), format));
    }

    TextureTestFiles m_Files;
};

TEST_F(ImageFileTest, TheExtensionChoosesTheDecoderInAnyLetterCase)
{
    // The last name has two extensions, and the final one decides.
    for (const char* const name : {"a.png", "b.PNG", "c.Png", "d.txt.png"})
    {
        Corvath::CImageFile image;
        ASSERT_TRUE(image.Load(WritePicture(name))) << name;
        EXPECT_EQ(image.GetWidth(), 6) << name;
        EXPECT_EQ(image.GetHeight(), 4) << name;
        // The file holds 24 bits per pixel; loading widens it to 32.
        EXPECT_EQ(FreeImage_GetBPP(image.GetBitmap()), 32u) << name;
    }
    for (const char* const name : {"e.jpg", "f.JPEG", "g.jpe", "h.jif"})
    {
        Corvath::CImageFile image;
        EXPECT_TRUE(image.Load(WritePicture(name, FIF_JPEG))) << name;
    }
    Corvath::CImageFile bitmap;
    EXPECT_TRUE(bitmap.Load(WritePicture("i.Bmp", FIF_BMP)));
}

TEST_F(ImageFileTest, ANameWhoseLastExtensionIsNotAnAcceptedImageFails)
{
    Corvath::CImageFile image;
    // Loaded first, so that the first refusal below also has to drop a picture already held.
    ASSERT_TRUE(image.Load(WritePicture("loaded.png")));
    // The contents are a valid PNG each time, so only the name can cause the failure: no dot, an
    // empty extension or an unaccepted one.
    for (const char* const name : {"a.png.txt", "png", "a.", "a.tga", "a.TIFF", "a.gif"})
    {
        EXPECT_FALSE(image.Load(WritePicture(name))) << name;
        EXPECT_EQ(image.GetBitmap(), nullptr) << name;
        EXPECT_EQ(image.GetWidth(), 0) << name;
    }
    EXPECT_FALSE(image.Load(m_Files.Path("missing.png")));
}

} // namespace
