// The coins a mission drops when its services name no money maker, made from the shipped coin models.

#include "DataSet.h"
#include "MissionDoubles.h"
#include "RecordingGraphics.h"

#include "Item/Item.h"
#include "Item/ItemEffects.h"
#include "Item/MoneyMaker.h"

#include "Graphics/Model.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MissionTesting;

namespace
{

// No test here loads an object set, so SetUp mounts the built pack and no "Objects" folder.
class ShippedCoinsTest : public RecordingGraphics, protected SMissionFixture
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
    }
};

TEST_F(ShippedCoinsTest, AMissionWithoutAMoneyMakerDropsTheFourShippedCoins)
{
    SMissionServices services = Services();
    // A null money maker leaves the mission to build the templates for its coins.
    services.m_Money = nullptr;
    CMission mission(m_Game.Setup(), services);
    for (int32_t kind = 0; kind < CMission::kMoneyKinds; ++kind)
    {
        SCOPED_TRACE(kind);
        // Null here means either no template or an object of another class, and the test must stop
        // before using it.
        auto* const coin = const_cast<CItem*>(dynamic_cast<const CItem*>(mission.FindMoneyTemplate(kind)));
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->GetDefinitionId(), CMoneyMaker::kFirstMoneyId + static_cast<uint32_t>(kind));
        ASSERT_NE(coin->GetModel(), nullptr);
        EXPECT_NE(coin->GetModel()->GetMesh(), nullptr);
        EXPECT_NE(coin->GetModel()->GetMaterial(), nullptr);
        // A coin carries one effect, the money it gives. The amount is looked up in kValues by the
        // same kind that is added to the first id.
        ASSERT_EQ(coin->GetEffects().size(), 1u);
        const auto* const money = dynamic_cast<const CMoneyEffect*>(coin->GetEffects().front().get());
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->GetAmount(), CMoneyMaker::kValues[static_cast<size_t>(kind)]);
    }
    // The count itself is already out of range, and asking for it gives null.
    EXPECT_EQ(mission.FindMoneyTemplate(CMission::kMoneyKinds), nullptr);
}

TEST_F(ShippedCoinsTest, AMoneyMakerTheServicesNameIsUsedInstead)
{
    // With the fixture's own services the coin comes from CTestMoneyMaker, which shows in its id
    // and in its not being a CItem.
    const auto mission = MakeMission();
    const IGameObject* const coin = mission->FindMoneyTemplate(2);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(dynamic_cast<const CItem*>(coin), nullptr) << "the services' maker makes plain objects";
    EXPECT_EQ(coin->GetDefinitionId(), CTestMoneyMaker::CoinId(2));
}

} // namespace
