/*
 * Compresses text through the deflate file into a recording file and unpacks the recorded bytes
 * with zlib itself. Ending an inner scope destroys the stream, which writes out the end of the
 * compressed data, so those tests unpack only after the scope. The flush test keeps its stream
 * open and therefore has to inflate by hand.
 */
#include "Stream/ZlibDeflateOutputFile.h"

#include "RecordingFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace
{

using Corvath::IoRequest;
using Corvath::ZlibDeflateOutputFile;
using Record = RecordingFile::Record;

// Unpacks a whole zlib stream; a stream without its end fails the status check. The spare byte of
// room lets output that is one byte too long show up as a wrong size.
std::string Uncompressed(const std::string& compressed, size_t expectedSize)
{
    std::string plain(expectedSize + 1, '\0');
    uLongf size = plain.size();
    const int status = uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                                  reinterpret_cast<const Bytef*>(compressed.data()), compressed.size());
    EXPECT_EQ(status, Z_OK);
    plain.resize(size);
    return plain;
}

// The fixed seed gives the same bytes in each run, so the block counts do not vary.
std::string RandomBytes(size_t count)
{
    std::mt19937 generator(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

TEST(ZlibDeflateOutputFile, TenBytesThenDestructionLeaveACompleteZlibStream)
{
    const auto record = std::make_shared<Record>();
    std::string text = "0123456789";
    {
        const auto stream = Hold(new ZlibDeflateOutputFile(RecordingFile::Create(record)));
        EXPECT_EQ(IoRequest::WriteSync(stream.Get(), text.data(), 10, 0), 10u);
    }
    EXPECT_EQ(Uncompressed(record->bytes, 10), text);
    EXPECT_EQ(record->flushes, 1) << "finishing flushes the target";
    EXPECT_TRUE(record->destroyed) << "releasing the stream released the target";
}

TEST(ZlibDeflateOutputFile, WritesTheTargetInBlocksOfAtMost4096Bytes)
{
    const auto record = std::make_shared<Record>();
    std::string input = RandomBytes(50'000); // does not compress
    {
        const auto stream = Hold(new ZlibDeflateOutputFile(RecordingFile::Create(record)));
        EXPECT_EQ(IoRequest::WriteSync(stream.Get(), input.data(), static_cast<uint32_t>(input.size()), 0),
                  input.size());
        // 50,000 bytes that do not shrink fill 12 blocks of 4096, which is 49,152; the rest may
        // wait until the stream is destroyed.
        EXPECT_GE(record->writes.size(), 12u) << "full blocks go out while writing";
    }
    for (const size_t write : record->writes)
    {
        EXPECT_LE(write, 4096u);
    }
    EXPECT_EQ(Uncompressed(record->bytes, input.size()), input);
}

TEST(ZlibDeflateOutputFile, FlushMakesEverythingWrittenSoFarReadable)
{
    const auto record = std::make_shared<Record>();
    const auto stream = Hold(new ZlibDeflateOutputFile(RecordingFile::Create(record)));
    std::string text = "a line of the crash report";
    IoRequest::WriteSync(stream.Get(), text.data(), static_cast<uint32_t>(text.size()), 0);
    stream->Flush();
    EXPECT_EQ(record->flushes, 1);

    // The stream has no end yet, so uncompress would reject it. Inflating what is there must give
    // Z_OK, not Z_STREAM_END.
    z_stream inflater{};
    ASSERT_EQ(inflateInit(&inflater), Z_OK);
    std::string plain(100, '\0');
    inflater.next_in = reinterpret_cast<Bytef*>(record->bytes.data());
    inflater.avail_in = static_cast<uInt>(record->bytes.size());
    inflater.next_out = reinterpret_cast<Bytef*>(plain.data());
    inflater.avail_out = static_cast<uInt>(plain.size());
    EXPECT_EQ(inflate(&inflater, Z_SYNC_FLUSH), Z_OK);
    // Keeps only what was produced: the text has 26 characters, so 74 of the 100 bytes are left
    // over.
    plain.resize(plain.size() - inflater.avail_out);
    inflateEnd(&inflater);
    EXPECT_EQ(plain, text);
}

TEST(ZlibDeflateOutputFile, RefusesReadsAndCannotSeek)
{
    const auto stream = Hold(new ZlibDeflateOutputFile(RecordingFile::Create(std::make_shared<Record>())));
    char buffer[4];
    EXPECT_EQ(IoRequest::ReadSync(stream.Get(), buffer, 4, 0), 0u);
    EXPECT_FALSE(stream->CanRead());
    EXPECT_FALSE(stream->CanSeek());
}

} // namespace
