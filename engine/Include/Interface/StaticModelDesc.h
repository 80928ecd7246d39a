#pragma once

#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"

namespace Corvath
{

class CModel;

// A static model's description; like the font and textures, the model must live while controls are made.
struct SStaticModelDesc : SFrameDesc
{
    SStaticModelDesc() { m_Kind = kStaticModelCode; }

    CModel* m_Model = nullptr;
};

} // namespace Corvath
