#pragma once

#include <cstdint>

namespace Corvath
{

class COldMaterial;
class IVertexBuffer;
class IVertexType;

// An older-style drawable (sprite, text object, spline, old particle system): parts that the graphics
// device draws one after another, each with an optional simple material.
class IOldRenderable
{
public:
    virtual ~IOldRenderable() = default;

    virtual int32_t GetPartCount() const = 0;
    virtual COldMaterial* GetPartMaterial(int32_t part) const = 0;
    virtual IVertexType* GetPartVertexType(int32_t part) const = 0;
    virtual IVertexBuffer* GetPartVertexBuffer(int32_t part) const = 0;
    virtual int32_t GetPartPrimitiveType(int32_t part) const = 0;
    virtual int32_t GetPartStartVertex(int32_t part) const = 0;
    virtual int32_t GetPartPrimitiveCount(int32_t part) const = 0;
};

} // namespace Corvath
