#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

#include <lua.hpp>

// The script state in which script-defined conditions and effects live. Their scripts come with game data,
// also of downloaded campaigns, so the state offers only the base, table, string and math libraries, without
// the base library's loaders of files and text, refuses precompiled chunks, and runs every call in protected
// mode under an instruction budget, a time limit and a memory cap. Main thread only.
class CScriptPartState
{
public:
    // How many instructions one call may run, the calls it makes included.
    static constexpr int kInstructionBudget = 1000000;
    // How long one call may run: a few instructions on long strings take far longer than their number says.
    static constexpr std::chrono::milliseconds kCallTime{100};
    // How many bytes the state may hold while a script runs.
    static constexpr size_t kMemoryLimit = 32u << 20;
    // How many bytes one call may allocate in all, freed ones counted too.
    static constexpr size_t kCallAllocationBudget = 64u << 20;
    // The longest chunk of declarations that is run.
    static constexpr size_t kMaxChunkLength = 1u << 20;

    CScriptPartState();
    ~CScriptPartState();
    CScriptPartState(const CScriptPartState&) = delete;
    CScriptPartState& operator=(const CScriptPartState&) = delete;

    // Null when the state could not be made.
    lua_State* GetState() const { return m_State; }

    // Calls the function below its arguments on the stack as lua_pcall does, under the budgets (a call
    // made while another runs shares that one's). On failure logs what it was, with the error (only once
    // when reported is given: it is set then), leaves nothing on the stack and answers false.
    bool Call(int arguments, int results, const char* what, bool* reported = nullptr);

    // Compiles and runs a chunk of script text, named by name in errors; refuses a precompiled one.
    bool RunChunk(std::string_view text, const char* name);

private:
    struct SBudget
    {
        size_t used = 0;
        // Bounds that hold only while a script runs.
        bool running = false;
        size_t allocated = 0;
        int instructionsLeft = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    static void* Allocate(void* budget, void* block, size_t oldSize, size_t newSize);
    static void CheckBudget(lua_State* state, lua_Debug* debug);
    static int OpenLibraries(lua_State* state);

    SBudget m_Budget;
    lua_State* m_State = nullptr;
    int m_CallDepth = 0;
};
