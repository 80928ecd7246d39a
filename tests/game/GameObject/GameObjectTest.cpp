/*
 * Checks the state that an object keeps apart from its stats: ghosting, activation, masks, lock
 * colour, life state and type tags. Events are observed through plain callback functions that get
 * their log as a user pointer and append to it, so a test compares the whole list of calls,
 * including their order and the calls that must not happen. Objects start inactive and unghosted,
 * and several tests lean on that.
 */
#include "GameObject/GameObject.h"
#include "GameObject/ObjectMath.h"
#include "GameObject/ObjectTypeTags.h"

#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

struct SEventLog
{
    std::vector<uint32_t> m_SubCodes;
};

// The user pointer is cast without a check, so this function may be registered only with the
// address of an SEventLog, as ListenToObject does.
void RecordEvent(IGameObject*, const Corvath::SEvent event, void*, void* user)
{
    static_cast<SEventLog*>(user)->m_SubCodes.push_back(event.m_SubCode);
}

// Registers the address of the log, not a copy, so the log has to exist whenever one of these four
// events is raised.
void ListenToObject(IGameObject& object, SEventLog& log)
{
    for (const uint32_t subCode : {kObjectActivated, kObjectDeactivated, kObjectGhosted, kObjectUnghosted})
    {
        object.AddEventCallback(subCode, RecordEvent, &log);
    }
}

// Reads the first shape only, which needs a body with at least one shape. Together with MaskOf it
// shows the collision filter in force.
uint32_t CategoryOf(const IMatterObject& object)
{
    return object.GetBody()->GetShapes()[0]->GetCategory();
}

uint32_t MaskOf(const IMatterObject& object)
{
    return object.GetBody()->GetShapes()[0]->GetMask();
}

// One row of the ghost table. m_Before prepares the object unobserved, m_Change is the operation
// under test, and the last two fields are the events and the mask it must leave.
struct SGhostCase
{
    const char* m_Name;
    std::function<void(IGameObject&)> m_Before;
    std::function<void(IGameObject&)> m_Change;
    std::vector<uint32_t> m_Events;
    uint32_t m_Mask;
};

TEST(GameObjectTest, GhostOperationsRaiseEventsOnlyWhenTheMaskLeavesOrReachesZero)
{
    const auto nothing = [](IGameObject&) {};
    // AddGhost and SubtractGhost take a bit number counted from 1, while SetGhost takes a whole
    // mask: AddGhost(3) gives 4, and subtracting bit 1 from mask 3 leaves 2. Number 33 names no
    // bit, so mask 1 stays as it is. AddGhost(0) names none either, yet on an unghosted object it
    // raises the ghosted event while the mask stays 0.
    const std::vector<SGhostCase> cases = {
        {"add ghost 0 on an unghosted object",
         nothing,
         [](IGameObject& o) { o.AddGhost(0); },
         {kObjectGhosted},
         0},
        {"add ghost 3 on an unghosted object",
         nothing,
         [](IGameObject& o) { o.AddGhost(3); },
         {kObjectGhosted},
         4},
        {"add a bit to a ghosted object",
         [](IGameObject& o) { o.SetGhost(1); },
         [](IGameObject& o) { o.AddGhost(2); },
         {},
         3},
        {"set from one mask to another",
         [](IGameObject& o) { o.SetGhost(1); },
         [](IGameObject& o) { o.SetGhost(6); },
         {},
         6},
        {"set the same mask",
         [](IGameObject& o) { o.SetGhost(5); },
         [](IGameObject& o) { o.SetGhost(5); },
         {},
         5},
        {"set 0 on a ghosted object",
         [](IGameObject& o) { o.SetGhost(5); },
         [](IGameObject& o) { o.SetGhost(0); },
         {kObjectUnghosted},
         0},
        {"subtract the last bit",
         [](IGameObject& o) { o.AddGhost(3); },
         [](IGameObject& o) { o.SubtractGhost(3); },
         {kObjectUnghosted},
         0},
        {"subtract one of two bits",
         [](IGameObject& o) { o.SetGhost(3); },
         [](IGameObject& o) { o.SubtractGhost(1); },
         {},
         2},
        {"subtract from an unghosted object", nothing, [](IGameObject& o) { o.SubtractGhost(1); }, {}, 0},
        {"subtract a bit out of range",
         [](IGameObject& o) { o.SetGhost(1); },
         [](IGameObject& o) { o.SubtractGhost(33); },
         {},
         1},
    };
    for (const SGhostCase& ghost : cases)
    {
        SCOPED_TRACE(ghost.m_Name);
        const auto object = MakeTestObject();
        ghost.m_Before(*object);
        SEventLog log;
        // Listening starts after the preparation, so that the event raised by a SetGhost in
        // m_Before does not get into the log.
        ListenToObject(*object, log);
        ghost.m_Change(*object);
        EXPECT_EQ(log.m_SubCodes, ghost.m_Events);
        EXPECT_EQ(object->GetGhostMask(), ghost.m_Mask);
    }
}

TEST(GameObjectTest, AGhostedBodyCollidesWithNothingAndGetsItsFilterBackAfterwards)
{
    const auto object = MakeTestObject();
    object->AddGhost(2);
    EXPECT_EQ(CategoryOf(*object), kGhostCategory);
    EXPECT_EQ(MaskOf(*object), 0u);

    object->SubtractGhost(2);
    // The filter of an object whose collide group and target were not changed: category 1 and the
    // twelve lowest mask bits.
    EXPECT_EQ(CategoryOf(*object), 1u);
    EXPECT_EQ(MaskOf(*object), 4095u);

    // Changed between two spells of ghosting, so the second return must bring back group 4 and the
    // tiles target. A filter remembered from when the object was made would give 1 and 4095.
    object->SetCollideGroup(4);
    object->SetCollideTarget(kTilesCategory);
    object->SetGhost(8);
    object->SetGhost(0);
    EXPECT_EQ(CategoryOf(*object), 4u);
    EXPECT_EQ(MaskOf(*object), kTilesCategory);
}

// The user data of RecordCall. Several of these point to one shared list, so the names in it show
// the order across callbacks.
struct SCallOrder
{
    std::vector<std::string>* m_Calls;
    std::string m_Name;
};

void RecordCall(IGameObject*, Corvath::SEvent, void*, void* user)
{
    const auto* const order = static_cast<SCallOrder*>(user);
    order->m_Calls->push_back(order->m_Name);
}

TEST(GameObjectTest, EveryCallbackOfAnEventRunsNewestFirst)
{
    const auto object = MakeTestObject();
    std::vector<std::string> calls;
    SCallOrder first{&calls, "first"};
    SCallOrder second{&calls, "second"};
    SCallOrder third{&calls, "third"};
    object->AddEventCallback(kObjectActivated, RecordCall, &first);
    object->AddEventCallback(kObjectActivated, RecordCall, &second);
    object->AddEventCallback(kObjectActivated, RecordCall, &third);
    // Registered for the other event with the same function and user data, to show that removing a
    // callback for one event leaves this one in place.
    object->AddEventCallback(kObjectDeactivated, RecordCall, &first);

    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));

    calls.clear();
    // All three activation callbacks match this function, but one call removes just one of them,
    // the earliest registered. Deactivating then records "first" through the callback left on the
    // other event, and activating adds "third" and "second".
    object->RemoveEventCallback(kObjectActivated, RecordCall);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "second"}));
}

TEST(GameObjectTest, ActivationChangesRaiseOneEventEachAndSetTheBodyDynamicOnlyWhenAllowed)
{
    const auto object = MakeTestObject();
    SEventLog log;
    ListenToObject(*object, log);
    // The object is already inactive, so this raises nothing; nor does the second SetActive(true).
    // Four calls therefore leave two events in the log.
    object->SetActive(false);
    object->SetActive(true);
    object->SetActive(true);
    EXPECT_TRUE(object->GetBody()->IsDynamic());
    object->SetActive(false);
    EXPECT_FALSE(object->GetBody()->IsDynamic());
    EXPECT_EQ(log.m_SubCodes, (std::vector<uint32_t>{kObjectActivated, kObjectDeactivated}));

    // With the dynamic flag off, activation must leave the body static, although the same call
    // made it dynamic above.
    object->SetDynamic(false);
    object->SetActive(true);
    EXPECT_FALSE(object->GetBody()->IsDynamic());
}

TEST(GameObjectTest, MaskBitNamesBitsOneToThirtyTwoOnly)
{
    // Bit n has the value 1 << (n - 1), so 5 gives 16 and 32 gives the top bit. Numbers outside 1
    // to 32 give 0, which lets callers combine the result with a mask without changing it.
    const std::vector<std::pair<int32_t, uint32_t>> cases = {{-1, 0u}, {0, 0u},           {1, 1u},
                                                             {5, 16u}, {32, 0x80000000u}, {33, 0u}};
    for (const auto& [n, bit] : cases)
    {
        EXPECT_EQ(MaskBit(n), bit) << n;
    }
}

TEST(GameObjectTest, DifficultyAndPlayersMasksTakeAndDropBits)
{
    const auto object = MakeTestObject();
    // Traced from 0: bit 2 gives 2, bit 5 makes it 18, number 40 adds nothing, and taking bit 2
    // away leaves 16.
    object->SetDifficulty(0);
    object->AddDifficulty(2);
    object->AddDifficulty(5);
    object->AddDifficulty(40);
    object->SubtractDifficulty(2);
    EXPECT_EQ(object->GetDifficultyMask(), 16u);

    // The players mask starts with every bit set, so dropping bit 1 clears the lowest one, and
    // number 0 clears nothing.
    object->SubtractPlayers(1);
    object->SubtractPlayers(0);
    EXPECT_EQ(object->GetPlayersMask(), 0xFFFFFFFEu);
}

TEST(GameObjectTest, LockColourTurnsWhiteWhenTwoPlayersLockOn)
{
    struct SLockCase
    {
        std::vector<uint32_t> m_Colours;
        uint32_t m_Result;
    };
    // What counts is a second colour that differs from the first, not a second call: the same
    // green twice stays green. Colour 0 is a colour like the others here and also turns the result
    // white.
    const std::vector<SLockCase> cases = {
        {{0xFF00FF00}, 0xFF00FF00},
        {{0xFF00FF00, 0xFF00FF00}, 0xFF00FF00},
        {{0xFF00FF00, 0xFFFF0000}, 0xFFFFFFFF},
        {{0xFF00FF00, 0}, 0xFFFFFFFF},
    };
    for (const SLockCase& lock : cases)
    {
        const auto object = MakeTestObject();
        for (const uint32_t colour : lock.m_Colours)
        {
            object->SetLockColor(colour);
        }
        EXPECT_EQ(object->GetLockColor(), lock.m_Result);
        // Without this, the blue below would meet the earlier colour and the lock would read
        // white.
        object->ClearLockColor();
        object->SetLockColor(0xFF0000FF);
        EXPECT_EQ(object->GetLockColor(), 0xFF0000FFu);
    }
}

TEST(GameObjectTest, LifeStateOperationsMarkTheObjectAndTheLastReleaseDeletesIt)
{
    auto object = MakeTestObject();
    EXPECT_TRUE(object->IsAlive());
    const std::vector<std::pair<void (IGameObject::*)(), ELifeState>> cases = {
        {&IGameObject::Destroy, ELifeState::Destroyed},
        {&IGameObject::Expire, ELifeState::Expired},
        {&IGameObject::Remove, ELifeState::Removed},
    };
    // One object goes through all three operations, so each mark must replace the one before it;
    // none of them deletes the object.
    for (const auto& [operation, state] : cases)
    {
        (object.get()->*operation)();
        EXPECT_EQ(object->GetLifeState(), state);
        EXPECT_FALSE(object->IsAlive());
    }

    // Taken out of its holder, the object must be released by hand. AddRef raises the count from 1
    // to 2, the first Release returns false at 1, and the second returns true and deletes the
    // object, so raw must not be used after it.
    IGameObject* const raw = object.release();
    ASSERT_EQ(raw->AddRef(), raw);
    EXPECT_FALSE(raw->Release());
    EXPECT_EQ(raw->RefCount(), 1u);
    EXPECT_TRUE(raw->Release());
}

TEST(GameObjectTest, TypeTagsTellMatterFromSupport)
{
    EXPECT_TRUE(IsMatterTag(kTagMapTile));
    EXPECT_TRUE(IsMatterTag(kTagShip));
    EXPECT_FALSE(IsMatterTag(kTagBasicHingeConnector));
    EXPECT_TRUE(IsSupportTag(kTagSpringConnector));
    EXPECT_FALSE(IsSupportTag(kTagItem));
    const auto object = MakeTestObject();
    EXPECT_TRUE(object->IsMatterObject());
    EXPECT_FALSE(object->IsSupportObject());
    EXPECT_EQ(object->GetTypeTag(), kTagMatterObject);
}

} // namespace
