/*
 * Checks a solver that compiles short Lua formulas and evaluates them to floats. Compile puts
 * "return " before the formula and hands out a counted equation, which the solver finds again by
 * that text while somebody holds it. Variables are set through an equation or the solver and
 * shared between equations. A formula that fails, or runs past its limits on time, instructions or
 * memory, evaluates to zero, and the tests then evaluate a plain formula to show that the solver
 * still works.
 */
#include "GameScript/EquationSolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace
{

using Equation = Corvath::CountedPtr<CEquation>;

struct SFormulaCase
{
    const char* formula;
    float t;
    float scale;
    float expected;
};

class EquationSolverTest : public ::testing::Test
{
protected:
    float EvaluateAt(const char* formula, float t, float scale)
    {
        const Equation equation = m_Solver.Compile(formula);
        EXPECT_TRUE(equation) << formula;
        if (!equation)
        {
            // A value no test expects, so a formula that failed to compile cannot pass where 0 is
            // the right answer.
            return -12345.0f;
        }
        equation->SetVariable("t", t);
        equation->SetVariable("scale", scale);
        return equation->Evaluate();
    }

    CEquationSolver m_Solver;
};

TEST_F(EquationSolverTest, AFormulaIsEvaluatedWithTheCurrentVariables)
{
    // Some results follow Lua and not C: -4 % 3 is 2 because the remainder takes the divisor's
    // sign, strings that hold numbers convert, and of several values the first is used.
    const SFormulaCase cases[] = {
        {"2*t", 3.0f, 1.0f, 6.0f},
        {"t * scale", 0.5f, 4.0f, 2.0f},
        {"math.sin(t) * scale", 0.5f, 2.0f, 2.0f * std::sin(0.5f)},
        {"t^2 - 1", 3.0f, 0.0f, 8.0f},
        {"math.max(t, scale) + math.pi", 1.0f, 2.0f, 2.0f + 3.14159265f},
        {"-t % 3", 4.0f, 0.0f, 2.0f},
        {"(function(x) local s = 0 for i = 1, x do s = s + i end return s end)(t)", 10.0f, 0.0f, 55.0f},
        {"'5' * 2", 0.0f, 0.0f, 10.0f},
        {"'7'", 0.0f, 0.0f, 7.0f},
        {"t, 99", 1.5f, 0.0f, 1.5f},
    };
    for (const SFormulaCase& c : cases)
    {
        EXPECT_FLOAT_EQ(EvaluateAt(c.formula, c.t, c.scale), c.expected) << c.formula;
    }
}

TEST_F(EquationSolverTest, AFormulaThatFailsOrGivesNoUsableNumberIsZero)
{
    // These all compile and then give nothing, a value that is not a number, an error, or a number
    // that is not finite as a float. 1e300 is finite as a double but beyond the largest float,
    // about 3.4e38.
    const char* const formulas[] = {
        "",
        "nil",
        "true",
        "{}",
        "'text'",
        "unknown_name",
        "t + nil",
        "math.nothing(t)",
        "0/0",
        "1/0",
        "-math.huge",
        "1e300",
        "(function() error('stop') end)()",
    };
    for (const char* formula : formulas)
    {
        EXPECT_EQ(EvaluateAt(formula, 2.0f, 3.0f), 0.0f) << formula;
    }
}

TEST_F(EquationSolverTest, AFormulaThatDoesNotCompileIsRefusedAndNotCached)
{
    // With "return " in front these are syntax errors: an assignment is no expression, and nothing
    // may follow a return statement in its block. The long run of open parentheses has to end in a
    // refusal as well, not in a stack overflow.
    const char* const formulas[] = {
        "t + (",
        ")",
        "1 end",
        "x = 1",
        "1; os.exit(1)",
        "\x1bLua",
        "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
        "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
        "("
        "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
        "(t",
    };
    for (const char* formula : formulas)
    {
        EXPECT_FALSE(m_Solver.Compile(formula)) << formula;
        // Find takes the whole chunk text, so this looks under the very key a compiled formula
        // would have.
        EXPECT_FALSE(m_Solver.Find(std::string("return ") + formula)) << formula;
    }
    // The solver still compiles what is sound.
    EXPECT_FLOAT_EQ(EvaluateAt("t + 1", 1.0f, 0.0f), 2.0f);
}

TEST_F(EquationSolverTest, AFormulaSeesTheMathLibraryAndNothingElse)
{
    EXPECT_EQ(EvaluateAt("math ~= nil and math.floor ~= nil and 1 or 0", 0.0f, 0.0f), 1.0f);
    // A name that is not visible reads as nil, so the formula below gives 1 for it. As error is
    // among them, calling it in a formula fails by calling nil.
    const char* const unreachable[] = {
        "os",     "io",           "require",      "package",        "debug", "string", "table",   "coroutine",
        "print",  "loadstring",   "dofile",       "loadfile",       "load",  "_G",     "getfenv", "setfenv",
        "rawset", "setmetatable", "getmetatable", "collectgarbage", "pcall", "error"};
    for (const char* name : unreachable)
    {
        const std::string formula = std::string("(") + name + " == nil) and 1 or 0";
        EXPECT_EQ(EvaluateAt(formula.c_str(), 0.0f, 0.0f), 1.0f) << name;
    }
}

TEST_F(EquationSolverTest, AFormulaCannotChangeWhatOtherFormulasSee)
{
    // None of these functions returns a value, so the result is 0 whether the assignment raises an
    // error or is merely kept from the others.
    const char* const tamperings[] = {
        "(function() math.sin = nil end)()", "(function() math = nil end)()",
        "(function() math.extra = 1 end)()", "(function() t = 100 end)()",
        "(function() scale = nil end)()",
    };
    for (const char* tampering : tamperings)
    {
        EXPECT_EQ(EvaluateAt(tampering, 1.0f, 2.0f), 0.0f) << tampering;
        // sin(0) + 1 + 2 + 0 is 3. A leaked math.extra would make it 4, and a lost math.sin would
        // make the evaluation fail and give 0.
        EXPECT_FLOAT_EQ(EvaluateAt("math.sin(0) + t + scale + (math.extra or 0)", 1.0f, 2.0f), 3.0f)
            << "after " << tampering;
    }
}

TEST_F(EquationSolverTest, AFormulaThatRunsAwayIsStoppedAndTheSolverGoesOn)
{
    // They run away in different ways: a loop without end, tail calls that need no stack, calls
    // that pile up on the stack, a string that doubles, tables that keep their predecessors alive,
    // and one table that keeps growing.
    const char* const runaways[] = {
        "(function() while true do end end)()",
        "(function(f) return f(f) end)(function(f) return f(f) end)",
        "(function(f) return f(f) + 1 end)(function(f) return f(f) + 1 end)",
        "(function() local s = 'x' while true do s = s .. s end end)()",
        "(function() local l = {} while true do l = {l, l, l, l} end end)()",
        "(function() local l = {} for i = 1, 1e9 do l[i] = i end end)()",
    };
    for (const char* runaway : runaways)
    {
        EXPECT_EQ(EvaluateAt(runaway, 1.0f, 1.0f), 0.0f) << runaway;
        EXPECT_FLOAT_EQ(EvaluateAt("t * 2", 4.0f, 0.0f), 8.0f) << "after " << runaway;
    }
}

TEST_F(EquationSolverTest, AFormulaThatChurnsThroughMemoryIsStoppedThoughItHoldsLittle)
{
    // Both run far below the instruction budget and hold under a megabyte; the first copies about 45 MB
    // on its way.
    EXPECT_EQ(
        EvaluateAt("(function() local s = '' for i = 1, 3000 do s = s .. '0123456789' end return t end)()",
                   1.0f, 0.0f),
        0.0f);
    // Here 100 joins copy 10 x 5050 bytes, about 50 KB in all, so the same formula runs to its end
    // and returns t.
    EXPECT_FLOAT_EQ(
        EvaluateAt("(function() local s = '' for i = 1, 100 do s = s .. '0123456789' end return t end)()",
                   1.0f, 0.0f),
        1.0f);
}

struct SLongStringCase
{
    const char* what;
    // The string is built to 2^doublings bytes, then `prepare` runs once and `use` over and over.
    int doublings;
    // May declare locals that the loop then uses; they stay in scope for it.
    const char* prepare;
    const char* use;
};

// The formula returns t when it finishes, so a result of 3 means it ran to the end and 0 means it
// was stopped.
std::string WithStringOf(int doublings, const SLongStringCase& test)
{
    return "(function() local s = 'x' for i = 1, " + std::to_string(doublings) + " do s = s .. s end " +
           test.prepare + " local n = 0 for i = 1, 10000 do " + test.use + " end return t end)()";
}

// Each of these stalled an evaluation for seconds within the instruction and memory budgets, the second
// without allocating in its loop (the joined string is the one already kept); with strings of 256 bytes
// they give their value.
TEST_F(EquationSolverTest, StringsOfAMebibyteAreRefusedBeforeTheyStallAnEvaluation)
{
    // Twenty doublings give 2^20 bytes, 1 MiB; nineteen give half of that, and joining two halves
    // reaches the same size. Comparing a string with itself has to walk its whole length, and the
    // loop does so 10000 times.
    const SLongStringCase cases[] = {
        {"comparing strings of 1 MiB", 20, "", "if s < s then n = n + 1 end"},
        {"joining halves into a string of 1 MiB", 19, "local kept = s .. s", "local c = s .. s"},
    };
    for (const SLongStringCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(EvaluateAt(WithStringOf(test.doublings, test).c_str(), 3.0f, 0.0f), 0.0f);
        // Eight doublings make 256 bytes.
        EXPECT_FLOAT_EQ(EvaluateAt(WithStringOf(8, test).c_str(), 3.0f, 0.0f), 3.0f);
    }

    // A string written into the formula is as long as the formula, which is refused beyond its limit.
    const auto comparing = [](size_t length)
    {
        // Both strings are equal, so "<" is false and the formula gives t.
        const std::string text(length, 'x');
        return "('" + text + "' < '" + text + "') and 1 or t";
    };
    const std::string mebibyte = comparing(size_t{1} << 20);
    EXPECT_FALSE(m_Solver.Compile(mebibyte));
    EXPECT_FALSE(m_Solver.Find("return " + mebibyte));
    // One "t", the spaces and "+1" make exactly the permitted length, since 1 + 2 fills the 3 left
    // free. One more space is refused. The "return " put in front does not count.
    const std::string longest(CEquationSolver::kMaxFormulaLength - 3, ' ');
    EXPECT_TRUE(m_Solver.Compile("t" + longest + "+1"));
    EXPECT_FALSE(m_Solver.Compile("t" + longest + " +1"));
    EXPECT_FLOAT_EQ(EvaluateAt(comparing(100).c_str(), 3.0f, 0.0f), 3.0f);
}

TEST(EquationSolverTime, AnEvaluationIsStoppedWhenItsTimeIsUp)
{
    const char* const counting = "(function() local n = 0 for i = 1, 5000 do n = n + 1 end return n end)()";
    // A limit of zero has run out as soon as the evaluation starts, so the stop does not depend on
    // the speed of the machine; under the default limit the same loop counts to 5000.
    for (const auto& [evaluationTime, expected] : {std::pair{std::chrono::microseconds(0), 0.0f},
                                                   std::pair{CEquationSolver::kEvaluationTime, 5000.0f}})
    {
        CEquationSolver solver(evaluationTime);
        const Equation equation = solver.Compile(counting);
        ASSERT_TRUE(equation);
        EXPECT_EQ(equation->Evaluate(), expected) << evaluationTime.count() << " us";
    }
}

TEST_F(EquationSolverTest, AFormulaIsCompiledOnceWhileItIsHeld)
{
    Equation first = m_Solver.Compile("2*t");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetChunkText(), "return 2*t");
    Equation second = m_Solver.Compile("2*t");
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(first->RefCount(), 2u) << "the cache holds no reference of its own";
    EXPECT_NE(m_Solver.Compile("2 * t").Get(), first.Get()) << "the text is the key, as written";

    EXPECT_FALSE(m_Solver.Find("2*t")) << "found by the whole chunk text only";
    // The reference Find returns is a temporary, gone at the end of the statement, so it does not
    // keep the equation alive.
    EXPECT_EQ(m_Solver.Find("return 2*t").Get(), first.Get());

    first.Reset();
    EXPECT_TRUE(m_Solver.Find("return 2*t"));
    second.Reset();
    EXPECT_FALSE(m_Solver.Find("return 2*t")) << "the last release removes it from the cache";

    const Equation third = m_Solver.Compile("2*t");
    ASSERT_TRUE(third);
    // With the old equation gone this is a fresh compilation, held by nobody else.
    EXPECT_EQ(third->RefCount(), 1u);
    third->SetVariable("t", 5.0f);
    EXPECT_FLOAT_EQ(third->Evaluate(), 10.0f);
}

TEST_F(EquationSolverTest, TheVariablesAreSharedByEveryEquation)
{
    const Equation x = m_Solver.Compile("t + scale");
    const Equation y = m_Solver.Compile("t - scale");
    // Both equations read one set of variables: t set through x and scale set on the solver give y
    // 10 - 3 = 7 and x 10 + 3 = 13.
    ASSERT_TRUE(x && y);
    x->SetVariable("t", 10.0f);
    m_Solver.SetVariable("scale", 3.0f);
    EXPECT_FLOAT_EQ(y->Evaluate(), 7.0f);
    EXPECT_FLOAT_EQ(x->Evaluate(), 13.0f);
    // A null name is ignored, and the values stay as they were.
    y->SetVariable(nullptr, 1.0f);
    m_Solver.SetVariable(nullptr, 1.0f);
    EXPECT_FLOAT_EQ(x->Evaluate(), 13.0f);
}

TEST_F(EquationSolverTest, ReleasedFormulasGiveBackTheirMemory)
{
    // Far more compiled chunks than the state's memory holds at once.
    for (int i = 0; i < 60000; ++i)
    {
        // The changing numbers make every text different, so the cache cannot answer. Each
        // equation is released at the end of its statement, and its memory has to become free for
        // the next ones.
        const std::string formula = "t * " + std::to_string(i) + " + math.cos(t) * " + std::to_string(i + 1);
        ASSERT_TRUE(m_Solver.Compile(formula)) << "formula " << i;
    }
}

// Uses no fixture, because the solver has to be destroyed while the equation is still held.
TEST(EquationOutlivingItsSolver, EvaluatesToZeroAndIsReleasedSafely)
{
    auto solver = std::make_unique<CEquationSolver>();
    const Equation equation = solver->Compile("t + 1");
    ASSERT_TRUE(equation);
    equation->SetVariable("t", 1.0f);
    EXPECT_FLOAT_EQ(equation->Evaluate(), 2.0f);
    solver.reset();
    // Without its solver the equation has no variables to set and nothing to run: the call does
    // nothing and the result is 0, not 6. The last reference goes at the end of the test, after
    // the solver.
    equation->SetVariable("t", 5.0f);
    EXPECT_EQ(equation->Evaluate(), 0.0f);
}

} // namespace
