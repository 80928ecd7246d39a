#include "FakeNetObject.h"
#include "MissionDoubles.h"
#include "SpawnSelf.h"
#include "VandekNetFixture.h"

#include "GameObject/NetworkMatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Mission/Mission.h"
#include "Network/MissionNetObjects.h"

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr const char* kClientVariable = "QT_MISSION_SYNC_CLIENT";
constexpr float kHostFrame = 1.0f / 60.0f;
// How far the host moves the first object at once after the others stop.
constexpr float kJump = 3.0f;

// A networked item with a body: the host moves it, a client's copy follows the host.
class CSyncProp final : public INetworkMatterObject
{
public:
    explicit CSyncProp(const Corvath::Vector3& place) : INetworkMatterObject(kTagItem, 2)
    {
        // Small and touching nothing: only the host and the network move it.
        Corvath::SCircleShapeDesc circle;
        circle.m_Radius = 0.1f;
        circle.m_Category = 0;
        circle.m_Mask = 0;
        Corvath::SBodyDesc desc;
        desc.m_Position = place;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    IGameObject* Clone() const override { return new CSyncProp(GetBody()->GetPosition()); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return true; }
    uint32_t GetKindCode() const override { return kNetKindItem; }
};

// Where object i (from 1) stands at t seconds of the host's motion: each on its own circle and speed.
Corvath::Vector3 PlaceAt(uint32_t i, float t)
{
    const float radius = 2.0f + static_cast<float>(i % 4);
    const float angle = static_cast<float>(i) * 0.37f + t * (0.3f + 0.01f * static_cast<float>(i));
    return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}

// One computer's running mission with the objects 1..count at their first places, bound to its network
// object. The network object's map must be set for as long as this lives.
class CSyncScene
{
public:
    CSyncScene(VandekNet& net, bool host, uint32_t count)
    {
        m_Missions.m_Networked = true;
        m_Missions.m_Network.m_Host = host;
        m_Mission = m_Missions.StartedMission();
        for (uint32_t i = 1; i <= count; ++i)
        {
            m_Props.emplace_back(new CSyncProp(PlaceAt(i, 0.0f)));
            m_Props.back()->SetID(i);
            m_Mission->AddObject(m_Props.back().get());
        }
        m_World = std::make_unique<CMissionNetObjects>(net, *m_Mission, nullptr);
        // The first frame brings the objects near the camera into play.
        Step(kHostFrame);
    }
    ~CSyncScene()
    {
        m_World.reset();
        m_Mission.reset();
        m_Props.clear();
    }
    CSyncScene(const CSyncScene&) = delete;
    CSyncScene& operator=(const CSyncScene&) = delete;

    void Step(float seconds)
    {
        m_Missions.Pass(seconds);
        m_Mission->Update();
    }
    Corvath::CBody& Body(uint32_t i) { return *m_Props[i - 1]->GetBody(); }
    uint32_t Count() const { return static_cast<uint32_t>(m_Props.size()); }

private:
    MissionTesting::SMissionFixture m_Missions;
    std::unique_ptr<CMission> m_Mission;
    std::vector<ObjectHolder<CSyncProp>> m_Props;
    std::unique_ptr<CMissionNetObjects> m_World;
};

// One machine's frame: its clock moves by the seconds, its mission and its network object update.
void MachineFrame(SNetMachine& machine, CSyncScene& scene, float seconds)
{
    scene.Step(seconds);
    machine.m_Time.Advance(seconds);
    machine.m_Clock.Update();
    machine.m_Net.Update();
}

// What a client process saw: its copies' places, and the last places its copy of object 1 moved to, one
// a frame (frames it stood still leave none).
struct SClientReport
{
    static constexpr size_t kTrackLength = 400;
    std::vector<Corvath::Vector3> m_Track;
    std::map<uint32_t, Corvath::Vector3> m_Places;
};

void WriteReport(const std::string& path, const SClientReport& report)
{
    const std::string part = path + ".part";
    {
        std::ofstream out(part);
        out << report.m_Track.size() << '\n';
        for (const Corvath::Vector3& place : report.m_Track)
        {
            out << place.x << ' ' << place.y << '\n';
        }
        for (const auto& [id, place] : report.m_Places)
        {
            out << id << ' ' << place.x << ' ' << place.y << '\n';
        }
    }
    std::rename(part.c_str(), path.c_str());
}

bool ReadReport(const std::string& path, SClientReport& report)
{
    std::ifstream in(path);
    size_t steps = 0;
    if (!(in >> steps) || steps > SClientReport::kTrackLength)
    {
        return false;
    }
    report.m_Track.assign(steps, {});
    for (Corvath::Vector3& place : report.m_Track)
    {
        in >> place.x >> place.y;
    }
    report.m_Places.clear();
    uint32_t id = 0;
    Corvath::Vector3 place{};
    while (in >> id >> place.x >> place.y)
    {
        report.m_Places[id] = place;
    }
    return static_cast<bool>(in.eof());
}

float Distance(const Corvath::Vector3& a, const Corvath::Vector3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A client process: joins, builds the same mission while loading, then plays frames of its own length
// until the host closes the game, writing what its copies do every few frames.
int RunClient(uint16_t port, const std::string& path, float frame, uint32_t count)
{
    SNetMachine machine;
    VandekNet& net = machine.m_Net;
    const CObjectMapScope map(net.GetObjects());
    const auto update = [&](auto condition)
    {
        return Eventually(
            [&]
            {
                net.Update();
                return condition();
            });
    };
    if (!net.Init(""))
    {
        return 4;
    }
    net.SetJoinPassword("");
    if (net.Join(Corvath::test::LoopbackAddress(port)) != Corvath::NetCore::kConnectStarted ||
        !update([&] { return net.GetServerJoinState() == kJoinJoined && net.IsLoading(); }))
    {
        return 5;
    }
    CSyncScene scene(net, false, count);
    net.Ready();
    if (!update([&] { return net.IsInGame(); }))
    {
        return 6;
    }
    SClientReport report;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (int i = 0; net.GetServerJoinState() == kJoinJoined; ++i)
    {
        if (std::chrono::steady_clock::now() > giveUp)
        {
            return 7;
        }
        const Corvath::Vector3 before = scene.Body(1).GetPosition();
        MachineFrame(machine, scene, frame);
        if (Distance(before, scene.Body(1).GetPosition()) > 0.001f)
        {
            if (report.m_Track.size() == SClientReport::kTrackLength)
            {
                report.m_Track.erase(report.m_Track.begin());
            }
            report.m_Track.push_back(scene.Body(1).GetPosition());
        }
        if (i % 10 == 0)
        {
            for (uint32_t id = 1; id <= count; ++id)
            {
                report.m_Places[id] = scene.Body(id).GetPosition();
            }
            WriteReport(path, report);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

const bool kClientRan = []
{
    const char* const role = std::getenv(kClientVariable);
    if (role == nullptr)
    {
        return false;
    }
    unsigned port = 0;
    float frame = 0.0f;
    unsigned count = 0;
    char path[256] = {};
    if (std::sscanf(role, "%u:%f:%u:%255s", &port, &frame, &count, path) != 4)
    {
        std::_Exit(3);
    }
    std::_Exit(RunClient(static_cast<uint16_t>(port), path, frame, count));
}();

struct SSyncRow
{
    const char* m_Name;
    int m_Clients;
    uint32_t m_Objects;
    float m_ClientFrame;
    // The copy of object 1 takes the host's jump in one frame (a long frame) or eases over several.
    bool m_Snaps;
};

const SSyncRow kSyncRows[] = {
    {"TwoProcessesCopiesEaseOntoTheHostsPlaces", 1, 20, 1.0f / 60.0f, false},
    {"TwoProcessesAFrameOverATenthSnapsAtOnce", 1, 20, 0.15f, true},
    {"FourProcessesTwoHundredMovingObjects", 3, 200, 1.0f / 60.0f, false},
};

class MissionSyncProcessTest : public VandekNetFixture, public ::testing::WithParamInterface<SSyncRow>
{
protected:
    void TearDown() override
    {
        for (const std::string& path : m_Paths)
        {
            std::remove(path.c_str());
        }
    }

    // Clients report their copies; true once every client's copy of every object is within the distance
    // of the host's.
    bool AllWithin(CSyncScene& host, float distance, std::vector<SClientReport>& reports)
    {
        for (size_t c = 0; c < m_Paths.size(); ++c)
        {
            if (!ReadReport(m_Paths[c], reports[c]) || reports[c].m_Places.size() != host.Count())
            {
                return false;
            }
            for (uint32_t id = 1; id <= host.Count(); ++id)
            {
                if (!(Distance(reports[c].m_Places[id], host.Body(id).GetPosition()) < distance))
                {
                    return false;
                }
            }
        }
        return true;
    }

    // Host frames until every copy is within 0.05 of the host's object; each one that is not fails.
    void ExpectSettled(CSyncScene& host, std::vector<SClientReport>& reports, const char* when)
    {
        SCOPED_TRACE(when);
        const bool settled = Eventually(
            [&]
            {
                MachineFrame(m_Host, host, kHostFrame);
                return AllWithin(host, 0.05f, reports);
            });
        for (size_t c = 0; c < reports.size() && !settled; ++c)
        {
            for (uint32_t id = 1; id <= host.Count(); ++id)
            {
                EXPECT_LT(Distance(reports[c].m_Places[id], host.Body(id).GetPosition()), 0.05f)
                    << "client " << c << ", object " << id;
            }
        }
        EXPECT_TRUE(settled);
    }

    std::vector<std::string> m_Paths;
};

// The first place the copy moved to after it last stood at the start; none when it never stood there.
std::optional<Corvath::Vector3> FirstMoveAway(const std::vector<Corvath::Vector3>& track,
                                              const Corvath::Vector3& start)
{
    for (size_t i = track.size(); i-- > 1;)
    {
        if (Distance(track[i - 1], start) < 0.05f)
        {
            return Distance(track[i], start) < 0.05f ? std::nullopt : std::optional(track[i]);
        }
    }
    return std::nullopt;
}

TEST_P(MissionSyncProcessTest, EveryClientEndsOnTheHostsPlaces)
{
    const SSyncRow& row = GetParam();
    const CObjectMapScope map(m_Host.m_Net.GetObjects());
    StartHost();
    std::vector<pid_t> children;
    for (int i = 0; i < row.m_Clients; ++i)
    {
        m_Paths.push_back(::testing::TempDir() + "mission-sync-" + std::to_string(getpid()) + "-" +
                          std::to_string(i));
        std::ostringstream role;
        role << kClientVariable << '=' << HostPort() << ':' << row.m_ClientFrame << ':' << row.m_Objects
             << ':' << m_Paths.back();
        children.push_back(SpawnSelf(role.str()));
        ASSERT_GT(children.back(), 0);
    }
    ASSERT_TRUE(UpdateUntil(
        [&] { return static_cast<int>(m_Host.m_Net.GetJoinedConnections().size()) == row.m_Clients; }));
    m_Host.m_Net.StartMission(1, 1);
    {
        CSyncScene host(m_Host.m_Net, true, row.m_Objects);
        m_Host.m_Net.Ready();
        ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.AllReady(); }));
        m_Host.m_Net.Go();
        // Two seconds of every object on its circle; the copies settle where the host's stopped.
        for (int frame = 0; frame < 120; ++frame)
        {
            for (uint32_t id = 1; id <= row.m_Objects; ++id)
            {
                host.Body(id).SetPosition(PlaceAt(id, static_cast<float>(frame) * kHostFrame), true);
            }
            MachineFrame(m_Host, host, kHostFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<SClientReport> reports(m_Paths.size());
        ExpectSettled(host, reports, "after the circles");
        // Then object 1 jumps while the others stand still.
        const Corvath::Vector3 from = host.Body(1).GetPosition();
        const Corvath::Vector3 to{from.x + kJump, from.y, 0.0f};
        host.Body(1).SetPosition(to, true);
        ExpectSettled(host, reports, "after the jump");
        for (size_t c = 0; c < reports.size(); ++c)
        {
            SCOPED_TRACE(testing::Message() << "client " << c);
            const std::optional<Corvath::Vector3> first = FirstMoveAway(reports[c].m_Track, from);
            ASSERT_TRUE(first.has_value()) << "the copy never left the jump's start";
            if (row.m_Snaps)
            {
                EXPECT_LT(Distance(*first, to), 0.05f) << "the whole jump in one frame";
            }
            else
            {
                EXPECT_GT(Distance(*first, to), 0.5f * kJump) << "the spring eases the jump";
            }
        }
        m_Host.m_Net.StopHosting();
    }
    for (const pid_t child : children)
    {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, MissionSyncProcessTest, ::testing::ValuesIn(kSyncRows),
                         [](const auto& info) { return std::string(info.param.m_Name); });

} // namespace
