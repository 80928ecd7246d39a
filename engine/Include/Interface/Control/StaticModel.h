#pragma once

#include "Graphics/Model.h"
#include "Interface/Frame.h"
#include "Interface/StaticModelDesc.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <string_view>

namespace Corvath
{

// A 3D model shown as large as fits its rectangle without distortion, its near face in the frame's plane,
// and animated by the interface's clock.
class CStaticModel : public IControl
{
public:
    CStaticModel(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // Holds a reference of its own; null shows nothing.
    virtual void SetModel(CModel* model);
    // Passed on to the model's PlayAnimation when there is a model.
    virtual void PlayAnimation(std::string_view name, float startTime, float factor, float speed, bool loop);

    CModel* GetModel() const { return m_Model.Get(); }
    // The scale that fits the model's bounding box into the frame; 0 without a model or with a flat box.
    float GetFitScale() const;

protected:
    CountedPtr<CModel> m_Model;
};

class CStandardStaticModel : public CStaticModel
{
public:
    using CStaticModel::CStaticModel;

    void Draw(IGraphics& graphics) override;
};

IFrame* CreateStandardStaticModel(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc);

} // namespace Corvath
