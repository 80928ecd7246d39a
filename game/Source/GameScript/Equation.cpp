/*
 * Forwards variables and evaluation to the solver that compiled the formula; the solver's
 * destructor sets m_Solver to null, after which writes do nothing and results are 0.
 */
#include "GameScript/Equation.h"

#include "GameScript/EquationSolver.h"

#include <utility>

CEquation::CEquation(CEquationSolver* solver, int chunkReference, std::string chunkText)
    : m_Solver(solver), m_ChunkReference(chunkReference), m_ChunkText(std::move(chunkText))
{
}

void CEquation::SetVariable(const char* name, float value)
{
    if (m_Solver != nullptr)
    {
        m_Solver->SetVariable(name, value);
    }
}

float CEquation::Evaluate()
{
    return m_Solver != nullptr ? m_Solver->Evaluate(*this) : 0.0f;
}
