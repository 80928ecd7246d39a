/*
 * Feeds damaged packs to the reader and checks that it survives, leaves refused packs untouched
 * and logs what it finds. OpenAndWorkOut does the work: it opens one in-memory copy writable, then
 * read-only, and returns an Opened on which the tests place their expectations. The damage comes
 * from cutting samples short, from prepared cases and from random mutation, while the unmodified
 * samples serve as the control.
 */
#include "HostilePackV1Cases.h"
#include "PackV1Fixture.h"
#include "PackV1Samples.h"
#include "PackV1Workout.h"

#include "ByteMutation.h"

#include <random>

namespace
{

using namespace Corvath;

struct Opened
{
    // Says only whether the writable open succeeded; the read-only result is not recorded.
    bool opened = false;
    bool unchanged = false;
    std::string log;
};

// Opens a copy of the bytes writable, works the pack out, closes it, then does the same read-only.
// The in-memory file refuses to grow far, so a damaged pack cannot make it allocate without bound.
Opened OpenAndWorkOut(const std::string& damaged)
{
    Opened result;
    TextLogCapture log;
    const auto bytes = std::make_shared<std::string>(damaged);
    const MemoryFileOptions bounded{true, damaged.size() + (1 << 20), false};
    if (auto pack = OpenPackV1Over(bytes, false, bounded))
    {
        result.opened = true;
        PackV1Workout(*pack).Run(true);
    }
    // The first pack is closed by now, as it lives only inside its if statement. This pass reads
    // whatever the writable pass left in the bytes.
    if (auto pack = OpenPackV1Over(bytes, true, bounded))
    {
        PackV1Workout(*pack).Run(false);
    }
    // Compared after both passes. A pack that opened writable may rightly have changed, so the
    // tests look at this only after a refusal.
    result.unchanged = *bytes == damaged;
    result.log = log.Text();
    return result;
}

TEST(HostilePacksV1, TheSamplesThemselvesOpenAndWorkOutCleanly)
{
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        SCOPED_TRACE(name);
        const Opened result = OpenAndWorkOut(bytes);
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.log.find("damaged"), std::string::npos) << result.log;
    }
}

TEST(HostilePacksV1, TruncatedCopiesNeverBreakTheReader)
{
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        // Steps grow with the length: 0 to 5 one by one, then 7, 9, 11, 14. The cuts are therefore
        // densest at the front, where the header lies.
        for (size_t length = 0; length < bytes.size(); length += 1 + length / 5)
        {
            SCOPED_TRACE(name + " cut to " + std::to_string(length));
            const Opened result = OpenAndWorkOut(bytes.substr(0, length));
            if (!result.opened)
            {
                EXPECT_TRUE(result.unchanged);
            }
        }
    }
}

TEST(HostilePacksV1, ImpossibleCountsAndLinksInTheHeaderAreRefusedWithALoggedError)
{
    for (const HostilePackV1Cases::Damaged& damaged : HostilePackV1Cases::Refused())
    {
        SCOPED_TRACE(damaged.what);
        const Opened result = OpenAndWorkOut(damaged.bytes);
        EXPECT_FALSE(result.opened);
        EXPECT_TRUE(result.unchanged);
        EXPECT_NE(result.log.find("[ERR] [SYSTEM]: FsPack: damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacksV1, DamagedStructuresInsideAreLoggedAndReadAsFarAsTheyHoldTogether)
{
    for (const HostilePackV1Cases::Damaged& damaged : HostilePackV1Cases::DamagedInside())
    {
        SCOPED_TRACE(damaged.what);
        const Opened result = OpenAndWorkOut(damaged.bytes);
        EXPECT_TRUE(result.opened);
        EXPECT_NE(result.log.find("FsPack: damaged pack"), std::string::npos) << result.log;
    }
}

TEST(HostilePacksV1, LoopsInTheIndexEndAtTheDepthBound)
{
    const Opened result = OpenAndWorkOut(HostilePackV1Cases::LoopingIndex());
    EXPECT_TRUE(result.opened);
    EXPECT_NE(result.log.find("index deeper than any tree"), std::string::npos) << result.log;
}

TEST(HostilePacksV1, RandomlyMutatedCopiesNeverBreakTheReader)
{
    // The fixed seed repeats the same run. The samples share one generator, so a new sample or
    // another round count shifts the mutations that follow.
    std::mt19937 random(4711);
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        for (int round = 0; round < 150; ++round)
        {
            const std::string damaged = TestSupport::MutateMostlyTheFront(bytes, random);
            SCOPED_TRACE(name + " round " + std::to_string(round));
            const Opened result = OpenAndWorkOut(damaged);
            if (!result.opened)
            {
                EXPECT_TRUE(result.unchanged);
            }
        }
    }
}

} // namespace
