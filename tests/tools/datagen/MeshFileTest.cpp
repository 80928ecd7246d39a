// The meshes of the data set, read by their byte layout until the engine's mesh reader loads them.

#include "DataSet.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

class Bytes
{
public:
    explicit Bytes(std::string bytes) : m_Bytes(std::move(bytes)) {}

    size_t Size() const { return m_Bytes.size(); }
    bool Has(size_t offset, size_t count) const
    {
        return offset <= m_Bytes.size() && count <= m_Bytes.size() - offset;
    }
    uint32_t U32(size_t offset) const
    {
        uint32_t value = 0;
        for (size_t index = 4; index-- > 0;)
        {
            value = value << 8 | static_cast<uint8_t>(m_Bytes[offset + index]);
        }
        return value;
    }
    float F32(size_t offset) const { return std::bit_cast<float>(U32(offset)); }
    std::array<float, 3> Vector(size_t offset) const
    {
        return {F32(offset), F32(offset + 4), F32(offset + 8)};
    }
    bool StartsWith(const char* text) const { return m_Bytes.compare(0, std::strlen(text), text) == 0; }

private:
    std::string m_Bytes;
};

std::array<float, 3> Difference(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

std::array<float, 3> Cross(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TEST(MeshFileTest, EveryMeshIsOneWholeGroupTurnedOutwards)
{
    size_t meshes = 0;
    for (const std::string& name : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        if (!DataSet::HasExtension(name, ".xmsh"))
        {
            continue;
        }
        ++meshes;
        const Bytes file(DataSet::ReadPlainFile(DataSet::kBuiltFolder / name));
        ASSERT_TRUE(file.Has(0, 24)) << name;
        EXPECT_TRUE(file.StartsWith("XMSH")) << name;
        EXPECT_EQ(file.U32(4), 1u) << name;  // version
        EXPECT_EQ(file.U32(8), 0u) << name;  // reserved
        EXPECT_EQ(file.U32(12), 0u) << name; // bones
        ASSERT_EQ(file.U32(16), 1u) << name; // groups
        const uint32_t group = file.U32(20);
        ASSERT_TRUE(file.Has(group, 8)) << name;
        const uint32_t triangles = file.U32(group);
        ASSERT_EQ(file.U32(group + 4), 3u) << name;
        ASSERT_TRUE(file.Has(group + 8, 24)) << name;
        EXPECT_EQ(file.U32(group + 8), 0u) << name;  // positions
        EXPECT_EQ(file.U32(group + 16), 1u) << name; // normals
        EXPECT_EQ(file.U32(group + 24), 2u) << name; // u, v
        const uint32_t positions = file.U32(group + 12);
        const uint32_t normals = file.U32(group + 20);
        const uint32_t texCoords = file.U32(group + 28);
        const size_t corners = size_t{triangles} * 3;
        ASSERT_GT(triangles, 0u) << name;
        ASSERT_TRUE(file.Has(positions, corners * 12) && file.Has(normals, corners * 12) &&
                    file.Has(texCoords, corners * 8))
            << name;
        // The animation count follows the last channel block and ends the file.
        ASSERT_EQ(file.Size(), texCoords + corners * 8 + 4) << name;
        EXPECT_EQ(file.U32(texCoords + corners * 8), 0u) << name;

        for (size_t triangle = 0; triangle < triangles; ++triangle)
        {
            const size_t first = triangle * 3;
            const auto a = file.Vector(positions + first * 12);
            const auto b = file.Vector(positions + (first + 1) * 12);
            const auto c = file.Vector(positions + (first + 2) * 12);
            // Corners run clockwise seen from the side that the normals face.
            const auto facing = Cross(Difference(b, a), Difference(c, a));
            for (size_t corner = first; corner < first + 3; ++corner)
            {
                const auto normal = file.Vector(normals + corner * 12);
                EXPECT_NEAR(Dot(normal, normal), 1.0f, 1e-4f) << name << " corner " << corner;
                EXPECT_GT(Dot(facing, normal), 0.0f) << name << " triangle " << triangle;
                for (size_t axis = 0; axis < 2; ++axis)
                {
                    const float texCoord = file.F32(texCoords + corner * 8 + axis * 4);
                    EXPECT_TRUE(texCoord >= 0.0f && texCoord <= 1.0f) << name << " corner " << corner;
                }
            }
        }
    }
    EXPECT_GE(meshes, 3u);
}

} // namespace
