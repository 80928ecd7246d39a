/*
 * Checks the coin templates made for each kind index: id, life, sparkle colour and shape first,
 * then the value, which shows only when the coin is applied to a purse that adds up what it is
 * given. An index on either side of the range must give no coin.
 */
#include "Item/MoneyMaker.h"
#include "Item/Item.h"
#include "ShipDoubles.h"
#include "TestMatterObject.h"

#include "Physics/Body.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class CPurse : public CTestMatterObject
{
public:
    void AddMoney(const int32_t amount) override { m_Money += amount; }

    int32_t m_Money = 0;
};

TEST(MoneyMakerTest, TheFourCoinsCarryTheirIdLifeShapeAndValue)
{
    SModelFiles files;
    CRecordingMission mission;
    CMoneyMaker maker;
    const char* const ids[] = {"$$$0", "$$$1", "$$$2", "$$$3"};
    const int32_t values[] = {1, 3, 10, 30};
    // Both tables above hold four entries, so kKinds cannot grow past 4 without extending them.
    for (int32_t index = 0; index < CMoneyMaker::kKinds; ++index)
    {
        SCOPED_TRACE(ids[index]);
        const std::unique_ptr<CItem, ReleaseGameObject> coin(
            dynamic_cast<CItem*>(maker.MakeMoneyTemplate(index)));
        ASSERT_NE(coin, nullptr);
        const char* const id = ids[index];
        EXPECT_EQ(coin->GetDefinitionId(), Corvath::MakeFourCC(id[0], id[1], id[2], id[3]));
        EXPECT_FLOAT_EQ(coin->GetLife(), 20.0f);
        EXPECT_EQ(coin->GetSparkleColor(), 0x80FFC000u);
        ASSERT_NE(coin->GetBody(), nullptr);
        EXPECT_EQ(coin->GetBody()->GetShapes().Count(), 1u);
        // A new purse for each coin starts at 0, so its sum is the value of that coin alone.
        ObjectHolder<CPurse> purse(new CPurse());
        coin->Apply(*purse, true);
        EXPECT_EQ(purse->m_Money, values[index]);
    }
}

TEST(MoneyMakerTest, NoCoinOutsideTheFourKinds)
{
    SModelFiles files;
    CMoneyMaker maker;
    EXPECT_EQ(maker.MakeMoneyTemplate(-1), nullptr);
    EXPECT_EQ(maker.MakeMoneyTemplate(4), nullptr);
}

} // namespace
