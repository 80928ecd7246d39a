#include "Graphics/Animation.h"

#include "Graphics/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvath
{

namespace
{
bool IsEarlier(const CPose& pose, const float time)
{
    return pose.m_Time < time;
}

size_t BoneCountOf(const CSkeleton* const skeleton)
{
    return skeleton != nullptr ? skeleton->GetBoneCount() : 0;
}

// s x next + (1 - s) x previous, element by element, for the bones both poses have.
void Blend(const CPose& previous, const CPose& next, const float s, CPose& output)
{
    const size_t count =
        std::min({output.m_Matrices.size(), previous.m_Matrices.size(), next.m_Matrices.size()});
    for (size_t bone = 0; bone < count; ++bone)
    {
        for (size_t element = 0; element < 16; ++element)
        {
            output.m_Matrices[bone][element] =
                s * next.m_Matrices[bone][element] + (1.0f - s) * previous.m_Matrices[bone][element];
        }
    }
}
} // namespace

CAnimation::CAnimation(const CSkeleton* const skeleton, std::string name, const float length)
    : m_Skeleton(skeleton), m_Name(std::move(name)), m_Length(length)
{
}

// The poses are kept sorted, so the search halves the list where a scan from the start would walk it.
CPose* CAnimation::GetOrAddPose(const float time)
{
    if (std::isnan(time))
    {
        return nullptr;
    }
    const auto place = std::lower_bound(m_Poses.begin(), m_Poses.end(), time, &IsEarlier);
    if (place != m_Poses.end() && place->m_Time == time)
    {
        return &*place;
    }
    return &*m_Poses.insert(place, CPose(time, BoneCountOf(m_Skeleton)));
}

void CAnimation::Sample(const float time, CPose& output) const
{
    output.m_Matrices.resize(BoneCountOf(m_Skeleton));
    // A time that is not a number stands nowhere among the poses.
    if (m_Poses.empty() || std::isnan(time))
    {
        return;
    }
    if (time > m_Poses.back().m_Time)
    {
        output = m_Poses.back();
        return;
    }
    // Not the end: the last pose is at or after the time.
    const auto next = std::lower_bound(m_Poses.begin(), m_Poses.end(), time, &IsEarlier);
    if (next->m_Time == time || next == m_Poses.begin())
    {
        output = *next;
        return;
    }
    const CPose& previous = *(next - 1);
    const float s = (time - previous.m_Time) / (next->m_Time - previous.m_Time);
    output.m_Time = time;
    Blend(previous, *next, s, output);
}

} // namespace Corvath
