// The engine's own mesh format. Little-endian; a text is a u32 byte count and that many bytes.
//
//   "XMSH", version 1, reserved 0, bone count B, B bone records
//   group count G, G group offsets; at each offset: triangle count T, channel count C, C x {type, offset}
//   each known channel: T x 3 corner records at its offset
//   where reading stopped: animation count A, A x {name, length, key count K, K x {time, B matrices}}

#include "Graphics/MeshFile.h"

#include "MeshFileCursor.h"
#include "MeshFileFormats.h"

#include <algorithm>
#include <vector>

namespace Corvath
{

namespace
{
constexpr uint32_t kVersion = 1;
constexpr uint32_t kNoInfluence = 0xFFFFFFFF;
// index, empty text, vector, two matrices, parent.
constexpr uint64_t kSmallestBoneRecord = 4 + 4 + 12 + 64 + 64 + 4;
constexpr uint64_t kGroupOffsetSize = 4;
constexpr uint64_t kChannelEntrySize = 8;
// Empty name, length, key count.
constexpr uint64_t kSmallestAnimationRecord = 4 + 4 + 4;
constexpr uint64_t kMatrixSize = 64;
constexpr uint64_t kCornersPerTriangle = 3;
// The smallest corner record (u, v): a group's corners are charged at least this much, so that a file
// cannot describe more corners than its size could carry.
constexpr uint64_t kSmallestCornerCharge = 8;

// Bytes per corner of a channel type, 0 for a type that is not read.
uint64_t CornerRecordSize(const uint32_t type)
{
    switch (type)
    {
    case kChannelPosition:
    case kChannelNormal:
    case kChannelTexCoord3:
        return 12;
    case kChannelTexCoord2:
        return 8;
    case kChannelInfluences:
        return uint64_t{4} * 8;
    default:
        return 0;
    }
}

bool ReadInfluences(CMeshFileCursor& cursor, SMeshVertex& corner)
{
    for (SBoneInfluence& influence : corner.m_Influences)
    {
        uint32_t bone = 0;
        float weight = 0.0f;
        if (!cursor.ReadU32(bone) || !cursor.ReadFloat(weight))
        {
            return false;
        }
        if (bone != kNoInfluence)
        {
            influence.m_Bone = static_cast<int32_t>(bone);
            influence.m_Weight = weight;
        }
    }
    return true;
}

bool ReadCorner(CMeshFileCursor& cursor, const uint32_t type, SMeshVertex& corner)
{
    switch (type)
    {
    case kChannelPosition:
        return cursor.ReadVector(corner.m_Position);
    case kChannelNormal:
        return cursor.ReadVector(corner.m_Normal);
    case kChannelTexCoord2:
        corner.m_TexCoord.w = 0.0f;
        return cursor.ReadFloat(corner.m_TexCoord.u) && cursor.ReadFloat(corner.m_TexCoord.v);
    case kChannelTexCoord3:
        return cursor.ReadFloat(corner.m_TexCoord.u) && cursor.ReadFloat(corner.m_TexCoord.v) &&
               cursor.ReadFloat(corner.m_TexCoord.w);
    case kChannelInfluences:
        return ReadInfluences(cursor, corner);
    default:
        return true;
    }
}

const char* ReadHeader(CMeshFileCursor& cursor)
{
    uint32_t magic = 0;
    uint32_t version = 0;
    uint32_t reserved = 0;
    if (!cursor.ReadU32(magic) || !cursor.ReadU32(version) || !cursor.ReadU32(reserved))
    {
        return "its header is cut short";
    }
    if (version != kVersion)
    {
        return "its version is not 1";
    }
    if (reserved != 0)
    {
        return "its reserved word is not 0";
    }
    return nullptr;
}

const char* ReadBone(CMeshFileCursor& cursor, const size_t position, SMeshFileBone& bone)
{
    if (!cursor.ReadU32(bone.m_Index) || !cursor.ReadCountedText(bone.m_Name) ||
        !cursor.ReadVector(bone.m_Vector) || !cursor.ReadMatrix(bone.m_First) ||
        !cursor.ReadMatrix(bone.m_Second) || !cursor.ReadU32(bone.m_Parent))
    {
        return "a bone record is cut short";
    }
    // Writers store each bone's position; any other index would link the bones differently in every copy.
    if (bone.m_Index != position)
    {
        return "a bone's index is not its position";
    }
    return nullptr;
}

// Whether following the parents from some bone comes back to it; such a skeleton has no root to start from.
bool ParentsLoop(const std::vector<SMeshFileBone>& bones)
{
    enum class EVisit : uint8_t
    {
        kNotYet,
        kOnPath,
        kDone
    };
    std::vector<EVisit> visits(bones.size(), EVisit::kNotYet);
    for (size_t start = 0; start < bones.size(); ++start)
    {
        size_t bone = start;
        while (bone < bones.size() && visits[bone] == EVisit::kNotYet)
        {
            visits[bone] = EVisit::kOnPath;
            bone = bones[bone].m_Parent;
        }
        if (bone < bones.size() && visits[bone] == EVisit::kOnPath)
        {
            return true;
        }
        for (bone = start; bone < bones.size() && visits[bone] == EVisit::kOnPath;
             bone = bones[bone].m_Parent)
        {
            visits[bone] = EVisit::kDone;
        }
    }
    return false;
}

const char* ReadBones(CMeshFileCursor& cursor, std::vector<SMeshFileBone>& bones)
{
    uint32_t count = 0;
    if (!cursor.ReadU32(count))
    {
        return "its bone count is cut short";
    }
    if (!cursor.Holds(count, kSmallestBoneRecord))
    {
        return "it claims more bones than it holds";
    }
    bones.resize(count);
    for (size_t position = 0; position < bones.size(); ++position)
    {
        if (const char* const refusal = ReadBone(cursor, position, bones[position]))
        {
            return refusal;
        }
    }
    return ParentsLoop(bones) ? "its bones' parents run in a loop" : nullptr;
}

struct SChannelEntry
{
    uint32_t type = 0;
    uint32_t offset = 0;
};

// Reads a group at the cursor. budget is what is left of the file's size for corner records; the group's
// corners are charged to it before any room is made for them.
const char* ReadGroup(CMeshFileCursor& cursor, uint64_t& budget, SMeshGroup& group)
{
    uint32_t triangles = 0;
    uint32_t count = 0;
    if (!cursor.ReadU32(triangles) || !cursor.ReadU32(count))
    {
        return "a group header is cut short";
    }
    if (!cursor.Holds(count, kChannelEntrySize))
    {
        return "a group claims more channels than the file holds";
    }
    std::vector<SChannelEntry> channels(count);
    uint64_t cornerSize = 0;
    for (SChannelEntry& channel : channels)
    {
        cursor.ReadU32(channel.type);
        cursor.ReadU32(channel.offset);
        cornerSize += CornerRecordSize(channel.type);
    }
    const uint64_t corners = uint64_t{triangles} * kCornersPerTriangle;
    const uint64_t charge = std::max(cornerSize, kSmallestCornerCharge);
    if (corners > budget / charge)
    {
        return "its groups claim more corners than the file holds";
    }
    budget -= corners * charge;

    group.m_Triangles.resize(triangles);
    for (const SChannelEntry& channel : channels)
    {
        group.m_ChannelTypes.push_back(channel.type);
        if (CornerRecordSize(channel.type) == 0)
        {
            continue;
        }
        cursor.Seek(channel.offset);
        if (!cursor.Holds(corners, CornerRecordSize(channel.type)))
        {
            return "a channel runs past the end of the file";
        }
        for (SMeshTriangle& triangle : group.m_Triangles)
        {
            for (SMeshVertex& corner : triangle)
            {
                ReadCorner(cursor, channel.type, corner);
            }
        }
    }
    return nullptr;
}

const char* ReadGroups(CMeshFileCursor& cursor, const uint64_t fileSize, std::vector<SMeshGroup>& groups)
{
    uint32_t count = 0;
    if (!cursor.ReadU32(count))
    {
        return "its group count is cut short";
    }
    if (!cursor.Holds(count, kGroupOffsetSize))
    {
        return "it claims more groups than it holds";
    }
    std::vector<uint32_t> offsets(count);
    for (uint32_t& offset : offsets)
    {
        cursor.ReadU32(offset);
    }
    groups.resize(count);
    uint64_t budget = fileSize;
    for (size_t index = 0; index < offsets.size(); ++index)
    {
        cursor.Seek(offsets[index]);
        if (const char* const refusal = ReadGroup(cursor, budget, groups[index]))
        {
            return refusal;
        }
    }
    return nullptr;
}

const char* ReadAnimation(CMeshFileCursor& cursor, const size_t boneCount, SMeshFileAnimation& animation)
{
    uint32_t keys = 0;
    if (!cursor.ReadCountedText(animation.m_Name) || !cursor.ReadFloat(animation.m_Length) ||
        !cursor.ReadU32(keys))
    {
        return "an animation record is cut short";
    }
    if (!cursor.Holds(keys, 4 + boneCount * kMatrixSize))
    {
        return "an animation claims more keys than the file holds";
    }
    animation.m_Keys.resize(keys);
    for (SMeshFileKey& key : animation.m_Keys)
    {
        cursor.ReadFloat(key.m_Time);
        key.m_Matrices.resize(boneCount);
        for (Matrix4& matrix : key.m_Matrices)
        {
            cursor.ReadMatrix(matrix);
        }
    }
    return nullptr;
}

const char* ReadAnimations(CMeshFileCursor& cursor, const size_t boneCount,
                           std::vector<SMeshFileAnimation>& animations)
{
    uint32_t count = 0;
    if (!cursor.ReadU32(count))
    {
        return "its animation count is cut short";
    }
    if (!cursor.Holds(count, kSmallestAnimationRecord))
    {
        return "it claims more animations than it holds";
    }
    animations.resize(count);
    for (SMeshFileAnimation& animation : animations)
    {
        if (const char* const refusal = ReadAnimation(cursor, boneCount, animation))
        {
            return refusal;
        }
    }
    return nullptr;
}
} // namespace

const char* ReadXmshFile(const std::span<const std::byte> bytes, CMeshFile& file)
{
    CMeshFileCursor cursor(bytes);
    if (const char* const refusal = ReadHeader(cursor))
    {
        return refusal;
    }
    if (const char* const refusal = ReadBones(cursor, file.m_Bones))
    {
        return refusal;
    }
    if (const char* const refusal = ReadGroups(cursor, bytes.size(), file.m_Groups))
    {
        return refusal;
    }
    // The animations follow the last record read, which is where writers put them.
    return ReadAnimations(cursor, file.m_Bones.size(), file.m_Animations);
}

} // namespace Corvath
