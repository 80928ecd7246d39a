#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct FIBITMAP;

namespace Corvath
{

struct SImageUnloader
{
    void operator()(FIBITMAP* image) const;
};

// A FreeImage bitmap that is unloaded with its owner.
using ImagePtr = std::unique_ptr<FIBITMAP, SImageUnloader>;

// Largest side of a decoded image: bounds what a small hostile file can make the decoder allocate.
inline constexpr uint32_t kMaxImageSide = 4096;

// Decodes an image file held in memory into a 32-bit bitmap (rows bottom-up, as FreeImage keeps them). The
// format comes from the text after the name's last full stop, in any letter case, whatever the contents
// are: "bmp", "dds", "gif", "hdr", "png", "tif" and "tiff", or "jpg", "jif", "jpeg" and "jpe" for JPEG.
// "jng", "psd", "tga" and "targa" name decoders that are unsafe on damaged files: they fail like any other
// name. Null also for damaged data and for an image larger than kMaxImageSide on a side. A JPEG file's
// metadata is left unread; a floating-point picture is clamped to 0..1.
ImagePtr DecodeImage(std::span<const std::byte> bytes, const std::string& fileName);

} // namespace Corvath
