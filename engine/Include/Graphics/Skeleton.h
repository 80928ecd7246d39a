#pragma once

#include "Graphics/Bone.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CPose;

// The bones of a mesh or of one model, in one array and linked into a tree. A model copies its mesh's
// skeleton so that it can pose it on its own.
class CSkeleton
{
public:
    CSkeleton() = default;
    CSkeleton(const CSkeleton&) = delete;
    CSkeleton& operator=(const CSkeleton&) = delete;
    virtual ~CSkeleton() = default;

    // Replaces the bones by count new bones, each indexed by its position; an array that cannot be made
    // leaves the skeleton empty.
    void Allocate(uint32_t count);
    // Becomes a copy of other: its bones' names, vectors and first and second matrices, linked into the same
    // tree among this skeleton's own bones.
    void CopyFrom(const CSkeleton& other);
    // Bone i takes matrix i of the pose as its pose matrix, for the bones the pose has matrices for.
    void ApplyPose(const CPose& pose);
    // Every bone's pose and final matrix become the identity.
    void ResetPose();
    // Updates the final matrices of every tree, root by root in bone order.
    void UpdateTransforms();
    void Clear();

    uint32_t GetBoneCount() const { return m_Count; }
    // Null when the index is not below the bone count.
    CBone* GetBone(uint32_t index) const { return index < m_Count ? &m_Bones[index] : nullptr; }

private:
    std::unique_ptr<CBone[]> m_Bones;
    uint32_t m_Count = 0;
};

} // namespace Corvath
