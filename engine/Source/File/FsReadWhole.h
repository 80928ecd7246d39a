#pragma once

#include "File/FsFile.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace Corvath
{

// The whole content of an open file, as a byte container (std::string, std::vector<std::byte>, ...), when the
// file holds at most maxSize bytes and every one of them is read; nothing otherwise. Nothing is allocated for
// a file over the limit, so a hostile size costs nothing.
template <typename Bytes> std::optional<Bytes> FsReadWhole(FsFile& file, uint64_t maxSize)
{
    const uint64_t size = file.GetSize();
    if (size > maxSize || size > std::numeric_limits<uint32_t>::max())
    {
        return std::nullopt;
    }
    Bytes bytes(static_cast<size_t>(size), typename Bytes::value_type{});
    // An empty container may have no buffer to read into.
    if (size != 0 && file.Read(bytes.data(), static_cast<uint32_t>(size)) != size)
    {
        return std::nullopt;
    }
    return bytes;
}

} // namespace Corvath
