#pragma once

#include "Math/Matrix4.h"

#include <vector>

namespace Corvath
{

// One key of an animation: the time it stands at and one pose matrix per bone, in bone order.
class CPose
{
public:
    CPose() = default;
    CPose(float time, size_t boneCount) : m_Time(time), m_Matrices(boneCount, Matrix4{}) {}
    virtual ~CPose() = default;
    CPose(const CPose&) = default;
    CPose& operator=(const CPose&) = default;
    CPose(CPose&&) = default;
    CPose& operator=(CPose&&) = default;

    float m_Time = 0.0f;
    std::vector<Matrix4> m_Matrices;
};

} // namespace Corvath
