#pragma once

#include "CampaignNetRig.h"
#include "MissionDoubles.h"
#include "TestDoor.h"

#include "GameObject/NetworkMatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "Mission/Mission.h"
#include "Network/MissionNetObjects.h"
#include "Physics/Body.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// A networked object with a body that the mission clones for the host's announcements.
class CNetworkedProp final : public INetworkMatterObject
{
public:
    CNetworkedProp() : INetworkMatterObject(kTagItem, 1)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    IGameObject* Clone() const override { return new CNetworkedProp(); }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return true; }
    uint32_t GetKindCode() const override { return kNetKindShip; }
};

// The host's announcement (SRV_MANAGED_OBJ) of one object: its kind, network id and creation record.
inline std::vector<uint8_t> Announcement(uint32_t tag, uint32_t networkId, const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> payload;
    const auto put = [&payload](uint32_t word)
    {
        for (int i = 0; i < 4; ++i)
        {
            payload.push_back(static_cast<uint8_t>(word >> (8 * i)));
        }
    };
    put(tag);
    put(networkId);
    put(static_cast<uint32_t>(words.size() * 4));
    for (const uint32_t word : words)
    {
        put(word);
    }
    return payload;
}

inline uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// A running mission on each computer, each the world of its network object: the host's slot 0 and the
// client's slot 1 are played there, and each mission has a ship for both.
class MissionNetWorldFixture : public CampaignNetFixture
{
protected:
    void SetUp() override
    {
        CampaignNetFixture::SetUp();
        StartGame();
        for (MissionTesting::SMissionFixture* missions : {&m_HostMissions, &m_ClientMissions})
        {
            missions->m_Networked = true;
            missions->AddPlayer(0);
            missions->AddPlayer(1);
        }
        m_ClientMissions.m_Network.m_Host = false;
        m_HostMission = m_HostMissions.StartedMission();
        m_ClientMissionHere = m_ClientMissions.StartedMission();
        m_ClientMission = m_ClientMissionHere.get();
        m_HostWorld = std::make_unique<CMissionNetObjects>(m_Host.m_Net, *m_HostMission, nullptr);
        m_ClientWorld = std::make_unique<CMissionNetObjects>(Client(), *m_ClientMissionHere, nullptr);
    }
    void TearDown() override
    {
        m_ClientWorld.reset();
        m_HostWorld.reset();
        m_ClientMission = nullptr;
        CampaignNetFixture::TearDown();
    }

    static Corvath::CBody& ShipBody(MissionTesting::SMissionFixture& missions, int slot)
    {
        return *missions.m_Owner.m_Players[static_cast<size_t>(slot)]->m_Ship->GetBody();
    }
    // A profile sent behind the messages before it marks when the host has handled them.
    void HostHandledClient(const std::string& mark)
    {
        SPlayerProfile sentinel;
        sentinel.m_Name = mark;
        Client().SendPlayerProfile(1, sentinel.WriteImage());
        ASSERT_TRUE(UpdateUntil([&] { return HostPlayer(1).m_Player->GetProfile()->m_Name == mark; }));
    }
    // The host's door opens at the client behind whatever the host sent before.
    void ClientHeardTheHost()
    {
        m_Host.m_Net.SetDoorState(100, true);
        ASSERT_TRUE(UpdateUntil([&] { return m_ClientDoor->IsOpen(); }));
        m_Host.m_Net.SetDoorState(100, false);
        ASSERT_TRUE(UpdateUntil([&] { return !m_ClientDoor->IsOpen(); }));
    }

    MissionTesting::SMissionFixture m_HostMissions;
    MissionTesting::SMissionFixture m_ClientMissions;
    std::unique_ptr<CMission> m_HostMission;
    std::unique_ptr<CMission> m_ClientMissionHere;
    std::unique_ptr<CMissionNetObjects> m_HostWorld;
    std::unique_ptr<CMissionNetObjects> m_ClientWorld;
    ObjectHolder<CTestDoor> m_ClientDoor{new CTestDoor()};
};
