// The map's backdrop: which one it shows, the fade to another, and its turn with the camera.
#include "Map/Map.h"

#include "Core/GameMath.h"
#include "Map/BackdropSource.h"
#include "Map/SkyBoxDesc.h"

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"

#include <cmath>
#include <numbers>

namespace
{
using Quaternion = std::array<float, 4>;

// a x b, both (x, y, z, w).
Quaternion Multiply(const Quaternion& a, const Quaternion& b)
{
    // The order of the factors matters: (1, 0, 0, 0) times (0, 1, 0, 0) gives (0, 0, 1, 0), while
    // swapped they give (0, 0, -1, 0).
    return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
            a[3] * b[1] + a[1] * b[3] + a[2] * b[0] - a[0] * b[2],
            a[3] * b[2] + a[2] * b[3] + a[0] * b[1] - a[1] * b[0],
            a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

// The point (v, 1) times the matrix, divided by its w.
Corvath::Vector3 TransformPoint(const Corvath::Vector3& v, const Corvath::Matrix4& m)
{
    // The point is a row vector, so the translation sits in elements 12 to 14. For a pure rotation
    // w comes out as 1 and the division changes nothing.
    const float x = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
    const float y = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
    const float z = v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14];
    const float w = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
    return {x / w, y / w, z / w};
}

platform::gpu::Matrix ToDeviceMatrix(const Corvath::Matrix4& m)
{
    platform::gpu::Matrix matrix;
    for (size_t row = 0; row < 4; ++row)
    {
        for (size_t column = 0; column < 4; ++column)
        {
            // The flat array is stored row by row: element 12, the x translation, lands in row 3,
            // column 0.
            matrix.At(static_cast<int>(row), static_cast<int>(column)) = m[4 * row + column];
        }
    }
    return matrix;
}
} // namespace

void CMap::SetBackdrop(const int32_t id)
{
    // The id comes first because GetBackdropDesc looks up m_BackdropId. An id without a
    // description leaves both lists empty, and nothing is drawn.
    m_BackdropId = id;
    m_BackdropFade = 1.0f;
    m_CurrentBackdrops.clear();
    m_IncomingBackdrops.clear();
    if (const SSkyBoxDesc* const description = GetBackdropDesc())
    {
        m_CurrentBackdrops.push_back(std::make_unique<CBackdrop>(*description, kBackdropScale));
    }
}

void CMap::FadeToBackdrop(const int32_t id)
{
    m_BackdropId = id;
    if (const SSkyBoxDesc* const description = GetBackdropDesc())
    {
        m_BackdropFade = 0.0f;
        // A fade started during another drops the half-shown backdrop and begins again at 0 over
        // the current one. The incoming scale of 999 puts the new model just inside the current
        // one at 1000.
        m_IncomingBackdrops.clear();
        m_IncomingBackdrops.push_back(std::make_unique<CBackdrop>(*description, kIncomingBackdropScale));
    }
}

const SSkyBoxDesc* CMap::GetBackdropDesc() const
{
    return m_BackdropSource != nullptr ? m_BackdropSource->FindBackdrop(static_cast<uint32_t>(m_BackdropId))
                                       : nullptr;
}

int32_t CMap::GetBackdropIndex() const
{
    const SSkyBoxDesc* const wanted = GetBackdropDesc();
    if (wanted == nullptr)
    {
        return -1;
    }
    // The source answers null past its end, which ends the loop. The match is by address, so both
    // lookups must answer pointers into the same list.
    for (size_t index = 0; const SSkyBoxDesc* const description = m_BackdropSource->GetSkyBoxDesc(index);
         ++index)
    {
        if (description == wanted)
        {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

void CMap::UpdateAndDrawBackdrop(Corvath::IGraphics& graphics, Corvath::CCamera& camera, const float dt)
{
    // The eye is followed in every mode, so that switching to the camera mode turns by no stale step.
    const Corvath::Vector3 motion = BackdropMotion(camera, dt);
    if (m_BackdropMode != EBackdropMode::Stationary)
    {
        TurnBackdrop(motion, camera);
    }
    // This has to be a copy, since UpdateView below may replace the camera's up vector.
    const Corvath::Vector3 up = camera.m_Up;
    if (!m_BackdropRotateZ)
    {
        const Corvath::Vector3 upright{0.0f, 1.0f, 0.0f};
        camera.UpdateView(nullptr, &upright);
    }
    graphics.SetCamera(camera, true);
    graphics.PushWorldMatrix();
    // Turn and scale are applied within this translation, so the backdrop stays centred on the
    // camera's target wherever it moves on the map.
    graphics.TranslateWorldMatrix(camera.m_Target.x, camera.m_Target.y, camera.m_Target.z);
    const Quaternion& q = m_BackdropOrientation;
    graphics.MultiplyWorldMatrix(ToDeviceMatrix(QuatToMatrix(q[0], q[1], q[2], q[3])));
    DrawBackdrops(graphics, dt);
    graphics.PopWorldMatrix();
    // The saved up vector goes back into the camera and the camera back into the graphics, or what
    // is drawn next would use the upright view.
    camera.UpdateView(nullptr, &up);
    graphics.SetCamera(camera, true);
}

// The first frame that follows the camera only learns where its eye is.
Corvath::Vector3 CMap::BackdropMotion(const Corvath::CCamera& camera, const float dt)
{
    const Corvath::Vector3 previous = m_LastEye.value_or(camera.m_Eye);
    m_LastEye = camera.m_Eye;
    if (m_BackdropMode == EBackdropMode::Simulated)
    {
        // The velocity is per second and needs dt; the eye's difference below is already the step
        // of one frame.
        return {m_BackdropSimulatedX * dt, m_BackdropSimulatedY * dt, 0.0f};
    }
    return {camera.m_Eye.x - previous.x, camera.m_Eye.y - previous.y, camera.m_Eye.z - previous.z};
}

// The backdrop turns about the axis across the motion, by an angle that grows with its length. A motion
// along the view axis alone gives no axis and no turn.
void CMap::TurnBackdrop(const Corvath::Vector3& motion, const Corvath::CCamera& camera)
{
    // This is the x and y motion turned by a quarter: a motion along x gives the y axis.
    Corvath::Vector3 axis{-motion.y, motion.x, 0.0f};
    if (axis.x == 0.0f && axis.y == 0.0f)
    {
        return;
    }
    if (!m_BackdropRotateZ)
    {
        // An up vector of (0, 1) gives a roll of 0. With (1, 0) the roll is a quarter turn, and
        // the axis (0, 1, 0) becomes (-1, 0, 0).
        const float roll = -(std::atan2(camera.m_Up.y, camera.m_Up.x) - std::numbers::pi_v<float> / 2.0f);
        const float c = std::cos(roll);
        const float s = std::sin(roll);
        axis = {axis.x * c - axis.y * s, axis.x * s + axis.y * c, 0.0f};
    }
    axis.Normalize();
    const Quaternion& q = m_BackdropOrientation;
    // The negated vector part is the inverse of a unit quaternion. It brings the axis into the
    // backdrop's own space, as the new turn is multiplied on the right of the present one.
    axis = TransformPoint(axis, QuatToMatrix(-q[0], -q[1], -q[2], q[3]));
    const float length = std::sqrt(motion.x * motion.x + motion.y * motion.y + motion.z * motion.z);
    // A quaternion takes half the angle: a motion of 10 at speed 1 turns by -0.1 radians, so half
    // is -0.05. Motion along z adds to the length though it has no part in the axis.
    const float half = length * m_BackdropSpeed * -0.01f * 0.5f;
    const float s = std::sin(half);
    m_BackdropOrientation = Multiply(q, {axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

void CMap::DrawBackdrops(Corvath::IGraphics& graphics, const float dt)
{
    // The current backdrop is drawn first and opaque, so that the incoming one has something to
    // blend over.
    for (const std::unique_ptr<CBackdrop>& backdrop : m_CurrentBackdrops)
    {
        DrawBackdrop(graphics, *backdrop, 1.0f);
    }
    if (m_BackdropFade >= 1.0f)
    {
        return;
    }
    // A step of 0.5 s adds 0.2, so a whole fade takes 2.5 s. The last step may pass 1, which the
    // drawing treats as opaque.
    m_BackdropFade += dt * kBackdropFadeRate;
    for (const std::unique_ptr<CBackdrop>& backdrop : m_IncomingBackdrops)
    {
        DrawBackdrop(graphics, *backdrop, m_BackdropFade);
    }
    if (m_BackdropFade >= 1.0f)
    {
        m_BackdropFade = 1.0f;
        m_CurrentBackdrops = std::move(m_IncomingBackdrops);
        // A vector that was moved from has no promised content, so it is emptied explicitly.
        m_IncomingBackdrops.clear();
        for (const std::unique_ptr<CBackdrop>& backdrop : m_CurrentBackdrops)
        {
            // The new current backdrop grows from 999 to 1000, which leaves room inside it for the
            // next incoming one.
            backdrop->SetScale(kBackdropScale);
        }
    }
}
