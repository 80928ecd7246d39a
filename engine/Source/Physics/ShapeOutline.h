#pragma once

#include "Physics/DebugLineBuffer.h"

#include "platform/gpu/Matrix.h"

namespace Corvath
{

class IGraphics;
class IShape;

// Draws a shape's outline buffer as a line strip under the shape's placement: body position and angle,
// then local offset and angle, then the kind's size when it has one.
void DrawShapeOutline(IGraphics& graphics, const IShape& shape, const DebugLineBuffer& outline,
                      const platform::gpu::Matrix* size, uint32_t segmentCount);

} // namespace Corvath
