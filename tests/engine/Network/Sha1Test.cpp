/*
 * Checks SHA-1 on a known short text and on files, with the system's sha1sum as the reference. The
 * context takes input in pieces, gives its digest, and must be reset before it can hash something
 * else. The file tests write pseudo-random content to a temporary folder, hash it through the
 * engine's file class and compare the hex text with the tool's output.
 */
#include "Network/Sha1.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "../File/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace
{

using namespace Corvath;

std::string ToHex(const uint8_t* digest)
{
    std::string hex;
    char pair[3];
    for (size_t i = 0; i < kSha1DigestSize; ++i)
    {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// The digest of the system's own tool, as the reference.
std::string Sha1sumOf(const std::string& path)
{
    // The quotes keep spaces in the path together, so the path must not contain a single quote
    // itself.
    const std::string command = "sha1sum '" + path + "'";
    // The deleter closes the pipe on both returns, and is not called when popen gave null.
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    // sha1sum prints the 40 hex digits first. The 41st byte stays zero and ends the string.
    char hex[41] = {};
    if (!output || std::fread(hex, 1, 40, output.get()) != 40)
    {
        // This text cannot equal a digest, so a missing tool fails the comparison instead of
        // passing unnoticed.
        return "sha1sum failed";
    }
    return hex;
}

TEST(Sha1, OfAbcIsTheKnownDigest)
{
    Sha1Context context;
    Sha1Input(context, "ab", 2);
    Sha1Input(context, "c", 1);
    uint8_t digest[kSha1DigestSize];
    Sha1Result(context, digest);
    EXPECT_EQ(ToHex(digest), "a9993e364706816aba3e25717850c26c9cd0d89d");

    Sha1Input(context, "more", 4);
    uint8_t again[kSha1DigestSize];
    Sha1Result(context, again);
    EXPECT_EQ(ToHex(again), ToHex(digest)) << "input after the result is ignored";

    Sha1Reset(context);
    Sha1Input(context, "abc", 3);
    Sha1Result(context, again);
    EXPECT_EQ(ToHex(again), ToHex(digest));
}

class FileSha1 : public testing::TestWithParam<size_t>
{
};

TEST_P(FileSha1, EqualsSha1sum)
{
    const TempFolder folder;
    // Seeding with the size gives the same content on every run, so a failure can be repeated.
    std::mt19937 random(static_cast<uint32_t>(GetParam()));
    std::string content(GetParam(), '\0');
    for (char& byte : content)
    {
        byte = static_cast<char>(random());
    }
    folder.WriteFile("data.bin", content);

    FsFile* const file = FsOpenFile(folder.Path("data.bin").c_str(), 0);
    ASSERT_NE(file, nullptr);
    uint8_t digest[kSha1DigestSize];
    file->ComputeSha1(digest);
    // Hashing has to read the whole file, yet the position must be at the start afterwards.
    EXPECT_EQ(file->Tell(), 0u);
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(ToHex(digest), Sha1sumOf(folder.Path("data.bin")));
}

// Covers an empty file, the sizes around 64 KiB and 1 MiB. 65536 is a whole number of 64-byte
// SHA-1 blocks, while 65535 and 65537 leave a partial last block.
INSTANTIATE_TEST_SUITE_P(Sizes, FileSha1, testing::Values(0, 65535, 65536, 65537, 1 << 20));

} // namespace
