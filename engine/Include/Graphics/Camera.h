#pragma once

#include "Math/Vector3.h"

#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rect.h"

#include <array>

namespace Corvath
{

// A view (eye, target, up) and a viewport in pixels, with the view and projection matrices derived from
// them in Direct3D's row-vector reading. Callers set the public vectors and then call UpdateView.
class CCamera
{
public:
    CCamera() = default;
    virtual ~CCamera() = default;

    // Takes effect with the next projection that is built; the matrices are not recomputed.
    void SetViewport(const platform::gpu::Rect& viewport) { m_Viewport = viewport; }
    // Stores the vectors given (null keeps the stored one) and rebuilds the left-handed look-at view.
    void UpdateView(const Vector3* eye = nullptr, const Vector3* up = nullptr);
    // Left-handed perspective from near plane 1 to far plane 10001 with the viewport's aspect ratio.
    void SetDefaultPerspective();
    // A box centred on the view axis: y from -halfHeight to halfHeight, x as wide as the aspect ratio makes
    // it.
    void SetOrthographic(float halfHeight, float nearZ, float farZ);
    // The eight corners of the view volume in world space, depth fastest, then x, then y. False when the
    // matrices cannot be inverted; the corners are then meaningless.
    bool GetFrustumCorners(std::array<Vector3, 8>& corners, const platform::gpu::Matrix& world) const;

    // Takes matrices made elsewhere, as the graphics device does when it makes a camera current.
    void SetMatrices(const platform::gpu::Matrix& view, const platform::gpu::Matrix& projection)
    {
        m_View = view;
        m_Projection = projection;
    }

    const platform::gpu::Rect& Viewport() const { return m_Viewport; }
    const platform::gpu::Matrix& View() const { return m_View; }
    const platform::gpu::Matrix& Projection() const { return m_Projection; }

    Vector3 m_Eye{0.0f, 0.0f, 0.0f};
    Vector3 m_Target{0.0f, 0.0f, -1.0f};
    Vector3 m_Up{0.0f, 1.0f, 0.0f};

private:
    // Width over height of the viewport.
    float AspectRatio() const;

    platform::gpu::Rect m_Viewport{0, 0, 640, 480};
    platform::gpu::Matrix m_View = platform::gpu::Matrix::Identity();
    platform::gpu::Matrix m_Projection = platform::gpu::Matrix::Identity();
};

} // namespace Corvath
