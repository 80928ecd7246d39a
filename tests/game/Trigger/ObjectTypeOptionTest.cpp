/*
 * Follows an object type option from its number to the definition it names, both as text for
 * display and as a resolved pointer. The number holds the set's slot in its top byte and the
 * definition's id in the lower 24 bits. The fixture writes one small set to a temporary folder and
 * mounts it; each test then loads it into slot 2 of the game's object manager before asking.
 */
#include "GameObject/MatterDesc.h"
#include "ObjectManager/ObjectManager.h"
#include "Trigger/GameTriggerOptionNames.h"
#include "Trigger/OptionResolution.h"
#include "Trigger/TriggerOption.h"

#include "File/FsFolderMount.h"
#include "File/FsMountTable.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

using GameTesting::CTestGame;
using GameTesting::SGameFixture;

// A game whose object manager holds one folder set in slot 2.
class CGameWithObjects : public CTestGame
{
public:
    // The base class gets a pointer into this same object, so it is set in the body, once
    // m_Objects has been built.
    explicit CGameWithObjects(const SGameSetup& setup) : CTestGame(setup) { m_ObjectManager = &m_Objects; }

    CObjectManager m_Objects;
};

class ObjectTypeOptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made once per program run and shared by later tests; only the mounting below is
        // repeated.
        static std::unique_ptr<Corvath::FsFolderMount> mount;
        if (mount == nullptr)
        {
            std::string folder = (std::filesystem::temp_directory_path() / "object_type_XXXXXX").string();
            // mkdtemp writes the real name over the X characters, so folder holds the final path
            // afterwards.
            ASSERT_NE(mkdtemp(folder.data()), nullptr);
            std::filesystem::create_directory(std::filesystem::path(folder) / "Set");
            std::ofstream(std::filesystem::path(folder) / "Set" / "objects.txt")
                << "<objects>\n<ship>\nid = 7\nname = \"Hornet\"\nmesh = \"m\"\nmaterial = \"x\"\n</ship>\n"
                   "</objects>\n";
            mount = std::make_unique<Corvath::FsFolderMount>(folder);
        }
        // Other tests of this program empty the table.
        Corvath::FsMountTable::Global().Mount("Objects", mount.get());
    }

    static CTriggerOption TypeOption(const uint32_t id)
    {
        CTriggerOption option(kOptionObjectType);
        option.m_Set = true;
        option.m_Id = id;
        return option;
    }
};

TEST_F(ObjectTypeOptionTest, ALoadedDefinitionShowsItsNameAndResolvesToIt)
{
    SGameFixture fixture;
    CGameWithObjects game(fixture.Setup());
    ASSERT_TRUE(game.m_Objects.LoadSet(2, "Objects/Set"));
    // Slot 2 and id 7 give 0x02000007.
    const uint32_t id = 2u << 24 | 7;
    const SMatterDesc* const desc = game.m_Objects.FindDesc(id);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(TypeOption(id).GetText(CGameTriggerOptionNames(&game)), "Hornet");
    EXPECT_EQ(FindObjectDesc(&game, TypeOption(id)), desc);
    EXPECT_EQ(ResolveOption(&game, TypeOption(id)).objectDesc, desc);
}

TEST_F(ObjectTypeOptionTest, AnUnknownDefinitionShowsNullAndResolvesToNothing)
{
    SGameFixture fixture;
    CGameWithObjects game(fixture.Setup());
    ASSERT_TRUE(game.m_Objects.LoadSet(2, "Objects/Set"));
    // An id the set lacks, a slot with nothing loaded, and id 7 without its slot, which means slot
    // 0.
    const uint32_t rows[] = {2u << 24 | 8, 3u << 24 | 7, 7};
    for (const uint32_t id : rows)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(TypeOption(id).GetText(CGameTriggerOptionNames(&game)), "NULL");
        EXPECT_EQ(ResolveOption(&game, TypeOption(id)).objectDesc, nullptr);
    }
    // A game without an object manager names no definition.
    CTestGame bare(fixture.Setup());
    EXPECT_EQ(TypeOption(2u << 24 | 7).GetText(CGameTriggerOptionNames(&bare)), "NULL");
    EXPECT_EQ(FindObjectDesc(&bare, TypeOption(2u << 24 | 7)), nullptr);
}

} // namespace
