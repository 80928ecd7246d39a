/*
 * Encrypts writes and decrypts reads with two independent CBC contexts, each with its own chain
 * and its own buffer for an incomplete block. A write becomes an inner request whose callback
 * completes the caller's request. A read waits in a queue while ciphertext is fetched, decrypted
 * into m_Plaintext and handed out oldest first. Blocks must pass through each context in stream
 * order, because every block depends on the ciphertext before it. Flush handles the bytes that do
 * not fill a block.
 */
#include "Stream/AesStreamFile.h"

#include "File/IoRequest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>

namespace Corvath
{

namespace
{
constexpr uint32_t kBlockSize = 16;

// A CBC context without padding, so that whole blocks go in and the same number come out.
EVP_CIPHER_CTX* MakeContext(const AesBlock& key, const AesBlock& iv, bool encrypt)
{
    EVP_CIPHER_CTX* const context = EVP_CIPHER_CTX_new();
    if (context == nullptr)
    {
        return nullptr;
    }
    if (EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context, 0) != 1)
    {
        EVP_CIPHER_CTX_free(context);
        return nullptr;
    }
    return context;
}

// Runs whole blocks through the context; false when the cipher fails.
bool RunBlocks(EVP_CIPHER_CTX* context, const uint8_t* in, uint32_t count, uint8_t* out)
{
    // The count must be a multiple of 16. With padding off, a decrypting context releases its last
    // block at once instead of holding it back, so the output count equals the input count.
    int written = 0;
    return EVP_CipherUpdate(context, out, &written, in, static_cast<int>(count)) == 1 &&
           static_cast<uint32_t>(written) == count;
}
} // namespace

AesStreamFile::AesStreamFile(IoFile* target, const AesBlock& encryptionKey, const AesBlock& writeIv,
                             const AesBlock& decryptionKey, const AesBlock& readIv, const AesBlock& tailMask)
    : StreamFile(target), m_Encryption(MakeContext(encryptionKey, writeIv, true)),
      m_Decryption(MakeContext(decryptionKey, readIv, false)), m_TailMask(tailMask)
{
    // Without both contexts, Submit refuses every request and the destructor skips the flush.
    m_Ready = m_Encryption != nullptr && m_Decryption != nullptr;
}

AesStreamFile::~AesStreamFile()
{
    // The flush comes before the waiting reads are ended, so a partial block of ciphertext can
    // still serve the oldest of them.
    if (m_Ready)
    {
        Flush();
    }
    // Reads still waiting will get nothing more.
    for (IoRequest* const read : m_WaitingReads)
    {
        read->m_BytesTransferred = 0;
        read->Complete();
    }
    // Freeing a context wipes its key schedule and chain.
    EVP_CIPHER_CTX_free(m_Encryption);
    EVP_CIPHER_CTX_free(m_Decryption);
    OPENSSL_cleanse(m_TailMask.data(), m_TailMask.size());
    OPENSSL_cleanse(m_PendingPlaintext.data(), m_PendingPlaintext.size());
    OPENSSL_cleanse(m_PendingCiphertext.data(), m_PendingCiphertext.size());
}

bool AesStreamFile::Submit(IoRequest* request)
{
    if (!m_Ready)
    {
        return false;
    }
    return request->m_IsRead ? SubmitRead(request) : SubmitWrite(request);
}

bool AesStreamFile::SubmitWrite(IoRequest* request)
{
    const uint8_t* in = request->m_Buffer;
    uint32_t left = request->m_Count;
    // The caller is told about its plaintext bytes, which may differ from the ciphertext count
    // sent for this write.
    request->m_BytesTransferred = left;
    request->m_Error = 0;

    // With 10 bytes pending and 30 written, the total is 40 and 32 go out: 6 bytes complete the
    // pending block, 16 are encrypted directly and 8 stay pending.
    const uint32_t total = m_PendingPlaintextCount + left;
    const uint32_t wholeBytes = total / kBlockSize * kBlockSize;
    if (wholeBytes == 0)
    {
        std::copy_n(in, left, m_PendingPlaintext.data() + m_PendingPlaintextCount);
        m_PendingPlaintextCount += left;
        request->Complete();
        return true;
    }

    uint8_t* const ciphertext = new uint8_t[wholeBytes];
    uint8_t* out = ciphertext;
    bool encrypted = true;
    if (m_PendingPlaintextCount > 0)
    {
        // The pending bytes are older than this write, so their block must enter the chain first.
        // At least one whole block is available here, so the write has enough bytes to fill it.
        const uint32_t fill = kBlockSize - m_PendingPlaintextCount;
        std::copy_n(in, fill, m_PendingPlaintext.data() + m_PendingPlaintextCount);
        encrypted = RunBlocks(m_Encryption, m_PendingPlaintext.data(), kBlockSize, out);
        in += fill;
        left -= fill;
        out += kBlockSize;
    }
    const uint32_t directBytes = left / kBlockSize * kBlockSize;
    encrypted = encrypted && RunBlocks(m_Encryption, in, directBytes, out);
    m_PendingPlaintextCount = left - directBytes;
    // The rest is copied because the caller's buffer need not outlive the request.
    std::copy_n(in + directBytes, m_PendingPlaintextCount, m_PendingPlaintext.data());
    if (!encrypted)
    {
        delete[] ciphertext;
        return false;
    }

    // The inner request owns neither buffer nor caller's request: OnCiphertextWritten frees the
    // ciphertext and completes the request. If Submit refuses it, both allocations are freed here.
    IoRequest* const write = IoRequest::Create(m_Inner);
    write->m_IsRead = false;
    write->m_Buffer = ciphertext;
    write->m_Count = wholeBytes;
    write->m_Callback = OnCiphertextWritten;
    write->m_User1 = request;
    write->m_Mark = IO_MARK_FREE_AFTER_CALLBACK;
    if (!m_Inner->Submit(write))
    {
        delete write;
        delete[] ciphertext;
        return false;
    }
    return true;
}

void AesStreamFile::OnCiphertextWritten(uint8_t* ciphertext, uint32_t, uint32_t, uint32_t, bool,
                                        void* written, void*)
{
    delete[] ciphertext;
    static_cast<IoRequest*>(written)->Complete();
}

bool AesStreamFile::SubmitRead(IoRequest* request)
{
    m_WaitingReads.push_back(request);
    // Plaintext left from an earlier fetch may satisfy the read at once, even with fewer bytes
    // than it asked for; then nothing is fetched.
    ServeWaitingReads(false);
    if (std::find(m_WaitingReads.begin(), m_WaitingReads.end(), request) == m_WaitingReads.end())
    {
        return true;
    }
    // Enough ciphertext for the whole read, whatever part of a block is already waiting.
    const uint32_t wanted = request->m_Count + kBlockSize - 1;
    // A read of 20 bytes asks for 35, which hold two whole blocks, or 32 bytes of plaintext. What
    // the read does not take stays in m_Plaintext for later ones.
    IoRequest* const read = IoRequest::Create(m_Inner);
    read->m_IsRead = true;
    read->m_Buffer = new uint8_t[wanted];
    read->m_Count = wanted;
    read->m_Offset = m_ReadOffset;
    read->m_Callback = OnCiphertextRead;
    read->m_User1 = this;
    read->m_Mark = IO_MARK_FREE_AFTER_CALLBACK;
    uint8_t* const buffer = read->m_Buffer;
    if (!m_Inner->Submit(read))
    {
        delete read;
        delete[] buffer;
        m_WaitingReads.erase(std::find(m_WaitingReads.begin(), m_WaitingReads.end(), request));
        return false;
    }
    return true;
}

void AesStreamFile::OnCiphertextRead(uint8_t* ciphertext, uint32_t bytes, uint32_t, uint32_t, bool failed,
                                     void* self, void*)
{
    auto* const stream = static_cast<AesStreamFile*>(self);
    // A failed fetch counts as zero bytes, and zero bytes are treated as the end of the target.
    const uint32_t taken = failed ? 0 : bytes;
    stream->TakeCiphertext(ciphertext, taken);
    delete[] ciphertext;
    stream->ServeWaitingReads(taken == 0);
}

void AesStreamFile::TakeCiphertext(const uint8_t* ciphertext, uint32_t count)
{
    m_ReadOffset += count;
    AesBlock plaintext;
    for (uint32_t at = 0; at < count; ++at)
    {
        // A fetch may end inside a block, so bytes gather here across fetches: 35 bytes on an
        // empty buffer give two blocks and leave 3 pending.
        m_PendingCiphertext[m_PendingCiphertextCount++] = ciphertext[at];
        if (m_PendingCiphertextCount == kBlockSize)
        {
            if (RunBlocks(m_Decryption, m_PendingCiphertext.data(), kBlockSize, plaintext.data()))
            {
                m_Plaintext.insert(m_Plaintext.end(), plaintext.begin(), plaintext.end());
            }
            m_PendingCiphertextCount = 0;
        }
    }
    OPENSSL_cleanse(plaintext.data(), plaintext.size());
}

void AesStreamFile::ServeWaitingReads(bool targetEnded)
{
    while (!m_WaitingReads.empty() && (!m_Plaintext.empty() || targetEnded))
    {
        IoRequest* const read = m_WaitingReads.front();
        // The read leaves the queue and its plaintext is removed before Complete, so a completion
        // that submits another read finds both queues up to date.
        m_WaitingReads.pop_front();
        const uint32_t count = std::min<uint32_t>(read->m_Count, static_cast<uint32_t>(m_Plaintext.size()));
        std::copy_n(m_Plaintext.begin(), count, read->m_Buffer);
        m_Plaintext.erase(m_Plaintext.begin(), m_Plaintext.begin() + count);
        read->m_BytesTransferred = count;
        read->m_Error = 0;
        read->Complete();
        // One end of target completes at most one read empty; the others stay queued.
        targetEnded = false;
    }
}

void AesStreamFile::Flush()
{
    // The masked tail must reach the target before the target itself is flushed.
    FlushWriteSide();
    FlushReadSide();
    m_Inner->Flush();
}

void AesStreamFile::FlushWriteSide()
{
    if (m_PendingPlaintextCount == 0)
    {
        return;
    }
    // The mask is applied to a copy. The tail bypasses the cipher, so the CBC chain is unchanged
    // and the next write starts a new block.
    AesBlock tail = m_PendingPlaintext;
    ApplyTailMask(tail.data(), m_PendingPlaintextCount);
    IoRequest::WriteSync(m_Inner, tail.data(), m_PendingPlaintextCount, 0);
    m_PendingPlaintextCount = 0;
    OPENSSL_cleanse(tail.data(), tail.size());
}

void AesStreamFile::FlushReadSide()
{
    if (m_PendingCiphertextCount == 0)
    {
        return;
    }
    // XOR undoes itself, so the mask that hid the tail on the write side restores it here.
    ApplyTailMask(m_PendingCiphertext.data(), m_PendingCiphertextCount);
    m_Plaintext.insert(m_Plaintext.end(), m_PendingCiphertext.begin(),
                       m_PendingCiphertext.begin() + m_PendingCiphertextCount);
    m_PendingCiphertextCount = 0;
    // A flush is not the end of the target, so reads that find no plaintext keep waiting.
    ServeWaitingReads(false);
}

void AesStreamFile::ApplyTailMask(uint8_t* bytes, uint32_t count) const
{
    for (uint32_t at = 0; at < count; ++at)
    {
        bytes[at] ^= m_TailMask[at];
    }
}

} // namespace Corvath
