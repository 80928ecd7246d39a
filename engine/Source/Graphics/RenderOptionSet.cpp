/*
 * Owns a list of render options, found by id or created on demand, and writes them to the device
 * in the order they were added. On destruction they go back to the pools.
 */
#include "Graphics/RenderOptionSet.h"

#include "Graphics/Graphics.h"
#include "Graphics/RenderOptionPool.h"

#include <algorithm>

namespace Corvath
{

CRenderOptionSet::~CRenderOptionSet()
{
    for (IRenderOption* const option : m_Options)
    {
        RecycleRenderOption(option);
    }
}

// Sees only options of index 0; one added for another index is never returned.
IRenderOption* CRenderOptionSet::GetOption(int32_t id, bool create)
{
    const auto found = std::find_if(m_Options.begin(), m_Options.end(),
                                    [id](const IRenderOption* option)
                                    { return option->GetId() == id && option->GetIndex() == 0; });
    if (found != m_Options.end())
    {
        return *found;
    }
    if (!create || IGraphics::Instance() == nullptr)
    {
        return nullptr;
    }
    IRenderOption* const option = CreateRenderOption(id);
    Add(option);
    return option;
}

void CRenderOptionSet::Add(IRenderOption* option)
{
    if (option != nullptr)
    {
        // An option may be added only once, since the destructor recycles each entry.
        m_Options.push_back(option);
    }
}

void CRenderOptionSet::Apply() const
{
    for (const IRenderOption* const option : m_Options)
    {
        option->Apply();
    }
}

} // namespace Corvath
