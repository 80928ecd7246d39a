/*
 * Owns an array of bones and runs whole-skeleton operations over it. Allocate comes first, since
 * it creates the bones and numbers them by position; CopyFrom uses those numbers to rebuild the
 * parent links. Posing writes a matrix into each bone, and UpdateTransforms is a separate step
 * that starts at the roots.
 */
#include "Graphics/Skeleton.h"

#include "Graphics/Pose.h"

#include <algorithm>
#include <new>

namespace Corvath
{

void CSkeleton::Allocate(const uint32_t count)
{
    Clear();
    m_Bones.reset(new (std::nothrow) CBone[count]);
    if (m_Bones == nullptr)
    {
        // The count is still 0 from Clear, so a failed allocation leaves an empty skeleton and the
        // loops elsewhere do nothing.
        return;
    }
    m_Count = count;
    for (uint32_t index = 0; index < count; ++index)
    {
        m_Bones[index].SetIndex(static_cast<int32_t>(index));
    }
}

void CSkeleton::CopyFrom(const CSkeleton& other)
{
    // Allocating first would destroy the bones to be copied.
    if (&other == this)
    {
        return;
    }
    Allocate(other.m_Count);
    for (uint32_t index = 0; index < m_Count; ++index)
    {
        const CBone& source = other.m_Bones[index];
        CBone& bone = m_Bones[index];
        bone.m_Name = source.m_Name;
        bone.m_Vector = source.m_Vector;
        bone.m_First = source.m_First;
        bone.m_Second = source.m_Second;
    }
    // Parents are looked up in this skeleton, so that no copied bone points into the other one's
    // array.
    for (uint32_t index = 0; index < m_Count; ++index)
    {
        if (const CBone* const parent = other.m_Bones[index].GetParent())
        {
            // Every bone's index is its position, so the parent's counterpart sits at the parent's index.
            m_Bones[index].AttachTo(GetBone(static_cast<uint32_t>(parent->GetIndex())));
        }
    }
}

void CSkeleton::ApplyPose(const CPose& pose)
{
    // The shorter side decides: with 8 bones and 5 matrices, bones 5 to 7 keep the pose they had.
    const size_t count = std::min<size_t>(m_Count, pose.m_Matrices.size());
    for (size_t index = 0; index < count; ++index)
    {
        m_Bones[index].m_Pose = pose.m_Matrices[index];
    }
}

void CSkeleton::ResetPose()
{
    for (uint32_t index = 0; index < m_Count; ++index)
    {
        m_Bones[index].ResetPose();
    }
}

void CSkeleton::UpdateTransforms()
{
    for (uint32_t index = 0; index < m_Count; ++index)
    {
        if (m_Bones[index].GetParent() == nullptr)
        {
            m_Bones[index].UpdateTransforms();
        }
    }
}

void CSkeleton::Clear()
{
    m_Bones.reset();
    m_Count = 0;
}

} // namespace Corvath
