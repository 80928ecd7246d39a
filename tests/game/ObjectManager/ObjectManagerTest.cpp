/*
 * Checks how CObjectManager loads object sets into numbered slots, finds definitions in them and
 * makes objects from them. A full id carries the slot in its top 8 bits and the set's own id
 * below, so 5u << 24 | 10 is definition 10 of the set in slot 5. The sets are small text files in
 * a temporary folder, written once and mounted for all the fixture's tests, while each test has a
 * manager of its own. Tests that make objects also set up model files and a mission first, since
 * the result depends on whether the mission has authority.
 */
#include "ObjectManager/ObjectManager.h"
#include "GameObject/MatterDesc.h"
#include "Item/Item.h"
#include "ObjectManager/ObjectSet.h"
#include "ShipDoubles.h"

#include "File/FsFolderMount.h"
#include "File/FsMountTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// A folder mounted as "Objects" for the whole run (the table cannot unmount), holding folder sets A to D.
class ObjectManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp writes the final name over the X characters, so the string must be writable and
        // holds the real path afterwards.
        std::string folder = (std::filesystem::temp_directory_path() / "object_manager_XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        const char* const names[] = {"A", "B", "C", "D"};
        for (uint32_t i = 0; i < 4; ++i)
        {
            std::filesystem::create_directory(std::filesystem::path(folder) / names[i]);
            // Each set has a ship with its own id (A 10, B 11, C 12, D 13) and an item with id 1.
            // Only C, at index 2, also has a door, with id 30. The ship's name is the set's
            // letter, which lets tests tell which set a definition came from.
            std::ofstream(std::filesystem::path(folder) / names[i] / "objects.txt")
                << "<objects>\n<ship>\nid = " << 10 + i << "\nname = \"" << names[i]
                << "\"\nmesh = \"m\"\nmaterial = \"x\"\n</ship>\n<item>\nid = 1\nmesh = \"m\"\nmaterial = "
                   "\"x\"\n"
                   "</item>\n"
                << (i == 2 ? "<door>\nid = 30\nmesh = \"m\"\nmaterial = \"x\"\n</door>\n" : "")
                << "</objects>\n";
        }
        // Named like packs: a file that is no pack, and a folder set.
        std::ofstream(std::filesystem::path(folder) / "Broken.pak") << "<objects>\n</objects>\n";
        // Copies the folder with the file in it, which makes a set that is a folder despite its
        // pack-like name.
        std::filesystem::copy(std::filesystem::path(folder) / "A",
                              std::filesystem::path(folder) / "Folder.pak");
        // Static because the mount table keeps a plain pointer to it. If the suite is set up again
        // in the same process, the first folder stays mounted.
        static std::unique_ptr<Corvath::FsFolderMount> mount;
        if (mount == nullptr)
        {
            mount = std::make_unique<Corvath::FsFolderMount>(folder);
            Corvath::FsMountTable::Global().Mount("Objects", mount.get());
        }
    }
};

TEST_F(ObjectManagerTest, OnlyPackFilesWhoseHeaderReadsAreAvailable)
{
    CObjectManager manager;
    manager.LoadAllSets();
    // Neither Broken.pak nor Folder.pak counts, and the plain folders A to D are not listed
    // either.
    EXPECT_EQ(manager.GetAvailableSetCount(), 0u);
    EXPECT_EQ(manager.GetAvailableSet(0), nullptr);
    EXPECT_TRUE(manager.LoadSet(1, "Objects/Folder.pak")) << "a folder set still loads by its path";
}

TEST_F(ObjectManagerTest, ATakenSlotAnswersFalseAndKeepsItsSet)
{
    CObjectManager manager;
    ASSERT_TRUE(manager.LoadSet(5, "Objects/A"));
    EXPECT_FALSE(manager.LoadSet(5, "Objects/B"));
    ASSERT_EQ(manager.GetLoadedSetCount(), 1u);
    EXPECT_EQ(manager.GetLoadedSet(0)->GetPath(), "Objects/A");
    // Both sets could answer for slot 5, but only A has id 10, so finding it shows that B did not
    // replace A.
    EXPECT_EQ(manager.FindDesc(5u << 24 | 10)->m_Name, "A");
}

TEST_F(ObjectManagerTest, LoadSetByNameTakesTheLowestFreeSlot)
{
    CObjectManager manager;
    ASSERT_TRUE(manager.LoadSet(1, "Objects/A"));
    ASSERT_TRUE(manager.LoadSet(3, "Objects/B"));
    ASSERT_TRUE(manager.LoadSetByName("Objects/C"));
    // The same path again goes into another slot.
    ASSERT_TRUE(manager.LoadSetByName("Objects\\C"));
    // The index follows the order of loading, not the slot number: C came third and went into free
    // slot 2, then again into slot 4, the first one free after 3.
    EXPECT_EQ(manager.GetLoadedSlot(2), 2u);
    EXPECT_EQ(manager.GetLoadedSlot(3), 4u);
    EXPECT_EQ(manager.FindDesc(2u << 24 | 12)->m_Name, "C");
    EXPECT_EQ(manager.FindDesc(4u << 24 | 12)->m_Name, "C");
    EXPECT_TRUE(manager.IsSetLoaded("Objects/B"));
    EXPECT_FALSE(manager.IsSetLoaded("Objects/D"));
}

TEST_F(ObjectManagerTest, EverySlotTakenRefusesAnotherSet)
{
    CObjectManager manager;
    for (uint32_t slot = CObjectManager::kFirstSlot; slot <= CObjectManager::kLastSlot; ++slot)
    {
        ASSERT_TRUE(manager.LoadSet(slot, "Objects/D"));
    }
    EXPECT_FALSE(manager.LoadSetByName("Objects/A"));
    EXPECT_FALSE(manager.LoadSet(0, "Objects/A"));
    // 256 does not fit the 8 bits an id has for its slot; shifted by 24 it would wrap round to 0.
    EXPECT_FALSE(manager.LoadSet(256, "Objects/A"));
}

TEST_F(ObjectManagerTest, AMissingSetLeavesItsSlotFree)
{
    CObjectManager manager;
    EXPECT_FALSE(manager.LoadSet(1, "Objects/Missing"));
    EXPECT_EQ(manager.GetLoadedSetCount(), 0u);
    EXPECT_TRUE(manager.LoadSet(1, "Objects/A"));
}

TEST_F(ObjectManagerTest, CatalogueRunsOverTheLoadedSetsInOrder)
{
    CObjectManager manager;
    ASSERT_TRUE(manager.LoadSet(7, "Objects/B"));
    ASSERT_TRUE(manager.LoadSet(2, "Objects/A"));
    // Two sets with two definitions each. Slot 7 was loaded first, so its entries lead, and within
    // a set the order is that of the file: the ship with id 11 comes before the item with id 1.
    ASSERT_EQ(manager.GetDescCount(), 4u);
    EXPECT_EQ(manager.GetDescIdAt(0), 7u << 24 | 11);
    EXPECT_EQ(manager.GetDescIdAt(1), 7u << 24 | 1);
    EXPECT_EQ(manager.GetDescIdAt(2), 2u << 24 | 10);
    EXPECT_EQ(manager.GetDescAt(2)->m_Name, "A");
    // One past the end gives id 0 and no definition, instead of failing.
    EXPECT_EQ(manager.GetDescIdAt(4), 0u);
    EXPECT_EQ(manager.GetDescAt(4), nullptr);
    EXPECT_EQ(manager.FindDesc(3u << 24 | 10), nullptr);
    // No mission has been set up in this test, so an unknown id gives nothing here; the next test
    // shows the null item that takes its place when there is one with authority.
    EXPECT_EQ(manager.CreateObject(3u << 24 | 10), nullptr);
}

TEST_F(ObjectManagerTest, WhatNoLoadedDefinitionMakesIsACopyOfTheNullItemOnTheAuthorityOnly)
{
    SModelFiles files;
    CRecordingMission mission;
    CObjectManager manager;
    ASSERT_NE(manager.GetNullItem(), nullptr);
    ASSERT_TRUE(manager.LoadSet(2, "Objects/A"));
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Id;
        uint32_t m_Tag;
        uint32_t m_DefinitionId;
    };
    const SRow rows[] = {
        {"a ship of a loaded set", 2u << 24 | 10, kTagShip, 2u << 24 | 10},
        {"a slot not loaded", 3u << 24 | 10, kTagItem, CObjectManager::kNullItemId},
        {"a local id the set lacks", 2u << 24 | 99, kTagItem, CObjectManager::kNullItemId},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Objects are given back through ReleaseGameObject rather than deleted, and before the
        // manager goes, since the pointer lives only for one pass of the loop.
        const std::unique_ptr<IGameObject, ReleaseGameObject> object(manager.CreateObject(row.m_Id));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetTypeTag(), row.m_Tag);
        EXPECT_EQ(object->GetDefinitionId(), row.m_DefinitionId);
        // A replacement must be a separate object, because the caller releases it while the
        // manager keeps its own null item.
        EXPECT_NE(object.get(), manager.GetNullItem());
    }
    // Without authority the same unknown id that gave a null item above gives no object at all.
    mission.m_Authority = false;
    EXPECT_EQ(manager.CreateObject(3u << 24 | 10), nullptr);
}

TEST_F(ObjectManagerTest, ADoorDefinitionMakesADoorAndAShipDefinitionAShipThatIsNone)
{
    SModelFiles files;
    CRecordingMission mission;
    CObjectManager manager;
    ASSERT_TRUE(manager.LoadSet(5, "Objects/C"));
    const std::unique_ptr<IGameObject, ReleaseGameObject> door(manager.CreateObject(5u << 24 | 30));
    ASSERT_NE(door, nullptr);
    // Must hold before the cast to IMatterObject on the lines below is valid.
    ASSERT_TRUE(door->IsMatterObject());
    // A door carries the ship's tag as well, so only AsDoor tells the two apart.
    EXPECT_EQ(door->GetTypeTag(), kTagShip);
    EXPECT_NE(static_cast<IMatterObject&>(*door).AsDoor(), nullptr);
    const std::unique_ptr<IGameObject, ReleaseGameObject> ship(manager.CreateObject(5u << 24 | 12));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(static_cast<IMatterObject&>(*ship).AsDoor(), nullptr);
}

TEST(ObjectManagerPathTest, OnlyLeafNamesInTheSetFolderAreTaken)
{
    struct SRow
    {
        const char* m_Path;
        bool m_Safe;
    };
    // A path is taken when it is the folder "Objects", one separator of either kind and a plain
    // name. Further separators, "..", an empty name, a drive colon and any other folder are
    // refused.
    const SRow rows[] = {
        {"Objects/Mendrel.pak", true},
        {"Objects\\Mendrel.pak", true},
        {"Objects/", false},
        {"Objects/..", false},
        {"Objects/../secret", false},
        {"Objects/a/b.pak", false},
        {"Objects\\a\\b.pak", false},
        {"/etc/passwd", false},
        {"C:\\Objects\\a.pak", false},
        {"Objects/C:a.pak", false},
        {"Data/a.pak", false},
        {"ObjectsX/a.pak", false},
        {"", false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Path);
        EXPECT_EQ(CObjectManager::IsSafeSetPath(row.m_Path), row.m_Safe);
    }
    CObjectManager manager;
    // Resolved, this path would name Objects/A. LoadSet refuses it for its form, so the rule holds
    // for loading and not just for the check above.
    EXPECT_FALSE(manager.LoadSet(1, "Objects/../Objects/A"));
}

} // namespace
