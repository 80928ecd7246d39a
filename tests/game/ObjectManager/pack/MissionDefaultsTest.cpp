// What a mission makes for itself when its services bring nothing: the coins it drops, made from the
// shipped coin models, and the object manager with the sets beside the game.

#include "DataSet.h"
#include "MissionDoubles.h"
#include "RecordingGraphics.h"

#include "Item/Item.h"
#include "Item/ItemEffects.h"
#include "Item/MoneyMaker.h"
#include "ObjectManager/ObjectManager.h"
#include "ObjectManager/ObjectSet.h"

#include "File/FsFolderMount.h"
#include "File/FsMountTable.h"

#include "Graphics/Model.h"

#include <gtest/gtest.h>

#include <memory>

using namespace MissionTesting;

namespace
{

// SetUp hides the one of RecordingGraphics and so has to call it itself, before the pack is
// mounted.
class MissionDefaultsTest : public RecordingGraphics, protected SMissionFixture
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
        // The table cannot unmount: the folder stays mounted for the whole run.
        static Corvath::FsFolderMount objects(QT_OBJECT_SET_FOLDER);
        // SetUp runs for each test, but a local static is initialised once, so the folder is
        // mounted the first time only. The table is given the folder's address, which is why the
        // folder is static too.
        static const bool mounted = []
        {
            Corvath::FsMountTable::Global().Mount("Objects", &objects);
            return true;
        }();
        EXPECT_TRUE(mounted);
    }
};

TEST_F(MissionDefaultsTest, AMissionWithoutAMoneyMakerDropsTheFourShippedCoins)
{
    SMissionServices services = Services();
    // With no money maker in the services the mission has to make its own coin templates.
    services.m_Money = nullptr;
    CMission mission(m_Game.Setup(), services);
    for (int32_t kind = 0; kind < CMission::kMoneyKinds; ++kind)
    {
        SCOPED_TRACE(kind);
        // The cast gives null for a missing template and also for an object that is no CItem, so
        // the one check below covers both.
        auto* const coin = const_cast<CItem*>(dynamic_cast<const CItem*>(mission.FindMoneyTemplate(kind)));
        ASSERT_NE(coin, nullptr);
        // The ids follow each other from kFirstMoneyId, and the same kind picks the coin's worth
        // from kValues: kind 2 has the id kFirstMoneyId + 2 and the amount kValues[2].
        EXPECT_EQ(coin->GetDefinitionId(), CMoneyMaker::kFirstMoneyId + static_cast<uint32_t>(kind));
        ASSERT_NE(coin->GetModel(), nullptr);
        EXPECT_NE(coin->GetModel()->GetMesh(), nullptr);
        EXPECT_NE(coin->GetModel()->GetMaterial(), nullptr);
        ASSERT_EQ(coin->GetEffects().size(), 1u);
        const auto* const money = dynamic_cast<const CMoneyEffect*>(coin->GetEffects().front().get());
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->GetAmount(), CMoneyMaker::kValues[static_cast<size_t>(kind)]);
    }
    // Kinds run from 0 to kMoneyKinds - 1, so the first number past them has no template.
    EXPECT_EQ(mission.FindMoneyTemplate(CMission::kMoneyKinds), nullptr);
}

TEST_F(MissionDefaultsTest, AMoneyMakerTheServicesNameIsUsedInstead)
{
    // Here the services stay as the fixture makes them. The class of the coin and its id both show
    // which maker was asked.
    const auto mission = MakeMission();
    const IGameObject* const coin = mission->FindMoneyTemplate(2);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(dynamic_cast<const CItem*>(coin), nullptr) << "the services' maker makes plain objects";
    EXPECT_EQ(coin->GetDefinitionId(), CTestMoneyMaker::CoinId(2));
}

TEST_F(MissionDefaultsTest, AMissionWithoutObjectServicesKeepsItsOwnManagerWithTheSetsBesideTheGame)
{
    SMissionServices services = Services();
    CMission mission(m_Game.Setup(), services);
    CObjectManager* const manager = mission.GetObjectManager();
    ASSERT_NE(manager, nullptr);
    // Available and loaded sets are counted apart. A set found beside the game is listed with its
    // path, but holds no descriptions until it is loaded.
    ASSERT_EQ(manager->GetAvailableSetCount(), 1u);
    EXPECT_EQ(manager->GetAvailableSet(0)->GetPath(), "Objects/Mendrel.pak");
    EXPECT_EQ(manager->GetAvailableSet(0)->GetDescCount(), 0u) << "only the header is read";
    EXPECT_EQ(manager->GetAvailableSet(1), nullptr);
    EXPECT_EQ(manager->GetLoadedSetCount(), 0u);

    // The mission's sets are loaded into the same manager, and its objects made from them.
    ASSERT_TRUE(manager->LoadSetByName("Objects/Mendrel.pak"));
    // GetLoadedSet writes both through references when it returns true. The index is the place in
    // the list while the slot is part of the object ids: the first loaded set has index 0 but slot
    // 1.
    uint32_t slot = 0;
    std::string path;
    ASSERT_TRUE(manager->GetLoadedSet(0, slot, path));
    EXPECT_EQ(slot, 1u);
    EXPECT_EQ(path, "Objects/Mendrel.pak");
    EXPECT_FALSE(manager->GetLoadedSet(1, slot, path));
    // The slot stands in the top byte and the local id below it, so slot 1 and local id 1 give
    // 0x1000001.
    IGameObject* const ship = mission.CreateObject(1u << 24 | 1, 0);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetDefinitionId(), 1u << 24 | 1);
}

TEST_F(MissionDefaultsTest, AMissionGivenAnObjectFactoryMakesNoManager)
{
    // Declared before the mission so that it is destroyed after it, since the services hold only
    // its address.
    CObjectManager given;
    SMissionServices services = Services();
    services.m_Objects = &given;
    CMission mission(m_Game.Setup(), services);
    EXPECT_EQ(mission.GetObjectManager(), nullptr);
}

} // namespace
