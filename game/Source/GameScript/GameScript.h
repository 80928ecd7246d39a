#pragma once

#include "Enemy/Enemy.h"
#include "GameScript/GameScriptFile.h"
#include "GameScript/ScriptGame.h"
#include "Trigger/ScriptPartState.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <lua.hpp>

// The one script state every enemy's AI script runs in, with the tables "AI" (what the calling enemy does)
// and "Mission" (what it sees), and the call of an enemy's function each step. Scripts come with game data,
// also of downloaded campaigns: the state offers base, table, string and math only, refuses precompiled
// chunks and bounds every load and call in instructions, time and memory, and the natives check every
// character they are handed against the live characters. Only functions that the AI list or a script's
// AIFunction table declare are called. Main thread only.
class CGameScript final : public IEnemyScriptHost
{
public:
    CGameScript();
    ~CGameScript();
    CGameScript(const CGameScript&) = delete;
    CGameScript& operator=(const CGameScript&) = delete;

    // Loads every listed script in list order and declares the functions the list names.
    void LoadScripts(const GameScriptList& list);
    // Reads the file through the mounts and runs it: false, silently, when it cannot be opened; false with
    // "Failed to load script: %s" logged when it does not compile or run.
    bool LoadScript(const char* path);
    bool LoadScriptText(std::string_view text, const char* name);
    // The keys of the global table AIFunction, rebuilt after scripts were loaded.
    const std::vector<std::string>& GetFunctionList();
    const std::vector<std::string>& GetFunctionValues() const { return m_FunctionValues; }
    // Whether the AI list or AIFunction (a key or a value) names the function.
    bool IsDeclared(const std::string& name) const;

    // Calls the declared global function with the enemy as its argument and as the current enemy; a
    // failure of the call is logged once per function and otherwise ignored.
    void CallEnemyFunction(const std::string& name, CEnemy& enemy) override;

    // The game the queries see; null gives a game without players and objects. Not owned.
    void SetGame(IScriptGame* game) { m_Game = game; }
    const IScriptGame& GetGame() const;

    lua_State* GetState() const { return m_Scripts.GetState(); }
    // The host whose state that is; null for any other state.
    static CGameScript* FromState(lua_State* state);
    // The enemy whose function runs (or ran last), when it still exists; null otherwise.
    static CEnemy* GetCurrentEnemy(lua_State* state);

private:
    static int RegisterTables(lua_State* state);
    void RefreshFunctionList();

    CScriptPartState m_Scripts;
    IScriptGame* m_Game = nullptr;
    bool m_Listing = false;
    std::vector<std::string> m_FunctionKeys;
    std::vector<std::string> m_FunctionValues;
    std::unordered_set<std::string> m_ListedFunctions;
    // Functions whose failure was logged already.
    std::map<std::string, bool, std::less<>> m_Reported;
};

// The natives of the tables "AI" and "Mission", in their registration order.
const luaL_Reg* AIFunctions();
const luaL_Reg* MissionFunctions();
