/*
 * Computes SHA-1 digests through the EVP interface of OpenSSL and calls Panic when a library call
 * fails. A context is ready once constructed: Sha1Input adds bytes, Sha1Result ends the message,
 * and Sha1Reset starts a new one on the same context.
 */
#include "Network/Sha1.h"

#include "Toolbox/Panic.h"

#include <openssl/evp.h>

#include <cstring>

namespace Corvath
{

namespace
{

void Check(bool succeeded, const char* expression)
{
    if (!succeeded)
    {
        Panic(__LINE__, "Source/Network/Sha1", expression, "the SHA-1 digest of OpenSSL failed");
    }
}

} // namespace

Sha1Context::Sha1Context() : m_Digest(EVP_MD_CTX_new())
{
    Check(m_Digest != nullptr, "EVP_MD_CTX_new()");
    Sha1Reset(*this);
}

Sha1Context::~Sha1Context()
{
    EVP_MD_CTX_free(m_Digest);
}

void Sha1Reset(Sha1Context& context)
{
    Check(EVP_DigestInit_ex(context.m_Digest, EVP_sha1(), nullptr) == 1, "EVP_DigestInit_ex");
    context.m_Finished = false;
}

void Sha1Input(Sha1Context& context, const void* bytes, size_t count)
{
    // Bytes that come after the result was taken are ignored until the next reset.
    if (!context.m_Finished && count > 0)
    {
        Check(EVP_DigestUpdate(context.m_Digest, bytes, count) == 1, "EVP_DigestUpdate");
    }
}

void Sha1Result(Sha1Context& context, uint8_t* digest)
{
    // OpenSSL can finish a message only once, so the digest is kept and later calls copy it again.
    if (!context.m_Finished)
    {
        unsigned int length = 0;
        Check(EVP_DigestFinal_ex(context.m_Digest, context.m_Result, &length) == 1 &&
                  length == kSha1DigestSize,
              "EVP_DigestFinal_ex");
        context.m_Finished = true;
    }
    std::memcpy(digest, context.m_Result, kSha1DigestSize);
}

} // namespace Corvath
