/*
 * Checks AesStreamFile, which encrypts what is written through it and passes it to the file it
 * wraps. Each 16-byte block goes out as soon as it is complete, chained to the one before; a
 * shorter rest waits for Flush or destruction and is then XORed with the tail mask. Reading turns
 * this round, with the tail again available only after Flush. The wrapped RecordingFile keeps its
 * bytes in a shared Record, which can still be examined once the stream is gone.
 */
#include "Stream/AesStreamFile.h"

#include "RecordingFile.h"

#include <gtest/gtest.h>

namespace
{

using Corvath::AesBlock;
using Corvath::AesStreamFile;
using Corvath::IoRequest;
using Record = RecordingFile::Record;

// Needs 32 hex digits, two for each byte: "2b7e" begins a block with 0x2b, 0x7e.
AesBlock FromHex(const char* hex)
{
    AesBlock block{};
    for (size_t i = 0; i < block.size(); ++i)
    {
        block[i] = static_cast<uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    }
    return block;
}

std::string Text(const AesBlock& block, size_t count = 16)
{
    // Built from pointer and length, so a zero byte inside the block does not cut the text short.
    // The count may be 16 at most.
    return {reinterpret_cast<const char*>(block.data()), count};
}

// The CBC example of NIST SP 800-38A (F.2.1): an AES-128 known answer that owes nothing to this code.
const AesBlock kKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const AesBlock kIv = FromHex("000102030405060708090a0b0c0d0e0f");
const AesBlock kPlain1 = FromHex("6bc1bee22e409f96e93d7e117393172a");
const AesBlock kPlain2 = FromHex("ae2d8a571e03ac9c9eb76fac45af8e51");
const AesBlock kCipher1 = FromHex("7649abac8119b246cee98e9b12e9197d");
const AesBlock kCipher2 = FromHex("5086cb9b507219ee95db113a917678b2");
const AesBlock kTailMask = FromHex("f0e1d2c3b4a5968778695a4b3c2d1e0f");

AesStreamFile* MakeStream(RecordingFile* target)
{
    // The same key and IV fill both pairs, so a stream made this way can read what another one
    // wrote.
    return new AesStreamFile(target, kKey, kIv, kKey, kIv, kTailMask);
}

uint32_t Write(AesStreamFile* stream, std::string text)
{
    // Offset 0 is passed for every write; the stream carries on from its own state, as the test
    // with split blocks shows.
    return IoRequest::WriteSync(stream, text.data(), static_cast<uint32_t>(text.size()), 0);
}

TEST(AesStreamFile, SendsEachWholeBlockEncryptedAndTheFlushedTailMasked)
{
    const auto record = std::make_shared<Record>();
    const auto stream = Hold(MakeStream(RecordingFile::Create(record)));
    const std::string tail = "TAIL";

    // The answer counts all 20 bytes taken, including the 4 held back until Flush.
    EXPECT_EQ(Write(stream.Get(), Text(kPlain1) + tail), 20u);
    EXPECT_EQ(record->bytes, Text(kCipher1)) << "16 bytes go out at once";

    stream->Flush();
    std::string maskedTail = tail;
    for (size_t i = 0; i < maskedTail.size(); ++i)
    {
        // The mask is applied from its first byte: 'T', 0x54, becomes 0x54 ^ 0xf0 = 0xa4.
        maskedTail[i] = static_cast<char>(maskedTail[i] ^ kTailMask[i]);
    }
    EXPECT_EQ(record->bytes, Text(kCipher1) + maskedTail);
    EXPECT_EQ(record->flushes, 1);
}

TEST(AesStreamFile, TheChainRunsOnAcrossWritesThatSplitABlock)
{
    const auto record = std::make_shared<Record>();
    const auto stream = Hold(MakeStream(RecordingFile::Create(record)));
    const std::string plain = Text(kPlain1) + Text(kPlain2);

    EXPECT_EQ(Write(stream.Get(), plain.substr(0, 3)), 3u);
    EXPECT_EQ(Write(stream.Get(), plain.substr(3, 5)), 5u);
    EXPECT_TRUE(record->bytes.empty()) << "no block is complete yet";
    // The first 8 of these 24 bytes complete the block begun by the writes of 3 and 5; the other
    // 16 form the second block.
    EXPECT_EQ(Write(stream.Get(), plain.substr(8)), 24u);
    EXPECT_EQ(record->bytes, Text(kCipher1) + Text(kCipher2));
}

TEST(AesStreamFile, ReadsBackWhatItWrote)
{
    const auto record = std::make_shared<Record>();
    const std::string plain = "forty bytes of a crash report go through";
    {
        const auto writer = Hold(MakeStream(RecordingFile::Create(record)));
        // 40 bytes make two whole blocks and a tail of 8.
        Write(writer.Get(), plain);
    } // destruction flushes the tail

    // The ciphertext becomes the target of a reading stream.
    const auto ciphertext = std::make_shared<std::string>(record->bytes);
    struct CiphertextFile final : Corvath::IoFile
    {
        explicit CiphertextFile(std::shared_ptr<std::string> bytes) : m_Bytes(std::move(bytes)) {}
        bool Submit(IoRequest* request) override
        {
            // Offset and count are both cut to the data there is, so a read at or past the end
            // transfers fewer bytes or none.
            const size_t from = std::min<size_t>(request->m_Offset, m_Bytes->size());
            const size_t count = std::min<size_t>(request->m_Count, m_Bytes->size() - from);
            std::copy_n(m_Bytes->data() + from, count, request->m_Buffer);
            // Set before Complete, which reports the request as finished.
            request->m_BytesTransferred = static_cast<uint32_t>(count);
            request->Complete();
            return true;
        }
        uint64_t GetSize() override { return m_Bytes->size(); }
        // Nothing is ever pending, since Submit completes each request before it returns.
        bool CheckCompletion(IoRequest*, uint32_t) override { return true; }
        std::shared_ptr<std::string> m_Bytes;
    };
    const auto reader =
        Hold(new AesStreamFile(new CiphertextFile(ciphertext), kKey, kIv, kKey, kIv, kTailMask));
    std::string read(plain.size(), '\0');
    EXPECT_EQ(IoRequest::ReadSync(reader.Get(), read.data(), 40, 0), 32u) << "the whole blocks";
    reader->Flush();
    // The offset is 0 again although the tail follows 32 bytes already read: the stream keeps its
    // own position.
    EXPECT_EQ(IoRequest::ReadSync(reader.Get(), read.data() + 32, 8, 0), 8u) << "the tail, after Flush";
    EXPECT_EQ(read, plain);
}

} // namespace
