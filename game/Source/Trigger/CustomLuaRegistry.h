#pragma once

#include "Trigger/ScriptPartState.h"
#include "Trigger/TriggerCatalogEntry.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ICondition;
class IEffect;

// The conditions and effects that scripts define, for missions and for campaigns, and the script state
// they live in. Scripts declare them as entries of four global tables, in order: "CustomLuaConditions"
// (mission conditions, ids from 50000), "CustomLuaCampaignConditions" (from 70000), "CustomLuaEffects"
// (mission effects, from 60000) and "CustomLuaCampaignEffects" (from 80000). Entry i (counted from 1) of a
// table becomes the row of id first + i - 1: a table with a text "name", an optional text "label" for the
// editor's menu, and the functions LuaCondition and LuaEffect call. Rows are only appended, so an id names
// the same row for the whole run. A part of a row is made on a fresh table with the entry's fields.
//
// The declarations come with the game data: the script kScriptPath, read through the mount table when the
// registry is first used. Main thread only.
class CustomLuaRegistry
{
public:
    static constexpr uint32_t kFirstMissionConditionId = 50000;
    static constexpr uint32_t kFirstCampaignConditionId = 70000;
    static constexpr uint32_t kFirstMissionEffectId = 60000;
    static constexpr uint32_t kFirstCampaignEffectId = 80000;
    // The most rows of one list: the ranges of the four lists stay apart.
    static constexpr size_t kMaxRows = 1000;
    static constexpr const char* kScriptPath = "Data/Scripts/TriggerParts.lua";

    CustomLuaRegistry(const CustomLuaRegistry&) = delete;
    CustomLuaRegistry& operator=(const CustomLuaRegistry&) = delete;

    // The registry, made on the first call; it lives to the end of the run.
    static CustomLuaRegistry& Instance();

    // The row at id - first of its list, or null.
    const STriggerCatalogEntry<ICondition>* FindMissionCondition(uint32_t id) const;
    const STriggerCatalogEntry<ICondition>* FindCampaignCondition(uint32_t id) const;
    const STriggerCatalogEntry<IEffect>* FindMissionEffect(uint32_t id) const;
    const STriggerCatalogEntry<IEffect>* FindCampaignEffect(uint32_t id) const;

    std::span<const STriggerCatalogEntry<ICondition>> ConditionRows(bool campaign) const;
    std::span<const STriggerCatalogEntry<IEffect>> EffectRows(bool campaign) const;

    // Runs a chunk of declarations in the registry's state and turns the entries they added into rows;
    // false when it does not compile or fails (what it declared before the failure still counts).
    bool RunDeclarations(std::string_view text, const char* name);

    CScriptPartState& GetScripts() { return m_Scripts; }

private:
    enum EList : size_t
    {
        kMissionConditions,
        kCampaignConditions,
        kMissionEffects,
        kCampaignEffects,
        kListCount,
    };

    struct SDeclaration
    {
        std::string name;
        std::string label;
        // The entry's table, kept in the state's registry.
        int table;
    };

    CustomLuaRegistry();
    ~CustomLuaRegistry() = default;

    void LoadGameData();
    void CollectRows(EList list);
    bool TakeDeclaration(EList list, uint32_t entry);
    // Pushes a fresh table with the fields of the list's declaration at index; false when there is none.
    bool PushPartTable(EList list, size_t index);
    ICondition* MakeCondition(uint32_t id);
    IEffect* MakeEffect(uint32_t id);

    static ICondition* CreateConditionOfRow(const STriggerCatalogEntry<ICondition>& row);
    static IEffect* CreateEffectOfRow(const STriggerCatalogEntry<IEffect>& row);

    CScriptPartState m_Scripts;
    // Reserved to kMaxRows when made, so that rows and the names they point at never move.
    std::array<std::vector<SDeclaration>, kListCount> m_Declarations;
    std::array<std::vector<STriggerCatalogEntry<ICondition>>, 2> m_ConditionRows;
    std::array<std::vector<STriggerCatalogEntry<IEffect>>, 2> m_EffectRows;
};
