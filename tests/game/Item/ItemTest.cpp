/*
 * Builds items from a small description and follows them through fading, pickup, cloning,
 * collision and network activation. The fixture's mission supplies the time step, authority and
 * display settings that an item consults, and records the texts it shows. CPicker takes the money
 * from applied effects, while CActiveList plays the network layer for the last test. Most tests
 * change the mission first, then create an item and drive it through Update, Apply or Clone.
 */
#include "Item/Item.h"
#include "Item/ItemDesc.h"
#include "ShipDoubles.h"
#include "TestMatterObject.h"

#include "GameObject/NetworkObjectMap.h"

#include "Graphics/Model.h"
#include "Physics/Body.h"
#include "Physics/Shape.h"
#include "Physics/Simulation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A mission that also shows item pickup texts unless told not to.
class CItemMission : public CRecordingMission
{
public:
    bool ShowsItemPickups() const override { return m_ItemPickups; }

    bool m_ItemPickups = true;
};

class CPicker : public CTestMatterObject
{
public:
    // Adds up instead of overwriting, so a test can see that several effects were applied.
    void AddMoney(const int32_t amount) override { m_Money += amount; }

    int32_t m_Money = 0;
};

using ItemHolder = std::unique_ptr<CItem, ReleaseGameObject>;

// A life of 0 means that the item never expires. The mesh and material are names that the
// fixture's model files resolve, and the single circle gives the body a shape to check.
std::unique_ptr<SItemDesc> MakeItemDesc(const float life, const std::string& text = {})
{
    auto desc = std::make_unique<SItemDesc>();
    desc->m_Name = "Coin";
    desc->m_Mesh = "Data/Coin.xmsh";
    desc->m_Material = "Data/Coin.xmat";
    desc->m_AIFunction = kNoAIScript;
    desc->m_Life = life;
    desc->m_PickupText = text;
    desc->m_SparkleColour = 0x80FFC000;
    desc->AddShape(std::make_unique<Corvath::SCircleShapeDesc>());
    return desc;
}

class ItemTest : public ::testing::Test
{
protected:
    // Many callers pass a description that is destroyed at the end of the same statement, so the
    // item must not rely on it afterwards. The result is null when the item cannot be made.
    ItemHolder MakeItem(const SItemDesc& desc) { return ItemHolder(CItem::CreateFromDesc(0x01000009, desc)); }

    SModelFiles m_Files;
    CItemMission m_Mission;
};

// Opacity is the remaining life, capped at 1: at age 2.25 there is 0.75 left, and at age 1.75 the
// 1.25 left still counts as 1. Steps of 0.25 are exact in binary, so the ages are hit precisely.
TEST_F(ItemTest, ALifeOfThreeFadesOverTheLastSecondAndEndsAtThree)
{
    m_Mission.m_Step = 0.25f;
    const ItemHolder item = MakeItem(*MakeItemDesc(3.0f));
    ASSERT_NE(item, nullptr);
    struct SRow
    {
        float m_Age;
        float m_Opacity;
    };
    const SRow rows[] = {{0.25f, 1.0f},  {1.75f, 1.0f}, {2.0f, 1.0f},
                         {2.25f, 0.75f}, {2.5f, 0.5f},  {2.75f, 0.25f}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Age);
        // Advances the same item from row to row, which is why the rows must be sorted by age.
        while (item->GetAge() < row.m_Age)
        {
            item->Update();
        }
        EXPECT_FLOAT_EQ(item->GetOpacity(), row.m_Opacity);
        EXPECT_TRUE(item->IsAlive());
    }
    // The step from 2.75 to 3 uses up the life and removes the item.
    item->Update();
    EXPECT_FLOAT_EQ(item->GetAge(), 3.0f);
    EXPECT_EQ(item->GetLifeState(), ELifeState::Removed);
}

TEST_F(ItemTest, AnItemWithoutALifeStaysOpaqueAndIsNeverRemoved)
{
    m_Mission.m_Step = 1.0f;
    const ItemHolder item = MakeItem(*MakeItemDesc(0.0f));
    for (int step = 0; step < 100; ++step)
    {
        item->Update();
    }
    EXPECT_TRUE(item->IsAlive());
    EXPECT_FLOAT_EQ(item->GetOpacity(), 1.0f);
}

// A timed item has to keep ageing wherever it is, so it gets the always active distance; one
// without a life starts at a smaller distance.
TEST_F(ItemTest, AnItemWithALifeIsAlwaysActive)
{
    EXPECT_FLOAT_EQ(MakeItem(*MakeItemDesc(3.0f))->GetStartDistance(), CItem::kAlwaysActiveDistance);
    EXPECT_LT(MakeItem(*MakeItemDesc(0.0f))->GetStartDistance(), CItem::kAlwaysActiveDistance);
}

// Three conditions must hold together: a text that is not empty, number display switched on and
// item pickups switched on. Each failing row breaks exactly one of them.
TEST_F(ItemTest, ThePickupTextShowsOnlyWhenThereIsOneAndTheSettingsAllowIt)
{
    struct SRow
    {
        const char* m_Name;
        const char* m_Text;
        bool m_DamageText;
        bool m_ItemPickups;
        bool m_Shown;
    };
    const SRow rows[] = {
        {"text shown", "Shield!", true, true, true},
        {"empty text shows nothing", "", true, true, false},
        {"damage text off", "Shield!", false, true, false},
        {"pickup flag off", "Shield!", true, false, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // The mission is shared by the rows, so what the previous row showed is cleared first.
        m_Mission.m_Numbers.clear();
        m_Mission.m_DamageNumbers = row.m_DamageText;
        m_Mission.m_HealingNumbers = row.m_DamageText;
        m_Mission.m_ItemPickups = row.m_ItemPickups;
        const ItemHolder item = MakeItem(*MakeItemDesc(0.0f, row.m_Text));
        ObjectHolder<CPicker> picker(new CPicker());
        item->Apply(*picker, false);
        ASSERT_EQ(m_Mission.m_Numbers.size(), row.m_Shown ? 1u : 0u);
        if (row.m_Shown)
        {
            // The pickup text travels through the same channel as damage numbers, with value 0 and
            // the description's sparkle colour.
            EXPECT_EQ(m_Mission.m_Numbers[0].m_Value, 0);
            EXPECT_FLOAT_EQ(m_Mission.m_Numbers[0].m_Size, CItem::kPickupTextSize);
            EXPECT_EQ(m_Mission.m_Numbers[0].m_Colour, 0x80FFC000u);
        }
    }
}

// The first pickup adds 3 + 10 = 13 and keeps the item. The second uses the same picker, reaching
// 26, and its true flag removes the item and sets its life to 0.
TEST_F(ItemTest, APickupAppliesEveryEffectAndRemovesTheItemOnlyWhenAsked)
{
    auto desc = MakeItemDesc(20.0f);
    desc->m_Effects.push_back(std::make_unique<CMoneyEffect>(3));
    desc->m_Effects.push_back(std::make_unique<CMoneyEffect>(10));
    const ItemHolder kept = MakeItem(*desc);
    ObjectHolder<CPicker> picker(new CPicker());
    kept->Apply(*picker, false);
    EXPECT_EQ(picker->m_Money, 13);
    EXPECT_TRUE(kept->IsAlive());
    const ItemHolder taken = MakeItem(*desc);
    taken->Apply(*picker, true);
    EXPECT_EQ(picker->m_Money, 26);
    EXPECT_EQ(taken->GetLifeState(), ELifeState::Removed);
    EXPECT_FLOAT_EQ(taken->GetLife(), 0.0f);
}

// Four effects give three sounds, in the order of the effects, because the blueprint has none to
// add.
TEST_F(ItemTest, PickupSoundsFollowTheEffectsAndLeaveBlueprintsSilent)
{
    auto desc = MakeItemDesc(0.0f);
    desc->m_Effects.push_back(std::make_unique<CMoneyEffect>(1));
    desc->m_Effects.push_back(std::make_unique<CBlueprintEffect>());
    desc->m_Effects.push_back(std::make_unique<CPowerEffect>(12, 1.0f, 20.0f));
    desc->m_Effects.push_back(std::make_unique<CEquipmentEffect>());
    EXPECT_EQ(MakeItem(*desc)->GetPickupSounds(), (std::vector<uint32_t>{8001, 7004, 8004}));
}

// The effects are copied deeply, so the clone owns separate objects with equal values, while the
// mesh is shared between both models. Without authority, Clone returns null.
TEST_F(ItemTest, OnlyTheAuthorityClonesAndTheCloneCarriesLifeTextAndEffects)
{
    auto desc = MakeItemDesc(20.0f, "Cash");
    desc->m_Effects.push_back(std::make_unique<CMoneyEffect>(30));
    const ItemHolder item = MakeItem(*desc);
    m_Mission.m_Authority = false;
    EXPECT_EQ(item->Clone(), nullptr);
    m_Mission.m_Authority = true;
    const ItemHolder copy(static_cast<CItem*>(item->Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetLife(), 20.0f);
    EXPECT_EQ(copy->GetPickupText(), "Cash");
    ASSERT_EQ(copy->GetEffects().size(), 1u);
    EXPECT_NE(copy->GetEffects()[0].get(), item->GetEffects()[0].get());
    EXPECT_EQ(dynamic_cast<const CMoneyEffect&>(*copy->GetEffects()[0]).GetAmount(), 30);
    ASSERT_NE(copy->GetModel(), nullptr);
    EXPECT_EQ(copy->GetModel()->GetMesh(), item->GetModel()->GetMesh());
}

TEST_F(ItemTest, AnItemWhoseFilesDoNotLoadIsNotMade)
{
    m_Files.m_Loader.m_Missing.insert("Data/Coin.xmsh");
    EXPECT_EQ(MakeItem(*MakeItemDesc(0.0f)), nullptr);
}

// A buffer one byte too small is refused. The full record holds the id that MakeItem passed in.
TEST_F(ItemTest, TheCreationRecordIsTheDefinitionId)
{
    const ItemHolder item = MakeItem(*MakeItemDesc(0.0f));
    uint8_t record[CItem::kCreationRecordSize] = {};
    EXPECT_FALSE(item->WriteCreationRecord(record, CItem::kCreationRecordSize - 1));
    ASSERT_TRUE(item->WriteCreationRecord(record, sizeof(record)));
    uint32_t id = 0;
    std::memcpy(&id, record, sizeof(id));
    EXPECT_EQ(id, 0x01000009u);
}

} // namespace

namespace
{

// A clone must get the same category and mask as an item made directly. Ghosting changes the
// category and clears the mask, so the item collides with nothing.
TEST_F(ItemTest, ItemsTouchShipsAndTilesAndNothingWhileGhosted)
{
    struct SRow
    {
        const char* m_Name;
        bool m_Ghosted;
        bool m_Copy;
        uint32_t m_Category;
        uint32_t m_Mask;
    };
    const SRow rows[] = {
        {"in play", false, false, 1024, 3072},
        {"a copy in play", false, true, 1024, 3072},
        {"ghosted", true, false, 4096, 0},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        const ItemHolder made = MakeItem(*MakeItemDesc(0.0f));
        ASSERT_NE(made, nullptr);
        const ItemHolder item(row.m_Copy ? static_cast<CItem*>(made->Clone()) : nullptr);
        // For rows without a copy the holder above is empty, so the original is placed instead.
        CItem& placed = row.m_Copy ? *item : *made;
        // The ghost state is set before the item enters the simulation, as the shapes are checked
        // right after that.
        placed.SetGhost(row.m_Ghosted ? 1 : 0);
        Corvath::CSimulation simulation;
        placed.AddToWorld(simulation);
        ASSERT_TRUE(placed.GetBody()->IsInSimulation());
        const auto& shape = *placed.GetBody()->GetShapes()[0];
        EXPECT_EQ(shape.GetCategory(), row.m_Category);
        EXPECT_EQ(shape.GetMask(), row.m_Mask);
        // The simulation is declared after the items and so is destroyed before them; the body has
        // to leave it first.
        placed.RemoveFromWorld(simulation);
    }
}

// The network layer's list of active objects, as far as an item enters and leaves it.
class CActiveList final : public INetworkObjectMap
{
public:
    // Registers its own address globally, which is why copying is disabled and the destructor
    // clears the registration.
    CActiveList() { SetNetworkObjectMap(this); }
    ~CActiveList() { SetNetworkObjectMap(nullptr); }
    CActiveList(const CActiveList&) = delete;
    CActiveList& operator=(const CActiveList&) = delete;

    // Adds without looking for duplicates, so an item activated twice would show up as two
    // entries.
    void ActivateObject(NetworkControlledObject& part) override { m_Active.push_back(&part); }
    void DeactivateObject(NetworkControlledObject& part) override { std::erase(m_Active, &part); }

    std::vector<const NetworkControlledObject*> m_Active;
};

// The list is declared before the item and therefore outlives it, so it can still be called while
// the item is destroyed.
TEST_F(ItemTest, AnActiveItemIsInTheNetworkLayersActiveListUntilItIsDeactivatedOrGone)
{
    CActiveList list;
    ItemHolder item = MakeItem(*MakeItemDesc(0.0f));
    ASSERT_NE(item, nullptr);
    const NetworkControlledObject* const part = item.get();
    item->SetActive(true);
    EXPECT_EQ(list.m_Active, std::vector<const NetworkControlledObject*>{part});
    item->SetActive(false);
    EXPECT_TRUE(list.m_Active.empty());
    item->SetActive(true);
    // Drops the last reference while the item is still active; destruction itself must take it off
    // the list, or a dangling pointer would remain there.
    item.reset();
    EXPECT_TRUE(list.m_Active.empty());
}

} // namespace
