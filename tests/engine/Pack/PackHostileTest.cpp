/*
 * Feeds whole, cut, damaged and randomly mutated sample packs to the pack reader and checks that
 * it survives them. Each test passes its bytes through one helper, which opens and exercises the
 * same in-memory file twice, first writable and then read-only. The helper hands back whether the
 * writable open succeeded, whether the bytes changed, and what was logged. Refused input must
 * leave the file as it was and say why in the log.
 */
#include "HostilePackCases.h"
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

// Covers both passes, except for opened, which tells only of the writable one.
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
    // The size limit leaves 1,048,576 bytes above the input's own length, so even an empty input
    // gives the workout room to write.
    IoFile* const file = MemoryIoFile::Create(bytes, {true, damaged.size() + (1 << 20), false});
    // This reference spans both opens and is given back by the Release below, once both packs are
    // closed.
    file->AddRef();
    if (auto pack = FsOpenPack(file, false, true))
    {
        result.opened = true;
        PackWorkout(*pack).Run(true);
    }
    // Runs even when the writable open failed, and reads the bytes as that pass left them. The
    // first pack is gone by now, since its scope ended with its if block.
    if (auto pack = FsOpenPack(file, true, false))
    {
        PackWorkout(*pack).Run(false);
    }
    file->Release();
    result.unchanged = *bytes == damaged;
    // Ends the capture begun above. Google Test allows one stderr capture at a time, so each call
    // must reach this line before the next one starts.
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
        // The step grows with the length: 0, 1, 2, 3, 4, 6, 8, 11, 14 and so on. Short cuts are
        // tried densely, long ones sparsely, and the full length is left out.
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

TEST(HostilePacks, ImpossibleCountsAndLinksAreRefusedWithALoggedError)
{
    for (const HostilePackCases::Damaged& damaged : HostilePackCases::Refused())
    {
        SCOPED_TRACE(damaged.what);
        const Opened result = OpenAndWorkOut(damaged.bytes);
        EXPECT_FALSE(result.opened);
        EXPECT_TRUE(result.unchanged);
        EXPECT_NE(result.log.find("Damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacks, DamagedEntriesAreReadAsFarAsTheyHoldTogether)
{
    // The unchanged flag is not checked here, because a pack that opens writable goes through a
    // workout that may write to it.
    for (const HostilePackCases::Damaged& damaged : HostilePackCases::DamagedInside())
    {
        SCOPED_TRACE(damaged.what);
        const Opened result = OpenAndWorkOut(damaged.bytes);
        EXPECT_TRUE(result.opened);
        EXPECT_NE(result.log.find("Damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacks, RandomlyMutatedCopiesNeverBreakTheReader)
{
    // One generator with a fixed seed runs on through all samples, so what a round gets depends on
    // the draws before it.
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
