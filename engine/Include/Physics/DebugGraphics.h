#pragma once

#include "Math/Matrix4.h"

#include <cstdint>

namespace Corvath
{

// The few drawing calls of the physics' debug drawing. The graphics device provides them; until it exists
// the interface stands on its own, in the names and order of the device's calls.

// Direct3D primitive type numbers.
enum class PrimitiveType : int32_t
{
    LineList = 2,
    LineStrip = 3,
};

// A vertex of the position-and-colour layout (16 bytes); the colour is ARGB.
struct DebugVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
};
static_assert(sizeof(DebugVertex) == 16);

// Counted device resources: the holder releases them, never deletes them.
class IDebugVertexType
{
public:
    virtual void Release() = 0;

protected:
    virtual ~IDebugVertexType() = default;
};

class IDebugVertexBuffer
{
public:
    // The buffer's memory, or null when it cannot be locked.
    virtual void* Lock() = 0;
    virtual void Unlock() = 0;
    virtual void Release() = 0;

protected:
    virtual ~IDebugVertexBuffer() = default;
};

class IDebugGraphics
{
public:
    virtual ~IDebugGraphics() = default;

    // The position-and-colour vertex type with a reference for the caller; null when the device refuses.
    virtual IDebugVertexType* GetPositionColourVertexType() = 0;
    // A new buffer with one reference; null when the device refuses.
    virtual IDebugVertexBuffer* CreateVertexBuffer(uint32_t vertexCount, uint32_t vertexSize) = 0;

    virtual void PushWorldMatrix() = 0;
    virtual void PopWorldMatrix() = 0;
    virtual void TranslateWorldMatrix(float x, float y, float z) = 0;
    // The given matrix acts first on a point, in the frame of the current world matrix.
    virtual void MultiplyWorldMatrix(const Matrix4& matrix) = 0;

    // The default simple material, not forced.
    virtual void SetDefaultOldMaterial() = 0;
    virtual void SetVertexType(IDebugVertexType* vertexType) = 0;
    virtual void SetStreamSource(uint32_t stream, IDebugVertexBuffer* buffer) = 0;
    virtual void DrawPrimitives(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
};

} // namespace Corvath
