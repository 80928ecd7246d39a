#include "FakeNetObject.h"
#include "FakeTriggerGame.h"
#include "FrameFaultProxy.h"
#include "MissionDoubles.h"
#include "SpawnSelf.h"
#include "VandekNetFixture.h"

#include "GameObject/DoorInterface.h"
#include "GameObject/NetworkMatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Mission/Mission.h"
#include "Network/CampaignNetReceiver.h"
#include "Network/MissionNetObjects.h"
#include "Network/NetGameMessageId.h"
#include "Ship/Ship.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerSet.h"

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// A networked object with a body: the host moves it, a client's copy follows the host. One the host adds
// during the game is announced as a clone of the object of its source id.
class CSyncProp : public INetworkMatterObject
{
public:
    CSyncProp(const Corvath::Vector3& place, uint32_t source)
        : INetworkMatterObject(kTagItem, 1), m_Source(source)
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
    IGameObject* Clone() const override { return new CSyncProp(GetBody()->GetPosition(), m_Source); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t* buffer, uint32_t room) override
    {
        if (room < CShip::kCreationRecordSize)
        {
            return false;
        }
        const Corvath::Vector3 place = GetBody()->GetPosition();
        const uint32_t words[2] = {CShip::kClonedFromObject, m_Source};
        const float point[3] = {place.x, place.y, place.z};
        std::memcpy(buffer, words, sizeof(words));
        std::memcpy(buffer + sizeof(words), point, sizeof(point));
        return true;
    }
    uint32_t GetCreationRecordSize() override { return CShip::kCreationRecordSize; }
    uint32_t GetKindCode() const override { return kNetKindShip; }

private:
    const uint32_t m_Source;
};

// A networked door: only its open flag, which the host's word sets at a client.
class CSyncDoor final : public CSyncProp, public IDoor
{
public:
    using CSyncProp::CSyncProp;
    IDoor* AsDoor() override { return this; }
    bool IsOpen() const override { return m_Open; }
    bool SetOpen(const bool open) override
    {
        m_Open = open;
        return true;
    }
    bool Toggle() override { return SetOpen(!m_Open); }
    void ApplyHostState(const bool open) override { m_Open = open; }

private:
    bool m_Open = false;
};

// The id of the object the host adds during the game, a clone of object 1.
constexpr uint32_t kLateId = 1000;
constexpr uint32_t kDoorId = 500;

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
            Add(i, PlaceAt(i, 0.0f));
        }
        m_Door.reset(new CSyncDoor({1.0f, -1.0f, 0.0f}, kDoorId));
        m_Door->SetID(kDoorId);
        m_Mission->AddObject(m_Door.get());
        // A networked trigger whose one effect counts its runs; the first trigger of the set on every side.
        m_Trigger = m_Mission->GetTriggerSet()->CreateTrigger();
        m_Trigger->m_Networked = true;
        auto effect = std::make_unique<FakeEffect>(1, std::vector<uint32_t>{});
        m_Effect = effect.get();
        m_Trigger->AddEffect(std::move(effect));
        m_World = std::make_unique<CMissionNetObjects>(net, *m_Mission, nullptr);
        // The first frame brings the objects near the camera into play.
        Step(kHostFrame);
    }
    ~CSyncScene()
    {
        m_World.reset();
        m_Mission.reset();
        m_Props.clear();
        m_Door.reset();
    }
    CSyncScene(const CSyncScene&) = delete;
    CSyncScene& operator=(const CSyncScene&) = delete;

    // Host: a clone of object 1, at the place, under the id.
    void Add(uint32_t id, const Corvath::Vector3& place)
    {
        ObjectHolder<CSyncProp> prop(new CSyncProp(place, 1));
        prop->SetID(id);
        m_Mission->AddObject(prop.get());
        m_Props.emplace(id, std::move(prop));
    }
    void Step(float seconds)
    {
        m_Missions.Pass(seconds);
        m_Mission->Update();
    }
    // The object's body in the mission, the host's copies included; null for an id it lacks.
    Corvath::CBody* Find(uint32_t id)
    {
        IGameObject* const object = m_Mission->FindObject(id);
        return object != nullptr ? static_cast<IMatterObject*>(object)->GetBody() : nullptr;
    }
    Corvath::CBody& Body(uint32_t id) { return *m_Props.at(id)->GetBody(); }
    // The moving objects that are still in the game.
    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (const auto& [id, prop] : m_Props)
        {
            if (!m_Killed.contains(id))
            {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // Host: the object leaves the game here and, by the network's word, everywhere.
    void Kill(VandekNet& net, uint32_t id)
    {
        m_Props.at(id)->Remove();
        m_Killed.insert(id);
        net.KillObject(id, false);
    }
    CSyncDoor& Door() { return *m_Door; }
    CMission* Mission() { return m_Mission.get(); }
    int32_t TriggerId() const { return m_Trigger->m_Id; }
    size_t TriggerRuns() const { return m_Effect->m_Executed.size(); }

private:
    MissionTesting::SMissionFixture m_Missions;
    std::unique_ptr<CMission> m_Mission;
    std::map<uint32_t, ObjectHolder<CSyncProp>> m_Props;
    std::set<uint32_t> m_Killed;
    ObjectHolder<CSyncDoor> m_Door;
    CTrigger* m_Trigger = nullptr;
    const FakeEffect* m_Effect = nullptr;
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
    bool m_DoorOpen = false;
    size_t m_TriggerRuns = 0;
    std::vector<Corvath::Vector3> m_Track;
    std::map<uint32_t, Corvath::Vector3> m_Places;
};

void WriteReport(const std::string& path, const SClientReport& report)
{
    const std::string part = path + ".part";
    {
        std::ofstream out(part);
        // Every digit of a float: a copy resting just inside 0.05 must not read as just outside.
        out.precision(std::numeric_limits<float>::max_digits10);
        out << report.m_DoorOpen << ' ' << report.m_TriggerRuns << ' ' << report.m_Track.size() << '\n';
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
    if (!(in >> report.m_DoorOpen >> report.m_TriggerRuns >> steps) || steps > SClientReport::kTrackLength)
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
    CCampaignNetReceiver receiver(net, [&scene] { return scene.Mission(); });
    net.SetGameReceiver(&receiver);
    net.Ready();
    if (!update([&] { return net.IsInGame(); }))
    {
        return 6;
    }
    SClientReport report;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool late = false;
    for (int i = 0; net.GetServerJoinState() == kJoinJoined && !late; ++i)
    {
        late = std::chrono::steady_clock::now() > giveUp;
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
            // The objects the mission still has.
            report.m_Places.clear();
            for (uint32_t id = 1; id <= count; ++id)
            {
                if (const Corvath::CBody* const body = scene.Find(id))
                {
                    report.m_Places[id] = body->GetPosition();
                }
            }
            if (const Corvath::CBody* const late = scene.Find(kLateId))
            {
                report.m_Places[kLateId] = late->GetPosition();
            }
            report.m_DoorOpen = scene.Door().IsOpen();
            report.m_TriggerRuns = scene.TriggerRuns();
            WriteReport(path, report);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    net.SetGameReceiver(nullptr);
    return late ? 7 : 0;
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

// The test's process hosts the mission; client processes, started from this program, play it.
class MissionSyncFixture : public VandekNetFixture
{
protected:
    void TearDown() override
    {
        m_Host.m_Net.StopHosting();
        for (const pid_t child : m_Children)
        {
            int status = -1;
            EXPECT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
        }
        m_Scene.reset();
        m_Map.reset();
        for (const std::string& path : m_Paths)
        {
            std::remove(path.c_str());
        }
    }

    // Hosts, starts the clients (joining at the port: the host's or a proxy's), and starts the game with
    // the objects in every mission.
    void StartGame(int clients, uint32_t objects, float clientFrame, uint16_t port)
    {
        for (int i = 0; i < clients; ++i)
        {
            m_Paths.push_back(::testing::TempDir() + "mission-sync-" + std::to_string(getpid()) + "-" +
                              std::to_string(i));
            std::ostringstream role;
            role << kClientVariable << '=' << port << ':' << clientFrame << ':' << objects << ':'
                 << m_Paths.back();
            m_Children.push_back(SpawnSelf(role.str()));
            ASSERT_GT(m_Children.back(), 0);
        }
        ASSERT_TRUE(UpdateUntil(
            [&] { return static_cast<int>(m_Host.m_Net.GetJoinedConnections().size()) == clients; }));
        m_Host.m_Net.StartMission(1, 1);
        m_Scene = std::make_unique<CSyncScene>(m_Host.m_Net, true, objects);
        m_Host.m_Net.Ready();
        ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.AllReady(); }));
        m_Host.m_Net.Go();
        // The network object takes the game's start on its next update: objects made from then on are
        // announced.
        MachineFrame(m_Host, *m_Scene, kHostFrame);
    }

    // The frames with every object on its circle, each frame taking at least the pace of real time.
    void Circle(int frames, std::chrono::microseconds pace)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame)
        {
            const float t = static_cast<float>(frame) * kHostFrame;
            for (const uint32_t id : m_Scene->Ids())
            {
                m_Scene->Body(id).SetPosition(PlaceAt(id, t), true);
            }
            MachineFrame(m_Host, *m_Scene, kHostFrame);
            std::this_thread::sleep_until(start + pace * (frame + 1));
        }
    }

    // Clients report their copies; true once every client's copy of every object is within the distance
    // of the host's.
    bool AllWithin(float distance, std::vector<SClientReport>& reports)
    {
        bool read = true;
        for (size_t c = 0; c < m_Paths.size(); ++c)
        {
            read = ReadReport(m_Paths[c], reports[c]) && read;
        }
        const std::vector<uint32_t> ids = m_Scene->Ids();
        for (size_t c = 0; c < m_Paths.size() && read; ++c)
        {
            if (reports[c].m_Places.size() != ids.size())
            {
                return false;
            }
            for (const uint32_t id : ids)
            {
                if (!(Distance(reports[c].m_Places[id], m_Scene->Body(id).GetPosition()) < distance))
                {
                    return false;
                }
            }
        }
        return read;
    }

    // Host frames until every copy is within 0.05 of the host's object; each one that is not fails.
    void ExpectSettled(std::vector<SClientReport>& reports, const char* when)
    {
        SCOPED_TRACE(when);
        const bool settled = Eventually(
            [&]
            {
                MachineFrame(m_Host, *m_Scene, kHostFrame);
                return AllWithin(0.05f, reports);
            });
        for (size_t c = 0; c < reports.size() && !settled; ++c)
        {
            for (const uint32_t id : m_Scene->Ids())
            {
                const Corvath::Vector3 host = m_Scene->Body(id).GetPosition();
                const auto copy = reports[c].m_Places.find(id);
                if (copy == reports[c].m_Places.end())
                {
                    ADD_FAILURE() << "client " << c << " lacks object " << id;
                    continue;
                }
                EXPECT_LT(Distance(copy->second, host), 0.05f)
                    << "client " << c << ", object " << id << " at " << copy->second.x << ", "
                    << copy->second.y << ", the host's at " << host.x << ", " << host.y;
            }
        }
        EXPECT_TRUE(settled);
    }

    std::unique_ptr<CObjectMapScope> m_Map = std::make_unique<CObjectMapScope>(m_Host.m_Net.GetObjects());
    std::unique_ptr<CSyncScene> m_Scene;
    std::vector<pid_t> m_Children;
    std::vector<std::string> m_Paths;
};

class MissionSyncProcessTest : public MissionSyncFixture, public ::testing::WithParamInterface<SSyncRow>
{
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
    StartHost();
    StartGame(row.m_Clients, row.m_Objects, row.m_ClientFrame, HostPort());
    // Two seconds of every object on its circle; the copies settle where the host's stopped.
    Circle(120, std::chrono::milliseconds(1));
    std::vector<SClientReport> reports(m_Paths.size());
    ExpectSettled(reports, "after the circles");
    // Then object 1 jumps while the others stand still.
    const Corvath::Vector3 from = m_Scene->Body(1).GetPosition();
    const Corvath::Vector3 to{from.x + kJump, from.y, 0.0f};
    m_Scene->Body(1).SetPosition(to, true);
    ExpectSettled(reports, "after the jump");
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
}

INSTANTIATE_TEST_SUITE_P(Runs, MissionSyncProcessTest, ::testing::ValuesIn(kSyncRows),
                         [](const auto& info) { return std::string(info.param.m_Name); });

} // namespace

namespace
{

using MissionSyncFaultTest = MissionSyncFixture;

TEST_F(MissionSyncFaultTest, CopiesReconvergeWithinASecondOfTheLastHeldFrameAndALostObjectIsAskedFor)
{
    StartHost();
    FrameFaultProxy proxy(HostPort(), 7);
    StartGame(1, 20, 1.0f / 60.0f, proxy.Port());
    proxy.Arm(true);
    // An object added now whose announcement is lost: the host's updates name an id the client lacks.
    proxy.DropNextFromHost(SRV_MANAGED_OBJ);
    m_Scene->Add(kLateId, PlaceAt(1, 0.0f));
    // Four seconds of play at the pace of real time through the faulty link.
    Circle(240, std::chrono::microseconds(16'667));
    proxy.Arm(false);
    ASSERT_TRUE(Eventually(
        [&]
        {
            MachineFrame(m_Host, *m_Scene, kHostFrame);
            return !proxy.Holding();
        }));
    EXPECT_GT(proxy.Delayed(), 2);
    EXPECT_GT(proxy.Duplicated(), 0);
    EXPECT_TRUE(proxy.Dropped());
    std::vector<SClientReport> reports(m_Paths.size());
    ExpectSettled(reports, "after the faults");
    EXPECT_LT(std::chrono::steady_clock::now() - proxy.LastDelayEnd(), std::chrono::seconds(1));
    EXPECT_EQ(reports[0].m_Places.count(kLateId), 1u) << "the lost object was asked for and made";
}

} // namespace

namespace
{

using MissionSyncScriptTest = MissionSyncFixture;

// A minute of play with three client processes: the objects circle, the door opens and shuts, the
// networked trigger fires and some objects are killed; every client ends where the host is.
TEST_F(MissionSyncScriptTest, FourProcessesAgreeOnPlacesDoorTriggerAndKillsAfterAMinute)
{
    constexpr int kMinute = 3600;
    StartHost();
    StartGame(3, 200, 1.0f / 60.0f, HostPort());
    size_t fired = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kMinute; ++frame)
    {
        const float t = static_cast<float>(frame) * kHostFrame;
        for (const uint32_t id : m_Scene->Ids())
        {
            m_Scene->Body(id).SetPosition(PlaceAt(id, t), true);
        }
        if (frame % 700 == 350)
        {
            // Five times in the minute the door changes.
            m_Scene->Door().Toggle();
            ASSERT_TRUE(m_Host.m_Net.SetDoorState(kDoorId, m_Scene->Door().IsOpen()));
        }
        if (frame % 900 == 450)
        {
            ASSERT_TRUE(m_Host.m_Net.ReportTriggerFired(m_Scene->TriggerId(), 0, {}));
            ++fired;
        }
        if (frame == kMinute / 2)
        {
            for (uint32_t id = 190; id <= 200; ++id)
            {
                m_Scene->Kill(m_Host.m_Net, id);
            }
        }
        MachineFrame(m_Host, *m_Scene, kHostFrame);
        std::this_thread::sleep_until(start + std::chrono::microseconds(250) * (frame + 1));
    }
    std::vector<SClientReport> reports(m_Paths.size());
    ExpectSettled(reports, "after a minute");
    ASSERT_EQ(fired, 4u);
    ASSERT_TRUE(m_Scene->Door().IsOpen()) << "five changes from shut";
    for (size_t c = 0; c < reports.size(); ++c)
    {
        SCOPED_TRACE(testing::Message() << "client " << c);
        EXPECT_EQ(reports[c].m_DoorOpen, m_Scene->Door().IsOpen());
        EXPECT_EQ(reports[c].m_TriggerRuns, fired);
        EXPECT_EQ(reports[c].m_Places.size(), m_Scene->Ids().size()) << "the killed objects are gone";
        EXPECT_EQ(reports[c].m_Places.count(195), 0u);
    }
}

} // namespace
