#include "PackFixture.h"
#include "PackWorkout.h"
#include "SamplePacks.h"

#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include "ByteMutation.h"

#include <random>

namespace
{

using namespace Corvath;

struct Opened
{
    bool opened = false;
    bool unchanged = false;
    std::string log;
};

// Opens a copy of the bytes writable, works the pack out, closes it, then does the same read-only.
// The in-memory file refuses to grow far, so a damaged pack cannot make it allocate without bound.
Opened OpenAndWorkOut(const std::string& damaged)
{
    Log2::Instance().SetEchoLevel(LOG_ERR);
    testing::internal::CaptureStderr();
    Opened result;
    const auto bytes = std::make_shared<std::string>(damaged);
    IoFile* const file = MemoryIoFile::Create(bytes, {true, damaged.size() + (1 << 20), false});
    file->AddRef();
    if (auto pack = FsOpenPack(file, false, true))
    {
        result.opened = true;
        PackWorkout(*pack).Run(true);
    }
    if (auto pack = FsOpenPack(file, true, false))
    {
        PackWorkout(*pack).Run(false);
    }
    file->Release();
    result.unchanged = *bytes == damaged;
    result.log = testing::internal::GetCapturedStderr();
    Log2::Instance().SetEchoLevel(LOG_FATAL);
    return result;
}

void PutU32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

TEST(HostilePacks, TheSamplesThemselvesOpenAndWorkOutCleanly)
{
    for (const auto& [name, bytes] : SamplePacks::All())
    {
        SCOPED_TRACE(name);
        const Opened result = OpenAndWorkOut(bytes);
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.log, "");
    }
}

TEST(HostilePacks, TruncatedCopiesNeverBreakTheReader)
{
    for (const auto& [name, bytes] : SamplePacks::All())
    {
        for (size_t length = 0; length < bytes.size(); length += 1 + length / 4)
        {
            SCOPED_TRACE(name + " cut to " + std::to_string(length));
            const Opened result = OpenAndWorkOut(bytes.substr(0, length));
            if (!result.opened)
            {
                EXPECT_TRUE(result.unchanged);
                EXPECT_NE(result.log.find("pack"), std::string::npos);
            }
        }
    }
}

struct FieldDamage
{
    const char* what;
    size_t offset;
    uint32_t value;
};

TEST(HostilePacks, ImpossibleCountsAndLinksAreRefusedWithALoggedError)
{
    const std::string small = SamplePacks::Small();
    const PackImage image(small);
    const FieldDamage cases[] = {
        {"block count 0", 284, 0},
        {"block count beyond 2^28", 284, (1u << 28) + 1},
        {"block count far past the file", 284, image.BlockCount() + 100000},
        {"entry total one more than the extents", 272, image.Total() + 1},
        {"entry total wrapped", 272, 0xFFFFFFFF},
        {"extent 0 far past the blocks", 16, image.BlockCount()},
        {"extent 0 on the header", 16, 0},
        {"extent 0 larger than a run", 20, 0x00FFFFFF},
        {"next id past the total", 280, image.Total() + 1},
        {"free-id page past the blocks", 276, image.BlockCount() + 5},
        {"free-run pages 127", 516, 127},
        {"free-run page past the blocks", 520, 0x0FFFFFFF},
        {"free-run page with 817 runs", static_cast<size_t>(image.FreeRunPages().at(0)) << 10, 817},
        {"free-id page with 251 ids", (static_cast<size_t>(image.FreeIdPage()) << 10) + 4, 251},
        {"free-id page linked to itself", static_cast<size_t>(image.FreeIdPage()) << 10, image.FreeIdPage()},
        {"root and entry 1 not in use", 1024, 0},
    };
    for (const FieldDamage& damage : cases)
    {
        SCOPED_TRACE(damage.what);
        std::string damaged = small;
        PutU32(damaged, damage.offset, damage.value);
        if (damage.offset == 1024)
        {
            PutU32(damaged, 1280, 0);
        }
        const Opened result = OpenAndWorkOut(damaged);
        EXPECT_FALSE(result.opened);
        EXPECT_TRUE(result.unchanged);
        EXPECT_NE(result.log.find("Damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacks, DamagedEntriesAreReadAsFarAsTheyHoldTogether)
{
    const std::string chained = SamplePacks::Chained();
    const PackImage image(chained);
    const std::vector<std::pair<uint32_t, std::string>> root = image.Children(0);
    ASSERT_FALSE(root.empty());
    const uint32_t chainedId = root.front().first;
    const uint64_t record = image.RecordOffset(chainedId);
    const uint64_t rootListing = static_cast<uint64_t>(image.RunsOf(0).at(0).first) << 10;
    const FieldDamage cases[] = {
        {"continuation pointing to itself", record + 4, chainedId},
        {"continuation pointing to the root", record + 4, 0},
        {"continuation past the total", record + 4, image.Total() + 3},
        {"size far beyond the pack", record + 12, 0x7FFFFFFF},
        {"inline with a size of 231", record + 8, 231},
        {"a run on the header", record + 24, 0x10000000},
        {"a run past the blocks", record + 24, 0x1FFFFFFF},
        {"parent past the total", record + 16, 0xFFFFFF00},
        {"a child naming the root", rootListing, 0},
        {"a child past the total", rootListing, 0x7FFFFFFF},
        {"a child with an id never handed out", rootListing, image.NextUnusedId()},
        {"a child of length 0", rootListing + 4, 0},
        {"root listing longer than its runs", image.RecordOffset(0) + 8, 0x00100000},
    };
    for (const FieldDamage& damage : cases)
    {
        SCOPED_TRACE(damage.what);
        std::string damaged = chained;
        PutU32(damaged, damage.offset, damage.value);
        if (std::string(damage.what) == "inline with a size of 231")
        {
            PutU32(damaged, record, 0x281);
        }
        if (std::string(damage.what) == "a child of length 0")
        {
            damaged[rootListing + 4] = 0;
        }
        const Opened result = OpenAndWorkOut(damaged);
        EXPECT_TRUE(result.opened);
        EXPECT_NE(result.log.find("Damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacks, RandomlyMutatedCopiesNeverBreakTheReader)
{
    std::mt19937 random(31337);
    for (const auto& [name, bytes] : SamplePacks::All())
    {
        for (int round = 0; round < 150; ++round)
        {
            const std::string damaged = TestSupport::MutateMostlyTheFront(bytes, random);
            SCOPED_TRACE(name + " round " + std::to_string(round));
            const Opened result = OpenAndWorkOut(damaged);
            if (!result.opened)
            {
                EXPECT_TRUE(result.unchanged);
                EXPECT_NE(result.log, "");
            }
        }
    }
}

} // namespace
