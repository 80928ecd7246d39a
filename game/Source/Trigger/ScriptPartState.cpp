/*
 * Runs scripts in a Lua state of their own, with a reduced set of libraries and limits on memory,
 * instructions and time. RunChunk compiles a text and hands the function to Call, which arms the
 * limits, runs it in protected mode and turns an error into a log line and false. Allocate and
 * CheckBudget enforce the limits from inside Lua, through the m_Budget that Call fills. Nested
 * calls share the budget of the outermost one.
 */
#include "Trigger/ScriptPartState.h"

#include "Toolbox/Log.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
const Corvath::LogSource kLog{0x220, "Source/Trigger/ScriptPartState"};

// How many instructions run between two looks at a call's budget.
constexpr int kInstructionsPerCheck = 1000;

// The base library's functions that read files or compile text, and newproxy, whose userdata would run a
// script's finaliser where no budget holds (the collector stops hooks while finalisers run).
constexpr const char* kRemovedGlobals[] = {"dofile", "loadfile", "load", "loadstring", "newproxy"};

// getmetatable, except that the metatables of userdata stay hidden: they are the game's classes, whose
// finaliser a script could replace.
int GetMetatable(lua_State* state)
{
    luaL_checkany(state, 1);
    if (lua_type(state, 1) == LUA_TUSERDATA || lua_getmetatable(state, 1) == 0)
    {
        lua_pushnil(state);
        return 1;
    }
    // This pushes the __metatable field when there is one and nothing otherwise, so the top of the
    // stack is either that field or the metatable itself.
    luaL_getmetafield(state, 1, "__metatable");
    return 1;
}

// The message of the error on top of the stack. Only a string is read: converting another value would
// allocate outside protected mode.
const char* ErrorMessage(lua_State* state)
{
    return lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "an error without a message";
}

} // namespace

CScriptPartState::CScriptPartState()
{
    // Lua keeps the address of m_Budget for every allocation, so this object must stay where it is
    // while the state lives.
    m_State = lua_newstate(&CScriptPartState::Allocate, &m_Budget);
    // The libraries are opened in protected mode: running out of memory there gives a status here,
    // where an unprotected error would end the program.
    if (m_State == nullptr || lua_cpcall(m_State, &CScriptPartState::OpenLibraries, nullptr) != 0)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The script state of trigger parts could not be made: scripts define none");
        if (m_State != nullptr)
        {
            lua_close(m_State);
            m_State = nullptr;
        }
    }
}

CScriptPartState::~CScriptPartState()
{
    if (m_State != nullptr)
    {
        // Closing frees through Allocate, which still needs m_Budget; members outlive the
        // destructor's body.
        lua_close(m_State);
    }
}

int CScriptPartState::OpenLibraries(lua_State* state)
{
    for (const lua_CFunction opener : {luaopen_base, luaopen_table, luaopen_string, luaopen_math})
    {
        lua_pushcfunction(state, opener);
        lua_call(state, 0, 0);
    }
    // This has to follow the openers, since luaopen_base is what defines these names.
    for (const char* const name : kRemovedGlobals)
    {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, name);
    }
    lua_pushcfunction(state, &GetMetatable);
    lua_setfield(state, LUA_GLOBALSINDEX, "getmetatable");
    return 0;
}

// The caller pushes the function and then its arguments, on a state that exists. On true the
// results are on the stack; on false nothing is left there to pop.
bool CScriptPartState::Call(int arguments, int results, const char* what, bool* reported)
{
    // Only the outermost call fills the budget, otherwise a script could renew it by calling back
    // into the game.
    if (m_CallDepth == 0)
    {
        m_Budget.running = true;
        m_Budget.allocated = 0;
        m_Budget.instructionsLeft = kInstructionBudget;
        m_Budget.deadline = std::chrono::steady_clock::now() + kCallTime;
        lua_sethook(m_State, &CScriptPartState::CheckBudget, LUA_MASKCOUNT, kInstructionsPerCheck);
    }
    ++m_CallDepth;
    const int status = lua_pcall(m_State, arguments, results, 0);
    --m_CallDepth;
    if (m_CallDepth == 0)
    {
        lua_sethook(m_State, nullptr, 0, 0);
        m_Budget.running = false;
    }
    if (status == 0)
    {
        return true;
    }
    // A caller that passes the same flag each time gets one log line for a part that keeps
    // failing.
    if (reported == nullptr || !*reported)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The script could not %s: %s", what, ErrorMessage(m_State));
    }
    if (reported != nullptr)
    {
        *reported = true;
    }
    // The message is popped only after it was logged: Lua owns the string and may collect it once
    // it is off the stack.
    lua_pop(m_State, 1);
    // A full collection drops what the failed call left, so that the next one does not start
    // against the memory limit.
    if (status == LUA_ERRMEM && m_CallDepth == 0)
    {
        lua_gc(m_State, LUA_GCCOLLECT, 0);
    }
    return false;
}

bool CScriptPartState::RunChunk(std::string_view text, const char* name)
{
    if (m_State == nullptr)
    {
        return false;
    }
    // Lua's loader recognises a precompiled chunk by this first byte; the empty test comes first
    // because front() needs a character.
    if (!text.empty() && text.front() == LUA_SIGNATURE[0])
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The script %s is refused: precompiled chunks are not run", name);
        return false;
    }
    if (text.size() > kMaxChunkLength)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The script %s of %zu bytes is refused: scripts hold at most %zu", name,
                           text.size(), kMaxChunkLength);
        return false;
    }
    // Compiling is held to the memory cap too: it allocates as the script's text asks.
    const bool outermost = m_CallDepth == 0;
    // No hook is set here because compiling runs no script instructions. Inside another call the
    // budget is already running and goes on counting.
    if (outermost)
    {
        m_Budget.running = true;
        m_Budget.allocated = 0;
    }
    const int loaded = luaL_loadbuffer(m_State, text.data(), text.size(), name);
    if (outermost)
    {
        m_Budget.running = false;
    }
    if (loaded != 0)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The script %s does not compile: %s", name, ErrorMessage(m_State));
        lua_pop(m_State, 1);
        return false;
    }
    // The loader left the compiled function on the stack, which is what this runs. An outermost
    // Call resets the allocation count, so compiling does not use up the run's share.
    return Call(0, 0, "run its declarations");
}

void* CScriptPartState::Allocate(void* budget, void* block, size_t oldSize, size_t newSize)
{
    SBudget& memory = *static_cast<SBudget*>(budget);
    if (newSize == 0)
    {
        std::free(block);
        memory.used -= oldSize;
        return nullptr;
    }
    // Growing from 64 to 96 bytes counts 32. Shrinking counts 0 and so passes both limits, as Lua
    // expects a shrink to succeed.
    const size_t growth = newSize > oldSize ? newSize - oldSize : 0;
    // Memory taken outside a call is not limited, so used may exceed the limit; the min then makes
    // the room 0 where the subtraction would wrap. A refusal reaches the script as a memory error.
    if (memory.running && (growth > kMemoryLimit - std::min(memory.used, kMemoryLimit) ||
                           growth > kCallAllocationBudget - memory.allocated))
    {
        return nullptr;
    }
    void* const resized = std::realloc(block, newSize);
    if (resized != nullptr)
    {
        memory.used = memory.used - oldSize + newSize;
        memory.allocated += growth;
    }
    return resized;
}

void CScriptPartState::CheckBudget(lua_State* state, lua_Debug* /*debug*/)
{
    void* budget = nullptr;
    // The hook may run on a coroutine's state, but all of them share one allocator, whose user
    // pointer is the budget.
    lua_getallocf(state, &budget);
    SBudget& memory = *static_cast<SBudget*>(budget);
    if (!memory.running)
    {
        return;
    }
    memory.instructionsLeft -= kInstructionsPerCheck;
    // The count stays spent, so a script that catches this error with pcall meets it again at the
    // next check. With 2500 left, the third check raises it.
    if (memory.instructionsLeft <= 0)
    {
        luaL_error(state, "the script ran too many instructions");
    }
    if (std::chrono::steady_clock::now() >= memory.deadline)
    {
        luaL_error(state, "the script ran too long");
    }
}
