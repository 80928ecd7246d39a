#pragma once

#include <cstdint>

namespace Corvath
{
class CModel;
class IGraphics;
} // namespace Corvath

// Draws one pass of a model at an opacity. A material sets its textures and options but no alpha, so below
// full opacity the texture factor carries it: the first stage's alpha becomes the texture's times the
// factor's, blended; afterwards the stage takes its second alpha argument from the current value again.
void DrawPassWithOpacity(Corvath::IGraphics& graphics, Corvath::CModel& model, int32_t pass, float opacity);
