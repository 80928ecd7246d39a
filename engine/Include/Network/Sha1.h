#pragma once

#include <cstddef>
#include <cstdint>

struct evp_md_ctx_st;

namespace Corvath
{

constexpr size_t kSha1DigestSize = 20;

// The running state of one SHA-1 digest. It starts reset.
class Sha1Context
{
public:
    Sha1Context();
    ~Sha1Context();
    Sha1Context(const Sha1Context&) = delete;
    Sha1Context& operator=(const Sha1Context&) = delete;

private:
    friend void Sha1Reset(Sha1Context& context);
    friend void Sha1Input(Sha1Context& context, const void* bytes, size_t count);
    friend void Sha1Result(Sha1Context& context, uint8_t* digest);

    evp_md_ctx_st* m_Digest;
    bool m_Finished = false;
    uint8_t m_Result[kSha1DigestSize] = {};
};

void Sha1Reset(Sha1Context& context);
// Ignored once the result was taken, until the next reset.
void Sha1Input(Sha1Context& context, const void* bytes, size_t count);
// Writes the 20-byte digest; taking it again gives the same digest.
void Sha1Result(Sha1Context& context, uint8_t* digest);

} // namespace Corvath
