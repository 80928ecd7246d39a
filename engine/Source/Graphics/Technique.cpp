/*
 * Keeps passes in the order they were appended and lends them out by index; the destructor deletes
 * them, so a pointer from GetPass must not outlive the technique.
 */
#include "Graphics/Technique.h"

#include "Graphics/Pass.h"

namespace Corvath
{

CTechnique::~CTechnique()
{
    for (CPass* const pass : m_Passes)
    {
        delete pass;
    }
}

void CTechnique::AppendPass(CPass* pass)
{
    if (pass != nullptr)
    {
        m_Passes.Append(pass);
    }
}

CPass* CTechnique::GetPass(int32_t index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= m_Passes.Count())
    {
        return nullptr;
    }
    return m_Passes[static_cast<uint32_t>(index)];
}

} // namespace Corvath
