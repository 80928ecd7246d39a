#pragma once

#include "Graphics/BezierCurve.h"
#include "Graphics/OldMaterial.h"
#include "Graphics/OldRenderable.h"
#include "Graphics/Resource.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Toolbox/CountedPtr.h"

#include "platform/gpu/Colors.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{

class IGraphics;

// The spline's vertex: texture coordinate 0 runs across the ribbon and along it, coordinate 1 carries the
// caller's extra value in its first component; coordinate 2 is not used.
struct SSplineVertex
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    platform::gpu::Color m_Colour = 0xFFFFFFFF;
    float m_U0 = 0.0f;
    float m_V0 = 0.0f;
    float m_U1 = 0.0f;
    float m_V1 = 0.0f;
    float m_U2 = 0.0f;
    float m_V2 = 0.0f;
};
static_assert(sizeof(SSplineVertex) == kPositionColorThreeTexCoordsVertexSize);

// A ribbon of constant width along the Bezier curve of its control points (CBezierCurve), in the plane
// z = 0, drawn as a triangle strip through the curve's samples. Made by the graphics factory; it must not
// outlive the graphics object.
class CSpline : public IResource, public IOldRenderable
{
public:
    static constexpr int32_t kSampleCount = CBezierCurve::kSampleCount;

    explicit CSpline(IGraphics& graphics);

    // Room for that many samples; the old buffer goes first. False leaves the spline without a buffer.
    virtual bool Reserve(int32_t samples);
    // The buffer and the vertex type; the spline is empty afterwards.
    virtual void ReleaseAll();

    // Rebuilds the ribbon, halfWidth to each side of the curve. Texture coordinate 0 goes from -1 on one
    // edge to 1 on the other and from 0 to 1 along the curve (-1 to 1 with a signed range); swapped, the
    // two components trade places. False, keeping the previous shape, for fewer than two points.
    bool SetControlPoints(std::span<const SSplinePoint> points, float halfWidth, bool swapCoordinates,
                          bool signedRange, float extraCoordinate);

    // The point of the curve at a parameter from 0 (the first control point) to 1 (the last).
    SSplinePoint GetPoint(float t) const { return m_Curve.GetPoint(t); }
    // The length of the sampled curve.
    float GetLength() const { return m_Curve.GetLength(); }
    const std::vector<SSplinePoint>& GetSamples() const { return m_Curve.GetSamples(); }
    const std::vector<SSplinePoint>& GetControlPoints() const { return m_Curve.GetControlPoints(); }
    int32_t GetCapacity() const { return m_Capacity; }
    float GetHalfWidth() const { return m_HalfWidth; }

    void SetColour(platform::gpu::Color colour) { m_Colour = colour; }
    platform::gpu::Color GetColour() const { return m_Colour; }
    // Without material the spline draws with whatever the device has set.
    void SetNoMaterial(bool noMaterial) { m_NoMaterial = noMaterial; }
    COldMaterial& GetMaterial() { return m_Material; }
    IVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer.Get(); }

    int32_t GetPartCount() const override { return 1; }
    COldMaterial* GetPartMaterial(int32_t) const override { return m_NoMaterial ? nullptr : &m_Material; }
    IVertexType* GetPartVertexType(int32_t) const override { return m_VertexType.Get(); }
    IVertexBuffer* GetPartVertexBuffer(int32_t) const override { return m_VertexBuffer.Get(); }
    int32_t GetPartPrimitiveType(int32_t) const override;
    int32_t GetPartStartVertex(int32_t) const override { return 0; }
    int32_t GetPartPrimitiveCount(int32_t) const override;

protected:
    ~CSpline() override;

private:
    bool WriteRibbon();

    IGraphics& m_Graphics;
    platform::gpu::Color m_Colour = 0xFFFFFFFF;
    int32_t m_Capacity = 0;
    bool m_NoMaterial = false;
    float m_HalfWidth = 0.0f;
    float m_NearEdge = -1.0f;
    float m_FarEdge = 1.0f;
    bool m_SwapCoordinates = false;
    bool m_SignedRange = false;
    float m_ExtraCoordinate = 0.0f;
    CBezierCurve m_Curve;
    // The drawing interface hands out the material; applying it does not change it.
    mutable COldMaterial m_Material;
    CountedPtr<IVertexType> m_VertexType;
    CountedPtr<IVertexBuffer> m_VertexBuffer;
};

} // namespace Corvath
