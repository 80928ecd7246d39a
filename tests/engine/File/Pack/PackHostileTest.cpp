/*
 * Runs intact, truncated, field-damaged and randomly mutated packs through the opener and a
 * workout, and checks that the reader survives and reports what it finds. OpenAndWorkOut does this
 * for most tests and returns whether the pack opened, whether its bytes stayed the same and what
 * was logged. A refused pack must leave its bytes alone and log an error; a pack that opens may be
 * changed by the workout. One test calls the opener itself to look at the damage record a caller
 * gets.
 */
#include "HostilePackCases.h"
#include "PackFixture.h"
#include "PackWorkout.h"
#include "SamplePacks.h"

#include "Toolbox/CountedPtr.h"
#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include "ByteMutation.h"

#include <random>

namespace
{

using namespace Corvath;

struct Opened
{
    // Tells only about the writable attempt; the read-only one leaves no result of its own.
    bool opened = false;
    // Compared after both attempts, so it is of use only for a pack that was refused.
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
    // The file may grow by 1 << 20 bytes, 1 MiB, beyond the damaged copy. Both attempts share it,
    // so the second sees what the first wrote.
    const auto file = Corvath::CountedPtr<IoFile>::Share(
        MemoryIoFile::Create(bytes, {true, damaged.size() + (1 << 20), false}));
    if (auto pack = FsOpenPack(file.Get(), false, true))
    {
        result.opened = true;
        PackWorkout(*pack).Run(true);
    }
    // The first pack was destroyed at the end of its if statement, so two packs are not open over
    // the file at once.
    if (auto pack = FsOpenPack(file.Get(), true, false))
    {
        PackWorkout(*pack).Run(false);
    }
    result.unchanged = *bytes == damaged;
    result.log = testing::internal::GetCapturedStderr();
    Log2::Instance().SetEchoLevel(LOG_FATAL);
    return result;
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
        // The step grows with the length: 0, 1, 2, 3, 4, 6, 8, 11, 14, 18 and so on. Cuts lie
        // close together at the front, while a large sample still takes few rounds.
        for (size_t length = 0; length < bytes.size(); length += 1 + length / 4)
        {
            SCOPED_TRACE(name + " cut to " + std::to_string(length));
            const Opened result = OpenAndWorkOut(bytes.substr(0, length));
            // A cut copy may still open, and the empty one can become a new pack because creation
            // is allowed. Then surviving the workout is the whole test.
            if (!result.opened)
            {
                EXPECT_TRUE(result.unchanged);
                EXPECT_NE(result.log.find("pack"), std::string::npos);
            }
        }
    }
}

TEST(HostilePacks, ImpossibleCountsAndLinksAreRefusedWithALoggedError)
{
    for (const HostilePackCases::Damaged& damaged : HostilePackCases::Refused())
    {
        SCOPED_TRACE(damaged.what);
        const Opened result = OpenAndWorkOut(damaged.bytes);
        EXPECT_FALSE(result.opened);
        // The attempt was writable and allowed to create, so this shows that a damaged pack is not
        // replaced by a new one.
        EXPECT_TRUE(result.unchanged);
        EXPECT_NE(result.log.find("Damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacks, DamagedEntriesAreReadAsFarAsTheyHoldTogether)
{
    for (const HostilePackCases::Damaged& damaged : HostilePackCases::DamagedInside())
    {
        SCOPED_TRACE(damaged.what);
        const Opened result = OpenAndWorkOut(damaged.bytes);
        EXPECT_TRUE(result.opened);
        EXPECT_NE(result.log.find("Damaged pack"), std::string::npos) << result.log;
    }
}

// A listing leaves out what is damaged, so that it cannot tell a caller by itself whether anything is
// missing: the pack's damage record does, and for a refused file it tells damage from no pack at all.
TEST(HostilePacks, TheCallerTellsAnEmptyPackFromADamagedOne)
{
    std::string hiddenChild;
    for (const HostilePackCases::Damaged& damaged : HostilePackCases::DamagedInside())
    {
        // Found by its label, which has to match the one in HostilePackCases; otherwise
        // hiddenChild stays empty and is no pack to open.
        hiddenChild = damaged.what == "a child past the total" ? damaged.bytes : hiddenChild;
    }
    struct Case
    {
        const char* what;
        std::string bytes;
        bool opens;
        // Whether damage must be on record: in the pack's own record if it opens, in the one
        // passed to the opener if it does not.
        bool damaged;
    };
    const Case cases[] = {
        {"an empty pack", SamplePacks::Empty(), true, false},
        {"a pack with a root child out of range", hiddenChild, true, true},
        {"a damaged header", HostilePackCases::Refused().at(0).bytes, false, true},
        {"a file that is no pack", std::string(4096, 'x'), false, false},
    };
    // The errors are expected here and the log is not captured, so they are kept off stderr.
    Log2::Instance().SetEchoLevel(LOG_FATAL);
    for (const Case& tried : cases)
    {
        SCOPED_TRACE(tried.what);
        const auto file = Corvath::CountedPtr<IoFile>::Share(
            MemoryIoFile::Create(std::make_shared<std::string>(tried.bytes)));
        FsPackDamage refused;
        const auto pack = FsOpenPack(file.Get(), true, false, nullptr, &refused);
        ASSERT_EQ(pack != nullptr, tried.opens);
        if (pack != nullptr)
        {
            std::vector<FsDirEntry> entries;
            const auto root = Corvath::CountedPtr<IoDir>::Share(pack->OpenDir(""));
            ASSERT_NE(root, nullptr);
            if (!tried.damaged)
            {
                // List reports false when it finds nothing, even in a healthy pack, which is why
                // its result cannot stand for damage.
                EXPECT_FALSE(root->List(entries, "*.*"));
            }
            else
            {
                root->List(entries, "*.*");
            }
            // Read after List, so that damage met while listing is counted too.
            EXPECT_EQ(pack->Damage().Any(), tried.damaged);
            EXPECT_FALSE(refused.Any());
        }
        else
        {
            // False for a file of plain x bytes: not being a pack is no damage.
            EXPECT_EQ(refused.Any(), tried.damaged);
        }
    }
}

TEST(HostilePacks, RandomlyMutatedCopiesNeverBreakTheReader)
{
    // The fixed seed makes a failing round repeatable. The samples share one generator, so adding
    // a sample or changing the number of rounds alters the mutations of the samples after it.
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
