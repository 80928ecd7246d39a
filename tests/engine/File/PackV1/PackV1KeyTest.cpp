/*
 * Pins down how path strings become 16-byte keys and how they split into parent and leaf.
 * HexOfPath turns a key into text, or into "none" where there is no key, so one string comparison
 * covers both outcomes. Three forms have a key: an absolute path, one colon with 32 characters,
 * and two colons with 16 raw bytes.
 */
#include "File/FsPackV1Key.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

using namespace Corvath;

std::string Hex(const FsPackV1Key& key)
{
    std::string text;
    for (const uint8_t byte : key)
    {
        // Two hex digits and the terminating zero.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

std::string HexOfPath(const char* path)
{
    const std::optional<FsPackV1Key> key = FsPackV1KeyOfPath(path);
    return key ? Hex(*key) : "none";
}

TEST(PackV1KeyTest, AbsolutePathsKeyTheUpperCasedPathWithForwardSlashes)
{
    EXPECT_EQ(HexOfPath("/a/b.txt"), "68f56574ec0dd5201a6d1260f35a9f47") << "the MD5 of \"/A/B.TXT\"";
    EXPECT_EQ(HexOfPath("\\A\\B.TXT"), HexOfPath("/a/b.txt"));
    EXPECT_EQ(HexOfPath("/a/b.txt/"), HexOfPath("/a/b.txt")) << "a last separator is left out";
    EXPECT_EQ(HexOfPath("/A\\b.Txt\\"), HexOfPath("/a/b.txt"));
    EXPECT_NE(HexOfPath("//a/b.txt"), HexOfPath("/a/b.txt")) << "repeated separators stay";
    // The only separator is also the last one, so nothing remains to hash.
    EXPECT_EQ(HexOfPath("/"), "d41d8cd98f00b204e9800998ecf8427e") << "the MD5 of nothing";
}

// Letters count from ':' on, as the old writer's keys do: 'a' is 49, so "0a" is 0x31, and a letter in the
// low digit mixes into the high one as a bitwise or of the two values would.
TEST(PackV1KeyTest, ColonAndThirtyTwoCharactersGiveTheKeyByTheOldWritersDigitRule)
{
    EXPECT_EQ(Hex(FsPackV1ListFileKey()), "87546325853426362351333310713192");
    EXPECT_EQ(HexOfPath(":87e463b585c4b6bfb3510c1ca07aba92"), Hex(FsPackV1ListFileKey()));
    EXPECT_EQ(HexOfPath(":0a000000000000000000000000000000"), "31000000000000000000000000000000");
    // Here f counts as 54, or 0x36. Shifted up it is 0x360, or-ed with 0x36 it is 0x376, and the
    // low byte 0x76 remains; adding would give 0x96 instead.
    EXPECT_EQ(HexOfPath(":ffffffffffffffffffffffffffffffff"), "76767676767676767676767676767676");
}

TEST(PackV1KeyTest, TwoColonsAndSixteenBytesAreTheKeyItself)
{
    EXPECT_EQ(HexOfPath("::ABCDEFGHIJKLMNOP"), "4142434445464748494a4b4c4d4e4f50");
    EXPECT_EQ(FsPackV1ListedName("::ABCDEFGHIJKLMNOP"), ":4142434445464748494a4b4c4d4e4f50");
    EXPECT_EQ(FsPackV1ListedName("/maps/a.xmap"), "/maps/a.xmap");
}

TEST(PackV1KeyTest, PathsOfNoKnownFormHaveNoKey)
{
    // Relative paths, and colon forms that are too short: one has 31 characters instead of 32.
    for (const char* path : {"", "maps/a.xmap", "a", ":123", ":87e463b585c4b6bfb3510c1ca07aba9", "::short"})
    {
        EXPECT_EQ(HexOfPath(path), "none") << '"' << path << '"';
    }
}

struct SplitCase
{
    const char* path;
    const char* parent;
    const char* leaf;
};

TEST(PackV1KeyTest, PathsSplitIntoParentAndLeafAtTheLastSeparator)
{
    // Backslashes come back as forward slashes while case is kept. A file at the top has an empty
    // parent, not "/".
    const SplitCase cases[] = {
        {"/maps/a.xmap", "/maps", "a.xmap"},
        {"\\Maps\\Sub\\b.txt", "/Maps/Sub", "b.txt"},
        {"/maps/dir/", "/maps", "dir"},
        {"/top.txt", "", "top.txt"},
    };
    for (const SplitCase& split : cases)
    {
        EXPECT_EQ(FsPackV1ParentPath(split.path), split.parent) << split.path;
        EXPECT_EQ(FsPackV1LeafName(split.path), split.leaf) << split.path;
    }
}

} // namespace
