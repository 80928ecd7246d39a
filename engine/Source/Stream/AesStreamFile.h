#pragma once

#include "Stream/StreamFile.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace Corvath
{

using AesBlock = std::array<uint8_t, 16>;

// AES-128 in CBC mode over a target file. Writes are encrypted in whole blocks, the chain running on across
// writes; Flush sends a last partial block XOR-ed with the tail mask. Reads decrypt a stream made that way.
class AesStreamFile final : public StreamFile
{
public:
    AesStreamFile(IoFile* target, const AesBlock& encryptionKey, const AesBlock& writeIv,
                  const AesBlock& decryptionKey, const AesBlock& readIv, const AesBlock& tailMask);
    ~AesStreamFile() override;

    // A write completes with its full count once its whole blocks have reached the target; bytes short
    // of a block wait for the next write or Flush. A read completes with the plaintext that is ready.
    bool Submit(IoRequest* request) override;
    // Sends the waiting partial block of the write side; hands a partial block of the read side to the
    // oldest waiting read.
    void Flush() override;

private:
    bool SubmitWrite(IoRequest* request);
    bool SubmitRead(IoRequest* request);
    void FlushWriteSide();
    void FlushReadSide();
    void ApplyTailMask(uint8_t* bytes, uint32_t count) const;

    static void OnCiphertextWritten(uint8_t* ciphertext, uint32_t bytes, uint32_t offsetLow,
                                    uint32_t offsetHigh, bool failed, void* written, void* unused);
    static void OnCiphertextRead(uint8_t* ciphertext, uint32_t bytes, uint32_t offsetLow, uint32_t offsetHigh,
                                 bool failed, void* self, void* unused);
    void TakeCiphertext(const uint8_t* ciphertext, uint32_t count);
    // Completes waiting reads, oldest first, while plaintext is ready; at the end of the target with none
    // ready, the oldest read completes empty.
    void ServeWaitingReads(bool targetEnded);

    EVP_CIPHER_CTX* m_Encryption = nullptr;
    EVP_CIPHER_CTX* m_Decryption = nullptr;
    bool m_Ready = false;
    AesBlock m_TailMask;

    AesBlock m_PendingPlaintext{};
    uint32_t m_PendingPlaintextCount = 0;

    AesBlock m_PendingCiphertext{};
    uint32_t m_PendingCiphertextCount = 0;
    uint64_t m_ReadOffset = 0;
    std::deque<uint8_t> m_Plaintext;
    std::deque<IoRequest*> m_WaitingReads;
};

} // namespace Corvath
