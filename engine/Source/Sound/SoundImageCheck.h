#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvath
{

// Whether the bytes of a sound file hold together well enough to give them to ALUT, whose readers trust the
// sizes inside a file and read past the end of a damaged one. Accepted are the files the game uses: a RIFF
// WAVE file of 8- or 16-bit PCM, one or two channels, whose chunks up to the data lie inside the bytes,
// and a Sun AU file whose header and data lie inside the bytes.
bool IsSoundImageReadable(const uint8_t* bytes, size_t size);

} // namespace Corvath
