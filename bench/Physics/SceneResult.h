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
    // The largest distance between the two anchors of a chain's joint over all steps, and how far the
    // last link ended from the post.
    float largestJointGap = 0.0f;
    float lastLinkDistance = 0.0f;
};

// The median and the longest of the measured steps.
StepTimes Summarise(std::vector<double> stepMs);

} // namespace PhysicsBench
