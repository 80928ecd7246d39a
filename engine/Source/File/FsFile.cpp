/*
 * Buffers access to a counted IoFile. Small writes gather in a write buffer whose bytes end at
 * m_Position. Typed and line reads use a read buffer that continues at m_Position, while Read can
 * also use a cache addressed by file offset. Write drops both kinds of read data and ReadAt
 * flushes pending writes, so the two never exist together. Calls that take an offset leave
 * m_Position alone. A failed write is remembered until Sync or Close reports it.
 */
#include "File/FsFile.h"

#include "File/IoFile.h"
#include "Network/Sha1.h"
#include "Toolbox/Panic.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Corvath
{

namespace
{

// Stored directly behind the cache bytes; FillCache checks after each refill that it is intact.
constexpr uint32_t kCacheGuard = 0xC0DEF00D;
// ReadLine stores at most this many characters and then a zero, so kLineBufferSize must be at
// least 2046.
constexpr uint32_t kMaxLineLength = 2045;

uint8_t OtherLineEnd(uint8_t lineEnd)
{
    return lineEnd == '\r' ? '\n' : '\r';
}

} // namespace

FsFile::FsFile(IoFile* file) : m_File(file), m_Seekable(file->CanSeek())
{
    m_File->AddRef();
}

FsFile::~FsFile()
{
    m_File->Release();
}

// Deletes the object, so it must come from new and must not be used afterwards. The flush comes
// first because it can still set m_WriteFailed.
bool FsFile::Close()
{
    FlushWrites();
    const bool written = !m_WriteFailed;
    delete this;
    return written;
}

bool FsFile::Sync()
{
    FlushWrites();
    return !m_WriteFailed && m_File->Sync();
}

// Pending writes go out first, so that the read sees them. The position does not move.
uint32_t FsFile::ReadAt(void* buffer, uint32_t count, uint64_t offset)
{
    FlushWrites();
    return IoRequest::ReadSync(m_File, buffer, count, offset);
}

uint32_t FsFile::WriteAt(const void* buffer, uint32_t count, uint64_t offset)
{
    FlushWrites();
    ForgetReadData();
    return WriteThrough(buffer, count, offset);
}

uint32_t FsFile::WriteThrough(const void* buffer, uint32_t count, uint64_t offset)
{
    const uint32_t written = IoRequest::WriteSync(m_File, buffer, count, offset);
    if (written != count)
    {
        // Stays set after later writes succeed, so one short write makes Sync and Close return
        // false.
        m_WriteFailed = true;
    }
    return written;
}

void FsFile::FlushWrites()
{
    if (m_WritePending == 0)
    {
        return;
    }
    const uint32_t pending = m_WritePending;
    m_WritePending = 0;
    // The pending bytes end at the position: with 30 pending at position 100, they belong at
    // offset 70. Anything that moves the position another way must therefore flush first.
    WriteThrough(m_WriteBuffer.data(), pending, m_Position - pending);
}

// Bytes read earlier may be the ones a write replaces.
void FsFile::ForgetReadData()
{
    EmptyReadBuffer();
    m_CacheValid = 0;
}

uint32_t FsFile::Read(void* buffer, uint32_t count)
{
    auto* const out = static_cast<uint8_t*>(buffer);
    if (TakeBuffered(out, count))
    {
        return count;
    }
    // Too few bytes are buffered, so the whole read starts again at m_Position. The leftovers must
    // go, because the position is about to move past them.
    EmptyReadBuffer();
    const uint32_t delivered =
        CacheServes(count) ? ReadThroughCache(out, count) : ReadAt(out, count, m_Position);
    m_Position += delivered;
    return delivered;
}

// Small reads of files that can be read ahead go through the cache, which the first small read makes.
bool FsFile::CacheServes(uint32_t count)
{
    if (!m_Seekable || count >= kCachedReadLimit)
    {
        return false;
    }
    // Only a read smaller than the read buffer creates the cache; once it exists, reads up to
    // kCachedReadLimit use it too.
    if (m_Cache.empty() && count < kReadBufferSize)
    {
        m_Cache.resize(kCacheSize + sizeof kCacheGuard);
        std::memcpy(m_Cache.data() + kCacheSize, &kCacheGuard, sizeof kCacheGuard);
    }
    return !m_Cache.empty();
}

// The cache is refilled wherever the read begins outside it; a read that runs past its end takes the
// rest from a refill that starts there.
uint32_t FsFile::ReadThroughCache(uint8_t* out, uint32_t count)
{
    if (!CacheHolds(m_Position))
    {
        FillCache(m_Position);
    }
    // Still outside after a refill means that nothing could be read there, as at the end of the
    // file.
    if (!CacheHolds(m_Position))
    {
        return 0;
    }
    uint32_t delivered = CopyFromCache(out, count, m_Position);
    if (delivered < count)
    {
        // With 100 valid bytes from offset 1000, a read of 30 at 1080 copies 20, refills from 1100
        // and takes the last 10 there. There is one refill only, so the result can be short.
        FillCache(m_CacheOffset + m_CacheValid);
        delivered += CopyFromCache(out + delivered, count - delivered, m_Position + delivered);
    }
    return delivered;
}

void FsFile::FillCache(uint64_t offset)
{
    // The cache counts as empty until the new bytes have arrived and the guard has been checked.
    m_CacheValid = 0;
    const uint32_t valid = ReadAt(m_Cache.data(), kCacheSize, offset);
    uint32_t guard = 0;
    std::memcpy(&guard, m_Cache.data() + kCacheSize, sizeof guard);
    if (guard != kCacheGuard)
    {
        Panic(__LINE__, "Source/File/FsFile", "guard == kCacheGuard", "a file wrote past the read cache");
    }
    m_CacheOffset = offset;
    m_CacheValid = valid;
}

// With m_CacheValid at 0 this is false for any offset, which is how ForgetReadData empties the
// cache.
bool FsFile::CacheHolds(uint64_t offset) const
{
    return offset >= m_CacheOffset && offset < m_CacheOffset + m_CacheValid;
}

uint32_t FsFile::CopyFromCache(uint8_t* out, uint32_t count, uint64_t offset) const
{
    if (!CacheHolds(offset))
    {
        return 0;
    }
    const auto start = static_cast<uint32_t>(offset - m_CacheOffset);
    const uint32_t copied = std::min(count, m_CacheValid - start);
    std::memcpy(out, m_Cache.data() + start, copied);
    return copied;
}

// Small writes gather in the write buffer; a write larger than the buffer goes straight to the file.
void FsFile::Write(const void* buffer, uint32_t count)
{
    ForgetReadData();
    // The pending count never exceeds the buffer size, so the subtraction cannot wrap. Flushing
    // also keeps the file in order, since older bytes go out before a large write.
    if (count > kWriteBufferSize - m_WritePending)
    {
        FlushWrites();
    }
    if (count <= kWriteBufferSize - m_WritePending)
    {
        std::memcpy(m_WriteBuffer.data() + m_WritePending, buffer, count);
        m_WritePending += count;
    }
    else
    {
        WriteThrough(buffer, count, m_Position);
    }
    // Moves by the full count even if the write failed; the caller learns of that from Sync or
    // Close.
    m_Position += count;
}

uint32_t FsFile::Append(const void* buffer, uint32_t count)
{
    // GetSize flushes first, so the end includes bytes still pending. The position stays where it
    // was.
    return WriteAt(buffer, count, GetSize());
}

uint64_t FsFile::GetSize()
{
    FlushWrites();
    return m_File->GetSize();
}

uint64_t FsFile::Seek(int64_t offset, int origin)
{
    // Must come before m_Position changes, since the flush works out its offset from it. The cache
    // can stay, as it is addressed by file offset.
    FlushWrites();
    EmptyReadBuffer();
    uint64_t base = 0;
    switch (origin)
    {
    case FS_SEEK_START:
        base = 0;
        break;
    case FS_SEEK_END:
        base = m_File->GetSize();
        break;
    case FS_SEEK_CURRENT:
        base = m_Position;
        break;
    default:
        return m_Position;
    }
    // Negating after the cast to unsigned also works for the lowest int64_t value, which has no
    // positive counterpart. A seek before the start stops at 0: from position 10, an offset of -25
    // gives 0.
    const uint64_t distance = offset < 0 ? 0 - static_cast<uint64_t>(offset) : static_cast<uint64_t>(offset);
    m_Position = offset >= 0 ? base + distance : (distance > base ? 0 : base - distance);
    return m_Position;
}

// Leaves the position alone. The buffer must stay valid until the callback has run.
bool FsFile::ReadAsync(void* buffer, uint32_t count, uint64_t offset, IoCallback callback, void* user1,
                       void* user2)
{
    FlushWrites();
    return SubmitAsync(true, static_cast<uint8_t*>(buffer), count, offset, callback, user1, user2);
}

bool FsFile::WriteAsync(const void* buffer, uint32_t count, uint64_t offset, IoCallback callback, void* user1,
                        void* user2)
{
    FlushWrites();
    ForgetReadData();
    // A write only reads from the buffer; the request has one pointer for both directions.
    return SubmitAsync(false, static_cast<uint8_t*>(const_cast<void*>(buffer)), count, offset, callback,
                       user1, user2);
}

// Without a callback nobody would free the request, so there is none.
bool FsFile::SubmitAsync(bool isRead, uint8_t* buffer, uint32_t count, uint64_t offset, IoCallback callback,
                         void* user1, void* user2)
{
    if (callback == nullptr)
    {
        return false;
    }
    IoRequest* const request = IoRequest::Create(m_File);
    request->m_IsRead = isRead;
    request->m_Buffer = buffer;
    request->m_Count = count;
    request->m_Offset = offset;
    request->m_Callback = callback;
    request->m_User1 = user1;
    request->m_User2 = user2;
    // Once submitted, the request is freed after its callback; only a refused one is still ours to
    // delete.
    request->m_Mark = IO_MARK_FREE_AFTER_CALLBACK;
    if (!m_File->Submit(request))
    {
        delete request;
        return false;
    }
    return true;
}

bool FsFile::RefillReadBuffer()
{
    m_ReadCursor = 0;
    m_ReadEnd = ReadAt(m_ReadBuffer.data(), kReadBufferSize, m_Position);
    return m_ReadEnd > 0;
}

// Takes all of count or nothing, moving cursor and position together so that they keep naming the
// same byte.
bool FsFile::TakeBuffered(uint8_t* out, uint32_t count)
{
    if (BufferedBytes() < count)
    {
        return false;
    }
    std::memcpy(out, m_ReadBuffer.data() + m_ReadCursor, count);
    m_ReadCursor += count;
    m_Position += count;
    return true;
}

// The read buffer always starts at the position, so a refill re-reads the bytes still in it.
bool FsFile::TakeRefilled(uint8_t* out, uint32_t count)
{
    if (BufferedBytes() < count)
    {
        RefillReadBuffer();
    }
    // Near the end of the file this can still fail; the position is then unchanged and the
    // remaining bytes can be read in smaller pieces.
    return TakeBuffered(out, count);
}

bool FsFile::TakeByte(uint8_t& byte)
{
    return TakeRefilled(&byte, 1);
}

// Only right after TakeByte, whose byte is still in the read buffer.
void FsFile::GiveBackByte()
{
    --m_ReadCursor;
    --m_Position;
}

// Little-endian, or big-endian when the swap flag is set.
uint32_t FsFile::ShiftOfByte(int index) const
{
    return 8u * static_cast<uint32_t>(m_SwapBytes ? 3 - index : index);
}

// The bytes 01 02 03 04 give 0x04030201, or 0x01020304 with the swap flag set. EncodeUInt uses the
// same shifts, so the two undo each other.
uint32_t FsFile::DecodeUInt(const uint8_t* bytes) const
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        value |= static_cast<uint32_t>(bytes[i]) << ShiftOfByte(i);
    }
    return value;
}

void FsFile::EncodeUInt(uint32_t value, uint8_t* bytes) const
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[i] = static_cast<uint8_t>(value >> ShiftOfByte(i));
    }
}

bool FsFile::ReadUInt(uint32_t& value)
{
    uint8_t bytes[4];
    if (!TakeRefilled(bytes, sizeof bytes))
    {
        return false;
    }
    value = DecodeUInt(bytes);
    return true;
}

bool FsFile::ReadInt(int32_t& value)
{
    uint32_t bits = 0;
    if (!ReadUInt(bits))
    {
        return false;
    }
    value = static_cast<int32_t>(bits);
    return true;
}

bool FsFile::ReadFloat(float& value)
{
    uint32_t bits = 0;
    if (!ReadUInt(bits))
    {
        return false;
    }
    value = std::bit_cast<float>(bits);
    return true;
}

void FsFile::WriteUInt(uint32_t value)
{
    uint8_t bytes[4];
    EncodeUInt(value, bytes);
    Write(bytes, sizeof bytes);
}

void FsFile::WriteFloat(float value)
{
    WriteUInt(std::bit_cast<uint32_t>(value));
}

void FsFile::WriteChar(uint8_t value)
{
    Write(&value, 1);
}

// The maximum includes the terminating zero. If no zero is found in that many bytes, the last one
// is overwritten and the position is already past them all.
bool FsFile::ReadString(char* buffer, uint32_t maximum)
{
    for (uint32_t stored = 0; stored < maximum; ++stored)
    {
        uint8_t byte = 0;
        if (!TakeByte(byte))
        {
            buffer[stored] = '\0';
            return false;
        }
        buffer[stored] = static_cast<char>(byte);
        if (byte == '\0')
        {
            return true;
        }
    }
    // Terminated anyway, for a caller that ignores the failure.
    if (maximum > 0)
    {
        buffer[maximum - 1] = '\0';
    }
    return false;
}

void FsFile::WriteString(const char* text)
{
    // The zero is written too, since ReadString stops at it.
    Write(text, static_cast<uint32_t>(std::strlen(text) + 1));
}

int FsFile::ReadLine(char (&line)[kLineBufferSize])
{
    // Only the end of the file gives -1; an empty line gives 0.
    if (m_Position >= GetSize())
    {
        return -1;
    }
    uint32_t length = 0;
    uint8_t byte = 0;
    while (TakeByte(byte))
    {
        if (byte == '\r' || byte == '\n')
        {
            SkipPairedLineEnd(byte);
            break;
        }
        // Line ends are tested first, so a line of exactly 2045 characters still consumes its line
        // end. One of 2050 comes back as 2045 characters and then 5.
        if (length == kMaxLineLength)
        {
            GiveBackByte();
            break;
        }
        line[length++] = static_cast<char>(byte);
    }
    line[length] = '\0';
    return static_cast<int>(length);
}

// CR LF and LF CR are one line end; CR CR and LF LF are two.
void FsFile::SkipPairedLineEnd(uint8_t lineEnd)
{
    uint8_t next = 0;
    // At the end of the file no byte was taken, so there is none to give back.
    if (TakeByte(next) && next != OtherLineEnd(lineEnd))
    {
        GiveBackByte();
    }
}

void FsFile::Printf(const char* format, ...)
{
    char text[kPrintfLimit + 1];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length > 0)
    {
        // vsnprintf returns the length the full text would have had, which can exceed what was
        // stored. A negative result is a formatting error and writes nothing.
        Write(text, std::min(static_cast<uint32_t>(length), kPrintfLimit));
    }
}

// Copies to the same offsets in the destination, up to the size measured at the start. Neither
// file's position moves.
bool FsFile::CopyTo(FsFile& destination)
{
    std::vector<uint8_t> piece(kCopyPieceSize);
    const uint64_t size = GetSize();
    uint64_t offset = 0;
    bool written = true;
    while (offset < size)
    {
        const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(kCopyPieceSize, size - offset));
        const uint32_t read = ReadAt(piece.data(), wanted, offset);
        if (read == 0)
        {
            break;
        }
        // The write stands left of the && so that later pieces are still copied after one has
        // failed.
        written = destination.WriteAt(piece.data(), read, offset) == read && written;
        offset += read;
    }
    return offset == size && written;
}

void FsFile::ComputeSha1(uint8_t* digest)
{
    std::vector<uint8_t> piece(kCopyPieceSize);
    Sha1Context context;
    uint64_t offset = 0;
    uint32_t read = 0;
    // A short read marks the end. An empty file passes through once with 0 bytes, and a size that
    // is an exact multiple of the piece takes one more empty read.
    do
    {
        read = ReadAt(piece.data(), kCopyPieceSize, offset);
        Sha1Input(context, piece.data(), read);
        offset += read;
    } while (read == kCopyPieceSize);
    Sha1Result(context, digest);
}

} // namespace Corvath
