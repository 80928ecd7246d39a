#pragma once

#include "File/IoRequest.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Corvath
{

class IoFile;

// Seek origins of the engine; not the POSIX order.
enum FsSeekOrigin : int
{
    FS_SEEK_START = 0,
    FS_SEEK_END = 1,
    FS_SEEK_CURRENT = 2,
};

// The buffered file every loader and writer uses. It keeps a 64-bit sequential position, gathers small
// writes, serves small reads from a read buffer and a read cache, and reads and writes little-endian
// 32-bit values. One thread uses a file at a time. Close ends it.
class FsFile final
{
public:
    static constexpr uint32_t kLineBufferSize = 2048;
    static constexpr uint32_t kPrintfLimit = 2047;

    // Takes a reference on the file.
    explicit FsFile(IoFile* file);
    FsFile(const FsFile&) = delete;
    FsFile& operator=(const FsFile&) = delete;

    // Writes what is pending, drops the file and deletes this object. False when any write fell short,
    // so that a writer can refuse to put a truncated file in place of a good one.
    bool Close();
    // Writes what is pending and waits until the file's bytes are on the disk. False when any write fell
    // short or the disk refused them.
    bool Sync();
    // Whether a write has fallen short so far; the flag stays set.
    bool HasWriteError() const { return m_WriteFailed; }

    // Transfers at an offset; the position does not move.
    uint32_t ReadAt(void* buffer, uint32_t count, uint64_t offset);
    uint32_t WriteAt(const void* buffer, uint32_t count, uint64_t offset);
    // Sequential transfers at the position.
    uint32_t Read(void* buffer, uint32_t count);
    void Write(const void* buffer, uint32_t count);
    uint32_t Append(const void* buffer, uint32_t count);
    // Includes the bytes still pending.
    uint64_t GetSize();
    uint64_t Tell() const { return m_Position; }
    // A position before the start becomes 0; an unknown origin leaves the position.
    uint64_t Seek(int64_t offset, int origin);
    // The callback runs when the transfer is done; the buffer must live until then.
    bool ReadAsync(void* buffer, uint32_t count, uint64_t offset, IoCallback callback, void* user1,
                   void* user2);
    bool WriteAsync(const void* buffer, uint32_t count, uint64_t offset, IoCallback callback, void* user1,
                    void* user2);

    // False, with the position unchanged, when fewer than 4 bytes remain.
    bool ReadUInt(uint32_t& value);
    bool ReadInt(int32_t& value);
    bool ReadFloat(float& value);
    void WriteUInt(uint32_t value);
    void WriteFloat(float value);
    void WriteChar(uint8_t value);
    // Reads up to and including a NUL; false when no NUL comes within maximum bytes or the data ends.
    bool ReadString(char* buffer, uint32_t maximum);
    void WriteString(const char* text);
    // One line without its end (CR LF and LF CR count as one end); -1 at the end of the file.
    // A line longer than 2045 characters comes back in pieces.
    int ReadLine(char (&line)[kLineBufferSize]);
    // Output beyond 2047 characters is cut.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Copies the whole file to the same offsets of the destination; neither position moves.
    bool CopyTo(FsFile& destination);
    // The SHA-1 of the whole content into kSha1DigestSize (20) bytes; the position does not move.
    void ComputeSha1(uint8_t* digest);

    // For formats that declare the other byte order: 32-bit values are byte-swapped.
    void SetSwapBytes(bool swap) { m_SwapBytes = swap; }

private:
    static constexpr uint32_t kReadBufferSize = 512;
    static constexpr uint32_t kWriteBufferSize = 1024;
    static constexpr uint32_t kCacheSize = 16384;
    static constexpr uint32_t kCachedReadLimit = 1024;
    static constexpr uint32_t kCopyPieceSize = 65536;

    ~FsFile();

    uint32_t WriteThrough(const void* buffer, uint32_t count, uint64_t offset);
    bool SubmitAsync(bool isRead, uint8_t* buffer, uint32_t count, uint64_t offset, IoCallback callback,
                     void* user1, void* user2);
    void FlushWrites();
    void ForgetReadData();

    uint32_t BufferedBytes() const { return m_ReadEnd - m_ReadCursor; }
    void EmptyReadBuffer() { m_ReadCursor = m_ReadEnd = 0; }
    bool RefillReadBuffer();
    bool TakeBuffered(uint8_t* out, uint32_t count);
    bool TakeRefilled(uint8_t* out, uint32_t count);
    bool TakeByte(uint8_t& byte);
    void GiveBackByte();
    void SkipPairedLineEnd(uint8_t lineEnd);

    bool CacheServes(uint32_t count);
    uint32_t ReadThroughCache(uint8_t* out, uint32_t count);
    void FillCache(uint64_t offset);
    bool CacheHolds(uint64_t offset) const;
    uint32_t CopyFromCache(uint8_t* out, uint32_t count, uint64_t offset) const;

    uint32_t ShiftOfByte(int index) const;
    uint32_t DecodeUInt(const uint8_t* bytes) const;
    void EncodeUInt(uint32_t value, uint8_t* bytes) const;

    uint64_t m_Position = 0;
    IoFile* const m_File;
    const bool m_Seekable;
    bool m_SwapBytes = false;
    bool m_WriteFailed = false;

    // Holds the bytes at the position and after it; empty whenever writes are pending.
    std::array<uint8_t, kReadBufferSize> m_ReadBuffer;
    uint32_t m_ReadCursor = 0;
    uint32_t m_ReadEnd = 0;

    // Pending bytes belong at the position minus their count.
    std::array<uint8_t, kWriteBufferSize> m_WriteBuffer;
    uint32_t m_WritePending = 0;

    // Allocated on the first small read, with a guard word after the data.
    std::vector<uint8_t> m_Cache;
    uint64_t m_CacheOffset = 0;
    uint32_t m_CacheValid = 0;
};

} // namespace Corvath
