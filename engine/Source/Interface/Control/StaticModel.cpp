/*
 * Shows an animated 3D model scaled to fit inside a control's rectangle. Each Draw advances the
 * animation by the frame time, derives a uniform scale from the mesh bounding box, and centres the
 * model on the control before rendering it. A model without a mesh, or one that gives no positive
 * scale, is animated but not drawn.
 */
#include "Interface/Control/StaticModel.h"

#include "Graphics/Graphics.h"
#include "Graphics/Mesh.h"
#include "Graphics/RenderState.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/ControlCodes.h"
#include "Interface/Interface.h"
#include "System/SystemClock.h"

#include "platform/gpu/Matrix.h"

#include <algorithm>
#include <new>

namespace Corvath
{
namespace
{

constexpr int32_t kCullClockwise = 2;

// Gives null when there is no model or no mesh, so callers have one check for both cases. The
// pointer refers to the mesh's own box and is not a copy.
const SBoundingBox* BoxOf(const CModel* model)
{
    return model != nullptr && model->GetMesh() != nullptr ? &model->GetMesh()->GetBoundingBox() : nullptr;
}

} // namespace

CStaticModel::CStaticModel(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                           float height)
    : IControl(interface, desc, x, y, width, height)
{
    // The kind code is what makes the downcast valid; for other descriptions the model stays unset
    // until SetModel is called.
    if (desc != nullptr && desc->m_Kind == kStaticModelCode)
    {
        SetModel(static_cast<const SStaticModelDesc*>(desc)->m_Model);
    }
}

void CStaticModel::SetModel(CModel* model)
{
    m_Model = CountedPtr<CModel>::Share(model);
}

void CStaticModel::PlayAnimation(std::string_view name, float startTime, float factor, float speed, bool loop)
{
    if (m_Model)
    {
        m_Model->PlayAnimation(name, startTime, factor, speed, loop);
    }
}

// Returns the largest uniform scale at which the box fits both ways, or 0 when there is nothing to
// fit. A box 2 wide and 4 high in a 100 by 100 control gives min(25, 50) = 25, so the height
// decides.
float CStaticModel::GetFitScale() const
{
    const SBoundingBox* const box = BoxOf(m_Model.Get());
    if (box == nullptr)
    {
        return 0.0f;
    }
    // An axis along which the model is flat sets no limit; a model flat along both cannot be fitted.
    const float modelWidth = box->m_Max.x - box->m_Min.x;
    const float modelHeight = box->m_Max.y - box->m_Min.y;
    if (modelWidth <= 0.0f && modelHeight <= 0.0f)
    {
        return 0.0f;
    }
    if (modelWidth <= 0.0f)
    {
        return m_Height / modelHeight;
    }
    if (modelHeight <= 0.0f)
    {
        return m_Width / modelWidth;
    }
    return std::min(m_Height / modelHeight, m_Width / modelWidth);
}

void CStandardStaticModel::Draw(IGraphics& graphics)
{
    if (!m_Model)
    {
        return;
    }
    // Comes before the fit test, so the animation keeps its time even while the model cannot be
    // drawn.
    m_Model->Animate(static_cast<float>(m_Interface->GetClock().m_FrameDelta));
    const float scale = GetFitScale();
    const SBoundingBox* const box = BoxOf(m_Model.Get());
    if (scale <= 0.0f || box == nullptr)
    {
        return;
    }
    const float centreX = (box->m_Min.x + box->m_Max.x) / 2.0f;
    const float centreY = (box->m_Min.y + box->m_Max.y) / 2.0f;
    // Pushed after the early returns, so that each push meets the pop at the end.
    graphics.PushWorldMatrix();
    platform::gpu::Matrix scaling = platform::gpu::Matrix::Identity();
    scaling.At(0, 0) = scale;
    scaling.At(1, 1) = scale;
    scaling.At(2, 2) = scale;
    graphics.MultiplyWorldMatrix(scaling);
    // The offsets are in model units, so they have to act on the vertices before the scale does.
    // They put the middle of the box at the origin in x and y, and its lowest z at zero.
    graphics.TranslateWorldMatrix(-centreX, -centreY, -box->m_Min.z);
    // Flat controls switch lighting and depth off when they draw, so a solid model has to switch
    // them on again for itself.
    graphics.SetLightingEnable(true);
    graphics.SetDepthEnable(true);
    graphics.SetDepthWriteEnable(true);
    graphics.SetCullMode(kCullClockwise);
    graphics.SetTextureFactor(0xFFFFFFFF);
    graphics.SetTextureColorArg1(0, TextureArgument::kCurrent);
    graphics.SetTextureAlphaArg1(0, TextureArgument::kCurrent);
    // A model with a material shows it; one without draws untextured rather than with whatever texture the
    // control drawn before it left bound.
    if (m_Model->GetMaterial() != nullptr)
    {
        m_Model->DrawPass(graphics, 0);
    }
    else
    {
        graphics.SetTexture(0, nullptr);
        m_Model->Draw(graphics, nullptr);
    }
    graphics.PopWorldMatrix();
}

IFrame* CreateStandardStaticModel(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const model = new (std::nothrow) CStandardStaticModel(interface, desc, x, y, width, height);
    PlaceInClientFrame(model, parent);
    return model;
}

} // namespace Corvath
