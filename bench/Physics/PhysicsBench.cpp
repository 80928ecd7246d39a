// Steps four scenes on our engine and on a classic sequential-impulse engine as the peer (its continuous
// collision off, as our engine has none), in the same run,
// and prints for each the median and the longest step, the ratio of the medians, and whether the scene
// held: where a pyramid's top box ended, and how far the chain's joints came apart.
//
// Both engines' worlds of a scene are built first, then stepped in turn, a short block of steps each.
// The machine's load changes over seconds; stepping one whole scene on one engine and then on the other
// let such a change fall on one side only, and the ratio of the same code swung by a third between runs.

#include "Scenes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

namespace Bench = PhysicsBench;

// Steps of one engine before the other takes its turn.
constexpr int kStepsPerTurn = 10;

struct SceneResult
{
    Bench::StepTimes times;
    Bench::SceneChecks checks;
};

// A scene on one engine and the time of each step it took so far.
class TimedScene
{
public:
    explicit TimedScene(std::unique_ptr<Bench::IScene> scene) : m_Scene(std::move(scene))
    {
        m_StepMs.reserve(Bench::kSteps);
    }

    bool IsDone() const { return m_StepMs.size() >= static_cast<size_t>(Bench::kSteps); }

    void TakeTurn()
    {
        for (int i = 0; i < kStepsPerTurn && !IsDone(); ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            m_Scene->Step();
            const auto end = std::chrono::steady_clock::now();
            m_StepMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            m_Scene->Observe();
        }
    }

    SceneResult Result() const { return {Bench::Summarise(m_StepMs), m_Scene->Checks()}; }

private:
    std::unique_ptr<Bench::IScene> m_Scene;
    std::vector<double> m_StepMs;
};

void PrintChecks(const char* engine, const Bench::SceneChecks& checks)
{
    if (checks.topPlaced != 0.0f)
    {
        std::printf("    %-5s top box at y %.3f (placed at %.3f), %.3f to %.3f over the last %d steps\n",
                    engine, checks.topEnded, checks.topPlaced, checks.topLowest, checks.topHighest,
                    Bench::kWatchedSteps);
    }
    if (checks.lastLinkDistance != 0.0f)
    {
        std::printf("    %-5s largest joint gap %.4f, last link %.2f from the post\n", engine,
                    checks.largestJointGap, checks.lastLinkDistance);
    }
}

// Builds the scene on our engine, then on the peer, steps both in turns until each has taken kSteps steps,
// and prints the scene's line.
template <typename MakeOurs, typename MakePeer>
void RunAndReport(const std::string& name, MakeOurs makeOurs, MakePeer makePeer)
{
    TimedScene ours(makeOurs());
    TimedScene peer(makePeer());
    while (!ours.IsDone() || !peer.IsDone())
    {
        ours.TakeTurn();
        peer.TakeTurn();
    }
    const SceneResult ourResult = ours.Result();
    const SceneResult peerResult = peer.Result();
    std::printf("%-26s %9.3f %9.3f %9.3f %9.3f %7.2f\n", name.c_str(), ourResult.times.medianMs,
                ourResult.times.maximumMs, peerResult.times.medianMs, peerResult.times.maximumMs,
                ourResult.times.medianMs / peerResult.times.medianMs);
    PrintChecks("ours", ourResult.checks);
    PrintChecks("peer", peerResult.checks);
    std::fflush(stdout);
}

} // namespace

// Runs every scene, or only the scenes whose number (1 to 4) is given on the command line.
int main(int argc, char** argv)
{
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
    std::printf("%d steps of %.4f s, %d velocity iterations (peer: %d position iterations, continuous "
                "collision off), one thread, engines in turns of %d steps\n",
                Bench::kSteps, Bench::kStep, Bench::kVelocityIterations, Bench::kPeerPositionIterations,
                kStepsPerTurn);
    std::printf("%-26s %9s %9s %9s %9s %7s\n", "scene (ms per step)", "median", "max", "peer med", "peer max",
                "ratio");
    int scene = 0;
    for (const int base : {Bench::kSmallPyramidBase, Bench::kLargePyramidBase})
    {
        if (wanted(++scene))
        {
            RunAndReport(
                "box pyramid, base " + std::to_string(base),
                [base] { return Bench::Ours::MakePyramid(base); },
                [base] { return Bench::Peer::MakePyramid(base); });
        }
    }
    if (wanted(++scene))
    {
        RunAndReport(std::to_string(Bench::kCircleCount) + " circles into a box",
                     Bench::Ours::MakeFallingCircles, Bench::Peer::MakeFallingCircles);
    }
    if (wanted(++scene))
    {
        RunAndReport(std::to_string(Bench::kChainLinks) + "-link hinge chain", Bench::Ours::MakeHingeChain,
                     Bench::Peer::MakeHingeChain);
    }
    return 0;
}
