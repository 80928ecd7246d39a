#include "CampaignNetRig.h"
#include "FakeNetObject.h"
#include "TestMatterObject.h"

#include "GameObject/DoorInterface.h"
#include "GameObject/NetworkMatterObject.h"
#include "GameObject/ObjectTypeTags.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <thread>
#include <vector>

namespace
{

// A networked door with a body: the host announces it by its place, a client's factory makes its copy
// there, and each computer's registry keeps it under the host's network id.
class CNetDoorObject final : public INetworkMatterObject, public IDoor
{
public:
    explicit CNetDoorObject(const Corvath::Vector3& position) : INetworkMatterObject(kTagShip, 1)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Position = position;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }

    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    uint32_t GetKindCode() const override { return kNetKindShip; }
    uint32_t GetCreationRecordSize() override { return sizeof(float) * 3; }
    bool WriteCreationRecord(uint8_t* const buffer, const uint32_t room) override
    {
        if (room < GetCreationRecordSize())
        {
            return false;
        }
        const Corvath::Vector3 at = GetPosition();
        const float place[3] = {at.x, at.y, at.z};
        std::memcpy(buffer, place, sizeof(place));
        return true;
    }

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

using DoorHolder = std::unique_ptr<CNetDoorObject, ReleaseObject>;

constexpr uint32_t kDoorId = 300;
constexpr uint32_t kOtherDoorId = 301;
// A part of the registry that is no world object.
constexpr uint32_t kPartId = 302;

// Host and client in a game whose receivers find the mission's objects in their network objects'
// registries: the host's two doors and a part without a world object reach the client through the host's
// announcements, the client's copies made by its factories.
class CampaignNetObjectLookupTest : public CampaignNetFixture
{
protected:
    void SetUp() override
    {
        CampaignNetFixture::SetUp();
        m_HostReceiver->SetObjects(&m_Host.m_Net.GetObjects());
        m_ClientReceiver->SetObjects(&Client().GetObjects());
        CNetObjectRegistry& copies = Client().GetObjects();
        copies.SetFactory(kNetKindShip,
                          [this](uint32_t id, std::span<const uint8_t> data) -> NetworkControlledObject*
                          {
                              float place[3] = {};
                              if (data.size() != sizeof(place))
                              {
                                  return nullptr;
                              }
                              std::memcpy(place, data.data(), sizeof(place));
                              m_ClientDoors.emplace_back(new CNetDoorObject({place[0], place[1], place[2]}));
                              m_ClientDoors.back()->SetID(id);
                              return m_ClientDoors.back().get();
                          });
        copies.SetFactory(kNetKindItem,
                          [this](uint32_t id, std::span<const uint8_t> data) -> NetworkControlledObject*
                          {
                              m_ClientPart = std::make_unique<CFakeNetObject>(
                                  kNetKindItem, static_cast<uint32_t>(data.size()));
                              m_ClientPart->SetNetworkId(id);
                              return m_ClientPart.get();
                          });
        ASSERT_NO_FATAL_FAILURE(StartGame());
        {
            const CObjectMapScope scope(m_Host.m_Net.GetObjects());
            MakeHostDoor(kDoorId, {1.0f, 2.0f, 0.0f});
            MakeHostDoor(kOtherDoorId, {-4.0f, 0.0f, 0.0f});
            m_HostPart = std::make_unique<CFakeNetObject>(kNetKindItem, 8);
            m_HostPart->SetNetworkId(kPartId);
            m_HostPart->Activate();
        }
        ASSERT_TRUE(FramesUntil(
            [&]
            {
                return ClientDoor(kDoorId) != nullptr && ClientDoor(kOtherDoorId) != nullptr &&
                       Client().GetObjects().Find(kPartId) != nullptr;
            }));
    }

    // Every object leaves its own computer's registry before the network objects go.
    void TearDown() override
    {
        {
            const CObjectMapScope scope(Client().GetObjects());
            m_ClientDoors.clear();
            m_ClientPart.reset();
        }
        {
            const CObjectMapScope scope(m_Host.m_Net.GetObjects());
            m_HostDoors.clear();
            m_HostPart.reset();
        }
        CampaignNetFixture::TearDown();
    }

    void MakeHostDoor(const uint32_t id, const Corvath::Vector3& position)
    {
        m_HostDoors.emplace_back(new CNetDoorObject(position));
        m_HostDoors.back()->SetID(id);
        m_HostDoors.back()->Activate();
    }

    // The client's copy of the host's object, as its registry keeps it.
    CNetDoorObject* ClientDoor(const uint32_t id)
    {
        return dynamic_cast<CNetDoorObject*>(Client().GetObjects().FindNetworkObject(id));
    }

    // Each computer's clock moves on a frame, then it updates with its own registry as the objects' map.
    void Frame()
    {
        for (SNetMachine* machine : {&m_Host, m_Clients[0].get()})
        {
            const CObjectMapScope scope(machine->m_Net.GetObjects());
            machine->m_Time.Advance(1.0 / 60.0);
            machine->m_Clock.Update();
            machine->m_Net.Update();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    template <typename Condition> bool FramesUntil(Condition condition)
    {
        return Eventually(
            [&]
            {
                Frame();
                return condition();
            });
    }

    std::vector<DoorHolder> m_HostDoors;
    std::vector<DoorHolder> m_ClientDoors;
    std::unique_ptr<CFakeNetObject> m_HostPart;
    std::unique_ptr<CFakeNetObject> m_ClientPart;
};

struct SHostWordRow
{
    const char* m_Name;
    // The host's side: its network object and its own copy of the object.
    std::function<void(VandekNet&, CNetDoorObject&)> m_Send;
    std::function<bool(const CNetDoorObject&)> m_Arrived;
};

void PrintTo(const SHostWordRow& row, std::ostream* out)
{
    *out << row.m_Name;
}

class CampaignNetObjectWordTest : public CampaignNetObjectLookupTest,
                                  public testing::WithParamInterface<SHostWordRow>
{
};

// The host's word reaches the client's copy under the network id, and only that one.
TEST_P(CampaignNetObjectWordTest, TheHostsWordReachesTheClientsObjectFoundByItsNetworkId)
{
    CNetDoorObject* const target = ClientDoor(kDoorId);
    const CNetDoorObject* const other = ClientDoor(kOtherDoorId);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(other, nullptr);
    GetParam().m_Send(m_Host.m_Net, *m_HostDoors[0]);
    ASSERT_TRUE(FramesUntil([&] { return GetParam().m_Arrived(*target); }));
    EXPECT_TRUE(other->IsAlive());
    EXPECT_FALSE(other->IsOpen());
    EXPECT_FLOAT_EQ(other->GetPosition().x, -4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Words, CampaignNetObjectWordTest,
    testing::Values(
        SHostWordRow{"KillRemoves", [](VandekNet& host, CNetDoorObject&) { host.KillObject(kDoorId, false); },
                     [](const CNetDoorObject& door) { return door.GetLifeState() == ELifeState::Removed; }},
        // The ship explodes at its own next update.
        SHostWordRow{"KillOfAShipMarksIt",
                     [](VandekNet& host, CNetDoorObject&) { host.KillObject(kDoorId, true); },
                     [](const CNetDoorObject& door) { return door.IsNetworkKilled() && door.IsAlive(); }},
        // The host moves its own object as it tells the clients, so the objects' stream agrees.
        SHostWordRow{"TeleportMoves",
                     [](VandekNet& host, CNetDoorObject& door)
                     {
                         door.SetPosition(7.0f, -3.0f, 0.0f, true);
                         host.SendTeleport({kDoorId, {7.0f, -3.0f, 0.0f}, 0.5f});
                     },
                     [](const CNetDoorObject& door) {
                         return std::fabs(door.GetPosition().x - 7.0f) < 1e-3f &&
                                std::fabs(door.GetPosition().y + 3.0f) < 1e-3f;
                     }},
        SHostWordRow{"DoorStateOpens",
                     [](VandekNet& host, CNetDoorObject&) { host.SetDoorState(kDoorId, true); },
                     [](const CNetDoorObject& door) { return door.IsOpen(); }}),
    [](const auto& info) { return info.param.m_Name; });

struct SUnknownRow
{
    const char* m_Name;
    uint32_t m_Id;
};

void PrintTo(const SUnknownRow& row, std::ostream* out)
{
    *out << row.m_Name << " (" << row.m_Id << ")";
}

class CampaignNetUnknownObjectTest : public CampaignNetObjectLookupTest,
                                     public testing::WithParamInterface<SUnknownRow>
{
};

// Words for an id that names no world object here change nothing; the door state sent behind them
// marks their arrival, and the client goes on taking the host's words.
TEST_P(CampaignNetUnknownObjectTest, AWordForAnIdNoWorldObjectHasHereChangesNothing)
{
    const uint32_t id = GetParam().m_Id;
    m_Host.m_Net.KillObject(id, true);
    m_Host.m_Net.KillObject(id, false);
    m_Host.m_Net.SendTeleport({id, {9.0f, 9.0f, 0.0f}, 1.0f});
    m_Host.m_Net.SetDoorState(id, true);
    m_Host.m_Net.SetDoorState(kOtherDoorId, true);
    ASSERT_TRUE(FramesUntil([&] { return ClientDoor(kOtherDoorId)->IsOpen(); }));
    EXPECT_FALSE(m_ClientReceiver->FindObject(id).has_value());
    for (const uint32_t door : {kDoorId, kOtherDoorId})
    {
        SCOPED_TRACE(door);
        const CNetDoorObject* const copy = ClientDoor(door);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->IsAlive());
        EXPECT_NE(copy->GetPosition().x, 9.0f);
    }
    EXPECT_FALSE(ClientDoor(kDoorId)->IsOpen());
    EXPECT_EQ(Client().GetObjects().Find(kPartId), m_ClientPart.get());
}

INSTANTIATE_TEST_SUITE_P(Ids, CampaignNetUnknownObjectTest,
                         testing::Values(SUnknownRow{"NeverAnnounced", 999},
                                         SUnknownRow{"APartWithoutAWorldObject", kPartId},
                                         SUnknownRow{"None", 0}),
                         [](const auto& info) { return info.param.m_Name; });

// A receiver made for a network object, as the core makes the game's, finds the mission's objects in that
// network object's registry without being told.
TEST_F(CampaignNetObjectLookupTest, AReceiverFindsObjectsInItsNetworkObjectsRegistry)
{
    CCampaignNetReceiver receiver(Client(), nullptr);
    const std::optional<SNetObjectInfo> door = receiver.FindObject(kDoorId);
    ASSERT_TRUE(door.has_value());
    EXPECT_TRUE(door->m_Ship);
    EXPECT_FALSE(door->m_OwnerSlot.has_value());
    EXPECT_FALSE(receiver.FindObject(999).has_value());
    EXPECT_FALSE(receiver.FindObject(kPartId).has_value());
    receiver.OnDoorState(kOtherDoorId, true);
    EXPECT_TRUE(ClientDoor(kOtherDoorId)->IsOpen());
    EXPECT_FALSE(ClientDoor(kDoorId)->IsOpen());
}

// The host finds its own objects the same way: a client's report of its own ship's end is checked against
// the host's registry, so one for a door of the mission is refused.
TEST_F(CampaignNetObjectLookupTest, AClientsKillOfTheHostsDoorIsRefused)
{
    Client().KillShip(kDoorId);
    ASSERT_TRUE(FramesUntil([&] { return HostViolations() > 0; }));
    EXPECT_TRUE(m_HostDoors[0]->IsAlive());
}

} // namespace
