#pragma once

#include <cstddef>
#include <span>

namespace Corvath
{

// Whether the bytes are a whole PNG file by its chunk structure: the signature, an IHDR chunk first, chunks
// of well-formed types that each fit in what remains, up to an IEND chunk. FreeImage's PNG decoder is handed
// nothing else, as it misbehaves on some damaged chunk headers.
bool HasSoundPngChunks(std::span<const std::byte> bytes);

} // namespace Corvath
