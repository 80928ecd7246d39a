#pragma once

#include "Stream/AesStreamFile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{

// The secret of one crash upload: the AES key, the IV and the tail mask. Wiped when destroyed, and by
// Wipe as soon as the encrypting stream holds its own copies.
class CrashUploadKeys
{
public:
    CrashUploadKeys() = default;
    ~CrashUploadKeys() { Wipe(); }
    CrashUploadKeys(const CrashUploadKeys&) = delete;
    CrashUploadKeys& operator=(const CrashUploadKeys&) = delete;

    // Fills all three from the cryptographic random source; false when it fails.
    bool Generate();
    void Wipe();

    // The 48 bytes key, IV and mask encrypted with the server's public key (a DER-encoded PKCS#1
    // RSAPublicKey), RSA with OAEP and SHA-1. Empty when the key does not decode or encryption fails.
    std::vector<uint8_t> WrapFor(std::span<const uint8_t> publicKey) const;

    const AesBlock& Key() const { return m_Key; }
    const AesBlock& Iv() const { return m_Iv; }
    const AesBlock& TailMask() const { return m_TailMask; }

private:
    AesBlock m_Key{};
    AesBlock m_Iv{};
    AesBlock m_TailMask{};
};

} // namespace Corvath
