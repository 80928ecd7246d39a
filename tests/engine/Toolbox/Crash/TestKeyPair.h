#pragma once

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// The crash-report server's key pair for the tests, made once per test run: a 3072-bit RSA key, as
// the game's server has.
class TestKeyPair
{
public:
    static const TestKeyPair& Get()
    {
        static const TestKeyPair pair;
        return pair;
    }

    // A DER-encoded PKCS#1 RSAPublicKey, as the game stores its server's key.
    const std::vector<uint8_t>& PublicKey() const { return m_PublicKey; }

    // The server's side of the key exchange; empty when the bytes do not decrypt.
    std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& wrapped) const
    {
        const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new(m_Key.get(), nullptr), EVP_PKEY_CTX_free);
        size_t length = 0;
        if (EVP_PKEY_decrypt_init(context.get()) != 1 ||
            EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
            EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1()) != 1 ||
            EVP_PKEY_decrypt(context.get(), nullptr, &length, wrapped.data(), wrapped.size()) != 1)
        {
            return {};
        }
        std::vector<uint8_t> plain(length);
        if (EVP_PKEY_decrypt(context.get(), plain.data(), &length, wrapped.data(), wrapped.size()) != 1)
        {
            return {};
        }
        plain.resize(length);
        return plain;
    }

private:
    TestKeyPair() : m_Key(EVP_RSA_gen(3072), EVP_PKEY_free)
    {
        unsigned char* der = nullptr;
        const int length = m_Key != nullptr ? i2d_PublicKey(m_Key.get(), &der) : -1;
        if (length <= 0)
        {
            throw std::runtime_error("cannot make the test key pair");
        }
        m_PublicKey.assign(der, der + length);
        OPENSSL_free(der);
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_Key;
    std::vector<uint8_t> m_PublicKey;
};
