#pragma once

namespace Corvath
{

class CAnimation;

// One animation playing on a model. Time is the position in the animation, speed the animation time per
// unit of elapsed time; factor is kept for the caller and does not change the pose.
struct SAnimationTrack
{
    const CAnimation* m_Animation = nullptr;
    float m_Time = 0.0f;
    float m_Factor = 1.0f;
    float m_Speed = 1.0f;
    bool m_Loop = false;
    bool m_Finished = false;
};

} // namespace Corvath
