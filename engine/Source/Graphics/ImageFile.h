#pragma once

#include "Graphics/ImageDecoder.h"

#include <cstdint>
#include <string>

struct FIBITMAP;

namespace Corvath
{

// An image loaded from a file into a 32-bit bitmap, for textures.
class CImageFile
{
public:
    CImageFile() = default;
    CImageFile(const CImageFile&) = delete;
    CImageFile& operator=(const CImageFile&) = delete;
    virtual ~CImageFile() = default;

    // Reads the file through the mount table and decodes it as DecodeImage does; a failure is logged and
    // leaves the object without a bitmap.
    bool Load(const std::string& fileName);

    // Null without an image.
    FIBITMAP* GetBitmap() const { return m_Bitmap.get(); }
    int32_t GetWidth() const;
    int32_t GetHeight() const;

private:
    ImagePtr m_Bitmap;
};

} // namespace Corvath
