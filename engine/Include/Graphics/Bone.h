#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{

// One joint of a skeleton. Its first and second matrix come from the mesh file and wrap the pose matrix of
// the animation; the final matrix is what skinning blends into the vertices. Matrices are read in the
// row-vector layout: a point is transformed as (x, y, z, 1) times the matrix.
class CBone
{
public:
    CBone() = default;
    CBone(const CBone&) = delete;
    CBone& operator=(const CBone&) = delete;
    virtual ~CBone() = default;

    // Identity pose and final matrices.
    void ResetPose();

    // Makes this bone the last child of parent, after leaving a previous parent; null makes it a root. The
    // caller keeps the bones a tree: parent is neither this bone nor below it.
    void AttachTo(CBone* parent);
    // Removes the first occurrence of the bone from the children, keeping the order of the others; a bone
    // that is not a child is ignored.
    void RemoveChild(const CBone* child);

    // Computes the final matrix of this bone and then of every bone below it, parents before children:
    // final = second(root) x ... x second(parent) x pose x first(parent) x ... x first(root) x final(parent).
    // The parent's final matrix must already be up to date.
    void UpdateTransforms();

    // The bone's position in its skeleton.
    int32_t GetIndex() const { return m_Index; }
    void SetIndex(int32_t index) { m_Index = index; }

    std::string m_Name;
    Vector3 m_Vector;
    Matrix4 m_First{};
    Matrix4 m_Second{};
    Matrix4 m_Pose{};
    Matrix4 m_Final{};

    CBone* GetParent() const { return m_Parent; }
    const std::vector<CBone*>& GetChildren() const { return m_Children; }

private:
    int32_t m_Index = 0;
    CBone* m_Parent = nullptr;
    std::vector<CBone*> m_Children;
};

} // namespace Corvath
