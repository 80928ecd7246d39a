/*
 * Decodes the bytes of an image file into a 32-bit FreeImage bitmap. The format comes from the
 * file name's extension alone, and a format outside the accepted list ends the work at once. PNG
 * data must first pass a chunk check and JPEG data loses its metadata. The size is then read from
 * the header and tested against the limit before a second pass decodes the pixels, which are
 * converted last. Every refusal gives a null image.
 */
#include "Graphics/ImageDecoder.h"

#include "Graphics/ImageHeaderSize.h"
#include "Graphics/JpegMetadata.h"
#include "Graphics/PngChunkCheck.h"
#include "Toolbox/Log.h"

#include <FreeImage.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

namespace Corvath
{

namespace
{
const LogSource kLog{0xA48, "Source/Graphics/ImageDecoder"};

// The formats a texture file may come in: every one the file names know but TGA and PSD, whose decoders
// crash on damaged headers, and JNG, whose decoder allocates what any chunk length claims (4 GB for a few
// bytes). Those are never reached by a file from outside.
constexpr std::array kAcceptedFormats{FIF_PNG, FIF_JPEG, FIF_BMP, FIF_DDS, FIF_GIF, FIF_HDR, FIF_TIFF};

void LogDecoderMessage(const FREE_IMAGE_FORMAT format, const char* const message)
{
    Log2Write(LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(), "Image decoder (format %d): %s",
              static_cast<int>(format), message);
}

void RouteDecoderMessagesToLog()
{
    // A local static is initialised once, even when several threads decode their first image
    // together, so the handler is set a single time.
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

// Being listed here only names a format; JNG, PSD and TGA are known but IsAccepted turns them
// down. Entries must be in lower case, since SameWithoutCase lowers only the file's text.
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
    // The lengths are compared first because std::equal is given no end for the second text. The
    // cast to unsigned char is needed as tolower is undefined for negative values, which letters
    // beyond ASCII can have.
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(),
                      [](const char a, const char b)
                      { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The extension is the text after the name's last full stop.
FREE_IMAGE_FORMAT FormatFromExtension(const std::string& fileName)
{
    // For "wall.old.PNG" the extension is "PNG". A stop in a folder name, as in "a.b/wall", gives
    // "b/wall", which matches no entry.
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

// GIF and HDR headers are read here, as FreeImage cannot stop after them.
bool HasOwnSizeReader(const FREE_IMAGE_FORMAT format)
{
    return format == FIF_GIF || format == FIF_HDR;
}

bool IsAccepted(const FREE_IMAGE_FORMAT format)
{
    // The size is read before the pixels, so a format must be able to stop after its header.
    return std::find(kAcceptedFormats.begin(), kAcceptedFormats.end(), format) != kAcceptedFormats.end() &&
           FreeImage_FIFSupportsReading(format) &&
           (FreeImage_FIFSupportsNoPixels(format) || HasOwnSizeReader(format));
}

// A read-only view of the bytes for FreeImage, which takes a mutable pointer but does not write through it.
class MemoryStream
{
public:
    // The stream reads straight from the caller's memory, so the bytes must outlive it. The cast
    // to DWORD loses nothing, as DecodeImage refuses more than UINT32_MAX bytes.
    explicit MemoryStream(const std::span<const std::byte> bytes)
        : m_Stream(FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<std::byte*>(bytes.data())),
                                        static_cast<DWORD>(bytes.size())))
    {
    }
    // A copy would close the same stream twice.
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() { FreeImage_CloseMemory(m_Stream); }

    ImagePtr Load(const FREE_IMAGE_FORMAT format, const int flags)
    {
        // Loading moves the stream's position, and the same stream serves the header pass and then
        // the pixel pass, so each load starts by going back to the first byte.
        if (m_Stream == nullptr || !FreeImage_SeekMemory(m_Stream, 0, SEEK_SET))
        {
            return nullptr;
        }
        return ImagePtr(FreeImage_LoadFromMemory(format, m_Stream, flags));
    }

private:
    FIMEMORY* const m_Stream;
};

// The size before any pixel is decoded.
std::optional<SImageSize> HeaderSize(MemoryStream& stream, const std::span<const std::byte> bytes,
                                     const FREE_IMAGE_FORMAT format)
{
    if (format == FIF_GIF)
    {
        return ReadGifSize(bytes);
    }
    if (format == FIF_HDR)
    {
        return ReadHdrSize(bytes);
    }
    // This bitmap carries the size but no pixels, and is unloaded on return.
    const ImagePtr header = stream.Load(format, FIF_LOAD_NOPIXELS);
    if (header == nullptr)
    {
        return std::nullopt;
    }
    return SImageSize{FreeImage_GetWidth(header.get()), FreeImage_GetHeight(header.get())};
}

bool HasAcceptableSize(const SImageSize& size, const std::string& fileName)
{
    const uint32_t width = size.width;
    const uint32_t height = size.height;
    // The limit applies to each side separately, and a side equal to kMaxImageSide still passes.
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
    {
        Log2Write(LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(), "'%s' has an unusable size %ux%u",
                  fileName.c_str(), width, height);
        return false;
    }
    return true;
}

uint8_t ClampedByte(const float value)
{
    // Clamping first keeps the product within a byte: 2.0 becomes 255, and 0.5 gives 127.5, which
    // lround takes up to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A floating-point picture (HDR) clamped to 0..1, opaque unless it has alpha of its own.
ImagePtr ClampedTo32Bits(FIBITMAP* const image)
{
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(image);
    const unsigned width = FreeImage_GetWidth(image);
    const unsigned height = FreeImage_GetHeight(image);
    ImagePtr result(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), 32));
    if (result == nullptr)
    {
        return nullptr;
    }
    // To32Bits sends only the two float types here, so what is not RGBAF has three floats per
    // pixel.
    const unsigned channels = type == FIT_RGBAF ? 4 : 3;
    for (unsigned row = 0; row < height; ++row)
    {
        // Rows are fetched one by one because scan lines may be padded. Both bitmaps number their
        // rows alike, so the picture is not flipped.
        const auto* const source =
            reinterpret_cast<const float*>(FreeImage_GetScanLine(image, static_cast<int>(row)));
        BYTE* const target = FreeImage_GetScanLine(result.get(), static_cast<int>(row));
        for (unsigned x = 0; x < width; ++x)
        {
            const float* const pixel = source + static_cast<size_t>(x) * channels;
            // The FI_RGBA constants give FreeImage's byte order on the platform, which need not be
            // red first; the float source is in red, green, blue order.
            target[x * 4 + FI_RGBA_RED] = ClampedByte(pixel[0]);
            target[x * 4 + FI_RGBA_GREEN] = ClampedByte(pixel[1]);
            target[x * 4 + FI_RGBA_BLUE] = ClampedByte(pixel[2]);
            target[x * 4 + FI_RGBA_ALPHA] = channels == 4 ? ClampedByte(pixel[3]) : 255;
        }
    }
    return result;
}

// The conversion answers null for pixel types it does not know.
ImagePtr To32Bits(FIBITMAP* const image)
{
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(image);
    // Float pictures need their own path, as the general conversion has no answer for them.
    if (type == FIT_RGBF || type == FIT_RGBAF)
    {
        return ClampedTo32Bits(image);
    }
    return ImagePtr(FreeImage_ConvertTo32Bits(image));
}

ImagePtr DecodeAccepted(const std::span<const std::byte> bytes, const FREE_IMAGE_FORMAT format,
                        const std::string& fileName)
{
    MemoryStream stream(bytes);
    // Header and size come before any pixel work, so a picture with huge sides is refused without
    // memory being taken for its pixels.
    const std::optional<SImageSize> size = HeaderSize(stream, bytes, format);
    if (!size || !HasAcceptableSize(*size, fileName))
    {
        return nullptr;
    }
    const ImagePtr image = stream.Load(format, 0);
    // The two passes could disagree, so the decoded sides must equal the ones tested; otherwise
    // the limit would not hold for the bitmap handed out.
    const bool sizeKept = image != nullptr && FreeImage_HasPixels(image.get()) &&
                          FreeImage_GetWidth(image.get()) == size->width &&
                          FreeImage_GetHeight(image.get()) == size->height;
    return sizeKept ? To32Bits(image.get()) : nullptr;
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
    // The chunk check runs last and for PNG only, on bytes already known to be present and within
    // the 32-bit length that FreeImage takes.
    if (!IsAccepted(format) || bytes.empty() || bytes.size() > UINT32_MAX ||
        (format == FIF_PNG && !HasSoundPngChunks(bytes)))
    {
        return nullptr;
    }
    if (format == FIF_JPEG)
    {
        // The stripped copy is kept in a local variable because the decoder only views the bytes;
        // it has to live until DecodeAccepted returns. No copy means no image.
        const std::optional<std::vector<std::byte>> pixelsOnly = WithoutJpegMetadata(bytes);
        return pixelsOnly ? DecodeAccepted(*pixelsOnly, format, fileName) : nullptr;
    }
    return DecodeAccepted(bytes, format, fileName);
}

} // namespace Corvath
