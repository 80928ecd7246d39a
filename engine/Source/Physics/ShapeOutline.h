#pragma once

#include "Math/Matrix4.h"
#include "Physics/DebugLineBuffer.h"

namespace Corvath
{

class CBody;
class IShape;

// Draws a shape's outline buffer as a line strip under the shape's placement: body position and angle,
// then local offset and angle, then the kind's size when it has one.
void DrawShapeOutline(IDebugGraphics& graphics, const IShape& shape, const DebugLineBuffer& outline,
                      const Matrix4* size, uint32_t segmentCount);

} // namespace Corvath
