#pragma once

namespace Corvath
{

// A rectangle on a texture in texture coordinates (0 to 1): left, top, right, bottom.
struct STextureRect
{
    float m_U0 = 0.0f;
    float m_V0 = 0.0f;
    float m_U1 = 0.0f;
    float m_V1 = 0.0f;

    bool operator==(const STextureRect&) const = default;
};

} // namespace Corvath
