/*
 * Compresses each write into a 4096-byte output block and hands the block to the inner file
 * whenever it fills. Small writes may produce no output at once, because the compressor and the
 * partly filled block keep their bytes until a later write, a Flush or the destructor pushes them
 * out. Submit runs the compressor without flushing, while Flush and the destructor share Drain,
 * which differs only in the flush mode.
 */
#include "Stream/ZlibDeflateOutputFile.h"

#include "File/IoRequest.h"

#include <new>

namespace Corvath
{

namespace
{
constexpr int kCompressionLevel = 9;
constexpr int kDefaultWindowBits = 15;
constexpr int kDefaultMemoryLevel = 8;
} // namespace

ZlibDeflateOutputFile::ZlibDeflateOutputFile(IoFile* target) : StreamFile(target)
{
    m_Stream.opaque = this;
    m_Stream.zalloc = [](void* self, uInt count, uInt size)
    { return static_cast<ZlibDeflateOutputFile*>(self)->Allocate(count, size); };
    m_Stream.zfree = [](void* self, void* block) { static_cast<ZlibDeflateOutputFile*>(self)->Free(block); };
    m_Ready = deflateInit2(&m_Stream, kCompressionLevel, Z_DEFLATED, kDefaultWindowBits, kDefaultMemoryLevel,
                           Z_DEFAULT_STRATEGY) == Z_OK;
    StartOutputBlock();
}

// A finishing error leaves the target unflushed: what it holds is not a complete stream.
ZlibDeflateOutputFile::~ZlibDeflateOutputFile()
{
    if (m_Ready)
    {
        // Must come before deflateEnd, which discards whatever the compressor still holds.
        if (Drain(Z_FINISH) == Z_STREAM_END)
        {
            m_Inner->Flush();
        }
        deflateEnd(&m_Stream);
    }
    delete[] m_Output;
}

void* ZlibDeflateOutputFile::Allocate(uint32_t count, uint32_t size)
{
    return ::operator new(static_cast<size_t>(count) * size, std::nothrow);
}

void ZlibDeflateOutputFile::Free(void* block)
{
    ::operator delete(block);
}

void ZlibDeflateOutputFile::StartOutputBlock()
{
    m_Output = new uint8_t[kOutputSize];
    m_Stream.next_out = m_Output;
    m_Stream.avail_out = kOutputSize;
}

void ZlibDeflateOutputFile::WriteOutput()
{
    const uint32_t filled = kOutputSize - m_Stream.avail_out;
    if (filled == 0)
    {
        return;
    }
    // From here the block belongs to the write request, which frees it, so the compressor needs a
    // new block before it runs again.
    WriteOwnedBlock(m_Output, filled);
    StartOutputBlock();
}

bool ZlibDeflateOutputFile::Submit(IoRequest* request)
{
    if (request->m_IsRead || !m_Ready)
    {
        return false;
    }
    m_Stream.next_in = request->m_Buffer;
    m_Stream.avail_in = request->m_Count;
    // A full output block may leave more compressed bytes waiting inside the compressor.
    int status = Z_OK;
    bool full = false;
    do
    {
        status = deflate(&m_Stream, Z_NO_FLUSH);
        full = m_Stream.avail_out == 0;
        if (full)
        {
            WriteOutput();
        }
    } while (status == Z_OK && (m_Stream.avail_in > 0 || full));
    // Happens when the last input exactly filled a block: the extra pass that looks for waiting
    // bytes finds neither input nor output.
    status = status == Z_BUF_ERROR ? Z_OK : status; // no progress left to make
    request->m_BytesTransferred = request->m_Count - m_Stream.avail_in;
    request->m_Error = status == Z_OK ? 0 : static_cast<uint32_t>(status);
    // The buffer belongs to the request, which may be gone after Complete, so the compressor must
    // not keep a pointer into it.
    m_Stream.next_in = nullptr;
    m_Stream.avail_in = 0;
    request->Complete();
    return true;
}

void ZlibDeflateOutputFile::Flush()
{
    if (m_Ready && Drain(Z_SYNC_FLUSH) == Z_OK)
    {
        m_Inner->Flush();
    }
}

int ZlibDeflateOutputFile::Drain(int flushMode)
{
    for (;;)
    {
        const int status = deflate(&m_Stream, flushMode);
        const bool full = m_Stream.avail_out == 0;
        WriteOutput();
        if (status == Z_BUF_ERROR)
        {
            return Z_OK; // a flush with nothing left to do
        }
        if (status != Z_OK)
        {
            return status; // the end of the stream, or an error
        }
        // Room left in the block means a sync flush is done. Under Z_FINISH, Z_OK only means that
        // more is to come, so that loop runs on until the stream ends or fails.
        if (!full && flushMode != Z_FINISH)
        {
            return Z_OK;
        }
    }
}

} // namespace Corvath
