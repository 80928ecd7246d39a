#pragma once

#include "Sound/OggMemorySource.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace Corvath
{

// An Ogg Vorbis decoder over a file held in memory or a plain file, producing 16-bit signed little-endian
// samples. Sound files come with user campaigns, so damaged data ends a decode after a bounded number of
// gaps and a whole-file decode is bounded in size.
class COggDecoder
{
public:
    // Gaps in a row after which a refill takes the data as ended.
    static constexpr int kMaxConsecutiveGaps = 32;
    // Largest decoded size of a whole file (several minutes of stereo sound).
    static constexpr size_t kMaxDecodedBytes = size_t{64} * 1024 * 1024;

    COggDecoder() = default;
    ~COggDecoder();
    COggDecoder(const COggDecoder&) = delete;
    COggDecoder& operator=(const COggDecoder&) = delete;

    // The bytes must outlive the decoder or the next Close. Any open stream is closed first.
    bool OpenMemory(const uint8_t* data, size_t size);
    // Takes the file, which is closed with the stream (also when opening fails).
    bool OpenFile(FILE* file);
    void Close();
    bool IsOpen() const { return m_Open; }

    int Channels() const;
    long Rate() const;
    // AL_FORMAT_MONO16 for one channel, AL_FORMAT_STEREO16 otherwise.
    int AlFormat() const;
    const vorbis_comment* Comment() const { return m_Comment; }

    // Decodes until the block is full or the stream ends, skipping gaps in the data; the number of bytes.
    size_t FillBlock(uint8_t* block, size_t capacity);
    // Every sample to the end of the stream; empty on a gap in the data or beyond kMaxDecodedBytes.
    std::optional<std::vector<uint8_t>> DecodeAll();
    bool SeekTime(double seconds);

private:
    void TakeStreamInfo();
    long ReadPiece(uint8_t* destination, size_t capacity);

    OggVorbis_File m_File{};
    bool m_Open = false;
    SOggMemorySource m_Memory;
    vorbis_info* m_Info = nullptr;
    vorbis_comment* m_Comment = nullptr;
};

} // namespace Corvath
