#pragma once

#include <vector>

namespace PhysicsBench
{

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 500;
constexpr int kVelocityIterations = 10;
// The peer's position pass; ours runs as many position iterations as velocity iterations.
constexpr int kPeerPositionIterations = 3;
constexpr float kGravity = -10.0f;
constexpr float kFriction = 0.6f;

// The four scenes, built alike on both engines.
constexpr int kSmallPyramidBase = 20;
constexpr int kLargePyramidBase = 100;
constexpr int kCircleCount = 2000;
constexpr int kChainLinks = 100;

struct StepTimes
{
    double medianMs = 0.0;
    double maximumMs = 0.0;
};

// What a scene looked like after its steps; a check that does not apply to a scene stays 0.
struct SceneChecks
{
    // The top box of a pyramid, where it was placed and where it ended.
    float topPlaced = 0.0f;
    float topEnded = 0.0f;
    // The lowest and highest it stood over the last kWatchedSteps steps: a pyramid that stands keeps it
    // still, one that rocks or sways shows it here even when the last step happens to find it in place.
    float topLowest = 0.0f;
    float topHighest = 0.0f;
    // The largest distance between the two anchors of a chain's joint over all steps, and how far the
    // last link ended from the post.
    float largestJointGap = 0.0f;
    float lastLinkDistance = 0.0f;
};

constexpr int kWatchedSteps = 100;

// Follows the height of a pyramid's top box over the last kWatchedSteps steps.
class TopBoxWatch
{
public:
    void Note(float height);
    float Lowest() const { return m_Lowest; }
    float Highest() const { return m_Highest; }

private:
    int m_Steps = 0;
    float m_Lowest = 0.0f;
    float m_Highest = 0.0f;
};

// The median and the longest of the measured steps.
StepTimes Summarise(std::vector<double> stepMs);

} // namespace PhysicsBench
