/*
 * Checks how animations store and blend poses, and how a skeleton links bones and multiplies their
 * matrices. Allocate comes first, since it creates the bones and their number sets how many
 * matrices a new pose gets. Poses reach the bones through ApplyPose, and UpdateTransforms then
 * computes each m_Final from the bone's pose and its parent's matrices. Storage and blending are
 * checked with matrices of one repeated number, the transform chain by moving a point and
 * comparing where it lands.
 */
#include "Graphics/Skeleton.h"
#include "Graphics/Animation.h"
#include "Graphics/Bone.h"
#include "Graphics/Pose.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvath::CAnimation;
using Corvath::CPose;
using Corvath::CSkeleton;
using Corvath::kIdentityMatrix;
using Corvath::Matrix4;

// With all sixteen elements equal, one number describes the matrix and also the expected result of
// a blend.
Matrix4 Filled(float value)
{
    Matrix4 matrix;
    matrix.fill(value);
    return matrix;
}

// Row-vector layout: the translation is in row 3.
Matrix4 Translation(float x, float y, float z)
{
    Matrix4 matrix = kIdentityMatrix;
    matrix[12] = x;
    matrix[13] = y;
    matrix[14] = z;
    return matrix;
}

// Element 15 stays 1, so only x, y and z are scaled.
Matrix4 Scaling(float s)
{
    Matrix4 matrix = kIdentityMatrix;
    matrix[0] = matrix[5] = matrix[10] = s;
    return matrix;
}

// Where the row vector (x, y, z, 1) goes.
std::array<float, 3> Moved(const Matrix4& m, float x, float y, float z)
{
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14]};
}

TEST(AnimationTest, PosesStayInTimeOrderAndATimeGivenAgainFindsItsPose)
{
    CSkeleton skeleton;
    skeleton.Allocate(2);
    CAnimation animation(&skeleton, "Idle", 3.0f);
    // The pointer is written through at once and not used after more poses are added; the pose is
    // looked up again by its time instead.
    CPose* const first = animation.GetOrAddPose(2.0f);
    first->m_Matrices[0] = Filled(7.0f);
    animation.GetOrAddPose(1.0f);
    animation.GetOrAddPose(3.0f);
    CPose* const again = animation.GetOrAddPose(2.0f);

    std::vector<float> times;
    for (const CPose& pose : animation.GetPoses())
    {
        times.push_back(pose.m_Time);
        EXPECT_EQ(pose.m_Matrices.size(), 2u);
    }
    // The times were given as 2, 1, 3 and 2 again: they come out sorted, and the repeated one adds
    // no fourth pose.
    EXPECT_EQ(times, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(again->m_Matrices[0], Filled(7.0f));
    // The pose at time 1 was inserted in front and still has its initial zeros, so the 7s stayed
    // with time 2.
    EXPECT_EQ(animation.GetPoses()[0].m_Matrices[0], Matrix4{});
}

TEST(AnimationTest, ATimeThatIsNotANumberGetsNoPose)
{
    CSkeleton skeleton;
    CAnimation animation(&skeleton, "Idle", 1.0f);
    // NaN compares false with every number, so it has no place in the time order and could never
    // be found again.
    EXPECT_EQ(animation.GetOrAddPose(std::numeric_limits<float>::quiet_NaN()), nullptr);
    EXPECT_TRUE(animation.GetPoses().empty());
}

struct SampleCase
{
    const char* what;
    float time;
    float expected;
};

class AnimationSampleTest : public testing::TestWithParam<SampleCase>
{
};

// Poses at 1 (all 0), 2 (all 2) and 4 (all 6).
TEST_P(AnimationSampleTest, SamplingGivesTheNearestPoseOrTheBlendOfTheTwoAround)
{
    CSkeleton skeleton;
    skeleton.Allocate(3);
    CAnimation animation(&skeleton, "Walk", 4.0f);
    // This pose keeps the zeros it was created with, which is the value 0 expected at time 1.
    animation.GetOrAddPose(1.0f);
    for (Matrix4& matrix : animation.GetOrAddPose(2.0f)->m_Matrices)
    {
        matrix = Filled(2.0f);
    }
    for (Matrix4& matrix : animation.GetOrAddPose(4.0f)->m_Matrices)
    {
        matrix = Filled(6.0f);
    }
    CPose output;
    // The output is passed in as a default pose, so Sample has to give it one matrix per bone
    // itself.
    animation.Sample(GetParam().time, output);
    ASSERT_EQ(output.m_Matrices.size(), 3u);
    for (const Matrix4& matrix : output.m_Matrices)
    {
        EXPECT_EQ(matrix, Filled(GetParam().expected)) << GetParam().what;
    }
}

// At 2.5 the weight is (2.5 - 2) / (4 - 2) = 0.25, which gives 2 + 0.25 * (6 - 2) = 3. Times
// outside the poses take the nearest end and do not wrap round, so 9 gives the last pose. These
// numbers are exact in binary, which is why the matrices can be compared for equality.
INSTANTIATE_TEST_SUITE_P(Times, AnimationSampleTest,
                         testing::Values(SampleCase{"before the first pose", 0.0f, 0.0f},
                                         SampleCase{"at the first pose", 1.0f, 0.0f},
                                         SampleCase{"halfway between 0 and 2", 1.5f, 1.0f},
                                         SampleCase{"at a pose", 2.0f, 2.0f},
                                         SampleCase{"a quarter from 2 to 6", 2.5f, 3.0f},
                                         SampleCase{"at the last pose", 4.0f, 6.0f},
                                         SampleCase{"after the last pose", 9.0f, 6.0f}));

TEST(AnimationTest, SamplingWithoutPosesGivesZeroMatrices)
{
    CSkeleton skeleton;
    skeleton.Allocate(2);
    const CAnimation animation(&skeleton, "Empty", 1.0f);
    CPose output;
    animation.Sample(0.5f, output);
    EXPECT_EQ(output.m_Matrices, (std::vector<Matrix4>(2, Matrix4{})));
}

TEST(SkeletonTest, APoseWithFewerMatricesLeavesTheOtherBonesAsTheyWere)
{
    CSkeleton skeleton;
    skeleton.Allocate(3);
    // Gives the bones identity poses, so the third bone has a known value to keep when the shorter
    // pose is applied.
    skeleton.ResetPose();
    CPose pose(0.0f, 2);
    pose.m_Matrices[0] = Filled(1.0f);
    pose.m_Matrices[1] = Filled(2.0f);
    skeleton.ApplyPose(pose);
    EXPECT_EQ(skeleton.GetBone(0)->m_Pose, Filled(1.0f));
    EXPECT_EQ(skeleton.GetBone(1)->m_Pose, Filled(2.0f));
    EXPECT_EQ(skeleton.GetBone(2)->m_Pose, kIdentityMatrix);
}

TEST(SkeletonTest, NewBonesAreIndexedByPositionWithZeroMatrices)
{
    CSkeleton skeleton;
    skeleton.Allocate(3);
    ASSERT_EQ(skeleton.GetBoneCount(), 3u);
    EXPECT_EQ(skeleton.GetBone(2)->GetIndex(), 2);
    EXPECT_EQ(skeleton.GetBone(2)->m_First, Matrix4{});
    // An index equal to the count yields null.
    EXPECT_EQ(skeleton.GetBone(3), nullptr);
}

TEST(SkeletonTest, ACopyLinksItsOwnBones)
{
    CSkeleton source;
    source.Allocate(3);
    source.GetBone(1)->m_Name = "arm";
    source.GetBone(1)->m_First = Filled(4.0f);
    source.GetBone(2)->AttachTo(source.GetBone(0));

    CSkeleton copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetBoneCount(), 3u);
    // The links must lead to the copy's own bones. Copying the pointers as they are would tie the
    // copy to the source's bones and leave them dangling once the source is gone.
    EXPECT_EQ(copy.GetBone(2)->GetParent(), copy.GetBone(0));
    EXPECT_EQ(copy.GetBone(0)->GetChildren(), std::vector<Corvath::CBone*>{copy.GetBone(2)});
    EXPECT_EQ(copy.GetBone(1)->GetParent(), nullptr);
    EXPECT_EQ(copy.GetBone(1)->m_Name, "arm");
    EXPECT_EQ(copy.GetBone(1)->m_First, Filled(4.0f));
}

TEST(BoneTest, ReattachingMovesTheBoneAndRemovingAStrangerChangesNothing)
{
    CSkeleton skeleton;
    skeleton.Allocate(4);
    Corvath::CBone& root = *skeleton.GetBone(0);
    skeleton.GetBone(1)->AttachTo(&root);
    skeleton.GetBone(2)->AttachTo(&root);
    skeleton.GetBone(3)->AttachTo(&root);
    // The bone already has a parent, so attaching it must also take it off the root's list. The
    // root keeps bones 1 and 3 in their order.
    skeleton.GetBone(2)->AttachTo(skeleton.GetBone(1));
    EXPECT_EQ(root.GetChildren(), (std::vector<Corvath::CBone*>{skeleton.GetBone(1), skeleton.GetBone(3)}));
    // Bone 2 now belongs to bone 1, so the root has nothing to remove.
    root.RemoveChild(skeleton.GetBone(2));
    EXPECT_EQ(root.GetChildren().size(), 2u);
}

TEST(BoneTest, ARootWithTheIdentityPoseEndsAtTheIdentity)
{
    CSkeleton skeleton;
    skeleton.Allocate(1);
    skeleton.ResetPose();
    // A bone's first matrix acts on its children only, so this translation must not show in the
    // root's own final matrix.
    skeleton.GetBone(0)->m_First = Translation(5.0f, 0.0f, 0.0f);
    skeleton.UpdateTransforms();
    EXPECT_EQ(skeleton.GetBone(0)->m_Final, kIdentityMatrix);
}

// A child's final matrix is second(parent) x pose x first(parent) x final(parent): a point is moved by
// the parent's second matrix first and by the parent's final matrix last.
TEST(BoneTest, AChildIsWrappedInItsAncestorsMatricesAndFollowsItsParent)
{
    CSkeleton skeleton;
    skeleton.Allocate(3);
    skeleton.ResetPose();
    Corvath::CBone& root = *skeleton.GetBone(0);
    Corvath::CBone& arm = *skeleton.GetBone(1);
    Corvath::CBone& hand = *skeleton.GetBone(2);
    arm.AttachTo(&root);
    hand.AttachTo(&arm);
    // The root's two matrices undo each other: a child's point is moved down by 1, posed, then
    // moved back up. The arm therefore scales about the point (0, 1, 0) and not about the origin.
    root.m_First = Translation(0.0f, 1.0f, 0.0f);
    root.m_Second = Translation(0.0f, -1.0f, 0.0f);
    root.m_Pose = Translation(10.0f, 0.0f, 0.0f);
    arm.m_First = kIdentityMatrix;
    arm.m_Second = kIdentityMatrix;
    arm.m_Pose = Scaling(2.0f);
    // The hand's own first and second matrices are left alone, since only a child would read them.
    hand.m_Pose = kIdentityMatrix;
    // Parents must be computed before their children. The hand is multiplied by the arm's final
    // matrix, which already holds the root's shift by 10.
    skeleton.UpdateTransforms();

    // Root: no ancestors, so its final matrix is its pose.
    EXPECT_EQ(Moved(root.m_Final, 1.0f, 1.0f, 1.0f), (std::array<float, 3>{11.0f, 1.0f, 1.0f}));
    // Arm: (1, 1, 1) - (0, 1, 0) = (1, 0, 1), scaled (2, 0, 2), + (0, 1, 0), then the root's pose.
    EXPECT_EQ(Moved(arm.m_Final, 1.0f, 1.0f, 1.0f), (std::array<float, 3>{12.0f, 1.0f, 2.0f}));
    // Hand: identity pose wrapped the same way, then the arm's final matrix.
    EXPECT_EQ(Moved(hand.m_Final, 1.0f, 1.0f, 1.0f), (std::array<float, 3>{12.0f, 1.0f, 2.0f}));
}

TEST(BoneTest, ADeepChainIsUpdatedWithoutRunningOutOfStack)
{
    // An update that recursed would need a stack frame for each of these 100000 levels.
    constexpr uint32_t kDepth = 100000;
    CSkeleton skeleton;
    skeleton.Allocate(kDepth);
    skeleton.ResetPose();
    for (uint32_t index = 1; index < kDepth; ++index)
    {
        Corvath::CBone& bone = *skeleton.GetBone(index);
        // A new bone's first matrix is zero and would wipe out the product for everything below
        // it, so it has to be set to the identity.
        bone.m_First = kIdentityMatrix;
        bone.m_Second = kIdentityMatrix;
        bone.AttachTo(skeleton.GetBone(index - 1));
    }
    skeleton.GetBone(0)->m_Pose = Translation(1.0f, 0.0f, 0.0f);
    skeleton.GetBone(0)->m_First = kIdentityMatrix;
    skeleton.GetBone(0)->m_Second = kIdentityMatrix;
    skeleton.UpdateTransforms();
    // Only the root's pose moves anything, so the last bone's origin must land at x = 1, exactly
    // and without rounding drift.
    EXPECT_EQ(Moved(skeleton.GetBone(kDepth - 1)->m_Final, 0.0f, 0.0f, 0.0f),
              (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
}

} // namespace
