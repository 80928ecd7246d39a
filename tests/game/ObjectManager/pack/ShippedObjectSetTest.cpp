// The object set and the null item as the build makes them, read through the engine's mesh and material
// readers from the packs beside the game.

#include "DataSet.h"
#include "RecordingGraphics.h"
#include "ShipDoubles.h"

#include "GameObject/MatterDesc.h"
#include "GameObject/ObjectTypeTags.h"
#include "Item/Item.h"
#include "Item/ItemEffects.h"
#include "ObjectManager/ObjectManager.h"

#include "File/FsFolderMount.h"
#include "File/FsMountTable.h"
#include "Graphics/Model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Each test makes its own CObjectManager, so loaded sets and their slots never carry over from one
// test to the next.
class ShippedObjectSetTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
        // The table cannot unmount: the folder stays mounted for the whole run.
        static Corvath::FsFolderMount objects(QT_OBJECT_SET_FOLDER);
        // The initialiser of a local static runs once, however many tests call SetUp, so "Objects"
        // is mounted a single time.
        static const bool mounted = []
        {
            Corvath::FsMountTable::Global().Mount("Objects", &objects);
            return true;
        }();
        EXPECT_TRUE(mounted);
    }

    // A model can be there without its mesh or material, so each is checked. A failed ASSERT
    // leaves only this function and not the test that called it, which is why the tests call it
    // last.
    static void ExpectModel(IGameObject& object)
    {
        Corvath::CModel* const model = object.GetModel();
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->GetMesh(), nullptr);
        EXPECT_NE(model->GetMaterial(), nullptr);
    }

    CRecordingMission m_Mission;
};

TEST_F(ShippedObjectSetTest, TheNullItemIsMadeFromTheShippedFiles)
{
    CObjectManager manager;
    // No set has been loaded at this point: the manager has its null item from the start.
    ASSERT_NE(manager.GetNullItem(), nullptr);
    // The id asks for slot 7, where no set is loaded, and CreateObject answers with a null item
    // instead of null. The deleter releases the object when the pointer goes, which is before the
    // manager does.
    const std::unique_ptr<IGameObject, ReleaseGameObject> copy(manager.CreateObject(7u << 24 | 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDefinitionId(), CObjectManager::kNullItemId);
    ExpectModel(*copy);
}

TEST_F(ShippedObjectSetTest, EveryDefinitionOfTheDefaultSetMakesItsObjectWithItsModel)
{
    CObjectManager manager;
    // The first set loaded takes slot 1. The ids built below with 1u << 24 rely on that.
    ASSERT_TRUE(manager.LoadSetByName("Objects/Mendrel.pak"));
    struct SRow
    {
        uint32_t m_LocalId;
        const char* m_Name;
        uint32_t m_Tag;
    };
    const SRow rows[] = {
        {1, "Gnat", kTagShip},           {2, "Warden", kTagShip},  {100, "Shield Cell", kTagItem},
        {101, "Battery Cell", kTagItem}, {102, "Aegis", kTagItem},
    };
    // Makes the table complete: a definition added to the set fails here until it gets a row.
    ASSERT_EQ(manager.GetDescCount(), std::size(rows));
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Local id 100 in slot 1 becomes 0x1000064.
        const uint32_t id = 1u << 24 | row.m_LocalId;
        const SMatterDesc* const desc = manager.FindDesc(id);
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->m_Name, row.m_Name);
        const std::unique_ptr<IGameObject, ReleaseGameObject> object(manager.CreateObject(id));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetTypeTag(), row.m_Tag);
        EXPECT_EQ(object->GetDefinitionId(), id);
        ExpectModel(*object);
    }
}

TEST_F(ShippedObjectSetTest, TheDefaultSetsPickupsCarryTheirEffects)
{
    CObjectManager manager;
    ASSERT_TRUE(manager.LoadSetByName("Objects/Mendrel.pak"));
    const std::unique_ptr<IGameObject, ReleaseGameObject> object(manager.CreateObject(1u << 24 | 102));
    const auto* const item = dynamic_cast<const CItem*>(object.get());
    ASSERT_NE(item, nullptr);
    // The whole list is compared, so a second sound would fail as well as a wrong one.
    EXPECT_EQ(item->GetPickupSounds(), std::vector<uint32_t>{7001});
    EXPECT_EQ(item->GetPickupText(), "Invincible");
}

} // namespace
