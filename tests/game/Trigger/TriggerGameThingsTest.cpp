/*
 * Checks how trigger options, which refer to game things by kind and id, lead back to those
 * things. The fixture builds a mission with named things, a sound set loaded from a temporary
 * folder and a list of backdrops. The tests then follow an option along three paths: to a name
 * through CGameTriggerOptionNames, to a pointer through ResolveOption, and through a condition or
 * effect that describes itself or keeps resolved pointers after Prepare. An id that names nothing
 * shows as "NULL" in text and as a null pointer when resolved.
 */
#include "Trigger/ConditionCatalog.h"
#include "Trigger/Conditions.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/Effects.h"
#include "Trigger/GameTriggerOptionNames.h"
#include "Trigger/OptionResolution.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include "Core/SoundEffects/SoundEffect.h"
#include "Core/SoundEffects/SoundEffectManager.h"
#include "File/FsMountTable.h"
#include "GameRegion/GameRegion.h"

#include "GameClockFixture.h"
#include "ListBackdropSource.h"
#include "MissionDoubles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using GameTesting::CTestGame;
using GameTesting::SGameFixture;
using MissionTesting::SMissionFixture;

// A mission holding one named thing of each kind that options name, with a sound set read from the test's
// folder: its effect 5 is "Boom".
class TriggerGameThingsTest : public ::testing::Test, protected SMissionFixture
{
protected:
    // The order matters: the mount table is cleared and the sound file written before LoadFixedSet
    // looks for it. A failed ASSERT here leaves SetUp at once and GoogleTest then skips the test
    // body, so the tests can use the pointers below without checking them again.
    void SetUp() override
    {
        // Read from the test's folder, whatever an earlier test mounted.
        Corvath::FsMountTable::Global().Destroy();
        m_Files.WriteFile("Data/Sounds/fixed.txt",
                          "<soundset><effect>\nid = 5\nname = Boom\n</effect></soundset>");
        ASSERT_TRUE(m_SoundEffects->LoadFixedSet());
        m_Backdrops.Add(3, "Nebula");

        m_Variable = m_Mission->CreateVariable();
        m_Variable->m_Name = "Score";
        m_Timer = m_Mission->CreateTimer();
        m_Timer->m_Timer->SetName("Countdown");
        // CreateRegion is cast down because the tests need a CGameRegion, and a pointer
        // dynamic_cast answers null for another class, which the next line catches before SetName
        // would use it.
        m_Region = dynamic_cast<CGameRegion*>(m_Mission->CreateRegion());
        ASSERT_NE(m_Region, nullptr);
        m_Region->SetName("Gate");
        m_Objective = m_Mission->CreateObjective();
        m_Objective->m_Name = "Escape";
        m_Element = m_Mission->CreateElement();
        m_Element->m_Name = "Banner";
        m_CameraPath = m_Mission->CreateCameraPath();
        m_CameraPath->name = "Flyby";
        m_Trigger = m_Mission->GetTriggerSet()->CreateTrigger();
        m_Trigger->m_Name = "Opening";
    }
    // The mount table is global and outlives the fixture, so mounts made during one test would
    // otherwise still be there for the next.
    void TearDown() override { Corvath::FsMountTable::Global().Destroy(); }

    TempFolder m_Files;
    // Must stay declared after m_Files: members are initialised in order of declaration and this
    // one takes its root folder. Destruction runs in reverse, so this object goes before the
    // folder does.
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::unique_ptr<CSoundEffectManager> m_SoundEffects = std::make_unique<CSoundEffectManager>();
    ListBackdropSource m_Backdrops;
    std::unique_ptr<CMission> m_Mission = MakeMission();
    // This pointer and those after it are filled in SetUp with what m_Mission hands out. The
    // fixture never deletes them.
    SVariable* m_Variable = nullptr;
    SGameTimerEntry* m_Timer = nullptr;
    CGameRegion* m_Region = nullptr;
    SObjective* m_Objective = nullptr;
    SGameElement* m_Element = nullptr;
    SCameraPath* m_CameraPath = nullptr;
    CTrigger* m_Trigger = nullptr;
};

// Things carry signed ids and options unsigned ones. The explicit cast is needed because the case
// tables use braces, where a narrowing conversion from a variable does not compile. A negative id
// wraps modulo 2^32, so -1 becomes 0xFFFFFFFF.
uint32_t IdOf(int32_t id)
{
    return static_cast<uint32_t>(id);
}

// m_Set has to be true for GetText to show the value, since an unset option shows the label of its
// kind instead.
CTriggerOption SetOption(uint32_t kind, uint32_t id)
{
    CTriggerOption option(kind);
    option.m_Set = true;
    option.m_Id = id;
    return option;
}

TEST_F(TriggerGameThingsTest, OptionsShowTheNamesOfTheThingsTheirIdsName)
{
    const CGameTriggerOptionNames names(m_Mission.get(), m_SoundEffects.get(), &m_Backdrops);
    struct SNameCase
    {
        uint32_t kind;
        uint32_t id;
        const char* text;
    };
    // The fixture makes one thing of a kind, so the id one above it serves as an id that names
    // nothing. The force name "Players" needs no setup in the fixture.
    const SNameCase cases[] = {
        {kOptionVariable, IdOf(m_Variable->m_Id), "Score"},
        {kOptionTimer, IdOf(m_Timer->m_Id), "Countdown"},
        {kOptionTimer, IdOf(m_Timer->m_Id) + 1, "NULL"},
        {kOptionRegion, IdOf(m_Region->GetID()), "Gate"},
        {kOptionRegion, IdOf(m_Region->GetID()) + 1, "NULL"},
        {kOptionObjective, IdOf(m_Objective->m_Id), "Escape"},
        {kOptionObjective, IdOf(m_Objective->m_Id) + 1, "NULL"},
        {kOptionGameElement, IdOf(m_Element->m_Id), "Banner"},
        {kOptionCamera, IdOf(m_CameraPath->id), "Flyby"},
        {kOptionCamera, IdOf(m_CameraPath->id) + 1, "NULL"},
        {kOptionTrigger, IdOf(m_Trigger->m_Id), "Opening"},
        {kOptionTrigger, IdOf(m_Trigger->m_Id) + 1, "NULL"},
        {kOptionSoundEffect, 5, "Boom"},
        {kOptionSoundEffect, 6, "NULL"},
        {kOptionBackdrop, 3, "Nebula"},
        {kOptionBackdrop, 4, "NULL"},
        {kOptionForce, 7, "Players"},
        // A mission outside a campaign names no campaign things, and it has no object definitions.
        {kOptionObjectType, 1, "NULL"},
        {kOptionPath, 1, "NULL"},
        {kOptionLevel, 1, "NULL"},
        {kOptionComponent, 1, "NULL"},
        {kOptionMission, 0x00010001u, "NULL"},
    };
    for (const SNameCase& c : cases)
    {
        EXPECT_EQ(SetOption(c.kind, c.id).GetText(names), c.text) << "kind " << c.kind << " id " << c.id;
    }

    // The sound and backdrop sources may be null. Ids 5 and 3, found above, then read as "NULL",
    // while the region is still named because it comes from the mission.
    const CGameTriggerOptionNames withoutSources(m_Mission.get(), nullptr, nullptr);
    EXPECT_EQ(SetOption(kOptionSoundEffect, 5).GetText(withoutSources), "NULL");
    EXPECT_EQ(SetOption(kOptionBackdrop, 3).GetText(withoutSources), "NULL");
    EXPECT_EQ(SetOption(kOptionRegion, IdOf(m_Region->GetID())).GetText(withoutSources), "Gate");
}

TEST_F(TriggerGameThingsTest, DescriptionsNameTheThingsOfTheirGameAndTheExistingSoundEffects)
{
    const std::unique_ptr<ICondition> expired(CreateCondition(3, m_Mission.get()));
    expired->GetOption(0) = SetOption(kOptionTimer, IdOf(m_Timer->m_Id));
    // A hex escape runs on for as long as hex digits follow. Here the next characters are a
    // backslash, a bracket or a space, which end it; a text starting with a letter from A to F
    // would need the literal split in two.
    EXPECT_EQ(expired->GetString(), "\x8F\x8B(<0xFF606060>Countdown<0xFFAAAAAA>)\x8F is Expired");

    const std::unique_ptr<IEffect> play(CreateEffect(104, m_Mission.get()));
    play->GetOption(0) = SetOption(kOptionSoundEffect, 5);
    EXPECT_EQ(play->GetString(), "\x8FPlay Effect \x8B(<0xFF606060>Boom<0xFFAAAAAA>)\x8F");
    // The effect keeps the id and not the name, so the same object gives another text once the
    // manager is gone.
    m_SoundEffects.reset();
    EXPECT_EQ(play->GetString(), "\x8FPlay Effect \x8B(<0xFF606060>NULL<0xFFAAAAAA>)\x8F");
}

TEST_F(TriggerGameThingsTest, EachOptionResolvesToTheThingOfItsKind)
{
    using Field = std::function<const void*(const SResolvedOption&)>;
    // The pointers in SResolvedOption have different types, so these readers turn them into const
    // void*, which lets one table compare them by address.
    const Field region = [](const SResolvedOption& r) { return r.region; };
    const Field timer = [](const SResolvedOption& r) { return r.timer; };
    const Field objective = [](const SResolvedOption& r) { return r.objective; };
    const Field element = [](const SResolvedOption& r) { return r.element; };
    const Field cameraPath = [](const SResolvedOption& r) { return r.cameraPath; };
    const Field soundEffect = [](const SResolvedOption& r) { return r.soundEffect; };
    const Field variable = [](const SResolvedOption& r) { return r.variable; };
    // No case below expects an object. This reader is there for the count of non-null fields.
    const Field object = [](const SResolvedOption& r) { return r.object.Get(); };
    const std::vector<Field> fields = {region,     timer,       objective, element,
                                       cameraPath, soundEffect, variable,  object};
    struct SResolveCase
    {
        uint32_t kind;
        uint32_t id;
        Field field;
        const void* expected;
    };
    const SResolveCase cases[] = {
        {kOptionRegion, IdOf(m_Region->GetID()), region, m_Region},
        {kOptionRegion, IdOf(m_Region->GetID()) + 1, region, nullptr},
        {kOptionTimer, IdOf(m_Timer->m_Id), timer, m_Timer},
        {kOptionObjective, IdOf(m_Objective->m_Id), objective, m_Objective},
        {kOptionGameElement, IdOf(m_Element->m_Id), element, m_Element},
        {kOptionCamera, IdOf(m_CameraPath->id), cameraPath, m_CameraPath},
        {kOptionSoundEffect, 5, soundEffect, m_SoundEffects->FindSoundEffect(5)},
        {kOptionSoundEffect, 6, soundEffect, nullptr},
        {kOptionVariable, IdOf(m_Variable->m_Id), variable, m_Variable},
        // Ids of one kind name nothing of another.
        {kOptionTimer, IdOf(m_Region->GetID()), region, nullptr},
        {kOptionObjective, IdOf(m_Timer->m_Id), timer, nullptr},
    };
    for (const SResolveCase& c : cases)
    {
        const SResolvedOption resolved = ResolveOption(m_Mission.get(), SetOption(c.kind, c.id));
        EXPECT_EQ(c.field(resolved), c.expected) << "kind " << c.kind << " id " << c.id;
        // At most one field may be filled, and none is right for an id that names nothing, such as
        // sound effect 6. A timer option given the region's id may still find the timer if the two
        // ids happen to be equal, so the count is not fixed at zero there.
        size_t named = 0;
        for (const Field& field : fields)
        {
            named += field(resolved) != nullptr ? 1 : 0;
        }
        EXPECT_LE(named, 1u) << "kind " << c.kind << " id " << c.id;
    }
}

TEST_F(TriggerGameThingsTest, PartsResolveTheirOptionsWhenPrepared)
{
    const std::unique_ptr<IEffect> move(CreateEffect(68, m_Mission.get()));
    // Just the id is filled in and m_Set stays false, which shows that resolving does not depend
    // on it. Option 0 keeps its initial id and so resolves to no region.
    move->GetOption(1).m_Id = IdOf(m_Region->GetID());
    move->Prepare();
    const auto& moveRegion = dynamic_cast<const CEffectMoveRegionToRegion&>(*move);
    EXPECT_EQ(moveRegion.GetResolved(0).region, nullptr);
    EXPECT_EQ(moveRegion.GetResolved(1).region, m_Region);

    const std::unique_ptr<ICondition> complete(CreateCondition(12, m_Mission.get()));
    complete->GetOption(0).m_Id = IdOf(m_Objective->m_Id);
    complete->Prepare();
    EXPECT_EQ(dynamic_cast<const CConditionCheckObjectiveComplete&>(*complete).GetResolved(0).objective,
              m_Objective);

    // Preparing again resolves afresh.
    move->GetOption(1).m_Id = IdOf(m_Region->GetID()) + 1;
    // moveRegion refers to the same object as move, so it sees the new result. The null must
    // replace the region pointer kept from the first Prepare.
    move->Prepare();
    EXPECT_EQ(moveRegion.GetResolved(1).region, nullptr);
}

// A plain TEST needs a suite name of its own, because GoogleTest does not allow TEST and TEST_F in
// one suite. With m_Campaign set, a camera option has to come back empty from both resolving and
// naming.
TEST(TriggerGameThings, OnlyAMissionHasCameraPaths)
{
    SGameFixture fixture;
    CTestGame campaign(fixture.Setup());
    campaign.m_Campaign = true;
    EXPECT_EQ(ResolveOption(&campaign, SetOption(kOptionCamera, 1)).cameraPath, nullptr);
    EXPECT_EQ(SetOption(kOptionCamera, 1).GetText(CGameTriggerOptionNames(&campaign)), "NULL");
}

} // namespace
