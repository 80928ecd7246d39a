/*
 * Runs a Lua script that declares extra conditions and effects, and turns the declarations into
 * catalog rows that can be looked up by id. The script fills four global tables; after each run
 * their new entries become declarations and rows, with ids that follow from their position. A
 * row's creator leads back to the single instance, which copies the declared table onto the Lua
 * stack and then constructs the condition or effect. Rows point into the strings of the
 * declarations, so stored declarations must not move.
 */
#include "Trigger/CustomLuaRegistry.h"

#include "Trigger/LuaCondition.h"
#include "Trigger/LuaEffect.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"
#include "Toolbox/Log.h"

#include <new>

namespace
{
const Corvath::LogSource kLog{0x221, "Source/Trigger/CustomLuaRegistry"};

// Indexed by EList, as are the first ids below, so the order of both arrays has to match the enum.
constexpr std::array<const char*, 4> kTableNames = {"CustomLuaConditions", "CustomLuaCampaignConditions",
                                                    "CustomLuaEffects", "CustomLuaCampaignEffects"};
constexpr std::array<uint32_t, 4> kFirstIds = {
    CustomLuaRegistry::kFirstMissionConditionId, CustomLuaRegistry::kFirstCampaignConditionId,
    CustomLuaRegistry::kFirstMissionEffectId, CustomLuaRegistry::kFirstCampaignEffectId};

// The text field of the table on top of the stack, read without metamethods; none for another value.
bool RawTextField(lua_State* state, const char* key, std::string& text)
{
    lua_pushstring(state, key);
    lua_rawget(state, -2);
    // The exact type is tested because lua_tolstring also accepts a number and would convert it to
    // text.
    const bool isText = lua_type(state, -1) == LUA_TSTRING;
    if (isText)
    {
        size_t length = 0;
        const char* const chars = lua_tolstring(state, -1, &length);
        // Copied before the pop, after which Lua no longer guarantees the characters; the explicit
        // length keeps embedded zeros.
        text.assign(chars, length);
    }
    lua_pop(state, 1);
    return isText;
}

} // namespace

CustomLuaRegistry& CustomLuaRegistry::Instance()
{
    static CustomLuaRegistry registry;
    return registry;
}

CustomLuaRegistry::CustomLuaRegistry()
{
    for (std::vector<SDeclaration>& declarations : m_Declarations)
    {
        // Room for the full limit is taken at once, so adding a declaration never reallocates. A
        // move could change the address of a short string and leave the rows with dangling names.
        declarations.reserve(kMaxRows);
    }
    for (size_t campaign = 0; campaign < 2; ++campaign)
    {
        m_ConditionRows[campaign].reserve(kMaxRows);
        m_EffectRows[campaign].reserve(kMaxRows);
    }
    lua_State* const state = m_Scripts.GetState();
    if (state == nullptr)
    {
        return;
    }
    for (const char* const name : kTableNames)
    {
        lua_newtable(state);
        lua_setfield(state, LUA_GLOBALSINDEX, name);
    }
    LoadGameData();
}

void CustomLuaRegistry::LoadGameData()
{
    Corvath::FsFile* const file = Corvath::FsOpenFile(kScriptPath, Corvath::FS_OPEN_READ_ONLY);
    if (file == nullptr)
    {
        return;
    }
    const uint64_t size = file->GetSize();
    // Tested before the buffer is allocated and before the size is narrowed to 32 bits for the
    // read.
    if (size > CScriptPartState::kMaxChunkLength)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "%s of %llu bytes is refused: it may hold at most %zu", kScriptPath,
                           static_cast<unsigned long long>(size), CScriptPartState::kMaxChunkLength);
        file->Close();
        return;
    }
    std::string text(static_cast<size_t>(size), '\0');
    const uint32_t read = file->Read(text.data(), static_cast<uint32_t>(text.size()));
    file->Close();
    // A short read is dropped whole, so a script cut off midway does not run.
    if (read != text.size())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "%s could not be read",
                           kScriptPath);
        return;
    }
    RunDeclarations(text, kScriptPath);
}

bool CustomLuaRegistry::RunDeclarations(std::string_view text, const char* name)
{
    if (m_Scripts.GetState() == nullptr)
    {
        return false;
    }
    const bool ran = m_Scripts.RunChunk(text, name);
    // Rows are collected even if the chunk failed, so what it declared before the error still
    // counts; the result only tells whether it ran through.
    for (size_t list = 0; list < kListCount; ++list)
    {
        CollectRows(static_cast<EList>(list));
    }
    return ran;
}

// Reads without metamethods, so that no script runs outside a protected, budgeted call.
void CustomLuaRegistry::CollectRows(const EList list)
{
    lua_State* const state = m_Scripts.GetState();
    lua_pushstring(state, kTableNames[list]);
    lua_rawget(state, LUA_GLOBALSINDEX);
    if (lua_istable(state, -1))
    {
        // The next entry is one past the rows already kept, so a later run continues where the
        // last one ended: with 3 rows, entry 4 is read next.
        while (m_Declarations[list].size() < kMaxRows &&
               TakeDeclaration(list, static_cast<uint32_t>(m_Declarations[list].size() + 1)))
        {
        }
    }
    lua_pop(state, 1);
}

// The entry of the table on top of the stack as the list's next row; false when there is none or it is
// not a declaration, which ends the list there, so that later entries keep their ids for a later run.
bool CustomLuaRegistry::TakeDeclaration(const EList list, const uint32_t entry)
{
    lua_State* const state = m_Scripts.GetState();
    lua_rawgeti(state, -1, static_cast<int>(entry));
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        return false;
    }
    SDeclaration declaration{{}, {}, LUA_NOREF};
    if (!RawTextField(state, "name", declaration.name) || declaration.name.empty())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Entry %u of %s has no name: it and those after it are not declared", entry,
                           kTableNames[list]);
        lua_pop(state, 1);
        return false;
    }
    if (!RawTextField(state, "label", declaration.label))
    {
        declaration.label = "  " + declaration.name;
    }
    // Taking the reference pops the entry, leaving the list's table on top again, and keeps the
    // declared table from being collected.
    declaration.table = luaL_ref(state, LUA_REGISTRYINDEX);
    const SDeclaration& kept = m_Declarations[list].emplace_back(std::move(declaration));
    // Entries count from 1, so entry 3 gets the list's first id plus 2.
    const uint32_t id = kFirstIds[list] + entry - 1;
    if (list == kMissionConditions || list == kCampaignConditions)
    {
        m_ConditionRows[list == kCampaignConditions].push_back(
            {id, kept.name.c_str(), kept.label.c_str(), nullptr, &CreateConditionOfRow});
    }
    else
    {
        m_EffectRows[list == kCampaignEffects].push_back(
            {id, kept.name.c_str(), kept.label.c_str(), nullptr, &CreateEffectOfRow});
    }
    return true;
}

bool CustomLuaRegistry::PushPartTable(const EList list, const size_t index)
{
    lua_State* const state = m_Scripts.GetState();
    if (state == nullptr || index >= m_Declarations[list].size())
    {
        return false;
    }
    // Each part gets a table of its own, so a field set in one does not appear in another. The
    // copy is shallow: nested tables stay shared.
    lua_newtable(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, m_Declarations[list][index].table);
    lua_pushnil(state);
    while (lua_next(state, -2) != 0)
    {
        // lua_next needs the key again, so a duplicate goes under the value. The stack is then new
        // table, source, key, key, value; the raw set at -5 consumes the upper two and leaves the
        // key.
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -5);
    }
    lua_pop(state, 1);
    return true;
}

ICondition* CustomLuaRegistry::MakeCondition(const uint32_t id)
{
    const bool campaign = id >= kFirstCampaignConditionId;
    const EList list = campaign ? kCampaignConditions : kMissionConditions;
    // The subtraction is unsigned, so an id below the list's first wraps to a huge index, which
    // the bounds check refuses.
    if (!PushPartTable(list, id - kFirstIds[list]))
    {
        return nullptr;
    }
    return new (std::nothrow) LuaCondition(m_Scripts);
}

IEffect* CustomLuaRegistry::MakeEffect(const uint32_t id)
{
    const bool campaign = id >= kFirstCampaignEffectId;
    const EList list = campaign ? kCampaignEffects : kMissionEffects;
    if (!PushPartTable(list, id - kFirstIds[list]))
    {
        return nullptr;
    }
    return new (std::nothrow) LuaEffect(m_Scripts);
}

ICondition* CustomLuaRegistry::CreateConditionOfRow(const STriggerCatalogEntry<ICondition>& row)
{
    // The creator is a plain function that receives only the row, so the id is what leads back to
    // the declaration.
    return Instance().MakeCondition(row.m_Id);
}

IEffect* CustomLuaRegistry::CreateEffectOfRow(const STriggerCatalogEntry<IEffect>& row)
{
    return Instance().MakeEffect(row.m_Id);
}

const STriggerCatalogEntry<ICondition>* CustomLuaRegistry::FindMissionCondition(const uint32_t id) const
{
    return FindRegistryRow(ConditionRows(false), id, kFirstMissionConditionId);
}

const STriggerCatalogEntry<ICondition>* CustomLuaRegistry::FindCampaignCondition(const uint32_t id) const
{
    return FindRegistryRow(ConditionRows(true), id, kFirstCampaignConditionId);
}

const STriggerCatalogEntry<IEffect>* CustomLuaRegistry::FindMissionEffect(const uint32_t id) const
{
    return FindRegistryRow(EffectRows(false), id, kFirstMissionEffectId);
}

const STriggerCatalogEntry<IEffect>* CustomLuaRegistry::FindCampaignEffect(const uint32_t id) const
{
    return FindRegistryRow(EffectRows(true), id, kFirstCampaignEffectId);
}

std::span<const STriggerCatalogEntry<ICondition>> CustomLuaRegistry::ConditionRows(const bool campaign) const
{
    // The span covers the rows present now; ones added by a later run are not in it.
    return m_ConditionRows[campaign ? 1 : 0];
}

std::span<const STriggerCatalogEntry<IEffect>> CustomLuaRegistry::EffectRows(const bool campaign) const
{
    return m_EffectRows[campaign ? 1 : 0];
}
