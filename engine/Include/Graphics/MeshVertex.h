#pragma once

#include "Math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{

// A bone's share in a vertex. The weight is a percentage: 100 gives the bone's full transform.
struct SBoneInfluence
{
    static constexpr int32_t kUnused = -1;

    int32_t m_Bone = kUnused;
    float m_Weight = 0.0f;
};

inline constexpr size_t kInfluencesPerVertex = 4;

struct STexCoord
{
    float u = 0.0f;
    float v = 0.0f;
    float w = 0.0f;
};

// A corner of a triangle as mesh files give it: what skinning needs besides what is drawn.
struct SMeshVertex
{
    Vector3 m_Position;
    Vector3 m_Normal;
    STexCoord m_TexCoord;
    std::array<SBoneInfluence, kInfluencesPerVertex> m_Influences{};
};

// Three corners in drawing order.
using SMeshTriangle = std::array<SMeshVertex, 3>;

// What a mesh file's group channels hold, one record per corner.
enum EMeshChannel : uint32_t
{
    kChannelPosition = 0,   // 3 floats
    kChannelNormal = 1,     // 3 floats
    kChannelTexCoord2 = 2,  // u, v
    kChannelTexCoord3 = 3,  // u, v, w
    kChannelInfluences = 5, // 4 x {u32 bone index, float weight}
};

// One named part of a mesh: its triangles, and the channel types its file supplied, in file order.
struct SMeshGroup
{
    std::string m_Name;
    std::vector<uint32_t> m_ChannelTypes;
    std::vector<SMeshTriangle> m_Triangles;
};

} // namespace Corvath
