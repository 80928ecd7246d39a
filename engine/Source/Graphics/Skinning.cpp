#include "Graphics/Skinning.h"

#include "Graphics/Skeleton.h"

#include <array>
#include <cmath>
#include <vector>

namespace Corvath
{

namespace
{
constexpr float kNearlyZeroLengthSquared = 0.000001f;

// The first three columns of a row-vector matrix, row by row: all that moving a point and turning a normal
// reads. The fourth column would only give the w that skinning drops.
struct SAffine
{
    std::array<float, 12> m{};

    static SAffine Of(const Matrix4& matrix)
    {
        SAffine affine;
        for (size_t row = 0; row < 4; ++row)
        {
            for (size_t column = 0; column < 3; ++column)
            {
                affine.m[3 * row + column] = matrix[4 * row + column];
            }
        }
        return affine;
    }

    void Scale(const float weight)
    {
        for (float& element : m)
        {
            element *= weight;
        }
    }

    void AddScaled(const SAffine& other, const float weight)
    {
        for (size_t element = 0; element < m.size(); ++element)
        {
            m[element] += weight * other.m[element];
        }
    }

    Vector3 MovePoint(const Vector3& p) const
    {
        return {p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9], p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
                p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
    }

    // Renormalised here rather than by Vector3::Normalize, with the same rule, so that the compiler can keep
    // the whole corner in registers.
    Vector3 TurnNormal(const Vector3& n) const
    {
        const float x = n.x * m[0] + n.y * m[3] + n.z * m[6];
        const float y = n.x * m[1] + n.y * m[4] + n.z * m[7];
        const float z = n.x * m[2] + n.y * m[5] + n.z * m[8];
        const float lengthSquared = x * x + y * y + z * z;
        if (lengthSquared <= kNearlyZeroLengthSquared)
        {
            return {x, y, z};
        }
        const float scale = 1.0f / std::sqrt(lengthSquared);
        return {x * scale, y * scale, z * scale};
    }
};

constexpr float kPercent = 0.01f;

// The influences count up to the first that names no bone: none leaves the corner as it is, one takes its
// bone's matrix whatever the weight, more blend their bones' matrices by weight / 100.
SMeshDrawVertex SkinCorner(const SMeshVertex& corner, const std::vector<SAffine>& finals)
{
    std::array<const SAffine*, kInfluencesPerVertex> bones{};
    size_t found = 0;
    while (found < bones.size())
    {
        // An unused influence (-1) wraps to an index no skeleton reaches.
        const auto bone = static_cast<uint32_t>(corner.m_Influences[found].m_Bone);
        if (bone >= finals.size())
        {
            break;
        }
        bones[found++] = &finals[bone];
    }
    if (found == 0)
    {
        return {corner.m_Position, corner.m_Normal, corner.m_TexCoord.u, corner.m_TexCoord.v};
    }
    SAffine blend = *bones[0];
    if (found > 1)
    {
        blend.Scale(corner.m_Influences[0].m_Weight * kPercent);
        for (size_t k = 1; k < found; ++k)
        {
            blend.AddScaled(*bones[k], corner.m_Influences[k].m_Weight * kPercent);
        }
    }
    return {blend.MovePoint(corner.m_Position), blend.TurnNormal(corner.m_Normal), corner.m_TexCoord.u,
            corner.m_TexCoord.v};
}
} // namespace

// The bones' final matrices are gathered once, cut to what skinning reads, so that every corner blends
// from a small array rather than from the bones themselves.
void SkinGroups(const std::span<const SMeshGroup> groups, const CSkeleton& skeleton, SMeshDrawVertex* out)
{
    std::vector<SAffine> finals(skeleton.GetBoneCount());
    for (uint32_t bone = 0; bone < skeleton.GetBoneCount(); ++bone)
    {
        finals[bone] = SAffine::Of(skeleton.GetBone(bone)->m_Final);
    }
    for (const SMeshGroup& group : groups)
    {
        for (const SMeshTriangle& triangle : group.m_Triangles)
        {
            for (const SMeshVertex& corner : triangle)
            {
                *out++ = SkinCorner(corner, finals);
            }
        }
    }
}

} // namespace Corvath
