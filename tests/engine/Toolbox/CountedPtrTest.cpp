/*
 * Checks that CountedPtr keeps reference counts balanced through adopting, sharing, copying,
 * moving, assigning and resetting. The table cases run on two Tally objects: a lambda creates
 * holders and returns the counts while they are alive, and the test then checks that leaving the
 * lambda brought both counts back to zero. Resource covers the other style of AddRef(), which can
 * refuse a reference.
 */
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

namespace
{

using Corvath::CountedPtr;

// Counts references the way files do (AddRef returns nothing) and notes a release with none left.
struct Tally
{
    int references = 0;
    bool releasedTooOften = false;

    void AddRef() { ++references; }
    void Release()
    {
        // Tested before the decrement, and once true it stays true. A release at zero followed by
        // an AddRef() would end at 0 again, so the count alone could not show it.
        releasedTooOften = releasedTooOften || references == 0;
        --references;
    }
};

using Held = CountedPtr<Tally>;

struct HolderCase
{
    const char* name;
    // Works with holders on the two tallies and returns their counts before the holders go out of scope.
    std::function<std::pair<int, int>(Tally& first, Tally& second)> use;
    // Expected counts for first and second while the holders are still alive.
    std::pair<int, int> heldAtEnd;
};

// GoogleTest finds this function by its name and prints the case name; otherwise a failure would
// show the raw bytes of the struct.
void PrintTo(const HolderCase& holderCase, std::ostream* out)
{
    *out << holderCase.name;
}

class CountedPtrCases : public testing::TestWithParam<HolderCase>
{
};

TEST_P(CountedPtrCases, HoldsWhatItShouldAndReleasesAllOnScopeExit)
{
    Tally first;
    Tally second;
    EXPECT_EQ(GetParam().use(first, second), GetParam().heldAtEnd);
    // The holders of the case are destroyed by now, so a count above zero means a reference was
    // kept.
    EXPECT_EQ(first.references, 0);
    EXPECT_EQ(second.references, 0);
    EXPECT_FALSE(first.releasedTooOften);
    EXPECT_FALSE(second.releasedTooOften);
}

std::pair<int, int> Counts(const Tally& first, const Tally& second)
{
    // Copies the numbers, so the result does not change when the holders release on return.
    return {first.references, second.references};
}

const HolderCase kHolderCases[] = {
    {"AdoptTakesOverTheCallersReference",
     [](Tally& first, Tally& second)
     {
         // This is the caller's own reference. Adopt() adds none, so the count stays 1 and scope
         // exit brings it to 0.
         first.AddRef();
         const Held held = Held::Adopt(&first);
         return Counts(first, second);
     },
     {1, 0}},
    {"ShareTakesAReferenceOfItsOwn",
     [](Tally& first, Tally& second)
     {
         // No AddRef() by hand here: Share() itself raises the count from 0 to 1.
         const Held held = Held::Share(&first);
         return Counts(first, second);
     },
     {1, 0}},
    {"ACopyHoldsASecondReference",
     [](Tally& first, Tally& second)
     {
         const Held held = Held::Share(&first);
         const Held copy = held;
         return Counts(first, second);
     },
     {2, 0}},
    {"CopyAssignmentReleasesWhatTheTargetHeld",
     [](Tally& first, Tally& second)
     {
         const Held source = Held::Share(&first);
         Held target = Held::Share(&second);
         // first rises from 1 to 2 while second drops from 1 to 0.
         target = source;
         return Counts(first, second);
     },
     {2, 0}},
    {"AMoveHandsTheReferenceOn",
     [](Tally& first, Tally& second)
     {
         Held source = Held::Share(&first);
         // source gives up its claim, so two holders in scope still amount to one reference.
         const Held moved = std::move(source);
         return Counts(first, second);
     },
     {1, 0}},
    {"MoveAssignmentReleasesWhatTheTargetHeld",
     [](Tally& first, Tally& second)
     {
         Held source = Held::Share(&first);
         Held target = Held::Share(&second);
         // target releases second and takes over the reference to first, whose count stays 1.
         target = std::move(source);
         return Counts(first, second);
     },
     {1, 0}},
    {"CopyAssignmentToItselfKeepsTheObject",
     [](Tally& first, Tally& second)
     {
         Held held = Held::Share(&first);
         const Held& same = held;
         // same is held itself. The -1 below cannot match the expected 1, so a holder that lost
         // its pointer fails even when the count is right.
         held = same;
         return std::make_pair(held.Get() == &first ? first.references : -1, second.references);
     },
     {1, 0}},
    {"MoveAssignmentToItselfKeepsTheObject",
     [](Tally& first, Tally& second)
     {
         Held held = Held::Share(&first);
         Held& same = held;
         // A move that takes the pointer and then empties its source would leave held empty here.
         held = std::move(same);
         return std::make_pair(held.Get() == &first ? first.references : -1, second.references);
     },
     {1, 0}},
    {"AssigningAHolderOfTheSameObjectKeepsIt",
     [](Tally& first, Tally& second)
     {
         Held held = Held::Share(&first);
         Held other = Held::Share(&first);
         // Two references become one: held gives up its own and takes over the one from other.
         held = std::move(other);
         return Counts(first, second);
     },
     {1, 0}},
    {"ResetReleasesAtOnce",
     [](Tally& first, Tally& second)
     {
         Held held = Held::Share(&first);
         held.Reset();
         // Read before the second Reset(), which acts on an empty holder and must not release
         // again.
         const int afterReset = first.references;
         held.Reset();
         return std::make_pair(afterReset, second.references);
     },
     {0, 0}},
    {"AssigningAnEmptyHolderReleases",
     [](Tally& first, Tally& second)
     {
         Held held = Held::Share(&first);
         held = Held();
         return Counts(first, second);
     },
     {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Holder, CountedPtrCases, testing::ValuesIn(kHolderCases),
                         [](const testing::TestParamInfo<HolderCase>& info) { return info.param.name; });

// Counts the way resources do: AddRef returns the object, or null once it is being destroyed.
struct Resource
{
    // The creator's reference, so sharing brings the count to 2.
    int references = 1;
    bool destroying = false;

    // A null result means no reference was taken, so the caller must not release one afterwards.
    Resource* AddRef()
    {
        if (destroying)
        {
            return nullptr;
        }
        ++references;
        return this;
    }
    void Release() { --references; }
};

TEST(CountedPtr, HoldsNullAsEmpty)
{
    // There is no object to count on, so sharing and copying null must both give an empty holder
    // without touching a count.
    const Held held = Held::Share(nullptr);
    const Held copy = held;
    EXPECT_FALSE(held);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST(CountedPtr, SharesAResourceOnlyWhileItLives)
{
    Resource living;
    Resource dying;
    dying.destroying = true;
    {
        const CountedPtr<Resource> held = CountedPtr<Resource>::Share(&living);
        // The refusal leaves this holder empty, so scope exit releases nothing: dying stays at 1,
        // where living goes from 1 to 2 and back.
        const CountedPtr<Resource> refused = CountedPtr<Resource>::Share(&dying);
        EXPECT_EQ(held.Get(), &living);
        EXPECT_EQ(living.references, 2);
        EXPECT_FALSE(refused);
    }
    EXPECT_EQ(living.references, 1);
    EXPECT_EQ(dying.references, 1);
}

} // namespace
