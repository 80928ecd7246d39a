/*
 * Reads whole files into a container under a size limit and tells an empty file from one that is
 * too large. Files are written to a temporary folder and opened through the global table, and the
 * reader is tried with a string and with a vector of bytes.
 */
#include "File/FsReadWhole.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Returns an empty string for an empty file and nullopt for one over the limit.
std::optional<std::string> ReadWhole(const TempFolder& folder, const std::string& content, uint64_t maxSize)
{
    folder.WriteFile("file.bin", content);
    Corvath::FsFile* const file =
        Corvath::FsMountTable::Global().OpenFileWithFlags(folder.Path("file.bin").c_str(), 0);
    EXPECT_NE(file, nullptr);
    std::optional<std::string> bytes = Corvath::FsReadWhole<std::string>(*file, maxSize);
    file->Close();
    return bytes;
}

TEST(FsReadWholeTest, ReadsWithinTheLimitAndNothingBeyondIt)
{
    const TempFolder folder;
    EXPECT_EQ(ReadWhole(folder, "", 10), std::string());
    EXPECT_EQ(ReadWhole(folder, "0123456789", 10), "0123456789");
    // Eleven bytes against a limit of ten give nothing at all, not the first ten; exactly ten are
    // still allowed above.
    EXPECT_EQ(ReadWhole(folder, "0123456789A", 10), std::nullopt);

    // The length is given because the literal starts with a NUL.
    folder.WriteFile("bytes.bin", std::string("\0\1\2", 3));
    Corvath::FsFile* const file =
        Corvath::FsMountTable::Global().OpenFileWithFlags(folder.Path("bytes.bin").c_str(), 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Corvath::FsReadWhole<std::vector<std::byte>>(*file, 3),
              (std::vector<std::byte>{std::byte{0}, std::byte{1}, std::byte{2}}));
    file->Close();
}

} // namespace
