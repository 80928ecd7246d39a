// Any bytes as a formula of a weapon path: compiled, evaluated at a few times and released. Whatever it
// does, the solver's cache must keep its word, every value must be a finite number, and a plain formula
// evaluated after it must still give its own value.

#include "FuzzMemoryBound.h"
#include "GameScript/EquationSolver.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "equation_fuzz: %s\n", what);
    std::abort();
}

void CheckPlainFormula(CEquationSolver& solver)
{
    const Corvath::CountedPtr<CEquation> plain = solver.Compile("2 * t + scale");
    if (!plain)
    {
        Fail("a plain formula no longer compiles");
    }
    plain->SetVariable("t", 3.0f);
    plain->SetVariable("scale", 1.0f);
    if (plain->Evaluate() != 7.0f)
    {
        Fail("a plain formula no longer gives its value");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The solver's state may hold its whole memory limit, whatever the formula's size.
    const FuzzMemoryBound memory(size, FuzzMemoryBound::kDefaultMultiple,
                                 FuzzMemoryBound::kDefaultAllowance + CEquationSolver::kMemoryLimit);
    const std::string_view formula(reinterpret_cast<const char*>(data), size);
    CEquationSolver solver;
    Corvath::CountedPtr<CEquation> equation = solver.Compile(formula);
    const std::string chunkText = "return " + std::string(formula);
    if (!equation)
    {
        if (solver.Find(chunkText))
        {
            Fail("a formula that did not compile is cached");
        }
        CheckPlainFormula(solver);
        return 0;
    }
    if (solver.Compile(formula).Get() != equation.Get() || solver.Find(chunkText).Get() != equation.Get())
    {
        Fail("a held formula was not answered from the cache");
    }
    for (const float t : {0.0f, 0.5f, 2.0f, -7.25f})
    {
        equation->SetVariable("t", t);
        equation->SetVariable("scale", 1.5f);
        if (!std::isfinite(equation->Evaluate()))
        {
            Fail("a formula gave no finite number");
        }
    }
    CheckPlainFormula(solver);
    equation.Reset();
    if (solver.Find(chunkText))
    {
        Fail("a released formula stayed in the cache");
    }
    return 0;
}
