#include "Graphics/DXGraphics.h"

#include "Math/Matrix4.h"
#include "RecordFilter.h"

namespace Corvath
{

namespace
{
using platform::gpu::Matrix;
using platform::gpu::TransformState;

platform::gpu::Viewport DeviceViewport(const platform::gpu::Rect& rect)
{
    return platform::gpu::Viewport{static_cast<uint32_t>(rect.left),
                                   static_cast<uint32_t>(rect.top),
                                   static_cast<uint32_t>(rect.right - rect.left),
                                   static_cast<uint32_t>(rect.bottom - rect.top),
                                   0.0f,
                                   1.0f};
}

Matrix Translation(const float x, const float y, const float z)
{
    Matrix translation = Matrix::Identity();
    translation.At(3, 0) = x;
    translation.At(3, 1) = y;
    translation.At(3, 2) = z;
    return translation;
}
} // namespace

void CDXGraphics::SetWorldMatrix(const Matrix& matrix)
{
    m_WorldMatrices.back() = matrix;
    if (m_Device != nullptr)
    {
        Check(m_Device->SetTransform(TransformState::World, matrix));
    }
}

void CDXGraphics::PushWorldMatrix()
{
    const Matrix top = m_WorldMatrices.back();
    m_WorldMatrices.push_back(top);
}

// The bottom entry stays: an unpaired pop keeps the world as it is rather than leave no top at all.
void CDXGraphics::PopWorldMatrix()
{
    if (m_WorldMatrices.size() < 2)
    {
        return;
    }
    m_WorldMatrices.pop_back();
    SetWorldMatrix(m_WorldMatrices.back());
}

const Matrix& CDXGraphics::GetWorldMatrix() const
{
    return m_WorldMatrices.back();
}

// Read column by column, top times matrix is matrix times top in the row-vector reading: the matrix acts
// first on a point.
void CDXGraphics::MultiplyWorldMatrix(const Matrix& matrix)
{
    Matrix product;
    Multiply(product.elements, m_WorldMatrices.back().elements, matrix.elements);
    SetWorldMatrix(product);
}

void CDXGraphics::TranslateWorldMatrix(const float x, const float y, const float z)
{
    MultiplyWorldMatrix(Translation(x, y, z));
}

void CDXGraphics::SetViewMatrix(const Matrix& matrix)
{
    if (m_Device != nullptr)
    {
        Check(m_Device->SetTransform(TransformState::View, matrix));
    }
}

void CDXGraphics::SetProjectionMatrix(const Matrix& matrix)
{
    if (m_Device != nullptr)
    {
        Check(m_Device->SetTransform(TransformState::Projection, matrix));
    }
}

void CDXGraphics::SetViewport(const platform::gpu::Rect& viewport)
{
    if (!IsRecorded(m_Camera.Viewport(), viewport))
    {
        SendViewport(viewport);
    }
}

// The cache follows the device: a viewport the device refuses is not taken for the current one.
void CDXGraphics::SendViewport(const platform::gpu::Rect& viewport)
{
    if (m_Device != nullptr && Check(m_Device->SetViewport(DeviceViewport(viewport))))
    {
        m_Camera.SetViewport(viewport);
    }
}

void CDXGraphics::SetCamera(const CCamera& camera, const bool force)
{
    if (force || !IsRecorded(m_Camera.Viewport(), camera.Viewport()))
    {
        SendViewport(camera.Viewport());
    }
    SetViewMatrix(camera.View());
    SetProjectionMatrix(camera.Projection());
    m_Camera.m_Eye = camera.m_Eye;
    m_Camera.m_Target = camera.m_Target;
    m_Camera.m_Up = camera.m_Up;
    m_Camera.SetMatrices(camera.View(), camera.Projection());
    m_Camera.GetFrustumCorners(m_FrustumCorners, GetWorldMatrix());
}

} // namespace Corvath
