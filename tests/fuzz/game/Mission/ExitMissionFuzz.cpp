// Any bytes as the host's message that the mission ended, reaching a client playing a mission of three
// objectives. A refused message must change nothing; an accepted one must hold exactly its objective bytes
// and end the mission with its result.

#include "FuzzMemoryBound.h"
#include "Mission/Mission.h"

#include "TestGame.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "exit_mission_fuzz: %s\n", what);
    std::abort();
}

// Puts the mission on the client's side. Any message it sends ends the run, because receiving the
// end of a mission must not cause a reply.
class ClientNetwork final : public IMissionNetwork
{
public:
    bool IsHost() const override { return false; }
    bool HasClientConnections() const override { return false; }
    uint64_t GetStartTimestamp() const override { return 0; }
    void Send(uint8_t, const std::vector<uint8_t>&) override { Fail("a client sent a message"); }
};

class MissionScreen final : public IMissionHost
{
public:
    bool IsMissionStateCurrent() const override { return true; }
    void ClearPostProcessing() override {}
    bool WasPausePressed(int32_t) const override { return false; }
};

// Reads four bytes, lowest first, whatever the machine's byte order: 2C 01 00 00 gives 300. The
// caller must make sure that four bytes are there. Widening each byte before the shift keeps a
// high top byte out of the sign bit of an int.
uint32_t ReadWord(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// One flag for each objective, in index order. An inactive objective counts as not complete even
// if its own flag is set.
std::vector<bool> Completions(const CMission& mission)
{
    std::vector<bool> complete;
    for (int32_t i = 0; i < mission.GetObjectiveCount(); ++i)
    {
        complete.push_back(mission.GetObjective(i)->m_Active && mission.GetObjective(i)->m_Complete);
    }
    return complete;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    GameTesting::SGameFixture game;
    ClientNetwork network;
    MissionScreen screen;
    SMissionServices services;
    services.m_Network = &network;
    services.m_Host = &screen;
    CMission mission(game.Setup(), services);
    // The mission must be running beforehand, since the checks below tell a refusal from an
    // acceptance by the mode.
    mission.SetRunning();
    for (int32_t i = 0; i < 3; ++i)
    {
        // Only the third objective is marked complete, so the mission starts with both values of
        // the flag.
        mission.CreateObjective()->m_Complete = i == 2;
    }
    const std::vector<bool> before = Completions(mission);

    const std::span<const uint8_t> message(data, size);
    if (!mission.ReceiveExitMission(message))
    {
        if (mission.GetMode() != CMission::EMode::Running || Completions(mission) != before)
        {
            Fail("a refused message changed the mission");
        }
        return 0;
    }
    // The size is tested against 12 first, as the unsigned subtraction would wrap for a shorter
    // message.
    if (size < 12 || size - 12 > CMission::kObjectiveLimit)
    {
        Fail("a message of the wrong size was taken");
    }
    // The count is the third word, and one byte per objective follows it: a message of 15 bytes
    // must have a count of 3.
    const size_t count = ReadWord(data + 8);
    if (count != size - 12)
    {
        Fail("the objective count does not match the bytes");
    }
    // The result is signed, so four FF bytes mean -1.
    const auto result = static_cast<int32_t>(ReadWord(data));
    if (mission.GetMode() != CMission::EMode::Ending || mission.GetResult() != result)
    {
        Fail("an accepted message did not end the mission with its result");
    }
    const std::vector<bool> after = Completions(mission);
    // The message may name fewer or more objectives than the mission has; only those in both are
    // compared. With a count of 2 the third is not checked.
    for (size_t i = 0; i < after.size() && i < count; ++i)
    {
        // Any byte other than zero means complete, and the objective must then be active as well.
        if (after[i] != (data[12 + i] != 0))
        {
            Fail("an objective does not show the host's completion");
        }
    }
    return 0;
}
