/*
 * Checks how CreateNetItem turns a network record into an item: ids in the coin range copy one of
 * the mission's coins, and other ids go to the game's own creation. CCoinMission answers both
 * paths, notes which one was taken and keeps the item made.
 */
#include "Item/ItemFactory.h"
#include "Item/Item.h"
#include "Item/MoneyMaker.h"
#include "ShipDoubles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using ItemHolder = std::unique_ptr<CItem, ReleaseGameObject>;

// A mission holding the four coins, which records the objects it is asked for.
class CCoinMission : public CRecordingMission
{
public:
    CCoinMission()
    {
        CMoneyMaker maker;
        for (int32_t index = 0; index < CMoneyMaker::kKinds; ++index)
        {
            m_Coins[static_cast<size_t>(index)].reset(dynamic_cast<CItem*>(maker.MakeMoneyTemplate(index)));
        }
        // Both functions capture this mission by address, so it must stay where it was
        // constructed. Each keeps one reference to the new item in m_Made and returns a plain
        // pointer.
        m_Spawn = [this](const IGameObject* source, uint32_t id)
        {
            m_Spawned.push_back(source);
            m_Made.reset(static_cast<CItem*>(source->Clone()));
            m_Made->SetID(id);
            return m_Made.get();
        };
        m_Create = [this](uint32_t, uint32_t id)
        {
            m_Made.reset(static_cast<CItem*>(m_Coins[0]->Clone()));
            m_Made->SetID(id);
            return m_Made.get();
        };
    }

    const IGameObject* FindMoneyTemplate(const int32_t index) const override
    {
        // An index outside the coins gives null, which is how a coin id without a coin is
        // detected.
        return index >= 0 && index < CMoneyMaker::kKinds ? m_Coins[static_cast<size_t>(index)].get()
                                                         : nullptr;
    }

    std::array<ItemHolder, CMoneyMaker::kKinds> m_Coins;
    std::vector<const IGameObject*> m_Spawned;
    ItemHolder m_Made;
};

// Copies the id in the machine's own byte order, as the record is expected to hold it.
std::vector<uint8_t> Record(const uint32_t id)
{
    std::vector<uint8_t> record(sizeof(id));
    std::memcpy(record.data(), &id, sizeof(id));
    return record;
}

class ItemFactoryTest : public ::testing::Test
{
protected:
    // Declared before the mission because the mission's constructor already builds coins, which
    // need their model files.
    SModelFiles m_Files;
    CCoinMission m_Mission;
};

// Coin ids count up from 0x24242430, so 0x24242432 selects coin 2. The copy ends with two
// references: one held by m_Made and one for the caller, which the test gives back at the end.
TEST_F(ItemFactoryTest, ACoinIdMakesACopyOfThatCoin)
{
    NetworkControlledObject* const part = CreateNetItem(m_Mission, 9, Record(0x24242432));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(m_Mission.m_Spawned.size(), 1u);
    EXPECT_EQ(m_Mission.m_Spawned[0], m_Mission.m_Coins[2].get());
    EXPECT_EQ(part, m_Mission.m_Made.get());
    EXPECT_EQ(m_Mission.m_Made->GetID(), 9u);
    EXPECT_EQ(m_Mission.m_Made->RefCount(), 2) << "one more reference for the network layer";
    EXPECT_TRUE(m_Mission.m_Created.empty());
    m_Mission.m_Made->Release();
}

// 0x24242435 is a coin id, but there is no coin 5. It must not fall through to the game's
// creation, and neither must a record of three bytes.
TEST_F(ItemFactoryTest, ACoinIdWithoutACoinOrAShortRecordMakesNothing)
{
    EXPECT_EQ(CreateNetItem(m_Mission, 9, Record(0x24242435)), nullptr);
    EXPECT_EQ(CreateNetItem(m_Mission, 9, std::vector<uint8_t>{0x32, 0x24, 0x24}), nullptr);
    EXPECT_TRUE(m_Mission.m_Spawned.empty());
    EXPECT_TRUE(m_Mission.m_Created.empty());
}

TEST_F(ItemFactoryTest, AnyOtherIdIsMadeByTheGame)
{
    // 0x2424242F and 0x2424243A lie just below and just above the ten coin ids, which fixes both
    // ends of the range.
    for (const uint32_t id : {0x0100000Au, 0x2424242Fu, 0x2424243Au, 0x6E756C6Cu})
    {
        SCOPED_TRACE(id);
        m_Mission.m_Created.clear();
        NetworkControlledObject* const part = CreateNetItem(m_Mission, 11, Record(id));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(m_Mission.m_Created, std::vector<uint32_t>{id});
        // Gives back the caller's reference, so the item is freed when m_Made takes the next one.
        m_Mission.m_Made->Release();
    }
    m_Mission.m_Create = nullptr;
    EXPECT_EQ(CreateNetItem(m_Mission, 11, Record(0x0100000A)), nullptr) << "the game made nothing";
}

} // namespace
