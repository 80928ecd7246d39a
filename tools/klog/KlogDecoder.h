#pragma once

#include "KlogStream.h"

#include <cstdint>
#include <span>
#include <string>

namespace klog
{

struct DecodeResult
{
    bool readHeader = false; // false: the input is no log at all
    bool complete = false;   // the whole input was read without damage
    std::string error;       // what stopped the decoding, when it is not complete
};

// Decodes a stream from untrusted bytes. Decoding stops at the first damage; what came before it is kept.
DecodeResult Decode(std::span<const uint8_t> bytes, Stream& stream);

} // namespace klog
