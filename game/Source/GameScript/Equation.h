#pragma once

#include "Graphics/Resource.h"

#include <string>

class CEquationSolver;

// A formula compiled by the equation solver: a counted resource that the solver's cache knows while anybody
// holds it. Its variables are the solver's globals, shared by every equation.
class CEquation : public Corvath::IResource
{
public:
    // Sets a global of the solver's state to the number; nothing for a null name or once the solver is gone.
    void SetVariable(const char* name, float value);
    // The formula's value with the current globals; 0 when it fails, gives no finite number within the range
    // of a float, or its solver is gone.
    float Evaluate();

    // "return " followed by the formula as written: the key of the solver's cache.
    const std::string& GetChunkText() const { return m_ChunkText; }

private:
    friend class CEquationSolver;

    CEquation(CEquationSolver* solver, int chunkReference, std::string chunkText);

    CEquationSolver* m_Solver;
    // Where the solver's state keeps the compiled chunk.
    const int m_ChunkReference;
    const std::string m_ChunkText;
    // A formula that keeps failing is reported once, not in every frame.
    bool m_FailureLogged = false;
};
