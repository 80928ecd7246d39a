/*
 * Builds the bytes of small XMSH and MilkShape 3D files in memory, so that no test needs a file on
 * disk. A test fills the plain fields of XmshTestFile or Ms3dTestFile and calls Bytes(), which
 * walks them in file order and appends to a MeshBytes. Counts come from the vectors' sizes, and
 * XMSH offsets are written as zeros first and patched once the position they point at is reached.
 * The fields are not checked against each other, so wrong versions or indices go out as given. Two
 * helpers at the end build triangles and bones to fill in.
 */
#pragma once

// Writers of small mesh files in both formats the engine reads, for tests, fuzz seeds and benchmarks.

#include "Graphics/MeshFile.h"
#include "Graphics/MeshVertex.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Little-endian values appended to a byte string; a u32 can be written later at a kept position.
class MeshBytes
{
public:
    size_t Size() const { return m_Bytes.size(); }
    const std::string& Bytes() const { return m_Bytes; }

    void U8(uint8_t value) { m_Bytes.push_back(static_cast<char>(value)); }
    void U16(uint16_t value)
    {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    // Shifting instead of copying memory keeps the order the same on any host: 0x01020304 goes out
    // as 04 03 02 01.
    void U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            U8(static_cast<uint8_t>(value >> shift));
        }
    }
    void Float(float value) { U32(std::bit_cast<uint32_t>(value)); }
    void Vector(const Corvath::Vector3& v)
    {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    // The elements go out in the order the matrix stores them, with nothing transposed.
    void Matrix(const Corvath::Matrix4& m)
    {
        for (const float element : m)
        {
            Float(element);
        }
    }
    void Raw(std::string_view bytes) { m_Bytes.append(bytes); }
    // A u32 count and the text with its terminating zero, as writers store it.
    void Text(std::string_view text)
    {
        // The count includes the zero: "bone0" is written as 6, five letters and the zero. An
        // empty text is a count of 1 and a single zero byte.
        U32(static_cast<uint32_t>(text.size() + 1));
        Raw(text);
        U8(0);
    }
    // Overwrites four bytes that were appended before, so position + 4 must not pass Size(). The
    // string does not grow here.
    void PatchU32(size_t position, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_Bytes[position++] = static_cast<char>(static_cast<uint8_t>(value >> shift));
        }
    }

private:
    std::string m_Bytes;
};

// An XMSH file. Each group's channel blocks follow its header; the animations follow the last block.
struct XmshTestFile
{
    struct Group
    {
        // The list sets which blocks a group has and in which order. A test may shorten it,
        // reorder it or add a channel the reader does not know.
        std::vector<uint32_t> channels{Corvath::kChannelPosition, Corvath::kChannelNormal,
                                       Corvath::kChannelTexCoord3, Corvath::kChannelInfluences};
        std::vector<Corvath::SMeshTriangle> triangles;
    };

    uint32_t version = 1;
    uint32_t reserved = 0;
    std::vector<Corvath::SMeshFileBone> bones;
    std::vector<Group> groups;
    std::vector<Corvath::SMeshFileAnimation> animations;

    std::string Bytes() const
    {
        MeshBytes out;
        out.Raw("XMSH");
        out.U32(version);
        out.U32(reserved);
        out.U32(static_cast<uint32_t>(bones.size()));
        for (const Corvath::SMeshFileBone& bone : bones)
        {
            out.U32(bone.m_Index);
            out.Text(bone.m_Name);
            out.Vector(bone.m_Vector);
            out.Matrix(bone.m_First);
            out.Matrix(bone.m_Second);
            out.U32(bone.m_Parent);
        }
        out.U32(static_cast<uint32_t>(groups.size()));
        // The table of group offsets starts here. The offsets are unknown until the groups are
        // written, so zeros hold their places. Without bones the table starts at byte 20 (four
        // header values of 4 bytes and the group count), and with two groups the first group
        // starts at byte 28.
        const size_t offsets = out.Size();
        for (size_t index = 0; index < groups.size(); ++index)
        {
            out.U32(0);
        }
        for (size_t index = 0; index < groups.size(); ++index)
        {
            // The size so far is where the next group starts, counted from the start of the file,
            // so the patch has to come before the group is written.
            out.PatchU32(offsets + 4 * index, static_cast<uint32_t>(out.Size()));
            WriteGroup(groups[index], out);
        }
        out.U32(static_cast<uint32_t>(animations.size()));
        for (const Corvath::SMeshFileAnimation& animation : animations)
        {
            out.Text(animation.m_Name);
            out.Float(animation.m_Length);
            out.U32(static_cast<uint32_t>(animation.m_Keys.size()));
            for (const Corvath::SMeshFileKey& key : animation.m_Keys)
            {
                out.Float(key.m_Time);
                // No matrix count is written before them, so the key itself does not tell how many
                // follow.
                for (const Corvath::Matrix4& matrix : key.m_Matrices)
                {
                    out.Matrix(matrix);
                }
            }
        }
        return out.Bytes();
    }

    // Writes one corner's share of one channel's block. The size per corner is fixed by the
    // channel: 12 bytes for a position, a normal or a three-part texture coordinate, 8 for a
    // two-part one.
    static void WriteCorner(uint32_t channel, const Corvath::SMeshVertex& corner, MeshBytes& out)
    {
        switch (channel)
        {
        case Corvath::kChannelPosition:
            out.Vector(corner.m_Position);
            break;
        case Corvath::kChannelNormal:
            out.Vector(corner.m_Normal);
            break;
        case Corvath::kChannelTexCoord2:
            out.Float(corner.m_TexCoord.u);
            out.Float(corner.m_TexCoord.v);
            break;
        case Corvath::kChannelTexCoord3:
            out.Float(corner.m_TexCoord.u);
            out.Float(corner.m_TexCoord.v);
            out.Float(corner.m_TexCoord.w);
            break;
        case Corvath::kChannelInfluences:
            // Unused influence slots are written too, which keeps the block's size per corner
            // constant.
            for (const Corvath::SBoneInfluence& influence : corner.m_Influences)
            {
                out.U32(static_cast<uint32_t>(influence.m_Bone));
                out.Float(influence.m_Weight);
            }
            break;
        default:
            // Blocks of other channels are 4 bytes a corner here; the reader skips them unread.
            out.U32(0xDEADBEEF);
            break;
        }
    }

    // The block offsets are taken from out.Size(), so out must already hold the file from its
    // first byte. With a fresh buffer they would count from the group instead.
    static void WriteGroup(const Group& group, MeshBytes& out)
    {
        out.U32(static_cast<uint32_t>(group.triangles.size()));
        out.U32(static_cast<uint32_t>(group.channels.size()));
        const size_t entries = out.Size();
        for (const uint32_t channel : group.channels)
        {
            out.U32(channel);
            out.U32(0);
        }
        for (size_t index = 0; index < group.channels.size(); ++index)
        {
            // Each table entry is 8 bytes, the channel and then its offset, so the offset of entry
            // 1 lies at entries + 12.
            out.PatchU32(entries + 8 * index + 4, static_cast<uint32_t>(out.Size()));
            for (const Corvath::SMeshTriangle& triangle : group.triangles)
            {
                for (const Corvath::SMeshVertex& corner : triangle)
                {
                    WriteCorner(group.channels[index], corner, out);
                }
            }
        }
    }
};

// A MilkShape 3D file of vertices, triangles and groups; nothing after the groups.
struct Ms3dTestFile
{
    // The s and t values are kept as separate arrays because the file stores three s values and
    // then three t values, not pairs.
    struct Triangle
    {
        std::array<uint16_t, 3> vertices{};
        std::array<Corvath::Vector3, 3> normals{};
        std::array<float, 3> s{};
        std::array<float, 3> t{};
    };
    struct Group
    {
        std::string name;
        std::vector<uint16_t> triangles;
    };

    uint32_t version = 4;
    std::vector<Corvath::Vector3> vertices;
    std::vector<Triangle> triangles;
    std::vector<Group> groups;

    std::string Bytes() const
    {
        MeshBytes out;
        out.Raw("MS3D000000");
        out.U32(version);
        // Counts are 16 bits wide in this format, so 65535 is the largest that can be described.
        out.U16(static_cast<uint16_t>(vertices.size()));
        for (const Corvath::Vector3& vertex : vertices)
        {
            out.U8(0);
            out.Vector(vertex);
            out.U8(0xFF);
            out.U8(1);
        }
        out.U16(static_cast<uint16_t>(triangles.size()));
        // One triangle takes 70 bytes: 2 + 6 for the indices + 36 for the normals + 12 + 12 for s
        // and t + 2.
        for (const Triangle& triangle : triangles)
        {
            out.U16(0);
            for (const uint16_t vertex : triangle.vertices)
            {
                out.U16(vertex);
            }
            for (const Corvath::Vector3& normal : triangle.normals)
            {
                out.Vector(normal);
            }
            for (const float s : triangle.s)
            {
                out.Float(s);
            }
            for (const float t : triangle.t)
            {
                out.Float(t);
            }
            out.U8(1);
            out.U8(0);
        }
        out.U16(static_cast<uint16_t>(groups.size()));
        for (const Group& group : groups)
        {
            out.U8(0);
            std::string name = group.name;
            // The name field is 32 bytes wide. A shorter name is filled up with zeros, a longer
            // one is cut, and one of 32 letters or more leaves no terminating zero.
            name.resize(32, '\0');
            out.Raw(name);
            out.U16(static_cast<uint16_t>(group.triangles.size()));
            for (const uint16_t triangle : group.triangles)
            {
                out.U16(triangle);
            }
            out.U8(0xFF);
        }
        return out.Bytes();
    }
};

// A triangle whose corners sit at the given points, with normal (0, 0, 1) and texture coordinates 0..1.
inline Corvath::SMeshTriangle TriangleAt(const Corvath::Vector3& a, const Corvath::Vector3& b,
                                         const Corvath::Vector3& c)
{
    Corvath::SMeshTriangle triangle{};
    const Corvath::Vector3 points[] = {a, b, c};
    for (size_t k = 0; k < 3; ++k)
    {
        triangle[k].m_Position = points[k];
        triangle[k].m_Normal = {0.0f, 0.0f, 1.0f};
        // Corners 0, 1 and 2 get (0, 1), (0.5, 0.5) and (1, 0), so a mixed-up corner shows in its
        // coordinates.
        triangle[k].m_TexCoord = {static_cast<float>(k) * 0.5f, 1.0f - static_cast<float>(k) * 0.5f, 0.25f};
    }
    return triangle;
}

// Bones 0 .. count - 1 in a chain, each the parent of the next, with identity first and second matrices.
inline std::vector<Corvath::SMeshFileBone> ChainOfBones(uint32_t count)
{
    std::vector<Corvath::SMeshFileBone> bones(count);
    for (uint32_t index = 0; index < count; ++index)
    {
        bones[index].m_Index = index;
        bones[index].m_Name = "bone" + std::to_string(index);
        bones[index].m_First = Corvath::kIdentityMatrix;
        bones[index].m_Second = Corvath::kIdentityMatrix;
        // For a count of 3 the parents are kNoParentBone, 0 and 1, so a parent stands before its
        // child. A count of 0 gives an empty list.
        bones[index].m_Parent = index == 0 ? Corvath::kNoParentBone : index - 1;
    }
    return bones;
}
