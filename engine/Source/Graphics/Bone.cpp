#include "Graphics/Bone.h"

#include <algorithm>

namespace Corvath
{

namespace
{
// x × y in the row-vector reading, so that x acts first on a point; read column by column that is y × x.
Matrix4 Product(const Matrix4& x, const Matrix4& y)
{
    Matrix4 out;
    Multiply(out, y, x);
    return out;
}

// A bone still to be finished, with the products of its ancestors' matrices: firsts = first(parent) x ... x
// first(root), seconds = second(root) x ... x second(parent).
struct SPendingBone
{
    CBone* bone;
    Matrix4 firsts;
    Matrix4 seconds;
};
} // namespace

void CBone::ResetPose()
{
    m_Pose = kIdentityMatrix;
    m_Final = kIdentityMatrix;
}

void CBone::AttachTo(CBone* const parent)
{
    if (m_Parent != nullptr)
    {
        m_Parent->RemoveChild(this);
    }
    m_Parent = parent;
    if (parent != nullptr)
    {
        parent->m_Children.push_back(this);
    }
}

void CBone::RemoveChild(const CBone* const child)
{
    const auto found = std::find(m_Children.begin(), m_Children.end(), child);
    if (found != m_Children.end())
    {
        m_Children.erase(found);
    }
}

// Walks the subtree without recursion and carries the ancestors' products down, so that a deep skeleton
// costs one step per bone rather than one per bone and ancestor.
void CBone::UpdateTransforms()
{
    SPendingBone start{this, kIdentityMatrix, kIdentityMatrix};
    for (const CBone* ancestor = m_Parent; ancestor != nullptr; ancestor = ancestor->m_Parent)
    {
        start.firsts = Product(start.firsts, ancestor->m_First);
        start.seconds = Product(ancestor->m_Second, start.seconds);
    }
    std::vector<SPendingBone> pending{start};
    while (!pending.empty())
    {
        const SPendingBone current = pending.back();
        pending.pop_back();
        CBone& bone = *current.bone;
        bone.m_Final = Product(Product(current.seconds, bone.m_Pose), current.firsts);
        if (bone.m_Parent != nullptr)
        {
            bone.m_Final = Product(bone.m_Final, bone.m_Parent->m_Final);
        }
        const Matrix4 firsts = Product(bone.m_First, current.firsts);
        const Matrix4 seconds = Product(current.seconds, bone.m_Second);
        // Pushed last to first, so that the children are finished in their order.
        for (auto child = bone.m_Children.rbegin(); child != bone.m_Children.rend(); ++child)
        {
            pending.push_back({*child, firsts, seconds});
        }
    }
}

} // namespace Corvath
