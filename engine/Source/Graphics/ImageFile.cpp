/*
 * Loads an image in two steps, reading the file's bytes and then decoding them into the one bitmap
 * the object owns. Either step can fail with its own log message, and the size getters answer from
 * whatever bitmap is left.
 */
#include "Graphics/ImageFile.h"

#include "Graphics/TextureFileReader.h"
#include "Toolbox/Log.h"

#include <FreeImage.h>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA5D, "Source/Graphics/ImageFile"};
} // namespace

bool CImageFile::Load(const std::string& fileName)
{
    // Dropped before the read, so a failed load leaves no bitmap rather than the previous picture.
    m_Bitmap.reset();
    const std::optional<std::vector<std::byte>> bytes = ReadTextureFile(fileName);
    if (!bytes)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Cannot read image file '%s'",
                  fileName.c_str());
        return false;
    }
    m_Bitmap = DecodeImage(*bytes, fileName);
    if (m_Bitmap == nullptr)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "'%s' is not an image that can be loaded",
                  fileName.c_str());
        return false;
    }
    return true;
}

int32_t CImageFile::GetWidth() const
{
    return m_Bitmap != nullptr ? static_cast<int32_t>(FreeImage_GetWidth(m_Bitmap.get())) : 0;
}

int32_t CImageFile::GetHeight() const
{
    return m_Bitmap != nullptr ? static_cast<int32_t>(FreeImage_GetHeight(m_Bitmap.get())) : 0;
}

} // namespace Corvath
