/*
 * Makes the random secrets of one upload and encrypts them for the server through OpenSSL.
 * Generate fills the three blocks, WrapFor packs them into one buffer and encrypts that with the
 * decoded public key, and Wipe clears them, so WrapFor has to run after Generate and before Wipe.
 */
#include "Toolbox/CrashUploadKeys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Corvath
{

namespace
{
struct KeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter
{
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using ContextPointer = std::unique_ptr<EVP_PKEY_CTX, ContextDeleter>;

// The whole of the bytes must be one RSAPublicKey.
KeyPointer DecodePublicKey(std::span<const uint8_t> der)
{
    const unsigned char* cursor = der.data();
    KeyPointer key(d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(der.size())));
    // d2i_PublicKey moves the cursor past what it parsed; a cursor short of the end means trailing
    // bytes, and the key is refused.
    if (key != nullptr && cursor != der.data() + der.size())
    {
        key.reset();
    }
    return key;
}

bool FillRandom(AesBlock& block)
{
    return RAND_bytes(block.data(), static_cast<int>(block.size())) == 1;
}
} // namespace

bool CrashUploadKeys::Generate()
{
    return FillRandom(m_Key) && FillRandom(m_Iv) && FillRandom(m_TailMask);
}

void CrashUploadKeys::Wipe()
{
    OPENSSL_cleanse(m_Key.data(), m_Key.size());
    OPENSSL_cleanse(m_Iv.data(), m_Iv.size());
    OPENSSL_cleanse(m_TailMask.data(), m_TailMask.size());
}

std::vector<uint8_t> CrashUploadKeys::WrapFor(std::span<const uint8_t> publicKey) const
{
    const KeyPointer key = DecodePublicKey(publicKey);
    if (key == nullptr)
    {
        return {};
    }
    const ContextPointer context(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (context == nullptr || EVP_PKEY_encrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) != 1 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha1()) != 1)
    {
        return {};
    }
    // Three 16-byte blocks: the key at 0, the IV at 16, the tail mask at 32.
    std::array<uint8_t, 48> material;
    std::copy(m_Key.begin(), m_Key.end(), material.begin());
    std::copy(m_Iv.begin(), m_Iv.end(), material.begin() + 16);
    std::copy(m_TailMask.begin(), m_TailMask.end(), material.begin() + 32);
    size_t length = 0;
    std::vector<uint8_t> wrapped;
    // With no output buffer the call only reports the largest size; the second call encrypts and
    // sets the real length, hence the second resize.
    if (EVP_PKEY_encrypt(context.get(), nullptr, &length, material.data(), material.size()) == 1)
    {
        wrapped.resize(length);
        if (EVP_PKEY_encrypt(context.get(), wrapped.data(), &length, material.data(), material.size()) == 1)
        {
            wrapped.resize(length);
        }
        else
        {
            wrapped.clear();
        }
    }
    // Reached whether or not encryption worked, so the stack copy of the secrets never outlives
    // the call.
    OPENSSL_cleanse(material.data(), material.size());
    return wrapped;
}

} // namespace Corvath
