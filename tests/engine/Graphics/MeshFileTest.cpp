/*
 * Feeds CMeshFile::ReadBytes with files made in memory, in the engine's XMSH format and in MS3D,
 * and checks what it reads and what it refuses. Each format has a small sound file, which tests
 * read whole, cut short or spoil in one place. Malformed files with wrong counts or offsets are
 * put together by hand from little builders, because their parts must disagree. Both lists of bad
 * files run through one parameterised test, which also demands that a refusal leaves the result
 * empty.
 */
#include "Graphics/MeshFile.h"
#include "Toolbox/Log2.h"

#include "MeshTestFiles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>

namespace
{

using Corvath::CMeshFile;
using Corvath::SMeshTriangle;
using Corvath::Vector3;

// The span only views the string, so the string must live until the read is over. A temporary
// passed in the same full expression lasts long enough.
std::span<const std::byte> AsBytes(const std::string& bytes)
{
    return std::as_bytes(std::span(bytes.data(), bytes.size()));
}

bool Reads(const std::string& bytes, CMeshFile& file)
{
    return file.ReadBytes(AsBytes(bytes), "test.xmsh");
}

// For tests that care only whether the bytes are accepted; what was read is dropped.
bool Reads(const std::string& bytes)
{
    CMeshFile file;
    return Reads(bytes, file);
}

Corvath::Matrix4 Filled(float value)
{
    Corvath::Matrix4 matrix;
    matrix.fill(value);
    return matrix;
}

// Two bones (the second a child of the first), one group of two triangles with every known channel, and an
// animation of two keys.
XmshTestFile SmallXmsh()
{
    XmshTestFile file;
    file.bones = ChainOfBones(2);
    file.bones[1].m_Vector = {1.0f, 2.0f, 3.0f};
    XmshTestFile::Group group;
    group.triangles.push_back(TriangleAt({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    group.triangles.push_back(TriangleAt({1, 1, 1}, {2, 1, 1}, {1, 2, 1}));
    // Only the last corner of the second triangle gets influences, and of its slots only two, so a
    // reader that mixes up corners or slots gives a visibly different result.
    group.triangles[1][2].m_Influences[0] = {1, 60.0f};
    group.triangles[1][2].m_Influences[1] = {0, 40.0f};
    file.groups.push_back(group);
    file.animations.push_back(
        {"Idle", 2.0f, {{0.0f, {Filled(1.0f), Filled(2.0f)}}, {1.0f, {Filled(3.0f), Filled(4.0f)}}}});
    return file;
}

TEST(XmshFileTest, ReadsBonesGroupsAndAnimations)
{
    CMeshFile file;
    ASSERT_TRUE(Reads(SmallXmsh().Bytes(), file));
    ASSERT_EQ(file.m_Bones.size(), 2u);
    EXPECT_EQ(file.m_Bones[1].m_Name, "bone1");
    EXPECT_EQ(file.m_Bones[1].m_Vector.z, 3.0f);
    EXPECT_EQ(file.m_Bones[1].m_Parent, 0u);
    EXPECT_EQ(file.m_Bones[0].m_Parent, Corvath::kNoParentBone);

    ASSERT_EQ(file.m_Groups.size(), 1u);
    const Corvath::SMeshGroup& group = file.m_Groups[0];
    // The ids stay in the order the file lists them; 0 is the position channel.
    EXPECT_EQ(group.m_ChannelTypes, (std::vector<uint32_t>{0, 1, 3, 5}));
    ASSERT_EQ(group.m_Triangles.size(), 2u);
    // This is the corner built at (1, 2, 1), the one that SmallXmsh gave influences of 60 and 40.
    const Corvath::SMeshVertex& corner = group.m_Triangles[1][2];
    EXPECT_EQ(corner.m_Position.y, 2.0f);
    EXPECT_EQ(corner.m_Normal.z, 1.0f);
    EXPECT_EQ(corner.m_TexCoord.u, 1.0f);
    EXPECT_EQ(corner.m_TexCoord.w, 0.25f);
    EXPECT_EQ(corner.m_Influences[0].m_Bone, 1);
    EXPECT_EQ(corner.m_Influences[1].m_Weight, 40.0f);
    // Written as 0xFFFFFFFF: skipped, so still unused.
    EXPECT_EQ(corner.m_Influences[2].m_Bone, -1);
    EXPECT_EQ(corner.m_Influences[2].m_Weight, 0.0f);

    ASSERT_EQ(file.m_Animations.size(), 1u);
    EXPECT_EQ(file.m_Animations[0].m_Name, "Idle");
    EXPECT_EQ(file.m_Animations[0].m_Length, 2.0f);
    ASSERT_EQ(file.m_Animations[0].m_Keys.size(), 2u);
    // A key holds one matrix per bone, so this is the second bone at time 1.
    EXPECT_EQ(file.m_Animations[0].m_Keys[1].m_Matrices[1], Filled(4.0f));
}

TEST(XmshFileTest, AGroupWithoutInfluencesHasOnlyUnusedOnes)
{
    XmshTestFile source = SmallXmsh();
    // Leaves out the normal and influence channels, though the source triangles still carry such
    // values; whatever shows up in the result must therefore come from the channels listed here.
    source.groups[0].channels = {Corvath::kChannelPosition, Corvath::kChannelTexCoord2};
    CMeshFile file;
    ASSERT_TRUE(Reads(source.Bytes(), file));
    for (const SMeshTriangle& triangle : file.m_Groups[0].m_Triangles)
    {
        for (const Corvath::SMeshVertex& corner : triangle)
        {
            for (const Corvath::SBoneInfluence& influence : corner.m_Influences)
            {
                EXPECT_EQ(influence.m_Bone, -1);
                EXPECT_EQ(influence.m_Weight, 0.0f);
            }
            // No normal channel: left at zero.
            EXPECT_EQ(corner.m_Normal.z, 0.0f);
            // The source has a w of 0.25 at one corner, so zero here shows that the two-part
            // texture channel does not carry it.
            EXPECT_EQ(corner.m_TexCoord.w, 0.0f);
        }
    }
}

// The block of an unknown channel is not read, so the animations follow the last block that was.
TEST(XmshFileTest, UnknownChannelsAreRecordedAndTheirBlocksSkipped)
{
    XmshTestFile source = SmallXmsh();
    // Position comes last, so the reader must go on past both unknown ids to find it.
    source.groups[0].channels = {4, 6, Corvath::kChannelPosition};
    CMeshFile file;
    ASSERT_TRUE(Reads(source.Bytes(), file));
    EXPECT_EQ(file.m_Groups[0].m_ChannelTypes, (std::vector<uint32_t>{4, 6, 0}));
    EXPECT_EQ(file.m_Groups[0].m_Triangles[1][1].m_Position.x, 2.0f);
    ASSERT_EQ(file.m_Animations.size(), 1u);
    EXPECT_EQ(file.m_Animations[0].m_Name, "Idle");
}

TEST(XmshFileTest, EveryTruncationIsRefused)
{
    const std::string whole = SmallXmsh().Bytes();
    // Stops one byte short of the whole, which is valid. Since each shorter prefix must fail, no
    // trailing part of this file may be optional, not even the last bytes of the final animation
    // key.
    for (size_t size = 0; size < whole.size(); ++size)
    {
        EXPECT_FALSE(Reads(whole.substr(0, size))) << size << " of " << whole.size() << " bytes";
    }
}

// Files of the engine format whose header or one count is wrong.
std::string Header(uint32_t version, uint32_t reserved, uint32_t bones)
{
    MeshBytes out;
    out.Raw("XMSH");
    out.U32(version);
    out.U32(reserved);
    out.U32(bones);
    return out.Bytes();
}

// One bare word, to be put after other bytes as a count with nothing behind it.
std::string MeshBytesOf(uint32_t value)
{
    MeshBytes out;
    out.U32(value);
    return out.Bytes();
}

// No bones, one group at offset 24 of the given triangle and channel counts, one position channel at 40.
std::string OneGroup(uint32_t triangles, uint32_t channels)
{
    MeshBytes out;
    out.Raw(Header(1, 0, 0));
    out.U32(1);
    out.U32(24);
    out.U32(triangles);
    out.U32(channels);
    out.U32(Corvath::kChannelPosition);
    out.U32(40);
    out.Raw(std::string(36, '\0'));
    out.U32(0);
    return out.Bytes();
}

// No bones or groups, then the animation part given.
std::string Animations(const std::string& part)
{
    MeshBytes out;
    out.Raw(Header(1, 0, 0));
    out.U32(0);
    out.Raw(part);
    return out.Bytes();
}

// One animation named "Idle" of length 1, with a single key time of 0 however many keys are
// claimed.
std::string AnimationOfKeys(uint32_t keys)
{
    MeshBytes out;
    out.U32(1);
    out.Text("Idle");
    out.Float(1.0f);
    out.U32(keys);
    out.Float(0.0f);
    return out.Bytes();
}

// No groups or animations, so nothing but the bones can be the reason for a refusal.
std::string WithBones(std::vector<Corvath::SMeshFileBone> bones)
{
    XmshTestFile file;
    file.bones = std::move(bones);
    return file.Bytes();
}

struct RefusedCase
{
    // Says what is wrong with the bytes; the test body does not use it.
    const char* what;
    std::string bytes;
};

// Instantiated once for each format, so both are held to the same rule on refusal.
class MeshFileRefusalTest : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(MeshFileRefusalTest, IsRefused)
{
    CMeshFile file;
    EXPECT_FALSE(Reads(GetParam().bytes, file));
    // A file may fail late, after earlier parts were read; none of these may be left behind for a
    // caller to use.
    EXPECT_TRUE(file.m_Bones.empty());
    EXPECT_TRUE(file.m_Groups.empty());
    EXPECT_TRUE(file.m_Animations.empty());
}

// 2^31, chosen because sizes worked out in 32 bits wrap: 2^31 triangles of 36 bytes come to 18 *
// 2^32, which is 0 in a uint32_t and would pass a check against the file's size.
constexpr uint32_t kHuge = 0x80000000;

std::vector<RefusedCase> XmshRefusals()
{
    std::vector<Corvath::SMeshFileBone> misplaced = ChainOfBones(2);
    misplaced[1].m_Index = 0;
    std::vector<Corvath::SMeshFileBone> looped = ChainOfBones(3);
    // The chain hangs bone 2 from 1 and 1 from 0. Hanging 0 from 2 closes it to a ring without a
    // root, so a walk up the parents would not end.
    looped[0].m_Parent = 2;
    std::vector<Corvath::SMeshFileBone> ownParent = ChainOfBones(2);
    // The shortest loop, a ring of one bone.
    ownParent[1].m_Parent = 1;
    XmshTestFile version2 = SmallXmsh();
    version2.version = 2;
    XmshTestFile reserved = SmallXmsh();
    reserved.reserved = 1;
    // Three groups at offset 32, whose one position channel is at 48.
    MeshBytes shared;
    // The three offsets fill 20 to 31, so the group is at 32 and its block at 48. Each group is
    // sound when looked at alone: one triangle, 36 bytes. Together they ask for 108 bytes of
    // corners from a file of 88, which is how sharing shows.
    shared.Raw(Header(1, 0, 0));
    shared.U32(3);
    shared.U32(32);
    shared.U32(32);
    shared.U32(32);
    shared.U32(1);
    shared.U32(1);
    shared.U32(Corvath::kChannelPosition);
    shared.U32(48);
    shared.Raw(std::string(36, '\0'));
    shared.U32(0);
    return {
        {"version 2", version2.Bytes()},
        {"a reserved word of 1", reserved.Bytes()},
        {"2^31 bones", Header(1, 0, kHuge) + std::string(64, '\0')},
        {"2^31 groups", Header(1, 0, 0) + MeshBytesOf(kHuge)},
        {"2^31 channels", OneGroup(1, kHuge)},
        {"2^31 triangles", OneGroup(kHuge, 1)},
        {"more triangles than the channel holds", OneGroup(2, 1)},
        {"2^31 animations", Animations(MeshBytesOf(kHuge))},
        {"2^31 keys", Animations(AnimationOfKeys(kHuge))},
        {"a bone whose index is not its position", WithBones(misplaced)},
        {"bones whose parents loop", WithBones(looped)},
        {"a bone that is its own parent", WithBones(ownParent)},
        // Groups at one offset read the same corners again; more corners than the file's size could carry.
        {"three groups sharing one block", shared.Bytes()},
        {"a file too short for a magic", "XMS"},
        {"neither format", "PK\x03\x04 not a mesh at all"},
    };
}

INSTANTIATE_TEST_SUITE_P(Xmsh, MeshFileRefusalTest, testing::ValuesIn(XmshRefusals()));

// Four vertices, two triangles in one group "hull".
Ms3dTestFile SmallMs3d()
{
    Ms3dTestFile file;
    file.vertices = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}};
    Ms3dTestFile::Triangle first;
    first.vertices = {0, 1, 2};
    first.normals = {Vector3{0, 0, 1}, Vector3{0, 1, 0}, Vector3{1, 0, 1}};
    first.s = {0.0f, 1.0f, 0.0f};
    first.t = {0.5f, 0.5f, 1.0f};
    // Normals and texture coordinates are copied, so the two triangles differ only in the vertices
    // they name.
    Ms3dTestFile::Triangle second = first;
    second.vertices = {1, 3, 2};
    file.triangles = {first, second};
    file.groups = {{"hull", {0, 1}}};
    return file;
}

TEST(Ms3dFileTest, ImportsTheGeometryWithZNegatedAndNoSkeleton)
{
    CMeshFile file;
    ASSERT_TRUE(Reads(SmallMs3d().Bytes(), file));
    EXPECT_TRUE(file.m_Bones.empty());
    EXPECT_TRUE(file.m_Animations.empty());
    ASSERT_EQ(file.m_Groups.size(), 1u);
    const Corvath::SMeshGroup& group = file.m_Groups[0];
    EXPECT_EQ(group.m_Name, "hull");
    EXPECT_EQ(group.m_ChannelTypes, (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_EQ(group.m_Triangles.size(), 2u);
    // The second triangle names vertices 1, 3 and 2, so its middle corner is vertex 3, at (1, 1,
    // 4). Its z comes out as -4.
    const Corvath::SMeshVertex& corner = group.m_Triangles[1][1];
    EXPECT_EQ(corner.m_Position.x, 1.0f);
    EXPECT_EQ(corner.m_Position.z, -4.0f);
    EXPECT_EQ(corner.m_Normal.y, 1.0f);
    // Normals are mirrored along with positions: the third normal, (1, 0, 1), gets a z of -1.
    EXPECT_EQ(group.m_Triangles[0][2].m_Normal.z, -1.0f);
    EXPECT_EQ(corner.m_TexCoord.u, 1.0f);
    EXPECT_EQ(corner.m_TexCoord.v, 0.5f);
    EXPECT_EQ(corner.m_TexCoord.w, 0.0f);
    EXPECT_EQ(corner.m_Influences[0].m_Bone, -1);
}

TEST(Ms3dFileTest, EveryTruncationIsRefused)
{
    const std::string whole = SmallMs3d().Bytes();
    for (size_t size = 0; size < whole.size(); ++size)
    {
        EXPECT_FALSE(Reads(whole.substr(0, size))) << size << " of " << whole.size() << " bytes";
    }
}

std::vector<RefusedCase> Ms3dRefusals()
{
    Ms3dTestFile version3 = SmallMs3d();
    version3.version = 3;
    Ms3dTestFile badVertex = SmallMs3d();
    // There are four vertices, so 3 is the last valid index and 4 the first bad one. The triangle
    // is in the group "hull", which is why it gets looked at.
    badVertex.triangles[1].vertices[2] = 4;
    Ms3dTestFile badTriangle = SmallMs3d();
    badTriangle.groups[0].triangles[1] = 2;
    Ms3dTestFile listedTwice = SmallMs3d();
    // Each index is valid by itself, but the groups now list four triangles where the file has
    // two.
    listedTwice.groups.push_back({"again", {0, 1}});
    std::string wrongMagic = SmallMs3d().Bytes();
    // The last byte of the ten-byte magic, so comparing only its beginning would not be enough.
    wrongMagic[9] = '1';
    return {
        {"version 3", version3.Bytes()},
        {"a triangle naming a fifth vertex", badVertex.Bytes()},
        {"a group naming a third triangle", badTriangle.Bytes()},
        {"groups listing more triangles than there are", listedTwice.Bytes()},
        {"a wrong magic", wrongMagic},
    };
}

INSTANTIATE_TEST_SUITE_P(Ms3d, MeshFileRefusalTest, testing::ValuesIn(Ms3dRefusals()));

// An author learns which file is bad and why.
TEST(MeshFileLogTest, ARefusalIsLoggedWithTheFileAndTheReason)
{
    XmshTestFile version2 = SmallXmsh();
    version2.version = 2;
    // Errors must reach stderr for the capture to see them. The level goes to LOG_FATAL again
    // before the expectations, so that refusals in later tests do not fill the output.
    Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_ERR);
    testing::internal::CaptureStderr();
    CMeshFile file;
    const bool read = file.ReadBytes(AsBytes(version2.Bytes()), "Campaigns/Mine/ship.xmsh");
    const std::string log = testing::internal::GetCapturedStderr();
    Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL);
    EXPECT_FALSE(read);
    EXPECT_NE(log.find("Campaigns/Mine/ship.xmsh"), std::string::npos) << log;
    EXPECT_NE(log.find("version"), std::string::npos) << log;
}

TEST(Ms3dFileTest, ATriangleOutsideEveryGroupIsNotChecked)
{
    Ms3dTestFile source = SmallMs3d();
    source.triangles.push_back(source.triangles[0]);
    // The new triangle has index 2, which "hull" does not list. Its vertex 99 is far outside the
    // four there are, yet the file is accepted, since a triangle is followed to its vertices only
    // through a group.
    source.triangles[2].vertices[0] = 99;
    EXPECT_TRUE(Reads(source.Bytes()));
}

} // namespace
