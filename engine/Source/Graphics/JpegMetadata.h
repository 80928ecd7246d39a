#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace Corvath
{

// The JPEG file without its comments and application segments other than JFIF and Adobe, which the decoder
// reads itself: FreeImage parses the metadata they hold (Exif, XMP, ICC profiles, IPTC) with reads past
// their end when it is damaged, and the pixels never need it. Fill bytes and anything after the end marker
// are dropped too. None when the segment structure is damaged: no start marker, a segment that does not fit
// or bytes between segments that are no marker. Data that ends inside a scan is kept as it is.
std::optional<std::vector<std::byte>> WithoutJpegMetadata(std::span<const std::byte> bytes);

} // namespace Corvath
