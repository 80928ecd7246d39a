#pragma once

#include "Graphics/Pose.h"

#include <string>
#include <vector>

namespace Corvath
{

class CSkeleton;

// A named run of poses of one skeleton, strictly increasing in time. Sampling between two poses blends
// their matrices element by element.
class CAnimation
{
public:
    CAnimation(const CSkeleton* skeleton, std::string name, float length);
    virtual ~CAnimation() = default;
    CAnimation(const CAnimation&) = default;
    CAnimation& operator=(const CAnimation&) = default;

    const CSkeleton* GetSkeleton() const { return m_Skeleton; }
    const std::string& GetName() const { return m_Name; }
    // In the animation's own time units.
    float GetLength() const { return m_Length; }
    const std::vector<CPose>& GetPoses() const { return m_Poses; }

    // The pose at exactly that time, or a new one with a zero matrix per bone, inserted in time order. The
    // pointer holds until the next pose is added. Null for a time that is not a number, which has no place.
    CPose* GetOrAddPose(float time);

    // Fills output with one matrix per bone: before the first pose that pose, after the last the last, at
    // a pose that pose, between two poses their blend. Without poses the matrices stay as they are after
    // resizing (zero for a fresh output).
    void Sample(float time, CPose& output) const;

private:
    const CSkeleton* m_Skeleton;
    std::string m_Name;
    float m_Length;
    std::vector<CPose> m_Poses;
};

} // namespace Corvath
