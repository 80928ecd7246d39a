/*
 * Runs the buffered file class through two tables of cases and two single tests, comparing what it
 * reports and what ends up in the store beneath it. Each row of the first table gets a fresh disk
 * file, a lambda turns what it observed into one string, and the file's bytes can be compared
 * again after Close. The second table and the single tests use a file in memory, which can be full
 * or refuse to seek on demand. Writes may wait in a buffer, so the order of use, error query,
 * Close and content check matters throughout.
 */
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "MemoryIoFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace
{

using namespace Corvath;

// Eight digits with the prefix and the NUL take 11 characters, so 16 leave room.
std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

// The four bytes of a value read little-endian, as text.
std::string AsText(uint32_t value)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
    {
        // The lowest byte comes first, which gives back the file's order: 0x64636261 becomes
        // "abcd".
        text += static_cast<char>(value >> (8 * i));
    }
    return text;
}

// Gives the position as "@4", so that a case can show in its result how far a call moved the file.
std::string At(const FsFile& file)
{
    std::string text = "@";
    text += std::to_string(file.Tell());
    return text;
}

struct BufferedCase
{
    const char* name;
    // A plain literal stops at its first NUL, so content with zero bytes is built with an explicit
    // length.
    std::string content;
    // Uses the file and tells what it saw; the folder is there for files of its own.
    std::function<std::string(FsFile& file, const TempFolder& folder)> use;
    std::string expected;
    // An empty string here is still compared and demands an empty file; nullopt skips the check.
    std::optional<std::string> contentAfter = std::nullopt; // the file's bytes after Close, when they matter
};

void PrintTo(const BufferedCase& c, std::ostream* out)
{
    *out << c.name;
}

class BufferedFile : public testing::TestWithParam<BufferedCase>
{
};

// The lambda's result is compared while the file is open, but the content after Close, because
// written bytes may stay in the buffer until then. The file is opened for writing in every case,
// and the cases read through the same handle. Close ends the use of the pointer, and no delete
// follows it.
TEST_P(BufferedFile, BehavesAsLoadersExpect)
{
    const BufferedCase& c = GetParam();
    const TempFolder folder;
    folder.WriteFile("file.bin", c.content);
    FsFile* const file = FsOpenFile(folder.Path("file.bin").c_str(), FS_OPEN_WRITE);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(c.use(*file, folder), c.expected);
    EXPECT_TRUE(file->Close());
    if (c.contentAfter)
    {
        EXPECT_EQ(folder.ReadFile("file.bin"), c.contentAfter);
    }
}

// Joins the lines with "|" and ends with the negative result that stopped the loop. An empty line
// has length 0 and must not stop it, hence the test for >= 0. CR LF and LF CR each count as one
// line end, but CR CR as two: "a\n\rb\r\rc\n" gives "a|b||c|-1", and the last LF adds no empty
// line.
std::string ReadAllLines(FsFile& file)
{
    std::string lines;
    char line[FsFile::kLineBufferSize];
    int length = 0;
    while ((length = file.ReadLine(line)) >= 0)
    {
        lines += std::string(line, static_cast<size_t>(length)) + "|";
    }
    return lines + std::to_string(length);
}

// Shows where long lines are cut, without their text. After 2045 x's the line end is taken along
// with the piece, so no 0 follows; 2048 y's come as 2045 and then 3.
std::string ReadLineLengths(FsFile& file)
{
    std::string lengths;
    char line[FsFile::kLineBufferSize];
    int length = 0;
    while ((length = file.ReadLine(line)) >= 0)
    {
        lengths += std::to_string(length) + "|";
    }
    return lengths + std::to_string(length);
}

// Each expected string is what the lambda above it returns, and an optional fourth value gives the
// bytes the file must hold after Close.
const BufferedCase kBufferedCases[] = {
    {"ReadUIntNeedsFourBytes", "\x01\x02\x03\x04\x05\x06",
     [](FsFile& file, const TempFolder&)
     {
         uint32_t value = 0;
         const bool first = file.ReadUInt(value);
         // Built before the second read, so that it keeps the value and position of the first. Two
         // of the six bytes are left then, and the failing read must leave the position at 4.
         const std::string seen = Flag(first) + " " + Hex(value) + " " + At(file);
         const bool second = file.ReadUInt(value);
         return seen + ", " + Flag(second) + " " + At(file);
     },
     "true 0x04030201 @4, false @4"},
    {"ReadIntAndFloatAreLittleEndian", std::string("\xFE\xFF\xFF\xFF\x00\x00\xC0\x3F", 8),
     [](FsFile& file, const TempFolder&)
     {
         int32_t number = 0;
         float fraction = 0;
         // FE FF FF FF is -2 and 00 00 C0 3F is 0x3FC00000, the float 1.5. Both are exact, so
         // comparing them as text is reliable.
         const bool read = file.ReadInt(number) && file.ReadFloat(fraction);
         return Flag(read) + " " + std::to_string(number) + " " + std::to_string(fraction);
     },
     "true -2 1.500000"},
    {"SwapFlagReadsTheOtherByteOrder", std::string("\x01\x00\x00\x00", 4),
     [](FsFile& file, const TempFolder&)
     {
         // Without the flag these bytes would read as 0x00000001.
         file.SetSwapBytes(true);
         uint32_t value = 0;
         const bool read = file.ReadUInt(value);
         return Flag(read) + " " + Hex(value);
     },
     "true 0x01000000"},
    {"SwapFlagWritesTheOtherByteOrder", "",
     [](FsFile& file, const TempFolder&)
     {
         // The flag turns the integer and the float round, 1.5 being 3F C0 00 00, while the single
         // byte has no order to change. 4 + 4 + 1 bytes put the position at 9.
         file.SetSwapBytes(true);
         file.WriteUInt(0x01020304);
         file.WriteFloat(1.5f);
         file.WriteChar(0xAB);
         return At(file);
     },
     "@9", std::string("\x01\x02\x03\x04\x3F\xC0\x00\x00\xAB", 9)},
    {"ReadStringWithoutANulWithinTheMaximum", std::string("abcd\0", 5),
     [](FsFile& file, const TempFolder&)
     {
         // The four letters fill the array and leave no place for the NUL, so the read must fail.
         // The text is left out of the result, as it need not be terminated.
         char text[4];
         return Flag(file.ReadString(text, 4));
     },
     "false"},
    {"ReadStringTakesTheNul", std::string("abcd\0rest", 9),
     [](FsFile& file, const TempFolder&)
     {
         // Exactly large enough for four letters and the NUL. The position moves past the NUL to
         // 5, where "rest" begins.
         char text[5];
         const bool read = file.ReadString(text, 5);
         return Flag(read) + " " + text + " " + At(file);
     },
     "true abcd @5"},
    {"ReadStringAtTheEnd", "ab",
     [](FsFile& file, const TempFolder&)
     {
         char text[8];
         // The file ends before a NUL comes, so the result is false, yet the array must be
         // terminated, since it is used as a string below.
         const bool read = file.ReadString(text, 8);
         return Flag(read) + " " + text;
     },
     "false ab"},
    {"WriteStringWritesTheNul", "",
     [](FsFile& file, const TempFolder&)
     {
         file.WriteString("hi");
         return At(file);
     },
     "@3", std::string("hi\0", 3)},
    {"ReadLinePairsCrLf", "a\r\nb\n\nc", [](FsFile& file, const TempFolder&) { return ReadAllLines(file); },
     "a|b||c|-1"},
    {"ReadLinePairsLfCrButNotCrCr", "a\n\rb\r\rc\n",
     [](FsFile& file, const TempFolder&) { return ReadAllLines(file); }, "a|b||c|-1"},
    {"ReadLineGivesLongLinesInPieces", std::string(2045, 'x') + "\n" + std::string(2048, 'y'),
     [](FsFile& file, const TempFolder&) { return ReadLineLengths(file); }, "2045|2045|3|-1"},
    {"SeekBeforeTheStartGivesZero", "abcdef",
     [](FsFile& file, const TempFolder&)
     {
         file.Seek(4, FS_SEEK_START);
         // 4 - 10 would be -6; the position is unsigned, so it has to stop at 0 instead of
         // wrapping to a huge value.
         return std::to_string(file.Seek(-10, FS_SEEK_CURRENT));
     },
     "0"},
    {"SeekFromTheEnd", "abcdef",
     [](FsFile& file, const TempFolder&)
     {
         const uint64_t fromEnd = file.Seek(-2, FS_SEEK_END);
         // One byte more than is read and zeroed, so the two bytes end in a NUL. The same is done
         // in the later cases.
         char rest[3] = {};
         file.Read(rest, 2);
         return std::to_string(fromEnd) + " " + rest;
     },
     "4 ef"},
    {"SeekWithAnUnknownOriginStays", "abcdef",
     [](FsFile& file, const TempFolder&)
     {
         file.Seek(3, FS_SEEK_START);
         // The origin is not a known one, so the call must return the old position 3 and not 4.
         return std::to_string(file.Seek(1, 7));
     },
     "3"},
    {"PrintfCutsAt2047Characters", "",
     [](FsFile& file, const TempFolder&)
     {
         // The text is cut without an error, and both the position and the content after Close
         // show 2047 characters.
         file.Printf("%s", std::string(3000, 'x').c_str());
         return At(file);
     },
     "@2047", std::string(2047, 'x')},
    {"PrintfFormatsInTheCLocale", "",
     [](FsFile& file, const TempFolder&)
     {
         // A decimal comma would also give seven bytes, so it is the content after Close that
         // proves the point.
         file.Printf("%d=%.2f\n", 7, 0.5);
         return At(file);
     },
     "@7", "7=0.50\n"},
    {"CopyToOfAnEmptyFile", "",
     [](FsFile& file, const TempFolder& folder)
     {
         FsFile* const copy = FsOpenFile(folder.Path("copy.bin").c_str(), FS_OPEN_CREATE);
         const bool copied = file.CopyTo(*copy);
         // The size is asked before Close, after which the pointer is no longer used.
         const uint64_t size = copy->GetSize();
         copy->Close();
         return Flag(copied) + " " + std::to_string(size);
     },
     "true 0"},
    {"CopyToCopiesEveryPiece", std::string(150000, 'c') + "end",
     [](FsFile& file, const TempFolder& folder)
     {
         FsFile* const copy = FsOpenFile(folder.Path("copy.bin").c_str(), FS_OPEN_CREATE);
         const bool copied = file.CopyTo(*copy);
         // The copy must be closed before its bytes are compared, as some may still be buffered.
         // The source, 150003 bytes long, is still at position 0 afterwards.
         copy->Close();
         const bool same = folder.ReadFile("copy.bin") == folder.ReadFile("file.bin");
         return Flag(copied) + " " + Flag(same) + " " + At(file);
     },
     "true true @0"},
    {"ReadAtSeesPendingWrites", "",
     [](FsFile& file, const TempFolder&)
     {
         file.Write("0123456789", 10);
         char read[11] = {};
         // No flush is asked for, so ReadAt itself has to take the ten buffered bytes into
         // account.
         const uint32_t count = file.ReadAt(read, 10, 0);
         return std::to_string(count) + " " + read;
     },
     "10 0123456789"},
    {"ReadsAfterAWriteSeeTheFileNotOldBuffers", "abcdefghij",
     [](FsFile& file, const TempFolder&)
     {
         // Mixes reads and writes on one position. The first read takes "abcd", X replaces the e
         // at 4, and the next read starts at 5 with "fghi". Then "abcd" is read again, so that Y
         // at 1 changes bytes that were just read, and the last read must show "aYcd".
         uint32_t first = 0;
         uint32_t second = 0;
         file.ReadUInt(first);
         file.WriteChar('X');
         file.ReadUInt(second);
         file.Seek(0, FS_SEEK_START);
         char cached[5] = {};
         file.Read(cached, 4);
         file.Seek(1, FS_SEEK_START);
         file.WriteChar('Y');
         file.Seek(0, FS_SEEK_START);
         char reread[5] = {};
         file.Read(reread, 4);
         return AsText(first) + " " + AsText(second) + " " + cached + " " + reread;
     },
     "abcd fghi abcd aYcd", "aYcdXfghij"},
    {"ReadAcrossTheEndOfTheReadCache", std::string(16382, '.') + "abcd",
     [](FsFile& file, const TempFolder&)
     {
         char first[2] = {};
         // Reading one byte first gives the cache the start of the file before the jump. The four
         // bytes from 16382 on must then come back whole and in order, though they are not all in
         // the cache.
         file.Read(first, 1);
         file.Seek(16382, FS_SEEK_START);
         char across[5] = {};
         const uint32_t count = file.Read(across, 4);
         return std::to_string(count) + " " + across;
     },
     "4 abcd"},
    {"WriteAtReplacesCachedBytes", "abcd",
     [](FsFile& file, const TempFolder&)
     {
         char before[5] = {};
         file.Read(before, 4);
         // Puts two bytes at offset 1, over b and c, after the read has cached them. The second
         // read must show "aXYd" and not the old bytes.
         file.WriteAt("XY", 2, 1);
         file.Seek(0, FS_SEEK_START);
         char after[5] = {};
         file.Read(after, 4);
         return std::string(before) + " " + after;
     },
     "abcd aXYd"},
    {"AppendWritesAtTheEnd", "abc",
     [](FsFile& file, const TempFolder&)
     {
         // Z replaces the a and leaves the position at 1. Append then writes behind the c without
         // moving that position, and the size grows from 3 to 5.
         file.Write("Z", 1);
         const uint32_t appended = file.Append("de", 2);
         const uint64_t size = file.GetSize();
         return std::to_string(appended) + " " + At(file) + " " + std::to_string(size);
     },
     "2 @1 5", "Zbcde"},
};

// GoogleTest takes the names as parts of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BufferedFile, testing::ValuesIn(kBufferedCases),
                         [](const testing::TestParamInfo<BufferedCase>& info)
                         { return std::string(info.param.name); });

struct WriteFailureCase
{
    const char* name;
    size_t capacity;
    std::function<void(FsFile& file)> write;
    // Tells a failure seen during the writes from one that shows up when Close writes out the
    // buffer.
    bool errorBeforeClose;
    bool closeSucceeds;
};

void PrintTo(const WriteFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class WriteFailure : public testing::TestWithParam<WriteFailureCase>
{
};

// HasWriteError must be asked before Close, which ends the file. An error seen earlier has to make
// Close fail too.
TEST_P(WriteFailure, IsKeptUntilClose)
{
    const WriteFailureCase& c = GetParam();
    FsFile* const file =
        new FsFile(MemoryIoFile::Create(std::make_shared<std::string>(), {.capacity = c.capacity}));
    c.write(*file);
    EXPECT_EQ(file->HasWriteError(), c.errorBeforeClose);
    EXPECT_EQ(file->Close(), c.closeSucceeds);
}

// With room for 100 bytes, 200 stay in the buffer and fail at Close, while 2000 reach the file
// during the call and fail there.
const WriteFailureCase kWriteFailureCases[] = {
    {"EverythingFits", 100, [](FsFile& file) { file.Write(std::string(100, 'a').data(), 100); }, false, true},
    {"BufferedWriteFailsAtClose", 100, [](FsFile& file) { file.Write(std::string(200, 'a').data(), 200); },
     false, false},
    {"LargeWriteFailsAtOnce", 100, [](FsFile& file) { file.Write(std::string(2000, 'a').data(), 2000); },
     true, false},
    {"FailureStaysAfterGoodWrites", 100,
     [](FsFile& file)
     {
         // Bytes 98 to 103 are asked for, but the file ends at 100, so two of six are written and
         // the write counts as failed. The second write fits completely and must not clear that
         // error.
         file.WriteAt("abcdef", 6, 98);
         file.WriteAt("ok", 2, 0);
     },
     true, false},
    {"FlushBySeekReportsIt", 10,
     [](FsFile& file)
     {
         // Thirteen characters go into the buffer without an error. The seek writes them out, ten
         // fit, and the error is known before Close.
         file.Printf("%s", "more than ten");
         file.Seek(0, FS_SEEK_START);
     },
     true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, WriteFailure, testing::ValuesIn(kWriteFailureCases),
                         [](const testing::TestParamInfo<WriteFailureCase>& info)
                         { return std::string(info.param.name); });

TEST(BufferedStream, ReadsFieldsAndLinesWithoutSeeking)
{
    // The length 19 is given because the number holds zero bytes: 4 for it, then 5 for each line
    // with its end or letters. Seeing whether a CR is followed by an LF must work without stepping
    // back in the stream.
    FsFile* const file = new FsFile(MemoryIoFile::Create(
        std::make_shared<std::string>("\x2A\0\0\0one\r\ntwo\n\rthree", 19), {.seekable = false}));
    uint32_t value = 0;
    EXPECT_TRUE(file->ReadUInt(value));
    EXPECT_EQ(value, 42u);
    EXPECT_EQ(ReadAllLines(*file), "one|two|three|-1");
    EXPECT_TRUE(file->Close());
}

// Serves reads and writes alike: the buffer is the one given to the call, and the byte count sets
// the length, as there is no NUL.
void CopyIntoUserBuffer(uint8_t* buffer, uint32_t bytes, uint32_t, uint32_t, bool failed, void* user1, void*)
{
    *static_cast<std::string*>(user1) =
        failed ? "failed" : std::string(reinterpret_cast<char*>(buffer), bytes);
}

// The file in memory completes a request inside Submit, so the callback has run when the call
// returns and its result can be checked at once. The buffer and the string would otherwise have to
// live until completion.
TEST(BufferedFileAsync, CallsBackWithTheBytes)
{
    auto bytes = std::make_shared<std::string>("0123456789");
    FsFile* const file = new FsFile(MemoryIoFile::Create(bytes));
    std::string seen;
    char buffer[4];
    EXPECT_TRUE(file->ReadAsync(buffer, 4, 6, CopyIntoUserBuffer, &seen, nullptr));
    EXPECT_EQ(seen, "6789");
    EXPECT_TRUE(file->WriteAsync("ab", 2, 0, CopyIntoUserBuffer, &seen, nullptr));
    EXPECT_EQ(seen, "ab");
    EXPECT_FALSE(file->ReadAsync(buffer, 4, 0, nullptr, nullptr, nullptr)) << "nobody would free the request";
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(*bytes, "ab23456789");
}

} // namespace
