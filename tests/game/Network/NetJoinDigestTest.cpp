/*
 * Checks the digest of the join exchange against fixed SHA-1 results, then the comparison of
 * digests and the drawing of the challenge values. Digests are compared as hex text, so a failed
 * row prints both in readable form.
 */
#include "Network/NetJoinDigest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{

std::string Hex(const NetJoinDigest& digest)
{
    std::string text;
    for (const uint8_t byte : digest)
    {
        // Two hex digits and the NUL that snprintf adds.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

struct SDigestRow
{
    const char* m_Name;
    uint32_t m_Value32;
    uint64_t m_Value64;
    const char* m_Password;
    const char* m_Digest;
};

const SDigestRow kRows[] = {
    {"empty password", 0x01020304, 0x0102030405060708, "", "641f7c2eae0b96e8ca112cddf842141430ec48e2"},
    {"a password", 0x01020304, 0x0102030405060708, "secret", "c1220161e9331c705e215548da2d29b1bcf6975a"},
    // SHA-1 of twelve zero bytes: the values alone, nothing for the empty password.
    {"zero values", 0, 0, "", "2c513f149e737ec4063fc1d37aee9beabc4b4bbf"},
};

// The bytes within 0x01020304 and 0x0102030405060708 differ from each other, so writing a value in
// another byte order changes the digest.
TEST(NetJoinDigestTest, TheDigestCoversBothValuesLittleEndianAndThePassword)
{
    for (const SDigestRow& row : kRows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(Hex(ChallengeResponseDigest(row.m_Value32, row.m_Value64, row.m_Password)), row.m_Digest);
    }
}

TEST(NetJoinDigestTest, DigestsDifferingInAnyOneByteAreNotEqual)
{
    const NetJoinDigest digest = ChallengeResponseDigest(1, 2, "secret");
    EXPECT_TRUE(JoinDigestsEqual(digest, digest));
    // Flipping one bit at each position in turn catches a comparison that stops early or skips a
    // byte.
    for (size_t i = 0; i < digest.size(); ++i)
    {
        SCOPED_TRACE(i);
        NetJoinDigest other = digest;
        other[i] ^= 0x01;
        EXPECT_FALSE(JoinDigestsEqual(digest, other));
    }
}

TEST(NetJoinDigestTest, ChallengeValuesAreFreshOnEveryDraw)
{
    std::set<uint64_t> seen64;
    std::set<uint32_t> seen32;
    for (int i = 0; i < 64; ++i)
    {
        uint32_t value32 = 0;
        uint64_t value64 = 0;
        ASSERT_TRUE(DrawChallengeValues(value32, value64));
        seen32.insert(value32);
        seen64.insert(value64);
    }
    // Equal 64-bit draws among 64 are all but impossible; a handful of equal 32-bit ones would be a fault.
    EXPECT_EQ(seen64.size(), 64u);
    // Among 64 draws there are 2,016 pairs, so even one equal 32-bit pair is a chance of about one
    // in two million.
    EXPECT_GE(seen32.size(), 60u);
}

} // namespace
