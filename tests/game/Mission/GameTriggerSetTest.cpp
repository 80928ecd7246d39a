/*
 * Checks the trigger set as a whole game sets it up, with a test game built from a fixture: that
 * the set points back to its game, that its networking pass reaches the game's variables as well
 * as its own triggers, and how reading a trigger fails when no part id is known.
 */
#include "Mission/TriggerSet.h"

#include "Core/Game.h"

#include "MemoryRecord.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using GameTesting::CTestGame;
using GameTesting::SGameFixture;

TEST(GameTriggerSet, TheGameMakesItsSetAndItsNetworkingPassClearsTheGamesVariableMarks)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    CTriggerSet* const set = game.GetTriggerSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetContext().game, &game);

    SVariable* const variable = game.CreateVariable();
    variable->m_Networked = true;
    CTrigger* const trigger = set->CreateTrigger();
    ASSERT_NE(trigger, nullptr);
    // Both marks are set or left by now; Prepare comes before the pass that clears them.
    set->Prepare();
    set->UpdateNetworking();
    EXPECT_FALSE(variable->m_Networked);
    EXPECT_FALSE(trigger->m_Networked);
}

// The record is built with its length of 30 because it is full of zero bytes, at the first of
// which a plain C string would end: 4 bytes, the name's 2 with its terminator, and six groups of
// 4.
TEST(GameTriggerSet, WithoutCatalogsEveryPartIdIsUnknown)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    // One condition of the "Always" id.
    const std::string record = std::string("\x01\x00\x00\x00"
                                           "T\0"
                                           "\x01\x00\x00\x00"
                                           "\x00\x00\x00\x00"
                                           "\x00\x00\x00\x00"
                                           "\x01\x00\x00\x00"
                                           "\x01\x00\x00\x00"
                                           "\x00\x00\x00\x00",
                                           30);
    CTrigger trigger(game.GetTriggerSet()->GetContext());
    EXPECT_FALSE(ReadRecord(record, [&](Corvath::FsFile& file) { return trigger.Read(file); }));
    // The name precedes the condition in the record, so it is already stored when the unknown id
    // makes the read fail; no condition is kept.
    EXPECT_EQ(trigger.m_Name, "T");
    EXPECT_EQ(trigger.GetConditionCount(), 0u);
}

} // namespace
