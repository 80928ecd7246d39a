/*
 * Runs formulas as Lua chunks in a private state. Compile turns a text into a chunk kept in the
 * registry and caches its equation by text; SetVariable writes the globals that chunks read;
 * Evaluate calls a chunk under limits on instructions, time and allocation. The counters for those
 * limits sit in m_Memory, which the allocator and the count hook both reach through the
 * allocator's user pointer. When the last reference to an equation goes, OnEquationReleased drops
 * its cache entry and frees its chunk.
 */
#include "GameScript/EquationSolver.h"

#include "Toolbox/Log.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace
{
const Corvath::LogSource kLog{0x160, "Source/GameScript/EquationSolver"};

constexpr std::string_view kChunkPrefix = "return ";

// The message of the error on top of the stack. Only a string is read: converting another value would
// allocate outside protected mode.
const char* ErrorMessage(lua_State* state)
{
    return lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "an error without a message";
}

// Reached through __newindex. A formula is an expression, yet "(function() x = 1 end)()" contains
// an assignment; it ends here because the view itself holds no x.
int RefuseChange(lua_State* state)
{
    return luaL_error(state, "a formula cannot change global values");
}

// How many instructions run between two looks at an evaluation's budget.
constexpr int kInstructionsPerCheck = 1000;

// Gives the table on top of the stack a metatable that reads from the table below it and refuses writes.
void MakeReadOnlyView(lua_State* state)
{
    // The stack is now target, view, metatable, so -3 is the target. The view must stay empty: Lua
    // consults __index and __newindex only for keys a table lacks.
    lua_newtable(state);
    lua_pushvalue(state, -3);
    lua_setfield(state, -2, "__index");
    lua_pushcfunction(state, RefuseChange);
    lua_setfield(state, -2, "__newindex");
    lua_setmetatable(state, -2);
}

// lua_cpcall passes one pointer and drops results, so the reference comes back inside the job; it
// stays LUA_NOREF when compiling fails.
struct SCompileJob
{
    const std::string& chunkText;
    int environment;
    int chunkReference = LUA_NOREF;
};

int CompileChunk(lua_State* state)
{
    auto& job = *static_cast<SCompileJob*>(lua_touserdata(state, 1));
    // Named by its own text, so that an error names the formula.
    if (luaL_loadbuffer(state, job.chunkText.data(), job.chunkText.size(), job.chunkText.c_str()) != 0)
    {
        return lua_error(state);
    }
    lua_rawgeti(state, LUA_REGISTRYINDEX, job.environment);
    // Without this the chunk would keep the real globals, and its assignments would be seen by
    // other formulas.
    lua_setfenv(state, -2);
    job.chunkReference = luaL_ref(state, LUA_REGISTRYINDEX);
    return 0;
}

struct SVariableJob
{
    const char* name;
    float value;
};

int SetGlobal(lua_State* state)
{
    const auto& job = *static_cast<const SVariableJob*>(lua_touserdata(state, 1));
    lua_pushnumber(state, job.value);
    // Writes the real globals, not the view, which would refuse; chunks read the value through the
    // view's __index. A new key can allocate, hence the call through RunProtected.
    lua_setfield(state, LUA_GLOBALSINDEX, job.name);
    return 0;
}

int FreeReference(lua_State* state)
{
    luaL_unref(state, LUA_REGISTRYINDEX, *static_cast<const int*>(lua_touserdata(state, 1)));
    return 0;
}

} // namespace

CEquationSolver::CEquationSolver(std::chrono::microseconds evaluationTime) : m_EvaluationTime(evaluationTime)
{
    m_State = lua_newstate(&CEquationSolver::Allocate, &m_Memory);
    if (m_State == nullptr || !RunProtected(&CEquationSolver::OpenState, this, "open its script state"))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The equation solver has no script state: no formula compiles");
        // A state that opened only in part is closed again, so that a null m_State is the one sign
        // of failure the other methods have to test.
        if (m_State != nullptr)
        {
            lua_close(m_State);
            m_State = nullptr;
        }
    }
}

CEquationSolver::~CEquationSolver()
{
    // Equations held beyond the solver evaluate to 0 from now on.
    for (const auto& [text, equation] : m_Cache)
    {
        // Without this, releasing the equation later would call into a solver that no longer
        // exists.
        equation->RemoveHandler(&CEquationSolver::OnEquationReleased);
        equation->m_Solver = nullptr;
    }
    m_Cache.clear();
    if (m_State != nullptr)
    {
        // Closing frees every block through Allocate, so it has to happen while m_Memory still
        // exists.
        lua_close(m_State);
    }
}

// Only the math library, and it as a read-only view: a formula cannot change what other formulas see.
int CEquationSolver::OpenState(lua_State* state)
{
    auto& solver = *static_cast<CEquationSolver*>(lua_touserdata(state, 1));
    lua_pushcfunction(state, luaopen_math);
    lua_call(state, 0, 0);

    lua_getfield(state, LUA_GLOBALSINDEX, LUA_MATHLIBNAME);
    lua_newtable(state);
    MakeReadOnlyView(state);
    // The view takes over the name math; the real table lives on as the view's __index.
    lua_setfield(state, LUA_GLOBALSINDEX, LUA_MATHLIBNAME);
    lua_pop(state, 1);

    lua_pushvalue(state, LUA_GLOBALSINDEX);
    lua_newtable(state);
    MakeReadOnlyView(state);
    // The registry reference keeps the view from being collected once the stack is popped;
    // CompileChunk fetches it for each new chunk.
    solver.m_Environment = luaL_ref(state, LUA_REGISTRYINDEX);
    lua_pop(state, 1);
    return 0;
}

Corvath::CountedPtr<CEquation> CEquationSolver::Compile(std::string_view formula)
{
    std::string chunkText(kChunkPrefix);
    chunkText.append(formula);
    if (Corvath::CountedPtr<CEquation> cached = Find(chunkText))
    {
        return cached;
    }
    if (m_State == nullptr)
    {
        return {};
    }
    if (formula.size() > kMaxFormulaLength)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "A formula of %zu bytes is refused: formulas hold at most %zu", formula.size(),
                           kMaxFormulaLength);
        return {};
    }
    SCompileJob job{chunkText, m_Environment};
    if (lua_cpcall(m_State, &CompileChunk, &job) != 0)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The formula \"%s\" does not compile: %s", chunkText.c_str() + kChunkPrefix.size(),
                           ErrorMessage(m_State));
        lua_pop(m_State, 1);
        return {};
    }
    // The equation copies chunkText, so the text can be moved into the map afterwards. The map
    // holds a bare pointer without a reference; the release handler takes it out before it would
    // dangle.
    auto* const equation = new CEquation(this, job.chunkReference, chunkText);
    equation->AddHandler(&CEquationSolver::OnEquationReleased, this);
    m_Cache.emplace(std::move(chunkText), equation);
    return Corvath::CountedPtr<CEquation>::Adopt(equation);
}

Corvath::CountedPtr<CEquation> CEquationSolver::Find(std::string_view chunkText) const
{
    const auto cached = m_Cache.find(chunkText);
    return cached != m_Cache.end() ? Corvath::CountedPtr<CEquation>::Share(cached->second)
                                   : Corvath::CountedPtr<CEquation>();
}

void CEquationSolver::SetVariable(const char* name, float value)
{
    if (name == nullptr || m_State == nullptr)
    {
        return;
    }
    SVariableJob job{name, value};
    RunProtected(&SetGlobal, &job, "set a variable");
}

float CEquationSolver::Evaluate(CEquation& equation)
{
    if (m_State == nullptr)
    {
        return 0.0f;
    }
    // The budgets start afresh for every evaluation.
    m_Memory.instructionsLeft = kInstructionBudget;
    m_Memory.deadline = std::chrono::steady_clock::now() + m_EvaluationTime;
    lua_sethook(m_State, &CEquationSolver::CheckEvaluationBudget, LUA_MASKCOUNT, kInstructionsPerCheck);
    // Outside evaluations this count keeps rising under a bound of SIZE_MAX. It has to be 0 again
    // before the small budget applies, or the unsigned subtraction in Allocate could wrap.
    m_Memory.allocated = 0;
    m_Memory.allocationBudget = kEvaluationAllocationBudget;
    m_Memory.largestBlock = kMaxEvaluationBlock;
    lua_rawgeti(m_State, LUA_REGISTRYINDEX, equation.m_ChunkReference);
    const int status = lua_pcall(m_State, 0, 1, 0);
    // The bounds are lifted whatever the status, so that compiling formulas and setting variables
    // are not charged to an evaluation.
    m_Memory.allocationBudget = SIZE_MAX;
    m_Memory.largestBlock = SIZE_MAX;
    lua_sethook(m_State, nullptr, 0, 0);
    if (status != 0)
    {
        ReportFailure(equation, ErrorMessage(m_State));
        lua_pop(m_State, 1);
        if (status == LUA_ERRMEM)
        {
            // What the failed evaluation built is garbage that still counts towards the state's
            // memory limit; a full collection gives it back before the next call needs it.
            lua_gc(m_State, LUA_GCCOLLECT, 0);
        }
        return 0.0f;
    }
    // lua_isnumber also accepts a string that reads as a number, so the formula '2' gives 2.
    const bool isNumber = lua_isnumber(m_State, -1) != 0;
    const double value = isNumber ? lua_tonumber(m_State, -1) : 0.0;
    lua_pop(m_State, 1);
    if (!isNumber)
    {
        ReportFailure(equation, "it does not give a number");
        return 0.0f;
    }
    // A position of infinity or NaN would poison the world it is used in.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
    {
        ReportFailure(equation, "its value is beyond the range of a position");
        return 0.0f;
    }
    // The range check has to come first: converting a double that a float cannot hold, such as
    // 1e39, is undefined.
    return static_cast<float>(value);
}

void CEquationSolver::ReportFailure(CEquation& equation, const char* what)
{
    if (!equation.m_FailureLogged)
    {
        // Stays set for the equation's life, so a later failure for another reason is not logged
        // either.
        equation.m_FailureLogged = true;
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The formula \"%s\" evaluates to 0: %s",
                           equation.m_ChunkText.c_str() + kChunkPrefix.size(), what);
    }
}

// Runs a function of the state in protected mode, so that running out of the state's memory is an error
// and not the end of the program.
bool CEquationSolver::RunProtected(lua_CFunction function, void* job, const char* what)
{
    if (lua_cpcall(m_State, function, job) == 0)
    {
        return true;
    }
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "The equation solver could not %s: %s", what, ErrorMessage(m_State));
    lua_pop(m_State, 1);
    return false;
}

void* CEquationSolver::Allocate(void* budget, void* block, size_t oldSize, size_t newSize)
{
    SMemoryBudget& memory = *static_cast<SMemoryBudget*>(budget);
    if (newSize == 0)
    {
        std::free(block);
        memory.used -= oldSize;
        return nullptr;
    }
    // Only growth is charged: going from 100 to 150 bytes costs 50, while shrinking costs 0 and so
    // is never refused by the checks below, as Lua expects of its allocator.
    const size_t growth = newSize > oldSize ? newSize - oldSize : 0;
    // Compares with what is left of each bound, because a sum such as used + growth could
    // overflow. The differences do not wrap, since used stays within limit and allocated within
    // its budget.
    if (growth > memory.limit - memory.used || growth > memory.allocationBudget - memory.allocated ||
        (growth > 0 && newSize > memory.largestBlock))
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

void CEquationSolver::CheckEvaluationBudget(lua_State* state, lua_Debug*)
{
    void* budget = nullptr;
    // A hook receives only the state; the allocator's user pointer leads back to the m_Memory
    // given to lua_newstate.
    lua_getallocf(state, &budget);
    SMemoryBudget& memory = *static_cast<SMemoryBudget*>(budget);
    // With 100000 instructions and a look every 1000, the hundredth look brings the count to 0 and
    // raises the error.
    memory.instructionsLeft -= kInstructionsPerCheck;
    if (memory.instructionsLeft <= 0)
    {
        luaL_error(state, "the formula ran too many instructions");
    }
    if (std::chrono::steady_clock::now() >= memory.deadline)
    {
        luaL_error(state, "the formula ran too long");
    }
}

void CEquationSolver::OnEquationReleased(Corvath::IResource* resource, Corvath::SEvent, void* solver)
{
    auto& self = *static_cast<CEquationSolver*>(solver);
    const auto& equation = static_cast<const CEquation&>(*resource);
    const auto cached = self.m_Cache.find(equation.m_ChunkText);
    if (cached != self.m_Cache.end() && cached->second == &equation)
    {
        self.m_Cache.erase(cached);
    }
    // A copy, because the job pointer is not const and the member is. m_State is not null here:
    // equations are made only with an open state, and the solver's destructor removes this handler
    // before closing it.
    int reference = equation.m_ChunkReference;
    self.RunProtected(&FreeReference, &reference, "free a compiled formula");
}
