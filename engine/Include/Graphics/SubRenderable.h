#pragma once

#include "Graphics/VertexBinding.h"

#include <cstdint>

namespace Corvath
{

class CRenderOptionSet;
class IGraphics;

// One part of a renderable: a run of primitives from its vertex binding.
class ISubRenderable
{
public:
    ISubRenderable() = default;
    ISubRenderable(const ISubRenderable&) = default;
    ISubRenderable& operator=(const ISubRenderable&) = default;
    virtual ~ISubRenderable() = default;

    virtual void Draw(IGraphics& graphics, const CRenderOptionSet* options) = 0;
    virtual void DrawPass(IGraphics& graphics, int32_t pass) = 0;
    // What a part may carry for its drawer; null for every part the engine makes.
    virtual void* GetExtraData() const = 0;
    virtual const CVertexBinding& GetVertexBinding() const = 0;
    // The device's primitive type: 4 for a triangle list.
    virtual int32_t GetPrimitiveType() const = 0;
    virtual int32_t GetStartVertex() const = 0;
    virtual int32_t GetPrimitiveCount() const = 0;
};

} // namespace Corvath
