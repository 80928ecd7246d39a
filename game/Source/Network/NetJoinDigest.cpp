/*
 * Provides the values and digests of the join challenge. DrawChallengeValues makes the two
 * numbers, ChallengeResponseDigest hashes them with a password, and JoinDigestsEqual compares two
 * such results. No state is kept between calls.
 */
#include "Network/NetJoinDigest.h"

#include "Network/Sha1.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

NetJoinDigest ChallengeResponseDigest(const uint32_t value32, const uint64_t value64,
                                      const std::string_view password)
{
    std::array<uint8_t, 12> values{};
    for (size_t i = 0; i < 4; ++i)
    {
        // Shifting fixes the byte order whatever the machine's own is: 0x01020304 is hashed as 04
        // 03 02 01.
        values[i] = static_cast<uint8_t>(value32 >> (8 * i));
    }
    for (size_t i = 0; i < 8; ++i)
    {
        values[4 + i] = static_cast<uint8_t>(value64 >> (8 * i));
    }
    Corvath::Sha1Context context;
    Corvath::Sha1Reset(context);
    Corvath::Sha1Input(context, values.data(), values.size());
    // An empty string_view may hold a null pointer, so it is not passed on.
    if (!password.empty())
    {
        Corvath::Sha1Input(context, password.data(), password.size());
    }
    NetJoinDigest digest{};
    Corvath::Sha1Result(context, digest.data());
    return digest;
}

bool JoinDigestsEqual(const NetJoinDigest& a, const NetJoinDigest& b)
{
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool DrawChallengeValues(uint32_t& value32, uint64_t& value64)
{
    std::array<uint8_t, 12> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    {
        return false;
    }
    // The outputs are cleared only after the draw succeeded, so a failure leaves the caller's
    // values untouched; the loops below OR into them.
    value32 = 0;
    value64 = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        value32 |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    for (size_t i = 0; i < 8; ++i)
    {
        value64 |= static_cast<uint64_t>(bytes[4 + i]) << (8 * i);
    }
    return true;
}
