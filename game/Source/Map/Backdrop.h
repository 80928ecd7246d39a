#pragma once

#include "Graphics/Model.h"
#include "Toolbox/CountedPtr.h"

struct SSkyBoxDesc;

namespace Corvath
{
class IGraphics;
}

// A sky model of a backdrop description, drawn around the camera at a scale far beyond the map.
class CBackdrop
{
public:
    // The description's mesh and material; a part that does not load is left out of the model.
    CBackdrop(const SSkyBoxDesc& description, float scale);

    Corvath::CModel& GetModel() const { return *m_Model; }
    float GetScale() const { return m_Scale; }
    void SetScale(float scale) { m_Scale = scale; }

private:
    Corvath::CountedPtr<Corvath::CModel> m_Model;
    float m_Scale;
};

// Draws the backdrop scaled about the current world matrix, with culling off and its texture clamped.
// Below a fade of 1 the texture's alpha is multiplied by the fade and blended over what is drawn.
void DrawBackdrop(Corvath::IGraphics& graphics, const CBackdrop& backdrop, float fade);
