/*
 * Builds a camera's view and projection matrices and finds the corners of its view volume. The
 * matrices are laid out for row vectors, so the translation stands in the last row. Both
 * projections read the aspect ratio of the viewport when they are set, so the viewport has to be
 * in place first.
 */
#include "Graphics/Camera.h"

#include "Math/Unproject.h"

#include <cmath>

namespace Corvath
{

namespace
{
// Half the vertical field of view of the world camera; its cotangent is almost exactly 2.
constexpr float kHalfFieldOfView = 0.4636475f;

Vector3 Subtract(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

// A null argument keeps the stored vector.
void CCamera::UpdateView(const Vector3* eye, const Vector3* up)
{
    if (eye != nullptr)
    {
        m_Eye = *eye;
    }
    if (up != nullptr)
    {
        m_Up = *up;
    }
    // Normalize leaves a (nearly) zero vector alone, so an eye on the target gives a degenerate view.
    Vector3 zAxis = Subtract(m_Target, m_Eye);
    zAxis.Normalize();
    // Up (0, 1, 0) and z (0, 0, 1) give x (1, 0, 0), a left-handed basis.
    Vector3 xAxis = Cross(m_Up, zAxis);
    xAxis.Normalize();
    const Vector3 yAxis = Cross(zAxis, xAxis);

    m_View = platform::gpu::Matrix{{xAxis.x, yAxis.x, zAxis.x, 0.0f, //
                                    xAxis.y, yAxis.y, zAxis.y, 0.0f, //
                                    xAxis.z, yAxis.z, zAxis.z, 0.0f, //
                                    -Dot(xAxis, m_Eye), -Dot(yAxis, m_Eye), -Dot(zAxis, m_Eye), 1.0f}};
}

void CCamera::SetDefaultPerspective()
{
    const float cotangent = 1.0f / std::tan(kHalfFieldOfView);
    m_Projection = platform::gpu::Matrix{};
    m_Projection.At(0, 0) = cotangent / AspectRatio();
    m_Projection.At(1, 1) = cotangent;
    // Depth after the divide by w is 1.0001 - 1.0001 / z: 0 at z = 1 and 1 at z = 10001.
    m_Projection.At(2, 2) = 1.0001f;
    m_Projection.At(2, 3) = 1.0f;
    m_Projection.At(3, 2) = -1.0001f;
}

void CCamera::SetOrthographic(float halfHeight, float nearZ, float farZ)
{
    const float halfWidth = halfHeight * AspectRatio();
    m_Projection = platform::gpu::Matrix{};
    m_Projection.At(0, 0) = 1.0f / halfWidth;
    m_Projection.At(1, 1) = 1.0f / halfHeight;
    m_Projection.At(2, 2) = 1.0f / (farZ - nearZ);
    // With near 10 and far 110, z = 60 gives 0.6 - 0.1 = 0.5.
    m_Projection.At(3, 2) = nearZ / (nearZ - farZ);
    m_Projection.At(3, 3) = 1.0f;
}

bool CCamera::GetFrustumCorners(std::array<Vector3, 8>& corners, const platform::gpu::Matrix& world) const
{
    // Unproject composes its matrices in the column reading: world, view and projection go in as its
    // second, first and third argument.
    const ViewportRect unitViewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool allInverted = true;
    for (size_t corner = 0; corner < corners.size(); ++corner)
    {
        // Bit 0 of the index picks the depth, bit 1 x and bit 2 y: corner 5 is x 0, y 1, depth 1.
        const double x = static_cast<double>((corner >> 1) & 1);
        const double y = static_cast<double>((corner >> 2) & 1);
        const double depth = static_cast<double>(corner & 1);
        // Called ahead of the && so that a failed corner does not skip the later ones.
        allInverted = Unproject(m_View.elements, world.elements, m_Projection.elements, corners[corner], x, y,
                                depth, unitViewport) &&
                      allInverted;
    }
    return allInverted;
}

float CCamera::AspectRatio() const
{
    return static_cast<float>(m_Viewport.right - m_Viewport.left) /
           static_cast<float>(m_Viewport.bottom - m_Viewport.top);
}

} // namespace Corvath
