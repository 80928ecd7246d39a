// The campaign file's reader: the header's checks, what a read campaign holds, the round trip through the
// writer, and the bounds a hostile file meets.

#include "Campaign/CampaignFileFormat.h"
#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/TurretComponent.h"
#include "Map/Map.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include "CampaignBytes.h"
#include "CampaignDoubles.h"
#include "CampaignVersionBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CampaignTesting;

namespace
{

// A level of the current version in state 1.
std::string LevelBytes(const uint32_t id, const std::vector<SSlotBytes>& slots,
                       const std::array<SSideBytes, 4>& sides = {})
{
    return LevelBytesOf(kCampaignVersion, id, slots, sides, 1);
}

std::string PathBytes(const uint32_t id, const uint32_t points)
{
    std::string bytes;
    // The order of these writes is the record's layout: id, name, state, two colours, point count,
    // then the points as pairs of floats. The count is written as given, so a test can ask for
    // fewer points than a path may have.
    PutU32(bytes, id);
    PutText(bytes, "Path");
    PutU32(bytes, 2);
    PutU32(bytes, 0xA0FFFF00);
    PutU32(bytes, 0xA0404040);
    PutU32(bytes, points);
    for (uint32_t i = 0; i < points; ++i)
    {
        // Point i lies at (i, 1), so the points are distinct and run in a straight line.
        PutF32(bytes, static_cast<float>(i));
        PutF32(bytes, 1.0f);
    }
    return bytes;
}

class CampaignReaderTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    bool Read(const CampaignSections& sections) { return ReadCampaignBytes(*m_Read, CampaignFile(sections)); }

    // One campaign serves a whole test. Loops that look at what a read left behind make a new one
    // for each row instead, so that no row sees the state of another.
    std::unique_ptr<CCampaign> m_Read = MakeCampaign();
};

struct SHeaderRow
{
    const char* m_Name;
    uint32_t m_Reserved;
    uint32_t m_Version;
};

TEST_F(CampaignReaderTest, TheHeaderRefusesOtherVersionsAndASecondWord)
{
    // Each row departs from an accepted header, second word 0 and version 12, in one value. The
    // members run reserved word then version, while CampaignFile takes the version first, so the
    // call below passes them in the other order.
    const SHeaderRow rows[] = {
        {"a second word of 1", 1, 12},
        {"version 0", 0, 0},
        {"version 13", 0, 13},
    };
    for (const SHeaderRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CEchoedLog log;
        EXPECT_FALSE(
            ReadCampaignBytes(*m_Read, CampaignFile(SmallestSections(), row.m_Version, row.m_Reserved)));
        EXPECT_TRUE(log.Contains("Done Loading Campaign!")) << "the first twelve bytes were read";
    }
}

TEST_F(CampaignReaderTest, AFileShorterThanItsFirstTwelveBytesIsRefusedBeforeLoading)
{
    CEchoedLog log;
    // The length is given because the literal holds NUL bytes; without it the string would end
    // after XC01 and be four bytes long instead of eight.
    EXPECT_FALSE(ReadCampaignBytes(*m_Read, std::string("XC01\0\0\0\0", 8)));
    // This is what separates the case from a refused header, where the message is logged although
    // the read fails.
    EXPECT_FALSE(log.Contains("Done Loading Campaign!"));
}

TEST_F(CampaignReaderTest, TheSmallestFileGetsTheGamesDefinitionsEveryOneAvailable)
{
    // One of the game's definitions is made unavailable beforehand, so the loop below fails if the
    // read merely carries the flag over.
    m_Definitions[0]->GetDesc().m_Available = false;
    CEchoedLog log;
    ASSERT_TRUE(Read(SmallestSections()));
    EXPECT_TRUE(log.Contains("Loading Components"));
    EXPECT_EQ(m_Read->GetName(), "C");
    EXPECT_EQ(m_Read->GetAuthor(), "A");
    EXPECT_EQ(m_Read->GetDescription(), "D");
    EXPECT_EQ(m_Read->GetDifficultyName(4), "Very Hard");
    // The smallest file brings no definitions of its own, so the campaign's list must match the
    // game's in number.
    ASSERT_EQ(m_Read->GetComponents().size(), m_Definitions.size());
    for (const auto& component : m_Read->GetComponents())
    {
        EXPECT_TRUE(component->GetDesc().m_Available) << component->GetDesc().m_Name;
    }
}

TEST_F(CampaignReaderTest, ASlotTakesItsLevelsIdAndKeepsItsNumber)
{
    CampaignSections sections = SmallestSections();
    sections[3] = ListBytes({LevelBytes(7, {{0x00050002, "/Missions/a.xmap"}})});
    ASSERT_TRUE(Read(sections));
    const SCampaignLevel* const level = m_Read->FindLevel(7);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetMissionCount(), 1u);
    // The stored 0x00050002 becomes 0x00070002: the high half is replaced by the id of the level
    // holding the slot, and the low half, slot number 2, is kept.
    EXPECT_EQ(level->GetMission(0)->m_Id, 0x00070002u);
    EXPECT_EQ(level->GetMission(0)->m_MissionPath, "/Missions/a.xmap");
    // A summary id packs the level one byte higher than a slot id does: 7 in the top byte, 2 in
    // the next and 3 in the low half.
    EXPECT_EQ(SCampaignLevelMission::SummaryId(7, 2, 3), 0x07020003u);
}

TEST_F(CampaignReaderTest, ReferencesThatNameNothingStayEmpty)
{
    CampaignSections sections = SmallestSections();
    // Side 0 names a missing path, side 1 path 1's end 2, side 2 path 1's end 1.
    sections[3] =
        ListBytes({LevelBytes(1, {}, {SSideBytes{9, 0}, SSideBytes{1, 2}, SSideBytes{1, 1}, SSideBytes{}})});
    // The section is emptied first, so that the start level's id is all it holds. It names level 5
    // while the file has only level 1, and the read still succeeds without a start level.
    sections[4].clear();
    PutU32(sections[4], 5);
    sections[5] = ListBytes({PathBytes(1, 6)});
    ASSERT_TRUE(Read(sections));
    const SCampaignLevel& level = *m_Read->FindLevel(1);
    EXPECT_EQ(m_Read->GetStartLevel(), nullptr);
    EXPECT_EQ(level.m_Sides[0].m_Path, nullptr);
    EXPECT_EQ(level.m_Sides[1].m_Path, nullptr) << "an end that is neither 0 nor 1";
    const SCampaignPath* const path = m_Read->FindPath(1);
    EXPECT_EQ(level.m_Sides[2].m_Path, path);
    // A valid reference is joined in both directions: side 2 points to the path, and end 1 of the
    // path points back to the level. End 0 is named by no accepted side and stays empty.
    EXPECT_EQ(path->m_Ends[1].m_Level, &level);
    EXPECT_EQ(path->m_Ends[0].m_Level, nullptr);
}

TEST_F(CampaignReaderTest, APathOfIdZeroIsJoinedToNoSideForZeroNamesNoPath)
{
    CampaignSections sections = SmallestSections();
    // Every side names path 0, end 0: no path at all.
    sections[3] = ListBytes({LevelBytes(1, {})});
    // A path with id 0 really is in the file, so the sides stay empty because 0 stands for no path
    // and not because a search failed.
    sections[5] = ListBytes({PathBytes(0, 4)});
    ASSERT_TRUE(Read(sections));
    const SCampaignLevel& level = *m_Read->FindLevel(1);
    for (const SCampaignLevelSide& side : level.m_Sides)
    {
        EXPECT_EQ(side.m_Path, nullptr);
    }
    const SCampaignPath* const path = m_Read->FindPath(0);
    // The path itself is kept and can be found by its id; only the joining is left out.
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->m_Ends[0].m_Level, nullptr);
    EXPECT_EQ(path->m_Ends[1].m_Level, nullptr);
}

TEST_F(CampaignReaderTest, AFileWithoutAStartLevelLeavesTheCursorOnNoLevel)
{
    // New puts a level under the cursor, so the read that follows has something to clear. Without
    // this step the cursor could be null from the start and the test would show nothing.
    ASSERT_TRUE(m_Read->New());
    ASSERT_NE(m_Read->GetCursor().GetLevel(), nullptr);
    ASSERT_TRUE(Read(SmallestSections()));
    EXPECT_EQ(m_Read->GetLevelCount(), 0u);
    EXPECT_EQ(m_Read->GetStartLevel(), nullptr);
    EXPECT_EQ(m_Read->GetCursor().GetLevel(), nullptr) << "the level it stood on is gone";
    // New also gives a campaign one trigger, as the round trip below shows, so a count of 0 means
    // that the read removed it.
    EXPECT_EQ(m_Read->GetTriggerSet()->GetTriggerCount(), 0u);
}

TEST_F(CampaignReaderTest, APathOfFewerThanFourPointsGetsFour)
{
    // Covers no points, one point and one short of the least allowed; all three reads succeed and
    // the list is filled up to four.
    for (const uint32_t points : {0u, 1u, 3u})
    {
        SCOPED_TRACE(points);
        CampaignSections sections = SmallestSections();
        sections[5] = ListBytes({PathBytes(1, points)});
        auto campaign = MakeCampaign();
        ASSERT_TRUE(ReadCampaignBytes(*campaign, CampaignFile(sections)));
        EXPECT_EQ(campaign->FindPath(1)->m_ControlPoints.size(), 4u);
    }
}

TEST_F(CampaignReaderTest, TheSellFractionIsClampedToAShare)
{
    // NaN needs its own row because every ordered comparison with it is false, so a clamp written
    // with plain comparisons could let it through; it has to become 0.
    const struct
    {
        const char* m_Name;
        float m_Stored;
        float m_Read;
    } rows[] = {
        {"a share", 0.25f, 0.25f},
        {"below", -1.0f, 0.0f},
        {"above", 2.0f, 1.0f},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        CampaignSections sections = SmallestSections();
        std::string& settings = sections[11];
        std::string stored;
        PutF32(stored, row.m_Stored);
        // The fraction is the four bytes at offset 16 of the settings. They are overwritten in
        // place, so the values after them keep their positions.
        settings.replace(16, 4, stored);
        auto campaign = MakeCampaign();
        ASSERT_TRUE(ReadCampaignBytes(*campaign, CampaignFile(sections)));
        EXPECT_EQ(campaign->GetShop().m_SellFraction, row.m_Read);
    }
}

TEST_F(CampaignReaderTest, BadRecordsFailTheRead)
{
    // The first word of a component record is its kind. Zero bytes follow it, so that the record
    // has more to read after the kind.
    std::string unknownKind;
    PutU32(unknownKind, 3);
    unknownKind += std::string(200, '\0');
    std::string manyLevels;
    PutU32(manyLevels, 10001);
    // Bytes are supplied for every level claimed, 57 each, so that this row meets the limit on the
    // number of levels; the row for too few bytes covers the other check.
    manyLevels += std::string(10001 * 57, '\0');
    std::string shortLevels;
    // Claims 1000 levels and supplies none of them, so the count has to be weighed against what is
    // left of the file.
    PutU32(shortLevels, 1000);
    const struct
    {
        const char* m_Name;
        size_t m_Slot;
        std::string m_Section;
    } rows[] = {
        {"four mission slots", 3, ListBytes({LevelBytes(1, {{1, ""}, {2, ""}, {3, ""}, {4, ""}})})},
        {"an unknown component kind", 13, ListBytes({unknownKind})},
        {"more levels than a campaign holds", 3, manyLevels},
        {"more levels than the bytes left hold", 3, shortLevels},
        {"a name without its NUL", 0, std::string(300, 'x')},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Every row starts again from good sections and spoils one, so a failed read can be traced
        // to the section named in the row.
        CampaignSections sections = SmallestSections();
        sections[row.m_Slot] = row.m_Section;
        auto campaign = MakeCampaign();
        EXPECT_FALSE(ReadCampaignBytes(*campaign, CampaignFile(sections)));
    }
}

TEST_F(CampaignReaderTest, AStartingComponentThatNamesNoDefinitionIsDropped)
{
    std::string engine;
    // The record opens with its kind, 2, and its id, 5, which is the id that the list of starting
    // components refers to below.
    PutU32(engine, 2);
    PutU32(engine, 5);
    PutU32(engine, 1);
    PutU32(engine, 1);
    PutU32(engine, 100);
    for (const char* text : {"Engine", "", "", "", "", ""})
    {
        PutText(engine, text);
    }
    for (int value = 0; value < 16; ++value)
    {
        PutF32(engine, 1.0f);
    }
    CampaignSections sections = SmallestSections();
    sections[13] = ListBytes({engine});
    std::string& settings = sections[11];
    // The list is a count of 2 followed by the ids 5 and 424242. These twelve bytes take the place
    // of the four-byte count at offset 24, so the settings grow by eight bytes before the file is
    // put together.
    std::string starting;
    PutU32(starting, 2);
    PutU32(starting, 5);
    PutU32(starting, 424242);
    settings.replace(24, 4, starting);
    ASSERT_TRUE(Read(sections));
    // Definitions in the file replace the game's instead of adding to them, so id 5 is looked up
    // among the file's own and 424242 matches nothing.
    ASSERT_EQ(m_Read->GetComponents().size(), 1u) << "the file's own definitions only";
    ASSERT_EQ(m_Read->GetStartingComponentCount(), 1u);
    EXPECT_EQ(m_Read->GetStartingComponent(0)->GetDesc().m_Id, 5);
}

class CampaignRoundTripTest : public CampaignReaderTest
{
protected:
    void SetUp() override
    {
        AddComponents();
        ASSERT_TRUE(m_Source->New());
        // New has already made this level; it has id 1, and the level created next gets id 2. The
        // tests find both again by these ids.
        SCampaignLevel& first = *m_Source->GetLevel(0);
        SCampaignLevel& second = *m_Source->CreateLevel();
        second.m_Name = "Second";
        second.SetState(SCampaignLevel::kHidden);
        second.SetPosition(10.0f, 4.0f, 1.5f);
        second.AddMission()->m_MissionPath = "/Missions/b.xmap";
        SCampaignPath& path = *m_Source->CreatePath();
        path.m_Name = "Road";
        // Five points are one more than the least a path may have, so the count cannot come out
        // right through filling up. The point at index 2 is the one compared after the read.
        path.m_ControlPoints = {{0, 0}, {1, 0}, {2, 3}, {4, 4}, {5, 4}};
        path.m_State = SCampaignPath::kEnabled;
        // All four bytes differ, so a colour stored or read in the wrong byte order would not
        // match.
        path.m_EnabledColour = 0x11223344;
        path.Connect(0, &first, 0);
        // The arguments are the path's end, the level and the level's side, so end 1 meets side 2
        // of the second level. Different numbers for end and side make a swap of the two visible.
        path.Connect(1, &second, 2);
        // The start is moved away from the level New made, so a reader that simply took the first
        // level would fail.
        m_Source->SetStartLevel(&second);
        SCampaignShop& shop = m_Source->GetShop();
        shop.m_StartingMoney = 77;
        // Trade is turned off while moving stays allowed, so the test sees a mix-up of the two
        // flags.
        shop.m_AllowTrade = false;
        shop.m_SellFraction = 0.75f;
        m_Source->SetRequireMatchingSave(true);
        m_Source->SetDifficultyName(2, "Middle");
    }

    void AddComponents()
    {
        SComponentDesc desc;
        desc.m_Id = 900;
        desc.m_Name = "Dash";
        desc.m_Stats.m_GravitySpring = 2.5f;
        SAbilityDesc ability;
        ability.m_Ability = kAbilityDash;
        // The five charges are not expected back: an artifact read from a campaign has -1, which
        // means unlimited.
        ability.m_Charges = 5;
        ability.m_Cooldown = 3.0f;
        auto artifact = std::make_unique<CActiveArtifactComponent>(desc, ability);
        artifact->AddBonusSlots();
        artifact->SetBonusId(0, kBonusSpeed);
        artifact->SetSpeedBonus(0.25f);
        // After the move the local pointer is empty, so everything the artifact needs has to be
        // set before this line.
        m_Definitions.push_back(std::move(artifact));
        for (const auto& component : m_Definitions)
        {
            // The pointer form of dynamic_cast gives null for any other kind, so each definition
            // gets only the additions that suit it. Hulls get one socket and turrets one cannon,
            // which the tests count after the read.
            if (auto* const hull = dynamic_cast<CHullComponent*>(component.get()))
            {
                SSocketDesc& socket = hull->AddSocket();
                socket.m_LocationX = 1.5f;
                socket.m_PreviewY = -2.0f;
                socket.m_Size = 3;
                socket.m_Type = 16;
            }
            if (auto* const turret = dynamic_cast<CTurretComponent*>(component.get()))
            {
                SCannonDesc cannon;
                // The flag, the rate and the equation stand for the three sorts of value a cannon
                // record stores: a switch, a number and a text.
                cannon.m_Gravity = false;
                cannon.m_Rate = 0.125f;
                cannon.m_EquationY = "sin(t)";
                turret->InsertCannon(cannon, -1);
            }
        }
    }

    std::unique_ptr<CCampaign> m_Source = MakeCampaign();
};

TEST_F(CampaignRoundTripTest, LevelsPathsAndSidesComeBack)
{
    bool written = false;
    ASSERT_TRUE(ReadCampaignBytes(*m_Read, WrittenCampaign(*m_Source, &written)));
    // The flag is set by the call above, so this also catches a writer that reports failure
    // although its bytes could be read.
    ASSERT_TRUE(written);
    ASSERT_EQ(m_Read->GetLevelCount(), 2u);
    const SCampaignLevel& second = *m_Read->FindLevel(2);
    EXPECT_EQ(second.m_Name, "Second");
    EXPECT_EQ(second.m_State, SCampaignLevel::kHidden);
    EXPECT_EQ(second.m_Position[0], 10.0f);
    EXPECT_EQ(second.m_Position[2], 1.5f);
    ASSERT_EQ(second.GetMissionCount(), 1u);
    // The slot's id is made of level 2 and slot number 1, so the numbers of slots start at 1 while
    // GetMission counts from 0.
    EXPECT_EQ(second.GetMission(0)->m_Id, 0x00020001u);
    EXPECT_EQ(second.GetMission(0)->m_MissionPath, "/Missions/b.xmap");
    EXPECT_EQ(m_Read->GetStartLevel(), &second);
    // Reading also moves the cursor to the start level, so it need not be set separately after a
    // load.
    EXPECT_EQ(m_Read->GetCursor().GetLevel(), &second);
    ASSERT_EQ(m_Read->GetPathCount(), 1u);
    const SCampaignPath& path = *m_Read->GetPath(0);
    EXPECT_EQ(path.m_Name, "Road");
    EXPECT_EQ(path.m_State, SCampaignPath::kEnabled);
    EXPECT_EQ(path.m_EnabledColour, 0x11223344u);
    EXPECT_EQ(path.m_ControlPoints.size(), 5u);
    EXPECT_EQ(path.m_ControlPoints[2].x, 2.0f) << "a free point keeps its place";
    EXPECT_EQ(path.m_Ends[0].m_Level, m_Read->FindLevel(1));
    EXPECT_EQ(path.m_Ends[0].m_Side, 0u);
    // The join is checked from the level's side as well as from the path's, since both have to be
    // rebuilt from the file and must agree.
    EXPECT_EQ(second.m_Sides[2].m_Path, &path);
    EXPECT_EQ(second.m_Sides[2].m_End, 1u);
}

TEST_F(CampaignRoundTripTest, SettingsAndDescriptionComeBack)
{
    ASSERT_TRUE(ReadCampaignBytes(*m_Read, WrittenCampaign(*m_Source)));
    EXPECT_EQ(m_Read->GetShop().m_StartingMoney, 77u);
    EXPECT_FALSE(m_Read->GetShop().m_AllowTrade);
    // Nothing in SetUp touches this flag, so it must still be true next to the trade flag that was
    // turned off.
    EXPECT_TRUE(m_Read->GetShop().m_AllowMove);
    EXPECT_EQ(m_Read->GetShop().m_SellFraction, 0.75f);
    EXPECT_TRUE(m_Read->RequiresMatchingSave());
    EXPECT_EQ(m_Read->GetDifficultyName(2), "Middle");
    EXPECT_EQ(m_Read->GetName(), "Campaign");
    ASSERT_EQ(m_Read->GetTriggerSet()->GetTriggerCount(), 1u);
    EXPECT_EQ(m_Read->GetTriggerSet()->GetTrigger(0)->m_Name, "Music");
    ASSERT_EQ(m_Read->GetMap()->GetLayerCount(), 1u);
    // The sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(m_Read->GetStartingComponentCount(), m_Source->GetStartingComponentCount());
    for (size_t i = 0; i < m_Read->GetStartingComponentCount(); ++i)
    {
        EXPECT_EQ(m_Read->GetStartingComponent(i)->GetDesc().m_Id,
                  m_Source->GetStartingComponent(i)->GetDesc().m_Id);
    }
}

TEST_F(CampaignRoundTripTest, ComponentDefinitionsComeBackAndArtifactChargesAreUnlimited)
{
    ASSERT_TRUE(ReadCampaignBytes(*m_Read, WrittenCampaign(*m_Source)));
    const ComponentList& read = m_Read->GetComponents();
    ASSERT_EQ(read.size(), m_Definitions.size());
    // Definitions are compared position by position, so the round trip must keep their order as
    // well as their contents.
    for (size_t i = 0; i < read.size(); ++i)
    {
        SCOPED_TRACE(m_Definitions[i]->GetDesc().m_Name);
        EXPECT_EQ(read[i]->GetKind(), m_Definitions[i]->GetKind());
        EXPECT_EQ(read[i]->GetDesc().m_Name, m_Definitions[i]->GetDesc().m_Name);
        EXPECT_EQ(read[i]->GetDesc().m_Stats.m_GravitySpring,
                  m_Definitions[i]->GetDesc().m_Stats.m_GravitySpring);
    }
    // The reference form of dynamic_cast throws if the component is of another kind, so a wrong
    // type ends the test here.
    const auto& artifact = dynamic_cast<const CActiveArtifactComponent&>(*m_Read->FindComponent(900));
    EXPECT_EQ(artifact.GetAbility().m_Ability, kAbilityDash);
    EXPECT_EQ(artifact.GetAbility().m_Cooldown, 3.0f);
    // The source had 5 charges. The cooldown and the speed bonus around it do come back as
    // written, so only the charges are replaced.
    EXPECT_EQ(artifact.GetAbility().m_Charges, -1);
    EXPECT_EQ(artifact.GetSpeedBonus(), 0.25f);
    EXPECT_EQ(artifact.GetDesc().m_Stats.m_GravitySpring, 2.5f);
    for (const auto& component : read)
    {
        if (const auto* const hull = dynamic_cast<const CHullComponent*>(component.get()))
        {
            // Asserted before the getters below use index 0, which needs a socket to be there.
            ASSERT_EQ(hull->GetSocketCount(), 1);
            EXPECT_EQ(hull->GetSocketLocationX(0), 1.5f);
            EXPECT_EQ(hull->GetSocketPreviewY(0), -2.0f);
            EXPECT_EQ(hull->GetSocketSize(0), 3);
            EXPECT_EQ(hull->GetSocketType(0), 16u);
        }
        if (const auto* const turret = dynamic_cast<const CTurretComponent*>(component.get()))
        {
            ASSERT_EQ(turret->GetCannonCount(), 1);
            EXPECT_FALSE(turret->GetCannon(0)->m_Gravity);
            EXPECT_EQ(turret->GetCannon(0)->m_Rate, 0.125f);
            EXPECT_EQ(turret->GetCannon(0)->m_EquationY, "sin(t)");
        }
    }
}
} // namespace
