#pragma once

#include <cstdint>

namespace Corvath
{

class CRenderOptionSet;
class IGraphics;
class ISubRenderable;
struct SBoundingSphere;

// Something drawn in parts, either with one option set for all of them or pass by pass of its material.
class IRenderable
{
public:
    IRenderable(const IRenderable&) = delete;
    IRenderable& operator=(const IRenderable&) = delete;

    // Every part with the same options; null options draw with the device state as it is.
    virtual void Draw(IGraphics& graphics, const CRenderOptionSet* options) = 0;
    // Every part with the options of that pass of its technique.
    virtual void DrawPass(IGraphics& graphics, int32_t pass) = 0;
    virtual int32_t GetSubRenderableCount() const = 0;
    // Null when out of range.
    virtual ISubRenderable* GetSubRenderable(int32_t index) = 0;
    // Null when there is nothing to bound.
    virtual const SBoundingSphere* GetBoundingSphere() const = 0;

protected:
    IRenderable() = default;
    virtual ~IRenderable() = default;
};

} // namespace Corvath
