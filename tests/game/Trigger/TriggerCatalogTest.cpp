/*
 * These GoogleTest cases pin down the trigger catalogs and the conditions and effects made from
 * them. Catalog rows are looked up by id in a mission or a campaign table, and the factories turn
 * the same id into a part whose options are set directly through GetOption. Tests that need a live
 * object or variable build a CTestGame from SGameFixture and call Prepare where the part has to
 * resolve its ids first; the others pass a null game. Later cases check how option ids and values
 * resolve, and how Lua scripts see a part. Row counts, ids, option order and format strings are
 * literal here, so a deliberate catalog change has to be made in these expectations too.
 */
#include "Trigger/ConditionCatalog.h"
#include "Trigger/Conditions.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/Effects.h"
#include "Trigger/OptionResolution.h"
#include "Trigger/TriggerDescription.h"

#include "Core/Game.h"

#include "SandboxState.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

using GameTesting::CTestGame;
using GameTesting::SGameFixture;

// Counts the category headers and checks the shape of each row on the way. A header such as
// "<0xFF606060>General" must carry the grey colour tag and no factory, while an ordinary row such
// as "  Never" must be indented by two spaces. The checks are EXPECTs, so one bad row is reported
// and the count still completes.
template <typename Part> size_t CountHeaders(std::span<const STriggerCatalogEntry<Part>> rows)
{
    size_t headers = 0;
    for (const auto& row : rows)
    {
        if (row.m_Id == kCategoryHeaderId)
        {
            EXPECT_STREQ(row.m_Name, "Comment");
            EXPECT_EQ(row.m_Create, nullptr);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: 0 means the label begins with the tag, npos means it does not.
            EXPECT_EQ(std::string(row.m_Label).rfind("<0xFF606060>", 0), 0u) << row.m_Label;
            ++headers;
        }
        else
        {
            EXPECT_EQ(std::string(row.m_Label).rfind("  ", 0), 0u) << row.m_Label;
        }
    }
    return headers;
}

// Builds one part from each row that has a factory and collects the concrete classes. Because the
// result is a set, two rows that make the same class count once.
template <typename Part> std::set<std::type_index> ClassesOf(std::span<const STriggerCatalogEntry<Part>> rows)
{
    std::set<std::type_index> classes;
    for (const auto& row : rows)
    {
        if (row.m_Create != nullptr)
        {
            const std::unique_ptr<Part> part(row.m_Create());
            // typeid gives the dynamic class only for an object of a polymorphic type; applied to
            // the pointer it would give the same static type for each row.
            const Part& made = *part;
            classes.insert(typeid(made));
        }
    }
    return classes;
}

// Headers are included in the row totals, so the mission effects have 85 - 14 = 71 ordinary rows
// and the campaign effects 15 - 6 = 9. Those 80 rows give 74 distinct classes because some classes
// appear in both catalogs. For conditions, 30 + 6 ordinary rows give 30 classes.
TEST(TriggerCatalogs, EachCatalogHasItsRowsHeadersAndClasses)
{
    EXPECT_EQ(MissionConditionCatalog().size(), 37u);
    EXPECT_EQ(CountHeaders(MissionConditionCatalog()), 7u);
    EXPECT_EQ(CampaignConditionCatalog().size(), 9u);
    EXPECT_EQ(CountHeaders(CampaignConditionCatalog()), 3u);
    EXPECT_EQ(MissionEffectCatalog().size(), 85u);
    EXPECT_EQ(CountHeaders(MissionEffectCatalog()), 14u);
    EXPECT_EQ(CampaignEffectCatalog().size(), 15u);
    EXPECT_EQ(CountHeaders(CampaignEffectCatalog()), 6u);

    std::set<std::type_index> conditions = ClassesOf(MissionConditionCatalog());
    const std::set<std::type_index> campaignConditions = ClassesOf(CampaignConditionCatalog());
    // Merging into one set is what removes the classes common to both catalogs from the total.
    conditions.insert(campaignConditions.begin(), campaignConditions.end());
    EXPECT_EQ(conditions.size(), 30u);
    std::set<std::type_index> effects = ClassesOf(MissionEffectCatalog());
    const std::set<std::type_index> campaignEffects = ClassesOf(CampaignEffectCatalog());
    effects.insert(campaignEffects.begin(), campaignEffects.end());
    EXPECT_EQ(effects.size(), 74u);

    EXPECT_STREQ(MissionConditionCatalog()[0].m_Label, "<0xFF606060>General");
    EXPECT_STREQ(MissionConditionCatalog()[1].m_Label, "  Never");
}

// Counts the ids for which both effect catalogs make the same class. An id present in both is not
// enough, since 19 makes a different class in each game, so the parts are built and their dynamic
// types compared.
TEST(TriggerCatalogs, TheEffectsOfBothCatalogsKeepTheirIds)
{
    size_t shared = 0;
    for (const auto& row : CampaignEffectCatalog())
    {
        const auto* const mission = FindMissionEffectRow(row.m_Id);
        // The lookup gives null for an id the mission catalog lacks, and a row may have no
        // factory. Both must be ruled out before the two m_Create calls below.
        if (row.m_Create == nullptr || mission == nullptr || mission->m_Create == nullptr)
        {
            continue;
        }
        const std::unique_ptr<IEffect> a(row.m_Create());
        const std::unique_ptr<IEffect> b(mission->m_Create());
        const IEffect& campaignEffect = *a;
        const IEffect& missionEffect = *b;
        if (typeid(campaignEffect) == typeid(missionEffect))
        {
            ++shared;
        }
    }
    EXPECT_EQ(shared, 6u);
}

// One expected catalog row together with the part it makes. The campaign flag is needed besides
// the id because ids overlap: 2 is "Game Time" in the mission conditions and "Objective Complete"
// in the campaign ones.
struct SRowCase
{
    bool campaign;
    uint32_t id;
    const char* name;
    const char* label;
    // Expected option types in index order. Comparing whole vectors also checks the number of
    // options, and an empty list means the part takes none.
    std::vector<uint32_t> kinds;
    // Holds one %s for each entry in kinds, in the same order, so the first option fills the first
    // place.
    const char* format;
};

TEST(TriggerCatalogs, RowsGiveTheirNameLabelOptionsAndFormat)
{
    const SRowCase conditions[] = {
        {false,
         2,
         "Game Time",
         "  Game Time",
         {kOptionComparison, kOptionConstantOrVariable},
         "Game Time \x8B(%s)\x8F \x8B(%s)\x8F Seconds"},
        {false,
         4,
         "Entity Battery",
         "  Battery Comparison",
         {kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
         "\x8B(%s)\x8F's Battery [\x8B(%s)\x8F] \x8B(%s)\x8F \x8B(%s)\x8F"},
        {false,
         8,
         "Entity State",
         "  State",
         {kOptionObject, kOptionState},
         "\x8B(%s)\x8F State is \x8B(%s)\x8F"},
        {false, 202, "Any Player Moved", "  Any Player Moved", {}, "Any Player Moved"},
        {true,
         2,
         "Objective Complete",
         "  Complete",
         {kOptionObjective, kOptionSwitch},
         "\x8B(%s)\x8F Complete: \x8B(%s)\x8F"},
        {true,
         21,
         "Difficulty Level",
         "  Difficulty Level",
         {kOptionDifficulty},
         "Difficulty Level is \x8B(%s)\x8F"},
    };
    for (const SRowCase& row : conditions)
    {
        // Adds the row name to any failure in this pass, as the assertions below are shared by the
        // whole table.
        SCOPED_TRACE(row.name);
        const auto* const found =
            row.campaign ? FindCampaignConditionRow(row.id) : FindMissionConditionRow(row.id);
        // This has to be an ASSERT, because the next lines dereference the row and a null would
        // crash the test program instead of failing the test.
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->m_Name, row.name);
        EXPECT_STREQ(found->m_Label, row.label);
        // This overload takes the catalog choice as a flag, so it works with a null game; the
        // two-argument overload reads the choice from the game it is given.
        const std::unique_ptr<ICondition> condition(CreateCondition(row.id, row.campaign, nullptr));
        ASSERT_NE(condition, nullptr);
        std::vector<uint32_t> kinds;
        for (uint32_t i = 0; i < condition->GetOptionCount(); ++i)
        {
            kinds.push_back(condition->GetOption(i).m_Type);
        }
        EXPECT_EQ(kinds, row.kinds);
        EXPECT_EQ(condition->GetFormat(), row.format);
    }
    const SRowCase effects[] = {
        {false,
         103,
         "Set Camera Path",
         "  Set Path",
         {kOptionCamera, kOptionSwitch, kOptionSwitch},
         "Set Camera Path to \x8B(%s)\x8F: Snap location \x8B(%s)\x8F, Snap orientation \x8B(%s)\x8F"},
        {false,
         15,
         "Set Object State",
         "  Set State",
         {kOptionStateChange, kOptionObject},
         "\x8B(%s)\x8F State of \x8B(%s)\x8F"},
        {false,
         91,
         "Ambient Light Color",
         "  Set Ambient",
         {kOptionConstantOrVariable, kOptionConstantOrVariable, kOptionConstantOrVariable},
         "Set Ambient Light to \x8B(%s)\x8F[RED], \x8B(%s)\x8F[GREEN], \x8B(%s)\x8F[BLUE]"},
        {false,
         120,
         "Display Message",
         "  Display Message",
         {kOptionText, kOptionConstantOrVariable},
         "Display \x8B(%s)\x8F for \x8B(%s)\x8F seconds"},
        {true,
         2,
         "Path State",
         "  Change State",
         {kOptionPath, kOptionPathState},
         "Change State of \x8B(%s)\x8F to \x8B(%s)\x8F"},
        {true, 1, "Nothing", "  Nothing", {}, "Nothing"},
    };
    for (const SRowCase& row : effects)
    {
        SCOPED_TRACE(row.name);
        const auto* const found = row.campaign ? FindCampaignEffectRow(row.id) : FindMissionEffectRow(row.id);
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->m_Name, row.name);
        EXPECT_STREQ(found->m_Label, row.label);
        const std::unique_ptr<IEffect> effect(CreateEffect(row.id, row.campaign, nullptr));
        ASSERT_NE(effect, nullptr);
        std::vector<uint32_t> kinds;
        for (uint32_t i = 0; i < effect->GetOptionCount(); ++i)
        {
            kinds.push_back(effect->GetOption(i).m_Type);
        }
        EXPECT_EQ(kinds, row.kinds);
        EXPECT_EQ(effect->GetFormat(), row.format);
    }
}

// Checks that the factory picks its catalog from the game's m_Campaign flag. The same id therefore
// yields different classes: condition 2 and effect 19 are each created once per game and tested by
// dynamic_cast.
TEST(TriggerFactories, IdsMakeTheClassOfTheirGamesCatalogOrNothing)
{
    SGameFixture fixture;
    CTestGame mission(fixture.Setup());
    CTestGame campaign(fixture.Setup());
    // The two games share one setup and differ only in this flag, which has to be set before the
    // factory calls that depend on it.
    campaign.m_Campaign = true;

    const std::unique_ptr<ICondition> gameTime(CreateCondition(2, &mission));
    EXPECT_NE(dynamic_cast<CConditionGameTime*>(gameTime.get()), nullptr);
    // A part remembers the game it was created for and the id it was created from.
    EXPECT_EQ(gameTime->GetGame(), &mission);
    EXPECT_EQ(gameTime->GetType(), 2u);
    const std::unique_ptr<ICondition> objective(CreateCondition(2, &campaign));
    EXPECT_NE(dynamic_cast<CConditionCheckObjectiveComplete*>(objective.get()), nullptr);
    const std::unique_ptr<IEffect> swap(CreateEffect(19, &mission));
    EXPECT_NE(dynamic_cast<CEffectSwapAI*>(swap.get()), nullptr);
    const std::unique_ptr<IEffect> component(CreateEffect(19, &campaign));
    EXPECT_NE(dynamic_cast<CEffectSetCampaignComponentAvailable*>(component.get()), nullptr);
    EXPECT_EQ(component->GetTypeId(), 19u);

    struct SUnknown
    {
        uint32_t id;
        bool campaign;
    };
    // The flag is part of each case: 17 is unknown to the campaign conditions, and nothing is
    // claimed here about the mission ones. An unknown id must give null, not an exception or a
    // default part.
    for (const SUnknown unknown : {SUnknown{17, true}, SUnknown{1001, false}, SUnknown{1001, true},
                                   SUnknown{49999, false}, SUnknown{50000, false}, SUnknown{70000, true}})
    {
        EXPECT_EQ(CreateCondition(unknown.id, unknown.campaign, nullptr), nullptr) << unknown.id;
    }
    for (const SUnknown unknown : {SUnknown{6, true}, SUnknown{1001, false}, SUnknown{1001, true},
                                   SUnknown{60000, false}, SUnknown{80000, true}})
    {
        EXPECT_EQ(CreateEffect(unknown.id, unknown.campaign, nullptr), nullptr) << unknown.id;
    }
}

// An option that is not set shows its kind in white, as in "<0xFFFFFFFF>Object<0xFFAAAAAA>", while
// a set one shows its value in grey. GetString puts one \x8F in front of the filled format.
TEST(TriggerDescriptions, PartsDescribeThemselvesWithTheirOptionsInPlace)
{
    const std::unique_ptr<ICondition> alive(CreateCondition(206, false, nullptr));
    EXPECT_EQ(alive->GetString(), "\x8F\x8B(<0xFFFFFFFF>Object<0xFFAAAAAA>)\x8F is Alive");
    const std::unique_ptr<IEffect> kill(CreateEffect(14, false, nullptr));
    EXPECT_EQ(kill->GetString(), "\x8FKill \x8B(<0xFFFFFFFF>Object<0xFFAAAAAA>)\x8F");

    const std::unique_ptr<ICondition> gameTime(CreateCondition(2, false, nullptr));
    // m_Set is what switches an option from its placeholder to its value. With 30.0f as the
    // constant the text is "30", without decimals.
    gameTime->GetOption(0).m_Set = true;
    gameTime->GetOption(0).m_Compare = kCompareGreaterOrEqual;
    gameTime->GetOption(1).m_Set = true;
    gameTime->GetOption(1).m_Constant = 30.0f;
    EXPECT_EQ(gameTime->GetString(), "\x8FGame Time \x8B(<0xFF606060>>=<0xFFAAAAAA>)\x8F \x8B(<0xFF606060>30"
                                     "<0xFFAAAAAA>)\x8F Seconds");

    const std::unique_ptr<IEffect> message(CreateEffect(120, false, nullptr));
    message->GetOption(0).m_Set = true;
    // The text alone is longer than the description may be. The result is 510 bytes, counting the
    // leading \x8F, and the front is intact, so it is the end that gets cut off.
    message->GetOption(0).m_String = std::string(1023, 'm');
    const std::string described = message->GetString();
    EXPECT_EQ(described.size(), 510u);
    // The literal is split after \x8F because a hex escape takes as many hex digits as follow it.
    // The D of "Display" is one, so a joined literal would be read as \x8FD, which does not fit in
    // a char.
    EXPECT_EQ(described.rfind("\x8F"
                              "Display \x8B(<0xFF606060>mmm",
                              0),
              0u);

    // An option's own text is shown as it is, never read as a format.
    message->GetOption(0).m_String = "50%s %% %d";
    EXPECT_EQ(message->GetString().rfind("\x8F"
                                         "Display \x8B(<0xFF606060>50%s %% %d<0xFFAAAAAA>)\x8F for ",
                                         0),
              0u)
        << message->GetString();

    // An empty format gives this fixed red message, without the leading \x8F that a filled
    // description has.
    EXPECT_EQ(DescribeTriggerPart("", {}, nullptr), "<0xFFFF0000>FORMAT NOT SET");

    // Only the first eight options are shown: the ninth place stays empty.
    std::vector<CTriggerOption> nine;
    std::string format;
    for (int i = 0; i < 9; ++i)
    {
        // The reference from emplace_back is used only within this pass, as the next emplace_back
        // may reallocate the vector and invalidate it.
        CTriggerOption& constant = nine.emplace_back(kOptionConstant);
        constant.m_Set = true;
        constant.m_Constant = static_cast<float>(i + 1);
        format += "%s,";
    }
    std::string shown = "\x8F";
    for (int i = 1; i <= 8; ++i)
    {
        shown += "<0xFF606060>" + std::to_string(i) + "<0xFFAAAAAA>,";
    }
    // The format has nine places, each followed by a comma. The ninth place becomes empty but its
    // comma stays, hence the one extra comma after the eight values.
    EXPECT_EQ(DescribeTriggerPart(format, nine, nullptr), shown + ",");
}

// FillFormat replaces only %s and %%, taking the parts from left to right. It must not behave like
// printf, because other conversions have no matching argument.
TEST(TriggerDescriptions, FormatsAreFilledByPlacesOnly)
{
    std::array<std::string, kDescribedOptions> parts;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        // The parts are "1", "2" and so on, so the digits in a result show which part went into
        // which place.
        parts[i] = std::to_string(i + 1);
    }
    struct SFillCase
    {
        const char* format;
        const char* filled;
    };
    // In the second case eight places use up the parts and the ninth is left empty, giving
    // "12345678||". In the third, %d, %x, %n and a lone % at the end stay as written. In the last,
    // %% is consumed as a pair and leaves a literal "%s" that uses no part, so the real %s still
    // receives part 1.
    const SFillCase cases[] = {
        {"%s-%s", "1-2"},
        {"%s%s%s%s%s%s%s%s|%s|", "12345678||"},
        {"100%% %d %x %n %", "100% %d %x %n %"},
        {"%%s %s", "%s 1"},
    };
    for (const SFillCase& row : cases)
    {
        EXPECT_EQ(FillFormat(row.format, parts), row.filled) << row.format;
    }
}

// CopyFrom accepts only a part of the same type. Conditions 205 and 206 each have an option 0, so
// a copy would be possible by index alone; the source option is set so that a partial copy would
// show up in the target.
TEST(TriggerParts, CopyingBetweenTypesIsRefusedAndChangesNothing)
{
    const std::unique_ptr<ICondition> alive(CreateCondition(206, false, nullptr));
    const std::unique_ptr<ICondition> dead(CreateCondition(205, false, nullptr));
    dead->GetOption(0).m_Set = true;
    dead->GetOption(0).m_Id = 9;
    EXPECT_FALSE(alive->CopyFrom(*dead));
    EXPECT_FALSE(alive->GetOption(0).m_Set);
    // The description still shows the placeholder, which confirms that neither the set flag nor
    // the id 9 leaked across.
    EXPECT_EQ(alive->GetString(), "\x8F\x8B(<0xFFFFFFFF>Object<0xFFAAAAAA>)\x8F is Alive");
    const std::unique_ptr<ICondition> other(CreateCondition(206, false, nullptr));
    EXPECT_TRUE(alive->CopyFrom(*other));

    const std::unique_ptr<IEffect> set(CreateEffect(21, false, nullptr));
    const std::unique_ptr<IEffect> stop(CreateEffect(23, false, nullptr));
    stop->GetOption(0).m_Set = true;
    EXPECT_FALSE(set->CopyFrom(*stop));
    EXPECT_FALSE(set->GetOption(0).m_Set);
    const std::unique_ptr<IEffect> sameType(CreateEffect(23, false, nullptr));
    // The same source that was refused above is accepted by an effect with id 23, so the refusal
    // depends on the type and not on the source's contents.
    EXPECT_TRUE(sameType->CopyFrom(*stop));
    EXPECT_TRUE(sameType->GetOption(0).m_Set);
}

// Follows the object's reference count through Prepare, Clone, destruction and a changed id. A
// clone that copied the pointer without adding a reference would drop the original's reference
// when destroyed.
TEST(TriggerParts, AClonedEffectHoldsItsOwnReferenceOnTheResolvedObject)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    const ObjectHolder<CTestMatterObject> object(new CTestMatterObject());
    object->SetID(7);
    ASSERT_TRUE(game.AddObject(object.get()));
    const std::unique_ptr<IEffect> kill(CreateEffect(14, &game));
    kill->GetOption(0).m_Set = true;
    kill->GetOption(0).m_Id = 7;
    // The baseline is read after the holder and the game have the object, so any later difference
    // comes from the effects.
    const uint32_t unheld = object->RefCount();
    // Prepare turns id 7 into the registered object and keeps one reference to it.
    kill->Prepare();
    const uint32_t prepared = object->RefCount();
    EXPECT_EQ(prepared, unheld + 1);
    kill->Prepare();
    EXPECT_EQ(object->RefCount(), prepared) << "preparing again releases the reference it replaces";
    // The clone takes over the resolved object without a Prepare of its own, and adds a second
    // reference for it.
    std::unique_ptr<IEffect> clone(kill->Clone());
    EXPECT_EQ(object->RefCount(), prepared + 1);
    // The reference form of dynamic_cast throws std::bad_cast if the clone has another class, so
    // the test also fails on a wrong type.
    EXPECT_EQ(dynamic_cast<CEffectKillUnit&>(*clone).GetResolvedObject(0), object.get());
    EXPECT_TRUE(clone->GetOption(0).m_Set);
    EXPECT_EQ(clone->GetTypeId(), 14u);

    clone.reset();
    EXPECT_EQ(object->RefCount(), prepared);
    // The current-object id resolves to nothing, so this Prepare releases the old reference and
    // takes no new one, which brings the count back to the baseline.
    kill->GetOption(0).m_Id = kCurrentObjectId;
    kill->Prepare();
    EXPECT_EQ(object->RefCount(), unheld);
}

// Some effects need networking by class, even when freshly made. Others need it only once the
// variable they write is networked. The expected order for a writer is Prepare, then
// CollectVariables, which marks the variable, and then NeedsNetworking.
TEST(TriggerParts, NetworkingIsNeededByItsClassesAndByWritersOfNetworkedVariables)
{
    // The camera paths, the game elements, visibility, gravity, lock-on, the six player permissions,
    // dynamics, AI, the variable randomizer and the three ghost effects.
    const std::set<uint32_t> networkedIds = {4,  87, 94, 95, 103, 86, 122, 11, 83, 93, 69,
                                             70, 71, 72, 73, 74,  96, 19,  67, 36, 97, 98};
    // Comparing complete sets catches both an effect that lost its networking and one that gained
    // it. Writers such as 40 and 105 are not expected here, because a fresh part has no resolved
    // variable yet.
    std::set<uint32_t> networked;
    for (const auto& row : MissionEffectCatalog())
    {
        if (row.m_Create != nullptr)
        {
            const std::unique_ptr<IEffect> effect(row.m_Create());
            if (effect->NeedsNetworking())
            {
                networked.insert(row.m_Id);
            }
        }
    }
    EXPECT_EQ(networked, networkedIds);
    for (const auto& row : CampaignEffectCatalog())
    {
        if (row.m_Create != nullptr)
        {
            const std::unique_ptr<IEffect> effect(row.m_Create());
            EXPECT_FALSE(effect->NeedsNetworking()) << row.m_Name;
        }
    }

    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    SVariable* const written = game.CreateVariable();
    SVariable* const read = game.CreateVariable();
    const std::unique_ptr<IEffect> add(CreateEffect(40, &game));
    // With the constant switched off, option 0 names the variable to read; option 1 names the one
    // to write.
    add->GetOption(0).m_UseConstant = false;
    add->GetOption(0).m_Id = static_cast<uint32_t>(read->m_Id);
    add->GetOption(1).m_Id = static_cast<uint32_t>(written->m_Id);
    add->Prepare();
    EXPECT_FALSE(add->NeedsNetworking());
    std::vector<SVariable*> collected;
    // The list stays empty even though option 0 names a variable. The visible effect of the call
    // is on the written variable, which becomes networked and turns the next NeedsNetworking
    // answer to true.
    add->CollectVariables(collected);
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(written->m_Networked);
    EXPECT_TRUE(add->NeedsNetworking());

    // Each writer with its variable option resolved: networked once that variable is, which it marks.
    struct SWriter
    {
        uint32_t id;
        // Index of the option that holds the written variable: 0 for effects 105 and 28, 1 for 40
        // and 107.
        uint32_t written;
    };
    for (const SWriter writer : {SWriter{105, 0}, SWriter{28, 0}, SWriter{40, 1}, SWriter{107, 1}})
    {
        SCOPED_TRACE(writer.id);
        // A new variable for each writer, since the flag set in an earlier pass would make the
        // first check fail.
        SVariable* const target = game.CreateVariable();
        const std::unique_ptr<IEffect> effect(CreateEffect(writer.id, &game));
        effect->GetOption(writer.written).m_Id = static_cast<uint32_t>(target->m_Id);
        EXPECT_FALSE(effect->NeedsNetworking());
        std::vector<SVariable*> untouched;
        // Collecting before Prepare must leave the variable alone: setting the id is not enough,
        // the writer marks only what it has resolved.
        effect->CollectVariables(untouched);
        EXPECT_FALSE(target->m_Networked) << "marked before it resolved";
        effect->Prepare();
        EXPECT_FALSE(effect->NeedsNetworking());
        effect->CollectVariables(untouched);
        EXPECT_TRUE(untouched.empty());
        EXPECT_TRUE(target->m_Networked);
        EXPECT_TRUE(effect->NeedsNetworking());
    }

    // Both bounds read the same variable: it is reported once, and not once it is networked.
    const std::unique_ptr<IEffect> randomize(CreateEffect(67, &game));
    for (const uint32_t i : {1u, 2u})
    {
        randomize->GetOption(i).m_UseConstant = false;
        randomize->GetOption(i).m_Id = static_cast<uint32_t>(read->m_Id);
    }
    // The list is still empty from the earlier call, so the single entry comes from this effect.
    // No Prepare is called, so reading variables are found from the option ids, unlike the written
    // ones above.
    randomize->CollectVariables(collected);
    EXPECT_EQ(collected, std::vector<SVariable*>{read});
    const std::unique_ptr<ICondition> comparison(CreateCondition(10, &game));
    comparison->GetOption(0).m_Id = static_cast<uint32_t>(read->m_Id);
    EXPECT_FALSE(comparison->ReadsNetworkedVariable());
    // The condition was created and given its id before the flag changed, so the answer follows
    // the variable's present state and is not remembered from setup.
    read->m_Networked = true;
    EXPECT_TRUE(comparison->ReadsNetworkedVariable());

    // A Constant/Variable option reads its variable only when it does not use its constant.
    SVariable* const bound = game.CreateVariable();
    bound->m_Networked = true;
    const std::unique_ptr<ICondition> playerCount(CreateCondition(22, &game));
    playerCount->GetOption(1).m_UseConstant = true;
    // The id is filled in while the constant is in use, to show that it is then ignored. Only
    // m_UseConstant changes between the two checks.
    playerCount->GetOption(1).m_Id = static_cast<uint32_t>(bound->m_Id);
    EXPECT_FALSE(playerCount->ReadsNetworkedVariable());
    playerCount->GetOption(1).m_UseConstant = false;
    EXPECT_TRUE(playerCount->ReadsNetworkedVariable());

    bound->m_Networked = false;
    const std::unique_ptr<IEffect> message(CreateEffect(120, &game));
    message->GetOption(1).m_UseConstant = true;
    message->GetOption(1).m_Id = static_cast<uint32_t>(bound->m_Id);
    std::vector<SVariable*> readByMessage;
    message->CollectVariables(readByMessage);
    EXPECT_TRUE(readByMessage.empty());
    message->GetOption(1).m_UseConstant = false;
    message->CollectVariables(readByMessage);
    EXPECT_EQ(readByMessage, std::vector<SVariable*>{bound});
}

// Object ids from 0xFFFFFF00 upward stand for player ships by slot, so 0xFFFFFF02 gives ships[2].
// Other ids are looked up among the registered objects, and an unregistered one gives null, as
// does the current-object id.
TEST(OptionConventions, ObjectIdsNameThePlayersShipsOrTheRegisteredObjectAndCurrentNothing)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    std::vector<ObjectHolder<CTestMatterObject>> ships;
    for (size_t slot = 0; slot < CGame::kPlayerSlots; ++slot)
    {
        // The local vector holds a reference to each ship, so the pointers compared in the table
        // stay valid for the whole test.
        game.m_PlayerShips[slot] = ships.emplace_back(new CTestMatterObject()).get();
    }
    const ObjectHolder<CTestMatterObject> registered(new CTestMatterObject());
    registered->SetID(0x10000005u);
    ASSERT_TRUE(game.AddObject(registered.get()));

    struct SObjectCase
    {
        uint32_t id;
        IGameObject* expected;
    };
    const SObjectCase cases[] = {
        {kCurrentObjectId, nullptr},   {0xFFFFFF00u, ships[0].get()}, {0xFFFFFF01u, ships[1].get()},
        {0xFFFFFF02u, ships[2].get()}, {0xFFFFFF03u, ships[3].get()}, {0x10000005u, registered.get()},
        {0x10000006u, nullptr},
    };
    for (const SObjectCase& c : cases)
    {
        CTriggerOption option(kOptionObject);
        option.m_Id = c.id;
        EXPECT_EQ(ResolveObject(&game, option).Get(), c.expected) << std::hex << c.id;
    }
}

// ValueOf takes the constant if the option uses it, otherwise the variable's value, and zero if
// there is no variable.
TEST(OptionConventions, ValuesComeFromTheConstantElseTheVariableElseZero)
{
    SVariable variable;
    variable.m_Value = 4.0f;
    CTriggerOption constant(kOptionConstantOrVariable);
    constant.m_Constant = 2.5f;
    // The copy keeps the constant 2.5, so the zero expected for a null variable shows that the
    // constant is not used as a fallback.
    CTriggerOption fromVariable = constant;
    fromVariable.m_UseConstant = false;
    EXPECT_EQ(ValueOf(constant, &variable), 2.5f);
    EXPECT_EQ(ValueOf(fromVariable, &variable), 4.0f);
    EXPECT_EQ(ValueOf(fromVariable, nullptr), 0.0f);

    // The style switch chooses between a plain value and a percentage taken as a fraction: 50
    // stays 50 when off and becomes 50 / 100 = 0.5 when on.
    CTriggerOption style(kOptionStyle);
    EXPECT_EQ(StyledValue(style, 50.0f), 50.0f);
    style.m_Switch = true;
    EXPECT_EQ(StyledValue(style, 50.0f), 0.5f);
}

struct SScriptCase
{
    const char* script; // answers a text
    // Null stands for the type of the part's option 0, which differs between the two parts tested;
    // other values are the same for both.
    const char* result;
};

// Game Time's options are a comparison (kind 0) and a constant or variable (kind 5); Set Timer's a timer
// (kind 6) and a constant or variable.
TEST(TriggerPartScript, ScriptsReadOptionsByIndexAndTheDescription)
{
    // A missing index means 0, and fractions are cut toward zero, so 1.9 gives option 1 and -0.5
    // gives option 0. Indexes out of range, NaN and the infinities return no value at all;
    // select('#') proves this, since tostring of a parenthesised call shows nil either way. 2^32
    // matters because a plain 32-bit wrap would turn it into 0 and find an option.
    const SScriptCase cases[] = {
        {"return tostring(part:GetOption().type)", nullptr},
        {"return tostring(part:GetOption(0).type)", nullptr},
        {"return tostring(part:GetOption(1).type)", "5"},
        {"return tostring((part:GetOption(2)))", "nil"},
        {"return tostring((part:GetOption(-1)))", "nil"},
        {"return tostring(select('#', part:GetOption(2)))", "0"},
        {"return tostring(select('#', part:GetOption(-1)))", "0"},
        {"return tostring(part:GetOption(1.9).type)", "5"},
        {"return tostring(part:GetOption(-0.5).type)", nullptr},
        {"return tostring(select('#', part:GetOption(1e300)))", "0"},
        {"return tostring(select('#', part:GetOption(-1e300)))", "0"},
        {"return tostring(select('#', part:GetOption(2^32)))", "0"},
        {"return tostring(select('#', part:GetOption(0/0)))", "0"},
        {"return tostring(select('#', part:GetOption(1/0)))", "0"},
    };
    const std::unique_ptr<ICondition> condition(CreateCondition(2, false, nullptr));
    const std::unique_ptr<IEffect> effect(CreateEffect(21, false, nullptr));
    struct SPart
    {
        // Not owned: the condition and effect above keep the parts alive while the scripts run.
        Corvath::LuaObject* object;
        const char* firstKind;
        std::string description;
    };
    for (const SPart& part :
         {SPart{condition.get(), "0", condition->GetString()}, SPart{effect.get(), "6", effect->GetString()}})
    {
        SCOPED_TRACE(part.firstKind);
        // Each part gets its own Lua state, so the globals "part" and "result" cannot carry over
        // from the previous one.
        SandboxState sandbox;
        part.object->Push(sandbox.get());
        sandbox.SetGlobal("part");
        for (const SScriptCase& c : cases)
        {
            // The script is a function body with its own return, so it is wrapped in a function
            // that is called at once and its answer stored in a global. Run gives an empty string
            // on success; stopping on anything else avoids reading a stale result.
            ASSERT_EQ(sandbox.Run(std::string("result = (function() ") + c.script + " end)()"), "")
                << c.script;
            lua_getglobal(sandbox.get(), "result");
            EXPECT_STREQ(lua_tostring(sandbox.get(), -1), c.result != nullptr ? c.result : part.firstKind)
                << c.script;
            // The pop comes after the comparison because the pointer from lua_tostring is only
            // guaranteed while the value is on the stack. It also keeps the stack level across the
            // cases.
            lua_pop(sandbox.get(), 1);
        }
        ASSERT_EQ(sandbox.Run("result = part:GetString()"), "");
        lua_getglobal(sandbox.get(), "result");
        // The description was taken in C++ before any script ran, so this also shows that reading
        // options from Lua does not change the part's text.
        EXPECT_EQ(lua_tostring(sandbox.get(), -1), part.description);
        lua_pop(sandbox.get(), 1);
    }
}

} // namespace
