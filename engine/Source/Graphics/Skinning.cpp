#include "Graphics/Skinning.h"

#include "Graphics/Skeleton.h"

#include <array>
#include <cmath>

namespace Corvath
{

namespace
{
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

    void AddScaled(const Matrix4& matrix, const float weight)
    {
        for (size_t row = 0; row < 4; ++row)
        {
            for (size_t column = 0; column < 3; ++column)
            {
                m[3 * row + column] += weight * matrix[4 * row + column];
            }
        }
    }

    Vector3 MovePoint(const Vector3& p) const
    {
        return {p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9], p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
                p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
    }

    Vector3 TurnNormal(const Vector3& n) const
    {
        Vector3 turned{n.x * m[0] + n.y * m[3] + n.z * m[6], n.x * m[1] + n.y * m[4] + n.z * m[7],
                       n.x * m[2] + n.y * m[5] + n.z * m[8]};
        turned.Normalize();
        return turned;
    }
};

constexpr float kPercent = 0.01f;
} // namespace

SMeshDrawVertex SkinCorner(const SMeshVertex& corner, const CSkeleton& skeleton)
{
    std::array<const CBone*, kInfluencesPerVertex> bones{};
    size_t found = 0;
    while (found < bones.size())
    {
        // An unused influence (-1) wraps to an index no skeleton reaches.
        bones[found] = skeleton.GetBone(static_cast<uint32_t>(corner.m_Influences[found].m_Bone));
        if (bones[found] == nullptr)
        {
            break;
        }
        ++found;
    }
    if (found == 0)
    {
        return {corner.m_Position, corner.m_Normal, corner.m_TexCoord.u, corner.m_TexCoord.v};
    }
    SAffine blend;
    if (found == 1)
    {
        blend = SAffine::Of(bones[0]->m_Final);
    }
    else
    {
        for (size_t k = 0; k < found; ++k)
        {
            blend.AddScaled(bones[k]->m_Final, corner.m_Influences[k].m_Weight * kPercent);
        }
    }
    return {blend.MovePoint(corner.m_Position), blend.TurnNormal(corner.m_Normal), corner.m_TexCoord.u,
            corner.m_TexCoord.v};
}

void SkinGroups(const std::span<const SMeshGroup> groups, const CSkeleton& skeleton, SMeshDrawVertex* out)
{
    for (const SMeshGroup& group : groups)
    {
        for (const SMeshTriangle& triangle : group.m_Triangles)
        {
            for (const SMeshVertex& corner : triangle)
            {
                *out++ = SkinCorner(corner, skeleton);
            }
        }
    }
}

} // namespace Corvath
