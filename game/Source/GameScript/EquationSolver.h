#pragma once

#include "GameScript/Equation.h"

#include "Toolbox/CountedPtr.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <lua.hpp>

// Compiles formulas of the scripting language (weapon paths as functions of the time since firing) once,
// keeps them by their text while they are held, and evaluates them with the current values of its globals.
// Formulas come from definition files, also of downloaded campaigns, so they run in a state of their own
// that offers only the math library, cannot change its globals, and stops a formula that runs too long or
// takes too much memory. Main thread only.
class CEquationSolver
{
public:
    // How many instructions of the scripting language one evaluation may run.
    static constexpr int kInstructionBudget = 100000;
    // How long one evaluation may run: a few instructions on long strings can take far longer than the
    // instruction budget suggests.
    static constexpr std::chrono::microseconds kEvaluationTime{10000};
    // The longest formula that compiles, in bytes: a weapon path needs a line, and every string in it is
    // compared or copied at full length each time an instruction uses it.
    static constexpr size_t kMaxFormulaLength = 4096;
    // The largest block one evaluation may allocate, so that no string it makes (by concatenation, the
    // only way a formula has) is much longer than a formula.
    static constexpr size_t kMaxEvaluationBlock = kMaxFormulaLength + 64;
    // How many bytes the solver's state may hold, its compiled formulas included.
    static constexpr size_t kMemoryLimit = 16u << 20;
    // How many bytes one evaluation may allocate in all, freed ones counted too: a formula that builds
    // ever longer strings stays within the memory limit yet copies gigabytes.
    static constexpr size_t kEvaluationAllocationBudget = 4u << 20;

    // The time of one evaluation is bounded by evaluationTime.
    explicit CEquationSolver(std::chrono::microseconds evaluationTime = kEvaluationTime);
    ~CEquationSolver();
    CEquationSolver(const CEquationSolver&) = delete;
    CEquationSolver& operator=(const CEquationSolver&) = delete;

    // The equation of "return " followed by the formula, with a reference for the caller: the cached one
    // while it lives, else compiled now. Empty, with the reason logged, when the formula does not compile
    // or is longer than kMaxFormulaLength.
    Corvath::CountedPtr<CEquation> Compile(std::string_view formula);
    // The cached equation of that whole chunk text ("return " and the formula), with a reference for the
    // caller; empty when none lives. Never compiles.
    Corvath::CountedPtr<CEquation> Find(std::string_view chunkText) const;

    // Sets a global of the state, seen by every equation, to the number; nothing for a null name.
    void SetVariable(const char* name, float value);

private:
    friend class CEquation;

    // What the state may still allocate, and what the running evaluation may still do.
    struct SMemoryBudget
    {
        size_t used = 0;
        size_t limit = kMemoryLimit;
        // Bytes allocated since the running evaluation began, how many it may allocate, and the largest
        // block it may ask for; no bound outside evaluations.
        size_t allocated = 0;
        size_t allocationBudget = SIZE_MAX;
        size_t largestBlock = SIZE_MAX;
        // The instructions the running evaluation may still run, and when it must have ended.
        int instructionsLeft = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    float Evaluate(CEquation& equation);
    void ReportFailure(CEquation& equation, const char* what);
    bool RunProtected(lua_CFunction function, void* job, const char* what);

    static void* Allocate(void* budget, void* block, size_t oldSize, size_t newSize);
    static void CheckEvaluationBudget(lua_State* state, lua_Debug* debug);
    static int OpenState(lua_State* state);
    static void OnEquationReleased(Corvath::IResource* resource, Corvath::SEvent event, void* solver);

    const std::chrono::microseconds m_EvaluationTime;
    SMemoryBudget m_Memory;
    lua_State* m_State = nullptr;
    // The table every chunk sees as its globals: reads reach the state's globals, writes are refused.
    int m_Environment = LUA_NOREF;
    // Holds no reference: an equation leaves when its last holder releases it.
    std::map<std::string, CEquation*, std::less<>> m_Cache;
};
