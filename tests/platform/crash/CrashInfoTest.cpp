/*
 * Checks the chunks that WriteCrashInfo produces against the running system. The fixture's Write
 * sends them to a real file and reads them back through ReadCrashInfoChunks, and Find then picks
 * one by its tag. Numbers are taken out of a chunk at fixed offsets, low byte first, and compared
 * with what the system itself reports. No crash takes place: the writer is called directly in the
 * test process.
 */
#include "CrashInfo.h"

#include "CrashInfoReader.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>

namespace
{

// A file time counts steps of 100 nanoseconds, so a second has ten million of them.
constexpr int64_t kFileTimeUnitsPerSecond = 10'000'000;
// File times start in 1601; this is the distance to 1970, which has to be taken off before a
// comparison with Unix time.
constexpr int64_t kFileTimeOfUnixEpoch = 11'644'473'600 * kFileTimeUnitsPerSecond;

class CrashInfo : public testing::Test
{
protected:
    // The chunks of a "Crash.info" written now with the given local offset.
    std::vector<CrashInfoChunk> Write(int64_t localOffsetSeconds)
    {
        const int descriptor = open("Crash.info", O_RDWR | O_CREAT | O_TRUNC, 0600);
        // An ASSERT would not compile here, since it returns without a value and this method has a
        // result.
        EXPECT_TRUE(platform::WriteCrashInfo(descriptor, localOffsetSeconds));
        close(descriptor);
        return ReadCrashInfoChunks(ReadFileBytes("Crash.info"));
    }

    // Returns a reference into the given vector, which must therefore outlive its use.
    static const CrashInfoChunk& Find(const std::vector<CrashInfoChunk>& chunks, const std::string& tag)
    {
        for (const CrashInfoChunk& chunk : chunks)
        {
            if (chunk.tag == tag)
            {
                return chunk;
            }
        }
        // A missing chunk ends the test as a failure, so callers need no check of their own.
        throw std::runtime_error("no chunk " + tag);
    }

    // Each test gets a new fixture object and so a directory of its own.
    ScratchDirectory m_Scratch;
};

TEST_F(CrashInfo, TagsAreStoredLowByteFirst)
{
    Write(0);
    // Four bytes of tag, four of length and five of text make 13. The count is given because the
    // string would otherwise end at the first zero byte.
    EXPECT_EQ(ReadFileBytes("Crash.info").substr(0, 13), std::string("tsys\x05\0\0\0Linux", 13));
    EXPECT_EQ(platform::CrashInfoTag("syst"), 0x73797374u);
}

TEST_F(CrashInfo, HoldsEveryChunkInOrderWithItsFixedLength)
{
    const std::vector<CrashInfoChunk> chunks = Write(0);
    EXPECT_EQ(TagsOf(chunks), kCrashInfoTagOrder);
    // The chunks name, exec, stat and cpun are left out, as their length depends on the machine or
    // the process.
    const std::vector<std::pair<std::string, size_t>> fixedLengths{
        {"syst", 5}, {"hver", 4}, {"sysi", 12}, {"sysv", 260}, {"memi", 48}, {"perf", 72}, {"time", 16}};
    for (const auto& [tag, length] : fixedLengths)
    {
        EXPECT_EQ(Find(chunks, tag).bytes.size(), length) << tag;
    }
}

TEST_F(CrashInfo, DescribesThisMachineAndProcess)
{
    const std::vector<CrashInfoChunk> chunks = Write(0);
    EXPECT_EQ(LittleEndian32(Find(chunks, "hver").bytes, 0), 4685u);

    const std::string& system = Find(chunks, "sysi").bytes;
    EXPECT_EQ(LittleEndian32(system, 0), static_cast<uint32_t>(sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(LittleEndian32(system, 8), static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));

    EXPECT_EQ(Find(chunks, "sysv").bytes.substr(0, 6), std::string("Linux\0", 6));

    // One byte more than the longest name, zeroed and never handed to gethostname, keeps the text
    // terminated.
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(Find(chunks, "name").bytes, host);

    const std::string& memory = Find(chunks, "memi").bytes;
    const uint64_t peakResident = LittleEndian64(memory, 8);
    const uint64_t resident = LittleEndian64(memory, 16);
    EXPECT_GT(resident, 0u);
    EXPECT_GE(peakResident, resident);

    EXPECT_GT(LittleEndian64(Find(chunks, "perf").bytes, 0), 0u) << "the machine has memory";
    EXPECT_EQ(Find(chunks, "exec").bytes, std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_TRUE(Find(chunks, "stat").bytes.starts_with("Name:"));
}

TEST_F(CrashInfo, GivesLocalAndUtcTimeAsFileTimes)
{
    const int64_t before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The bytes are copied on purpose: the vector from Write is gone at the end of this statement,
    // and a reference into it would dangle.
    const std::string times = Find(Write(3600), "time").bytes;
    const auto local = static_cast<int64_t>(LittleEndian64(times, 0));
    const auto utc = static_cast<int64_t>(LittleEndian64(times, 8));
    // An hour of offset is 36,000,000,000 units; both times must come from one reading of the
    // clock to differ by exactly that.
    EXPECT_EQ(local - utc, 3600 * kFileTimeUnitsPerSecond);
    const int64_t utcSeconds = (utc - kFileTimeOfUnixEpoch) / kFileTimeUnitsPerSecond;
    EXPECT_GE(utcSeconds, before);
    // Leaves a few seconds for a slow machine.
    EXPECT_LE(utcSeconds, before + 5);
}

} // namespace
