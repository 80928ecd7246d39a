/*
 * Decodes Ogg Vorbis through vorbisfile, from memory or from a FILE, with callbacks supplying the
 * bytes. Either open call closes the previous stream and, on success, records the stream's format.
 * FillBlock then serves streaming and tolerates gaps, while DecodeAll collects the rest of the
 * stream and gives up at the first error. Both get their samples from ReadPiece.
 */
#include "Sound/OggDecoder.h"

#include <AL/al.h>

#include <algorithm>
#include <climits>

namespace Corvath
{

namespace
{
constexpr int kLittleEndian = 0;
constexpr int kSixteenBits = 2;
constexpr int kSigned = 1;
constexpr size_t kDecodePiece = 32768;

int CloseFile(void* file)
{
    return std::fclose(static_cast<FILE*>(file));
}

size_t ReadFile(void* destination, size_t elementSize, size_t count, void* file)
{
    return std::fread(destination, elementSize, count, static_cast<FILE*>(file));
}

int SeekFile(void* file, ogg_int64_t offset, int origin)
{
    return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), origin);
}

long TellFile(void* file)
{
    return static_cast<long>(ftello(static_cast<FILE*>(file)));
}
} // namespace

COggDecoder::~COggDecoder()
{
    Close();
}

bool COggDecoder::OpenMemory(const uint8_t* data, size_t size)
{
    Close();
    m_Memory = SOggMemorySource{data, size, 0};
    // The library keeps the address of m_Memory and reads through it until Close, so the decoder
    // must stay where it is in memory.
    if (ov_open_callbacks(&m_Memory, &m_File, nullptr, 0, kOggMemoryCallbacks) != 0)
    {
        return false;
    }
    TakeStreamInfo();
    return true;
}

bool COggDecoder::OpenFile(FILE* file)
{
    Close();
    const ov_callbacks callbacks{ReadFile, SeekFile, CloseFile, TellFile};
    if (ov_open_callbacks(file, &m_File, nullptr, 0, callbacks) != 0)
    {
        // When opening fails, vorbisfile leaves the file to its caller, so it is closed here;
        // after a success ov_clear closes it through CloseFile.
        std::fclose(file);
        return false;
    }
    TakeStreamInfo();
    return true;
}

void COggDecoder::Close()
{
    if (m_Open)
    {
        ov_clear(&m_File);
        m_Open = false;
        // Both pointers lead into data that ov_clear has just freed.
        m_Info = nullptr;
        m_Comment = nullptr;
    }
}

int COggDecoder::Channels() const
{
    return m_Info != nullptr ? m_Info->channels : 0;
}

long COggDecoder::Rate() const
{
    return m_Info != nullptr ? m_Info->rate : 0;
}

int COggDecoder::AlFormat() const
{
    return Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

size_t COggDecoder::FillBlock(uint8_t* block, size_t capacity)
{
    size_t filled = 0;
    int gapsInARow = 0;
    while (m_Open && filled < capacity && gapsInARow < kMaxConsecutiveGaps)
    {
        // ov_read usually returns far less than was asked for, so filling a block takes many
        // calls.
        const long result = ReadPiece(block + filled, capacity - filled);
        if (result == 0)
        {
            break;
        }
        if (result < 0)
        {
            // A negative result is a gap or another error and adds no bytes. Only an unbroken run
            // of 32 ends the block; a good piece sets the count back to 0, so scattered damage is
            // skipped.
            ++gapsInARow;
            continue;
        }
        gapsInARow = 0;
        filled += static_cast<size_t>(result);
    }
    return filled;
}

std::optional<std::vector<uint8_t>> COggDecoder::DecodeAll()
{
    if (!m_Open)
    {
        return std::nullopt;
    }
    std::vector<uint8_t> samples;
    std::vector<uint8_t> piece(kDecodePiece);
    while (true)
    {
        const long result = ReadPiece(piece.data(), piece.size());
        if (result == 0)
        {
            return samples;
        }
        // The sign is tested first, since a negative result cast to size_t would become a huge
        // number. Exactly 67108864 bytes still pass, about 380 seconds of 16-bit stereo at 44100
        // Hz.
        if (result < 0 || samples.size() + static_cast<size_t>(result) > kMaxDecodedBytes)
        {
            return std::nullopt;
        }
        samples.insert(samples.end(), piece.begin(), piece.begin() + result);
    }
}

bool COggDecoder::SeekTime(double seconds)
{
    return m_Open && ov_time_seek(&m_File, seconds) == 0;
}

void COggDecoder::TakeStreamInfo()
{
    m_Open = true;
    m_Info = ov_info(&m_File, -1);
    m_Comment = ov_comment(&m_File, -1);
}

long COggDecoder::ReadPiece(uint8_t* destination, size_t capacity)
{
    int bitstream = 0;
    // ov_read takes its length as an int, so a larger capacity is cut to INT_MAX rather than
    // turning negative.
    const int length = static_cast<int>(std::min<size_t>(capacity, INT_MAX));
    return ov_read(&m_File, reinterpret_cast<char*>(destination), length, kLittleEndian, kSixteenBits,
                   kSigned, &bitstream);
}

} // namespace Corvath
