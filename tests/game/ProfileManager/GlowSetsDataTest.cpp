// The glow sets the game ships, read from the data pack the build made.

#include "ProfileManager/ProfileManager.h"

#include "DataSet.h"
#include "RecordingGraphics.h"

#include "File/FsMountTable.h"
#include "Graphics/Texture.h"

#include <gtest/gtest.h>

namespace
{

class GlowSetsDataTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, so the recording graphics are there before textures are
        // read from the pack.
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
    }
    // The mount table is global and would otherwise carry the pack over into later tests.
    void TearDown() override { Corvath::FsMountTable::Global().Destroy(); }
};

} // namespace

TEST_F(GlowSetsDataTest, TheShippedGlowListGivesFourGlowsWithTheirTexturesAndTheEntryWithoutOne)
{
    CProfileManager manager;
    ASSERT_TRUE(manager.ReadGlowSets());
    // Four glows and the entry without a texture, which sits last with id -1.
    ASSERT_EQ(manager.GetGlowSetCount(), 5u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const SGlowSet* const glow = manager.GetGlowSet(i);
        // Ids count from 1 while the index counts from 0.
        EXPECT_EQ(glow->m_Id, static_cast<int32_t>(i + 1));
        ASSERT_NE(glow->m_Texture, nullptr);
        EXPECT_EQ(glow->m_Texture->GetWidth(), 64);
    }
    EXPECT_EQ(manager.GetGlowSet(4)->m_Id, -1);
    EXPECT_EQ(manager.GetGlowSet(4)->m_Texture, nullptr);
}
