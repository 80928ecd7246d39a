#include "Graphics/ImageDecoder.h"

#include "Graphics/JpegMetadata.h"
#include "Graphics/PngChunkCheck.h"
#include "Toolbox/Log.h"

#include <FreeImage.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA48, "Source/Graphics/ImageDecoder"};

// The formats a texture file may come in. Other decoders are never reached by a file from outside; the
// TGA decoder, for one, crashes on damaged headers.
constexpr std::array kAcceptedFormats{FIF_PNG, FIF_JPEG, FIF_BMP};

void LogDecoderMessage(const FREE_IMAGE_FORMAT format, const char* const message)
{
    Log2Write(LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(), "Image decoder (format %d): %s",
              static_cast<int>(format), message);
}

void RouteDecoderMessagesToLog()
{
    static const bool routed = []
    {
        FreeImage_SetOutputMessage(LogDecoderMessage);
        return true;
    }();
    static_cast<void>(routed);
}

struct SImageExtension
{
    std::string_view extension;
    FREE_IMAGE_FORMAT format;
};

constexpr std::array<SImageExtension, 15> kImageExtensions{{
    {"bmp", FIF_BMP},
    {"dds", FIF_DDS},
    {"gif", FIF_GIF},
    {"hdr", FIF_HDR},
    {"jng", FIF_JNG},
    {"jpg", FIF_JPEG},
    {"jif", FIF_JPEG},
    {"jpeg", FIF_JPEG},
    {"jpe", FIF_JPEG},
    {"png", FIF_PNG},
    {"psd", FIF_PSD},
    {"tga", FIF_TARGA},
    {"targa", FIF_TARGA},
    {"tif", FIF_TIFF},
    {"tiff", FIF_TIFF},
}};

bool SameWithoutCase(const std::string_view text, const std::string_view lowerCase)
{
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(),
                      [](const char a, const char b)
                      { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The extension is the text after the name's last full stop.
FREE_IMAGE_FORMAT FormatFromExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
    {
        return FIF_UNKNOWN;
    }
    const std::string_view extension = std::string_view(fileName).substr(dot + 1);
    const auto known = std::find_if(kImageExtensions.begin(), kImageExtensions.end(),
                                    [extension](const SImageExtension& image)
                                    { return SameWithoutCase(extension, image.extension); });
    return known != kImageExtensions.end() ? known->format : FIF_UNKNOWN;
}

bool IsAccepted(const FREE_IMAGE_FORMAT format)
{
    // The size is read before the pixels, so a format must be able to stop after its header.
    return std::find(kAcceptedFormats.begin(), kAcceptedFormats.end(), format) != kAcceptedFormats.end() &&
           FreeImage_FIFSupportsReading(format) && FreeImage_FIFSupportsNoPixels(format);
}

// A read-only view of the bytes for FreeImage, which takes a mutable pointer but does not write through it.
class MemoryStream
{
public:
    explicit MemoryStream(const std::span<const std::byte> bytes)
        : m_Stream(FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<std::byte*>(bytes.data())),
                                        static_cast<DWORD>(bytes.size())))
    {
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() { FreeImage_CloseMemory(m_Stream); }

    ImagePtr Load(const FREE_IMAGE_FORMAT format, const int flags)
    {
        if (m_Stream == nullptr || !FreeImage_SeekMemory(m_Stream, 0, SEEK_SET))
        {
            return nullptr;
        }
        return ImagePtr(FreeImage_LoadFromMemory(format, m_Stream, flags));
    }

private:
    FIMEMORY* const m_Stream;
};

bool HasAcceptableSize(FIBITMAP* const header, const std::string& fileName)
{
    const unsigned width = FreeImage_GetWidth(header);
    const unsigned height = FreeImage_GetHeight(header);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
    {
        Log2Write(LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(), "'%s' has an unusable size %ux%u",
                  fileName.c_str(), width, height);
        return false;
    }
    return true;
}

ImagePtr DecodeAccepted(const std::span<const std::byte> bytes, const FREE_IMAGE_FORMAT format,
                        const std::string& fileName)
{
    MemoryStream stream(bytes);
    const ImagePtr header = stream.Load(format, FIF_LOAD_NOPIXELS);
    if (header == nullptr || !HasAcceptableSize(header.get(), fileName))
    {
        return nullptr;
    }
    const ImagePtr image = stream.Load(format, 0);
    const bool sizeKept = image != nullptr && FreeImage_HasPixels(image.get()) &&
                          FreeImage_GetWidth(image.get()) == FreeImage_GetWidth(header.get()) &&
                          FreeImage_GetHeight(image.get()) == FreeImage_GetHeight(header.get());
    // The conversion answers null for pixel types it does not know.
    return sizeKept ? ImagePtr(FreeImage_ConvertTo32Bits(image.get())) : nullptr;
}
} // namespace

void SImageUnloader::operator()(FIBITMAP* const image) const
{
    FreeImage_Unload(image);
}

ImagePtr DecodeImage(const std::span<const std::byte> bytes, const std::string& fileName)
{
    RouteDecoderMessagesToLog();
    const FREE_IMAGE_FORMAT format = FormatFromExtension(fileName);
    if (!IsAccepted(format) || bytes.empty() || bytes.size() > UINT32_MAX ||
        (format == FIF_PNG && !HasSoundPngChunks(bytes)))
    {
        return nullptr;
    }
    if (format == FIF_JPEG)
    {
        const std::optional<std::vector<std::byte>> pixelsOnly = WithoutJpegMetadata(bytes);
        return pixelsOnly ? DecodeAccepted(*pixelsOnly, format, fileName) : nullptr;
    }
    return DecodeAccepted(bytes, format, fileName);
}

} // namespace Corvath
