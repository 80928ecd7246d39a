/*
 * Checks the trigger set that a game makes for itself, with the game behind its context instead of
 * a fake world. The set's networking pass has to clear the marks on the game's own variables,
 * records have to be read against the catalogs of the game's kind, and the context's world has to
 * answer from the game's ship slots and registered objects. Each test case builds a fresh game
 * from the fixture.
 */
#include "Trigger/TriggerSet.h"

#include "Core/Game.h"

#include "MemoryRecord.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    // Marked by hand, so the false below shows that the pass cleared it; the trigger has no effect
    // that could mark it again.
    variable->m_Networked = true;
    CTrigger* const trigger = set->CreateTrigger();
    ASSERT_NE(trigger, nullptr);
    set->Prepare();
    set->UpdateNetworking();
    EXPECT_FALSE(variable->m_Networked);
    EXPECT_FALSE(trigger->m_Networked);
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Takes two digits a step, so "1D" becomes the byte 29; a single digit left over at the end is
    // dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Records of trigger 1 "T", enabled, with one condition and one effect.
struct SCatalogRecordCase
{
    const char* what;
    std::string hex;
};

TEST(GameTriggerSet, TheGamesSetReadsPartsFromTheCatalogsOfItsKind)
{
    const std::string head = "01000000"
                             "5400"
                             "01000000"
                             "00000000"
                             "00000000"
                             "01000000";
    const SCatalogRecordCase cases[] = {
        {"Always, then Mission Success (no effect 29 in a campaign)", head + "01000000"
                                                                             "01000000"
                                                                             "1D000000"},
        {"Entity Region (no condition 17 in a campaign), then Nothing", head + "11000000"
                                                                               "0000000000000000"
                                                                               "0000000000000000"
                                                                               "01000000"
                                                                               "01000000"},
    };
    for (const SCatalogRecordCase& row : cases)
    {
        for (const bool campaign : {false, true})
        {
            SCOPED_TRACE(std::string(row.what) + (campaign ? " in a campaign" : " in a mission"));
            SGameFixture fixture;
            CTestGame game(fixture.Setup());
            // Set before the record is read, because parts are looked up by the game's kind: the
            // same bytes are accepted in a mission and refused in a campaign.
            game.m_Campaign = campaign;
            CTrigger trigger(game.GetTriggerSet()->GetContext());
            EXPECT_EQ(ReadRecord(FromHex(row.hex), [&](Corvath::FsFile& file) { return trigger.Read(file); }),
                      !campaign);
        }
    }
}

TEST(GameTriggerSet, ItsWorldAnswersThePlayersShipsAndTheRegisteredObjects)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    const ObjectHolder<CTestMatterObject> ship(new CTestMatterObject());
    const ObjectHolder<CTestMatterObject> object(new CTestMatterObject());
    object->SetID(7);
    ASSERT_TRUE(game.AddObject(object.get()));
    // Put straight into slot 1 without AddObject, so the ship is not among the registered objects
    // and the count below stays 1.
    game.m_PlayerShips[1] = ship.get();

    const ITriggerWorld& world = *game.GetTriggerSet()->GetContext().world;
    EXPECT_EQ(world.GetPlayerShip(0), nullptr);
    EXPECT_EQ(world.GetPlayerShip(1), ship.get());
    // A slot out of range answers null, as does index 1 below when one object is registered.
    EXPECT_EQ(world.GetPlayerShip(4), nullptr);
    EXPECT_EQ(world.GetObjectCount(), 1u);
    EXPECT_EQ(world.GetObjectAt(0), object.get());
    EXPECT_EQ(world.GetObjectAt(1), nullptr);
}

} // namespace
