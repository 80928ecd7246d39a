#include "platform/kernel/Uuid.h"

#include <gtest/gtest.h>

#include <set>

TEST(Uuid, ThousandNewGuidsDifferAndCarryTheRandomVersionInTheirThirdField)
{
    std::set<std::array<uint8_t, 16>> seen;
    for (int i = 0; i < 1000; ++i)
    {
        const std::array<uint8_t, 16> guid = platform::NewGuid();
        EXPECT_TRUE(seen.insert(guid).second);
        // The third field is little-endian, so its top nibble, the version, is in its second byte.
        EXPECT_EQ(guid[7] >> 4, 4);
        EXPECT_EQ(guid[8] & 0xC0, 0x80);
    }
}
