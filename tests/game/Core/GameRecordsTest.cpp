/*
 * Checks how CGame keeps its variables, elements, timers and regions. Four small adapter structs
 * map differently named CGame calls onto one set of static functions, so the typed tests run the
 * same steps on all four lists through TypeParam. They pin down that a list is sorted by id, that
 * creation takes the lowest free id from 1 up, and that ten thousand records is the limit. The
 * plain tests cover repeated ids, defaults, lookup by name, timers on the game clock and the maker
 * that regions need.
 */
#include "TestGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using GameTesting::CTestGame;
using GameTesting::SGameFixture;

// A region that only carries its id, and the simulation it was made in.
class CIdRegion final : public IGameRegion
{
public:
    CIdRegion(const int32_t id, Corvath::CSimulation& simulation) : m_Id(id), m_Simulation(&simulation) {}
    int32_t GetID() const override { return m_Id; }

    int32_t m_Id;
    Corvath::CSimulation* m_Simulation;
};

void InstallRegionMaker(CGame& game)
{
    game.SetRegionMaker([](const int32_t id, Corvath::CSimulation& simulation)
                        { return std::make_unique<CIdRegion>(id, simulation); });
}

// The four record lists of a game, seen through one face.
struct VariableList
{
    using Record = SVariable;
    static Record* Create(CGame& game) { return game.CreateVariable(); }
    static Record* Add(CGame& game, std::unique_ptr<Record> record)
    {
        return game.AddVariable(std::move(record));
    }
    // Removal hands ownership back: the record leaves the list but lives on in the returned
    // pointer, so it can be added again.
    static std::unique_ptr<Record> Remove(CGame& game, Record* record) { return game.RemoveVariable(record); }
    static Record* Find(const CGame& game, const int32_t id) { return game.FindVariable(id); }
    static Record* At(const CGame& game, const int32_t index) { return game.GetVariable(index); }
    static int32_t Count(const CGame& game) { return game.GetVariableCount(); }
    static std::unique_ptr<Record> Make(const int32_t id)
    {
        auto record = std::make_unique<Record>();
        record->m_Id = id;
        return record;
    }
};

struct ElementList
{
    using Record = SGameElement;
    static Record* Create(CGame& game) { return game.CreateElement(); }
    static Record* Add(CGame& game, std::unique_ptr<Record> record)
    {
        return game.AddElement(std::move(record));
    }
    static std::unique_ptr<Record> Remove(CGame& game, Record* record) { return game.RemoveElement(record); }
    static Record* Find(const CGame& game, const int32_t id) { return game.FindElement(id); }
    static Record* At(const CGame& game, const int32_t index) { return game.GetElement(index); }
    static int32_t Count(const CGame& game) { return game.GetElementCount(); }
    static std::unique_ptr<Record> Make(const int32_t id)
    {
        auto record = std::make_unique<Record>();
        record->m_Id = id;
        return record;
    }
};

struct TimerList
{
    using Record = SGameTimerEntry;
    static Record* Create(CGame& game) { return game.CreateTimer(); }
    static Record* Add(CGame& game, std::unique_ptr<Record> record)
    {
        return game.AddTimer(std::move(record));
    }
    static std::unique_ptr<Record> Remove(CGame& game, Record* record) { return game.RemoveTimer(record); }
    static Record* Find(const CGame& game, const int32_t id) { return game.FindTimer(id); }
    static Record* At(const CGame& game, const int32_t index) { return game.GetTimerAt(index); }
    static int32_t Count(const CGame& game) { return game.GetTimerCount(); }
};

struct RegionList
{
    using Record = IGameRegion;
    static Record* Create(CGame& game) { return game.CreateRegion(); }
    static Record* Add(CGame& game, std::unique_ptr<Record> record)
    {
        return game.AddRegion(std::move(record));
    }
    static std::unique_ptr<Record> Remove(CGame& game, Record* record) { return game.RemoveRegion(record); }
    static Record* Find(const CGame& game, const int32_t id) { return game.FindRegion(id); }
    static Record* At(const CGame& game, const int32_t index) { return game.GetRegionAt(index); }
    static int32_t Count(const CGame& game) { return game.GetRegionCount(); }
};

template <typename List> class GameRecordList : public ::testing::Test
{
protected:
    // The fixture serves all four lists, but the region run depends on this: without a maker
    // CreateRegion gives null and the tests would fail at their first step.
    GameRecordList() { InstallRegionMaker(game); }

    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < List::Count(game); ++i)
        {
            ids.push_back(IdOf(*List::At(game, i)));
        }
        return ids;
    }

    SGameFixture fixture;
    // Declared after fixture because members are built in order and the game takes its setup from
    // it; it is also destroyed first.
    CTestGame game{fixture.Setup()};
};

using RecordLists = ::testing::Types<VariableList, ElementList, TimerList, RegionList>;
TYPED_TEST_SUITE(GameRecordList, RecordLists);

TYPED_TEST(GameRecordList, CreateTakesTheLowestFreeIdFromOne)
{
    CGame& game = this->game;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(TypeParam::Create(game), nullptr);
    }
    EXPECT_EQ(this->Ids(), (std::vector<int32_t>{1, 2, 3}));

    // The removed record stays alive here while its id is handed out anew, so for the rest of the
    // test two records carry id 2 but just one is in the list.
    std::unique_ptr<typename TypeParam::Record> removed = TypeParam::Remove(game, TypeParam::Find(game, 2));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(IdOf(*removed), 2);
    EXPECT_EQ(TypeParam::Find(game, 2), nullptr);
    EXPECT_EQ(this->Ids(), (std::vector<int32_t>{1, 3}));

    // With 1 and 3 taken the lowest free id is 2, not 4, and the new record goes between them
    // rather than at the end.
    typename TypeParam::Record* const again = TypeParam::Create(game);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(IdOf(*again), 2);
    EXPECT_EQ(this->Ids(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(TypeParam::Find(game, 2), again);
}

TYPED_TEST(GameRecordList, RemovedRecordsGoBackInOrder)
{
    CGame& game = this->game;
    for (int i = 0; i < 4; ++i)
    {
        TypeParam::Create(game);
    }
    std::unique_ptr<typename TypeParam::Record> first = TypeParam::Remove(game, TypeParam::Find(game, 1));
    std::unique_ptr<typename TypeParam::Record> third = TypeParam::Remove(game, TypeParam::Find(game, 3));
    EXPECT_EQ(this->Ids(), (std::vector<int32_t>{2, 4}));

    // Put back in the opposite order to their removal: 3 goes into {2, 4} giving {2, 3, 4}, then 1
    // goes to the front. Add places by id, not by time of arrival.
    typename TypeParam::Record* const thirdBack = TypeParam::Add(game, std::move(third));
    TypeParam::Add(game, std::move(first));
    EXPECT_EQ(this->Ids(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(TypeParam::Find(game, 3), thirdBack);

    // Null and out-of-range arguments are answered with null. Four records have indexes 0 to 3 and
    // ids 1 to 4, so index 4 and id 5 are the first misses; the final count shows that nothing
    // changed.
    EXPECT_EQ(TypeParam::Remove(game, nullptr), nullptr);
    EXPECT_EQ(TypeParam::Add(game, nullptr), nullptr);
    EXPECT_EQ(TypeParam::At(game, -1), nullptr);
    EXPECT_EQ(TypeParam::At(game, 4), nullptr);
    EXPECT_EQ(TypeParam::Find(game, 5), nullptr);
    EXPECT_EQ(TypeParam::Count(game), 4);
}

TYPED_TEST(GameRecordList, TheTenThousandAndFirstIsRefused)
{
    CGame& game = this->game;
    for (int32_t i = 0; i < 10000; ++i)
    {
        ASSERT_NE(TypeParam::Create(game), nullptr) << i;
    }
    // Ids 1 to 10000 are in use, so the next request is refused with null and the count stays put.
    // Ids start one above the indexes, hence id 10000 at index 9999.
    EXPECT_EQ(TypeParam::Create(game), nullptr);
    EXPECT_EQ(TypeParam::Count(game), 10000);
    EXPECT_EQ(IdOf(*TypeParam::At(game, 9999)), 10000);
}

// Records read from files come with their own ids, which may repeat or leave gaps.
TEST(GameRecordOrder, AddedIdsStayInOrderAndCreateFillsTheGaps)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    std::vector<SVariable*> added;
    for (const int32_t id : {5, 2, 2, 9})
    {
        added.push_back(game.AddVariable(VariableList::Make(id)));
    }
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < game.GetVariableCount(); ++i)
    {
        ids.push_back(game.GetVariable(i)->m_Id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 2, 5, 9}));
    // The ids alone can't tell the two records with id 2 apart, so addresses are compared: the one
    // added later sits after the earlier one, and a search by id finds the first.
    EXPECT_EQ(game.GetVariable(0), added[1]);
    EXPECT_EQ(game.GetVariable(1), added[2]);
    EXPECT_EQ(game.FindVariable(2), added[1]);

    std::vector<int32_t> created;
    for (int i = 0; i < 5; ++i)
    {
        created.push_back(game.CreateVariable()->m_Id);
    }
    // Ids 2, 5 and 9 are taken, so five new records fit into the gaps below 9: 1, then 3 and 4,
    // then 6 and 7.
    EXPECT_EQ(created, (std::vector<int32_t>{1, 3, 4, 6, 7}));
}

TEST(GameRecordDefaults, NewRecordsTakeTheirDefaults)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());

    const SVariable* const variable = game.CreateVariable();
    EXPECT_EQ(variable->m_Name, "");
    EXPECT_EQ(variable->m_Value, 0.0f);
    EXPECT_FALSE(variable->m_Networked);

    const SGameElement* const element = game.CreateElement();
    EXPECT_EQ(element->m_Type, GAME_ELEMENT_TEXT);
    EXPECT_EQ(element->m_Width, 20.0f);
    EXPECT_EQ(element->m_Height, 1.5f);
    EXPECT_EQ(element->m_Anchor, ELEMENT_ANCHOR_TOP);
    EXPECT_EQ(element->m_LinkedId, -1);
    EXPECT_EQ(element->m_Mapping, ELEMENT_MAPS_NOTHING);
    EXPECT_EQ(element->m_Text, "Hi");
    // A record built outside a game has -1, below the ids that Create gives, which start at 1.
    EXPECT_EQ(SGameElement().m_Id, -1);
}

TEST(GameRecordNames, NamesAreComparedExactly)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    game.CreateVariable()->m_Name = "Score";
    SVariable* const lives = game.CreateVariable();
    lives->m_Name = "Lives";
    game.CreateElement()->m_Name = "Clock";

    EXPECT_EQ(game.FindVariableByName("Lives"), lives);
    // Case matters and a leading part isn't enough. Further down, Score is the name of a variable,
    // so the element search must not find it.
    EXPECT_EQ(game.FindVariableByName("lives"), nullptr);
    EXPECT_EQ(game.FindVariableByName("Live"), nullptr);
    EXPECT_EQ(game.FindElementByName("Clock"), game.GetElement(0));
    EXPECT_EQ(game.FindElementByName("Score"), nullptr);
}

TEST(GameTimers, ATimerRunsOnTheGameClock)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    SGameTimerEntry* const entry = game.CreateTimer();
    ASSERT_NE(entry->m_Timer, nullptr);
    // Sets the clock before the timer starts. It isn't synced again, so the full two seconds are
    // expected to remain at the read below.
    game.GetClock().Sync(0);
    entry->m_Timer->SetDuration(2.0);
    entry->m_Timer->Start();
    EXPECT_TRUE(entry->m_Timer->IsRunning());
    EXPECT_DOUBLE_EQ(entry->m_Timer->GetRemaining(), 2.0);
}

TEST(GameRegions, RegionsAreMadeInTheGamesWorldOnlyWithAMaker)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    // An empty maker takes the place of whatever the game had. Creation then gives null and adds
    // nothing, and the region made afterwards still gets id 1, so the failed try used up no id.
    game.SetRegionMaker({});
    EXPECT_EQ(game.CreateRegion(), nullptr);
    EXPECT_EQ(game.GetRegionCount(), 0);

    InstallRegionMaker(game);
    const auto* const region = dynamic_cast<CIdRegion*>(game.CreateRegion());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->m_Id, 1);
    EXPECT_EQ(region->m_Simulation, &game.GetSimulation());
}
} // namespace
