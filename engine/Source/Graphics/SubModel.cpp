/*
 * Draws a range of triangles by setting the vertex binding, applying render options if there are
 * some, and issuing the draw call. Draw is given its options, while DrawPass looks them up in the
 * technique.
 */
#include "Graphics/SubModel.h"

#include "Graphics/Graphics.h"
#include "Graphics/Pass.h"
#include "Graphics/RenderOptionSet.h"
#include "Graphics/Technique.h"

namespace Corvath
{

void CSubModel::Draw(IGraphics& graphics, const CRenderOptionSet* const options)
{
    graphics.SetVertexBinding(m_Binding);
    if (options != nullptr)
    {
        options->Apply();
    }
    graphics.DrawPrimitives(kTriangleList, m_StartVertex, m_PrimitiveCount);
}

void CSubModel::DrawPass(IGraphics& graphics, const int32_t pass)
{
    graphics.SetVertexBinding(m_Binding);
    if (m_Technique != nullptr)
    {
        // With an index outside the passes, the triangles are still drawn, in the state already
        // set.
        if (const CPass* const options = m_Technique->GetPass(pass))
        {
            options->GetOptions().Apply();
        }
    }
    graphics.DrawPrimitives(kTriangleList, m_StartVertex, m_PrimitiveCount);
}

} // namespace Corvath
