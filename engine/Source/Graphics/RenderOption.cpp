/*
 * Ties a render option to its target, which is its id plus, for clip planes, lights and texture
 * stages, an index.
 */
#include "Graphics/RenderOption.h"

#include "Graphics/RenderState.h"

namespace Corvath
{

int32_t RenderOptionIndexCount(int32_t id)
{
    if (id == RenderOptionId::kClipPlaneEnable || id == RenderOptionId::kClipPlane)
    {
        return kClipPlaneCount;
    }
    if (id == RenderOptionId::kLightEnable || id == RenderOptionId::kLight)
    {
        return kLightCount;
    }
    // Relies on the texture ids being consecutive, from kTexture to kTextureMipFilter.
    if (id >= RenderOptionId::kTexture && id <= RenderOptionId::kTextureMipFilter)
    {
        return kTextureStageCount;
    }
    return 1;
}

bool IRenderOption::SetIndex(int32_t index)
{
    // Capture, Apply and the pools index arrays of this size with it.
    if (index < 0 || index >= RenderOptionIndexCount(m_Id))
    {
        // The previous index stays in place.
        return false;
    }
    m_Index = index;
    return true;
}

void IRenderOption::CopyIndexTo(IRenderOption& clone) const
{
    if (HasIndex())
    {
        clone.m_Index = m_Index;
    }
}

bool IRenderOption::SameTarget(const IRenderOption& other) const
{
    // Indices are compared only for ids that have one.
    return m_Id == other.m_Id && (!HasIndex() || m_Index == other.m_Index);
}

} // namespace Corvath
