// Steps four scenes on our engine and on a classic sequential-impulse engine as the peer, in the same run,
// and prints for each the median and the longest step, the ratio of the medians, and whether the scene
// held: where a pyramid's top box ended, and how far the chain's joints came apart.

#include "Scenes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

using PhysicsBench::SceneResult;

void PrintChecks(const char* engine, const SceneResult& result)
{
    if (result.topPlaced != 0.0f)
    {
        std::printf("    %-5s top box at y %.3f (placed at %.3f)\n", engine, result.topEnded,
                    result.topPlaced);
    }
    if (result.lastLinkDistance != 0.0f)
    {
        std::printf("    %-5s largest joint gap %.4f, last link %.2f from the post\n", engine,
                    result.largestJointGap, result.lastLinkDistance);
    }
}

void Report(const std::string& scene, const SceneResult& ours, const SceneResult& peer)
{
    std::printf("%-26s %9.3f %9.3f %9.3f %9.3f %7.2f\n", scene.c_str(), ours.times.medianMs,
                ours.times.maximumMs, peer.times.medianMs, peer.times.maximumMs,
                ours.times.medianMs / peer.times.medianMs);
    PrintChecks("ours", ours);
    PrintChecks("peer", peer);
    std::fflush(stdout);
}

} // namespace

// Runs every scene, or only the scenes whose number (1 to 4) is given on the command line.
int main(int argc, char** argv)
{
    namespace Bench = PhysicsBench;
    const auto wanted = [&](int scene)
    {
        if (argc < 2)
        {
            return true;
        }
        for (int i = 1; i < argc; ++i)
        {
            if (std::atoi(argv[i]) == scene)
            {
                return true;
            }
        }
        return false;
    };
    std::printf("%d steps of %.4f s, %d velocity iterations (peer: %d position iterations), one thread\n",
                Bench::kSteps, Bench::kStep, Bench::kVelocityIterations, Bench::kPeerPositionIterations);
    std::printf("%-26s %9s %9s %9s %9s %7s\n", "scene (ms per step)", "median", "max", "peer med", "peer max",
                "ratio");
    int scene = 0;
    for (const int base : {Bench::kSmallPyramidBase, Bench::kLargePyramidBase})
    {
        if (wanted(++scene))
        {
            Report("box pyramid, base " + std::to_string(base), Bench::Ours::RunPyramid(base),
                   Bench::Peer::RunPyramid(base));
        }
    }
    if (wanted(++scene))
    {
        Report(std::to_string(Bench::kCircleCount) + " circles into a box", Bench::Ours::RunFallingCircles(),
               Bench::Peer::RunFallingCircles());
    }
    if (wanted(++scene))
    {
        Report(std::to_string(Bench::kChainLinks) + "-link hinge chain", Bench::Ours::RunHingeChain(),
               Bench::Peer::RunHingeChain());
    }
    return 0;
}
