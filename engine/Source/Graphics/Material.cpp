/*
 * Keeps a material's techniques in the order they were appended and hands them out by index, with
 * null for an index out of range.
 */
#include "Graphics/Material.h"

#include "Graphics/Technique.h"

namespace Corvath
{

// The material owns its techniques, so a pointer from GetTechnique is valid only as long as the
// material.
CMaterial::~CMaterial()
{
    for (CTechnique* const technique : m_Techniques)
    {
        delete technique;
    }
}

void CMaterial::AppendTechnique(CTechnique* technique)
{
    // A null is dropped rather than stored, so it takes up no index.
    if (technique != nullptr)
    {
        m_Techniques.Append(technique);
    }
}

CTechnique* CMaterial::GetTechnique(int32_t index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= m_Techniques.Count())
    {
        return nullptr;
    }
    return m_Techniques[static_cast<uint32_t>(index)];
}

CPass* CMaterial::GetPass(const CTechnique* technique, int32_t index)
{
    return technique != nullptr ? technique->GetPass(index) : nullptr;
}

} // namespace Corvath
