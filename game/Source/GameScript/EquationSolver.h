#pragma once

#include "GameScript/Equation.h"

#include "Toolbox/CountedPtr.h"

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
    // How many bytes the solver's state may hold, its compiled formulas included.
    static constexpr size_t kMemoryLimit = 16u << 20;
    // How many bytes one evaluation may allocate in all, freed ones counted too: a formula that builds
    // ever longer strings stays within the memory limit yet copies gigabytes.
    static constexpr size_t kEvaluationAllocationBudget = 4u << 20;

    CEquationSolver();
    ~CEquationSolver();
    CEquationSolver(const CEquationSolver&) = delete;
    CEquationSolver& operator=(const CEquationSolver&) = delete;

    // The equation of "return " followed by the formula, with a reference for the caller: the cached one
    // while it lives, else compiled now. Empty, with the reason logged, when the formula does not compile.
    Corvath::CountedPtr<CEquation> Compile(std::string_view formula);
    // The cached equation of that whole chunk text ("return " and the formula), with a reference for the
    // caller; empty when none lives. Never compiles.
    Corvath::CountedPtr<CEquation> Find(std::string_view chunkText) const;

    // Sets a global of the state, seen by every equation, to the number; nothing for a null name.
    void SetVariable(const char* name, float value);

private:
    friend class CEquation;

    // What the state may still allocate.
    struct SMemoryBudget
    {
        size_t used = 0;
        size_t limit = kMemoryLimit;
        // Bytes allocated since the running evaluation began, and how many it may allocate; no bound
        // outside evaluations.
        size_t allocated = 0;
        size_t allocationBudget = SIZE_MAX;
    };

    float Evaluate(CEquation& equation);
    void ReportFailure(CEquation& equation, const char* what);
    bool RunProtected(lua_CFunction function, void* job, const char* what);

    static void* Allocate(void* budget, void* block, size_t oldSize, size_t newSize);
    static int OpenState(lua_State* state);
    static void OnEquationReleased(Corvath::IResource* resource, Corvath::SEvent event, void* solver);

    SMemoryBudget m_Memory;
    lua_State* m_State = nullptr;
    // The table every chunk sees as its globals: reads reach the state's globals, writes are refused.
    int m_Environment = LUA_NOREF;
    // Holds no reference: an equation leaves when its last holder releases it.
    std::map<std::string, CEquation*, std::less<>> m_Cache;
};
