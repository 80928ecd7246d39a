/*
 * Draws an outline kept in a shape's own coordinates by stacking the body's and the shape's
 * placement on the world matrix, so the buffer needs no refill when the body moves.
 */
#include "ShapeOutline.h"

#include "DebugMatrices.h"
#include "Graphics/Graphics.h"
#include "Physics/Body.h"
#include "Physics/Shape.h"

namespace Corvath
{

void DrawShapeOutline(IGraphics& graphics, const IShape& shape, const DebugLineBuffer& outline,
                      const platform::gpu::Matrix* size, uint32_t segmentCount)
{
    // The shape must be on a body, as the pointer is followed untested.
    CBody& body = *shape.GetBody();
    const Vector3& position = body.GetPosition();
    const Vector3& offset = shape.GetLocalOffset();
    graphics.PushWorldMatrix();
    graphics.TranslateWorldMatrix(position.x, position.y, position.z);
    graphics.MultiplyWorldMatrix(RotationZMatrix(body.GetAngle()));
    graphics.TranslateWorldMatrix(offset.x, offset.y, offset.z);
    graphics.MultiplyWorldMatrix(RotationZMatrix(shape.GetLocalAngle()));
    if (size != nullptr)
    {
        graphics.MultiplyWorldMatrix(*size);
    }
    outline.Draw(graphics, platform::gpu::PrimitiveType::LineStrip, segmentCount);
    // Undoes the push, so later drawing is not placed by this shape.
    graphics.PopWorldMatrix();
}

} // namespace Corvath
