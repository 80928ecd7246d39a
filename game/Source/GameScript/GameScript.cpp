/*
 * Runs the AI functions of enemies in one shared Lua state. LoadScripts runs the listed files and
 * collects the function names the AI list declares; scripts declare more through the global table
 * AIFunction, whose keys and values are copied into two vectors, with m_Listing marking the copies
 * as stale after a load. CallEnemyFunction calls a global only if its name is declared, after
 * storing the enemy in the registry. FromState and GetCurrentEnemy lead from a bare state back to
 * the host and that enemy.
 */
#include "GameScript/GameScript.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <string>

namespace
{
const Corvath::LogSource kLog{0x2D1, "Source/GameScript/GameScript"};

// Registry keys: the host of the state, and the enemy whose function runs.
constexpr const char* kHostKey = "GameScriptHost";
constexpr const char* kEnemyKey = "Enemy";
constexpr const char* kFunctionTable = "AIFunction";
// The most AIFunction entries the function lists take.
constexpr size_t kMaxListedFunctions = 4096;

// A game without players, objects or map: what the queries see until a campaign gives its own.
class CNoScriptGame final : public IScriptGame
{
};

const CNoScriptGame kNoGameInstance;
const IScriptGame& kNoGame = kNoGameInstance;

struct SFunctionLists
{
    std::vector<std::string>* m_Keys;
    std::vector<std::string>* m_Values;
};

// Reads a copy of the value: converting a key in place would confuse the walk of its table.
std::string CopyAsString(lua_State* state, const int index)
{
    lua_pushvalue(state, index);
    const char* const text = lua_tostring(state, -1);
    // Numbers come out as text, so the entry AIFunction[1] = "Guard" gives "1" and "Guard"; a
    // table, function or boolean gives an empty string.
    std::string copy = text != nullptr ? text : "";
    lua_pop(state, 1);
    return copy;
}

int CollectFunctionLists(lua_State* state)
{
    const auto& lists = *static_cast<const SFunctionLists*>(lua_touserdata(state, 1));
    lua_pushstring(state, kFunctionTable);
    lua_rawget(state, LUA_GLOBALSINDEX);
    if (!lua_istable(state, -1))
    {
        return 0;
    }
    lua_pushnil(state);
    // Each step leaves the key at -2 and the value at -1; only the value is popped, because the
    // key leads lua_next to the next entry. At the limit one pair is still on the stack, which
    // lua_cpcall discards.
    while (lua_next(state, -2) != 0 && lists.m_Keys->size() < kMaxListedFunctions)
    {
        lists.m_Keys->push_back(CopyAsString(state, -2));
        lists.m_Values->push_back(CopyAsString(state, -1));
        lua_pop(state, 1);
    }
    return 0;
}
} // namespace

CGameScript::CGameScript()
{
    lua_State* const state = m_Scripts.GetState();
    if (state != nullptr && lua_cpcall(state, &CGameScript::RegisterTables, this) != 0)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The AI script tables could not be made: enemies run no scripts");
        lua_pop(state, 1);
    }
}

CGameScript::~CGameScript() = default;

int CGameScript::RegisterTables(lua_State* state)
{
    lua_pushlightuserdata(state, lua_touserdata(state, 1));
    lua_setfield(state, LUA_REGISTRYINDEX, kHostKey);
    luaL_register(state, "AI", AIFunctions());
    luaL_register(state, "Mission", MissionFunctions());
    lua_newtable(state);
    lua_setfield(state, LUA_GLOBALSINDEX, kFunctionTable);
    return 0;
}

CGameScript* CGameScript::FromState(lua_State* const state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kHostKey);
    auto* const host = static_cast<CGameScript*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return host;
}

CEnemy* CGameScript::GetCurrentEnemy(lua_State* const state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kEnemyKey);
    const void* const enemy = lua_touserdata(state, -1);
    lua_pop(state, 1);
    // The stored pointer can outlive its enemy, as CallEnemyFunction does not clear it. So only
    // the address is looked up among the live characters, and the cast gives null when the
    // character found is no enemy.
    return dynamic_cast<CEnemy*>(LiveCharacters::Find(enemy));
}

const IScriptGame& CGameScript::GetGame() const
{
    if (m_Game != nullptr)
    {
        return *m_Game;
    }
    return kNoGame;
}

void CGameScript::LoadScripts(const GameScriptList& list)
{
    for (const auto& desc : list)
    {
        LoadScript(desc->m_File.c_str());
        for (const SGameScriptDesc::SFunction& function : desc->m_Functions)
        {
            // Names are declared even when the script did not load, and the loop goes on to the
            // next one.
            m_ListedFunctions.insert(function.m_Function);
        }
    }
    GetFunctionList();
}

bool CGameScript::LoadScript(const char* const path)
{
    Corvath::FsFile* const file = Corvath::FsOpenFile(path, Corvath::FS_OPEN_READ_ONLY);
    if (file == nullptr)
    {
        return false;
    }
    const uint64_t size = file->GetSize();
    std::string text;
    // Checked before the resize, so an oversized file takes no memory and counts as a failed load.
    bool read = size <= CScriptPartState::kMaxChunkLength;
    if (read)
    {
        text.resize(static_cast<size_t>(size));
        read = file->Read(text.data(), static_cast<uint32_t>(text.size())) == text.size();
    }
    file->Close();
    if (!read)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to load script: %s", path);
        return false;
    }
    return LoadScriptText(text, path);
}

bool CGameScript::LoadScriptText(const std::string_view text, const char* const name)
{
    if (m_Scripts.GetState() == nullptr || !m_Scripts.RunChunk(text, name))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to load script: %s", name);
        return false;
    }
    // Only marks the lists as stale, so many loads cost one walk of AIFunction at the next
    // GetFunctionList. Entries added while an enemy's function runs show up only after another
    // load.
    m_Listing = true;
    return true;
}

const std::vector<std::string>& CGameScript::GetFunctionList()
{
    if (m_Listing)
    {
        RefreshFunctionList();
        m_Listing = false;
    }
    return m_FunctionKeys;
}

void CGameScript::RefreshFunctionList()
{
    m_FunctionKeys.clear();
    m_FunctionValues.clear();
    SFunctionLists lists{&m_FunctionKeys, &m_FunctionValues};
    lua_State* const state = m_Scripts.GetState();
    if (lua_cpcall(state, &CollectFunctionLists, &lists) != 0)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The AI scripts' function list could not be read");
        lua_pop(state, 1);
    }
}

bool CGameScript::IsDeclared(const std::string& name) const
{
    const auto named = [&name](const std::vector<std::string>& list)
    { return std::find(list.begin(), list.end(), name) != list.end(); };
    // With AIFunction.Guard = "GuardStep" both Guard and GuardStep are declared.
    return m_ListedFunctions.contains(name) || named(m_FunctionKeys) || named(m_FunctionValues);
}

void CGameScript::CallEnemyFunction(const std::string& name, CEnemy& enemy)
{
    lua_State* const state = m_Scripts.GetState();
    // Has to come before IsDeclared, which searches the lists without refreshing them.
    GetFunctionList();
    if (state == nullptr || !IsDeclared(name))
    {
        return;
    }
    // Raw reads and writes: a script's metatable on the globals runs nothing here, outside the budget.
    lua_pushlstring(state, name.data(), name.size());
    lua_rawget(state, LUA_GLOBALSINDEX);
    // Argument and registry entry both carry the ICharacter address, the one GetCurrentEnemy looks
    // up; a void pointer made straight from a CEnemy could differ from it.
    ICharacter* const me = &enemy;
    lua_pushlightuserdata(state, me);
    lua_pushlightuserdata(state, me);
    // Takes the second pointer off the stack, leaving the function and one argument for the call.
    // It is set first so that GetCurrentEnemy finds this enemy during the call.
    lua_setfield(state, LUA_REGISTRYINDEX, kEnemyKey);
    // The first call of a name creates a false flag. References into a std::map survive later
    // insertions, so the address handed to Call stays valid.
    bool& reported = m_Reported[name];
    const std::string what = "run the AI function " + name;
    m_Scripts.Call(1, 0, what.c_str(), &reported);
}
