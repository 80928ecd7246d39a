#pragma once

#include "PlayerDoubles.h"
#include "VandekNetFixture.h"

#include "Network/CampaignHubAuthority.h"
#include "Network/CampaignNetReceiver.h"
#include "Network/HubEconomy.h"
#include "Network/NetGameMessageId.h"
#include "Network/NetObjectLookup.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One computer's copy of a slot's player: a real player with its record, the campaign's definitions and a
// slot record that says whether the player is played here.
struct SNetPlayerRig
{
    SNetPlayerRig(int32_t slot, const CFakeCampaign& definitions, bool local)
    {
        m_Slot.m_Local = local;
        m_Player = std::make_unique<CPlayer>(slot, std::make_unique<CFakeHud>(), nullptr);
        m_Player->SetCampaignSource(const_cast<CFakeCampaign*>(&definitions));
        m_Player->SetController(&m_Slot);
        m_Player->SetCampaignRecord(&m_Record);
        m_Player->SetProfile(&m_Profile);
    }
    ~SNetPlayerRig() { m_Player.reset(); }
    SNetPlayerRig(const SNetPlayerRig&) = delete;
    SNetPlayerRig& operator=(const SNetPlayerRig&) = delete;

    // A hull with a turret in its first socket, both held in the inventory: weapon group 1.
    void FitTurret()
    {
        CPlayerShip& ship = m_Record.GetShip();
        ship.SetHull(Hold(MakeHull({126, 126}, SObjectStats{0.0f})));
        auto turret = MakeTurret(1);
        SCannonDesc cannon;
        cannon.m_Rate = 0.5f;
        cannon.m_Life = 2.0f;
        turret->InsertCannon(cannon, -1);
        ship.InstallComponent(0, Hold(std::move(turret)), false);
        ship.RebuildFromComponents();
    }
    template <class T> T* Hold(std::unique_ptr<T> component)
    {
        T* const raw = component.get();
        m_Record.m_Inventory.push_back(std::move(component));
        return raw;
    }

    std::vector<int32_t> InventoryIds() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < m_Player->GetInventoryCount(); ++i)
        {
            ids.push_back(m_Player->GetInventoryComponent(i)->GetDesc().m_Id);
        }
        return ids;
    }

    SPlayerProfile m_Profile;
    CFakeRecord m_Record;
    CFakeSlot m_Slot;
    std::unique_ptr<CPlayer> m_Player;
};

// A shop that sells each definition for its cost and buys it back for the same, refusing what the
// player cannot pay; enough of the hub's rules to show where the host's decision goes.
class CTestShop final : public IHubEconomy
{
public:
    explicit CTestShop(const CFakeCampaign& definitions) : m_Definitions(definitions) {}

    SNetHubDecision Buy(CPlayer& player, uint32_t definitionId) override
    {
        const CComponent* const definition = m_Definitions.FindComponent(definitionId);
        if (definition == nullptr)
        {
            return {false, ""};
        }
        if (player.GetMoney() < definition->GetDesc().m_Cost)
        {
            return {false, "Not enough funds!"};
        }
        player.SetMoney(player.GetMoney() - definition->GetDesc().m_Cost);
        player.AddInventoryComponent(definition->Clone());
        return {true, ""};
    }
    SNetHubDecision Sell(CPlayer& player, uint32_t index) override
    {
        CComponent* const component = player.GetInventoryComponent(static_cast<int32_t>(index));
        if (component == nullptr)
        {
            return {false, ""};
        }
        player.AddMoney(component->GetDesc().m_Cost);
        player.RemoveInventoryComponent(component, true, true);
        return {true, ""};
    }
    SNetHubDecision Fit(CPlayer&, uint32_t, uint32_t) override { return {false, ""}; }
    // Offer slots 0-3 name inventory components; the money offer is not kept.
    SNetHubDecision Offer(CPlayer& player, uint32_t offerSlot, uint32_t index) override
    {
        CComponent* const component = player.GetInventoryComponent(static_cast<int32_t>(index));
        if (offerSlot > 3 || component == nullptr)
        {
            return {false, ""};
        }
        m_Offers[&player].push_back(component);
        return {true, ""};
    }
    SNetHubDecision Trade(CPlayer& first, CPlayer& last) override
    {
        std::vector<std::unique_ptr<CComponent>> toLast;
        std::vector<std::unique_ptr<CComponent>> toFirst;
        for (CComponent* const component : m_Offers[&first])
        {
            toLast.push_back(first.RemoveInventoryComponent(component, true, false));
        }
        for (CComponent* const component : m_Offers[&last])
        {
            toFirst.push_back(last.RemoveInventoryComponent(component, true, false));
        }
        for (auto& component : toLast)
        {
            last.AddInventoryComponent(std::move(component));
        }
        for (auto& component : toFirst)
        {
            first.AddInventoryComponent(std::move(component));
        }
        return {true, "Trade Successful"};
    }
    void ClearTradeOffer(CPlayer& player) override { m_Offers.erase(&player); }

private:
    const CFakeCampaign& m_Definitions;
    std::map<const CPlayer*, std::vector<CComponent*>> m_Offers;
};

// The running mission's networked objects as a test places them.
class CTestObjectLookup final : public INetObjectLookup
{
public:
    IMatterObject* FindNetworkObject(uint32_t networkId) const override
    {
        const auto found = m_Objects.find(networkId);
        return found != m_Objects.end() ? found->second : nullptr;
    }
    std::map<uint32_t, IMatterObject*> m_Objects;
};

// A computer's receiver as the game has it, with the hub's answers and the menu states kept for the test
// to read.
class CReceiverTap final : public INetGameReceiver
{
public:
    explicit CReceiverTap(INetGameReceiver& real) : m_Real(real) {}

    std::optional<SNetObjectInfo> FindObject(uint32_t id) const override { return m_Real.FindObject(id); }
    void OnCampaignSettings(const SNetCampaignSettings& s) override { m_Real.OnCampaignSettings(s); }
    void OnCampaignPlayers(const SNetCampaignPlayers& p) override { m_Real.OnCampaignPlayers(p); }
    void OnCampaignMovement(uint32_t code) override
    {
        ++m_Movements;
        m_Real.OnCampaignMovement(code);
    }
    void OnControllerChanged(int slot) override { m_Real.OnControllerChanged(slot); }
    void OnReadyChanged(int slot, bool ready) override { m_Real.OnReadyChanged(slot, ready); }
    void OnMenuState(const SNetMenuState& state) override
    {
        m_MenuStates.push_back(state);
        m_Real.OnMenuState(state);
    }
    void OnActionSelector(int slot, uint32_t value) override { m_Real.OnActionSelector(slot, value); }
    void OnVoiceActive(uint8_t bits) override { m_Real.OnVoiceActive(bits); }
    void OnPlayerProfile(int slot, std::span<const uint8_t> image) override
    {
        m_Real.OnPlayerProfile(slot, image);
    }
    bool OnPlayerData(int slot, std::span<const uint8_t> state) override
    {
        return m_Real.OnPlayerData(slot, state);
    }
    void OnMoney(int slot, uint32_t money) override { m_Real.OnMoney(slot, money); }
    void OnCursor(int slot, const std::array<uint32_t, 4>& state) override { m_Real.OnCursor(slot, state); }
    void OnHubAnswer(const SNetHubAnswer& answer) override
    {
        m_Answers.push_back(answer);
        m_Real.OnHubAnswer(answer);
    }
    void OnLatencies(const SNetLatencies& latencies) override { m_Real.OnLatencies(latencies); }
    void OnKillObject(uint32_t id, bool ship) override { m_Real.OnKillObject(id, ship); }
    void OnTeleportObject(const SNetTeleport& teleport) override { m_Real.OnTeleportObject(teleport); }
    void OnDoorState(uint32_t id, bool open) override { m_Real.OnDoorState(id, open); }
    void OnExitMission(const SNetExitMission& exit) override { m_Real.OnExitMission(exit); }
    void OnGravityTarget(const SNetGravityTarget& target) override { m_Real.OnGravityTarget(target); }
    void OnTeleportEffect(const SNetTeleportEffect& effect) override { m_Real.OnTeleportEffect(effect); }
    void OnUnpause() override { m_Real.OnUnpause(); }

    std::vector<SNetHubAnswer> m_Answers;
    std::vector<SNetMenuState> m_MenuStates;
    int m_Movements = 0;

private:
    INetGameReceiver& m_Real;
};

// A host whose player plays slot 0 and one joined client whose player plays slot 1; each computer has its
// copy of both players, the real receiver, and the host the real authority over the test shop. Both
// campaigns define components 3 (cost 40) and 5 (cost 300).
class CampaignNetFixture : public VandekNetFixture
{
protected:
    void SetUp() override
    {
        for (CFakeCampaign* definitions : {&m_HostDefinitions, &m_ClientDefinitions})
        {
            definitions->Define(MakeDefined(3, kComponentEngine, 40));
            definitions->Define(MakeDefined(5, kComponentShield, 300));
        }
        StartHost("");
        m_HostReceiver = std::make_unique<CCampaignNetReceiver>(m_Host.m_Net, nullptr);
        m_HostReceiver->SetObjects(&m_HostObjects);
        m_Authority = std::make_unique<CCampaignHubAuthority>(m_Host.m_Net, &m_Shop);
        m_Host.m_Net.SetGameReceiver(m_HostReceiver.get());
        m_Host.m_Net.SetHubAuthority(m_Authority.get());
        SNetMachine& client = AddClient("");
        m_ClientReceiver =
            std::make_unique<CCampaignNetReceiver>(client.m_Net, [this] { return m_ClientMission; });
        m_ClientReceiver->SetObjects(&m_ClientObjects);
        client.m_Net.SetGameReceiver(m_ClientReceiver.get());
        client.m_Net.Join(Corvath::test::LoopbackAddress(ClientJoinPort()));
        ASSERT_TRUE(UpdateUntil(
            [&]
            {
                return client.m_Net.GetServerJoinState() == kJoinJoined &&
                       m_Host.m_Net.GetJoinedConnections().size() == 1;
            }));

        m_Host.m_Net.AddPlayer(*HostPlayer(0).m_Player);
        ASSERT_TRUE(UpdateUntil([&] { return Client().GetSlot(0).m_Present; }));
        Client().AddPlayer(*ClientPlayer(0).m_Player);
        Client().AddPlayer();
        ASSERT_TRUE(UpdateUntil([&] { return Client().GetSlot(1).m_Local; }));
        Client().AddPlayer(*ClientPlayer(1).m_Player);
        m_Host.m_Net.AddPlayer(*HostPlayer(1).m_Player);
    }

    // The network objects let go of the receivers before the players go.
    void TearDown() override
    {
        for (VandekNet* net : {&m_Host.m_Net, &Client()})
        {
            net->SetGameReceiver(nullptr);
            net->SetHubAuthority(nullptr);
        }
    }

    // The port the client joins: the host's, or a proxy's in front of it.
    virtual uint16_t ClientJoinPort() { return HostPort(); }

    // Host and client start a mission and play it.
    void StartGame()
    {
        m_Host.m_Net.StartMission(1, 1);
        m_Host.m_Net.Ready();
        ASSERT_TRUE(UpdateUntil([&] { return Client().IsLoading(); }));
        Client().Ready();
        ASSERT_TRUE(UpdateUntil([&] { return m_Host.m_Net.AllReady(); }));
        m_Host.m_Net.Go();
        ASSERT_TRUE(UpdateUntil([&] { return Client().IsInGame(); }));
    }
    // The machine's system clock moves on in steps of 50 ms, its timers firing as they fall due.
    static void Advance(SNetMachine& machine, double seconds)
    {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.05)
        {
            machine.m_Time.Advance(0.05);
            machine.m_Clock.Update();
        }
    }

    VandekNet& Client() { return m_Clients[0]->m_Net; }
    SNetPlayerRig& HostPlayer(int slot) { return *m_HostPlayers[static_cast<size_t>(slot)]; }
    SNetPlayerRig& ClientPlayer(int slot) { return *m_ClientPlayers[static_cast<size_t>(slot)]; }

    // Sends a raw payload from a machine, as a hostile or repeating peer would.
    static void SendRaw(VandekNet& from, uint16_t id, const std::vector<uint8_t>& payload)
    {
        Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(id, payload.size());
        packet->WriteBytes(payload);
        from.Send(packet);
    }
    // Both computers deliver what they sent before now: a packet each way and back is handled in order
    // behind it.
    void Settle()
    {
        for (int i = 0; i < 40; ++i)
        {
            UpdateAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    int HostViolations()
    {
        int count = 0;
        for (const VandekConnection* connection : m_Host.m_Net.GetJoinedConnections())
        {
            count += connection->m_Violations;
        }
        return count;
    }

    // The receivers outlive the players: the profiles they gave remote players are theirs.
    std::unique_ptr<CCampaignNetReceiver> m_HostReceiver;
    std::unique_ptr<CCampaignHubAuthority> m_Authority;
    std::unique_ptr<CCampaignNetReceiver> m_ClientReceiver;
    CFakeCampaign m_HostDefinitions;
    CFakeCampaign m_ClientDefinitions;
    CTestShop m_Shop{m_HostDefinitions};
    std::array<std::unique_ptr<SNetPlayerRig>, 2> m_HostPlayers{
        std::make_unique<SNetPlayerRig>(0, m_HostDefinitions, true),
        std::make_unique<SNetPlayerRig>(1, m_HostDefinitions, false)};
    std::array<std::unique_ptr<SNetPlayerRig>, 2> m_ClientPlayers{
        std::make_unique<SNetPlayerRig>(0, m_ClientDefinitions, false),
        std::make_unique<SNetPlayerRig>(1, m_ClientDefinitions, true)};
    CTestObjectLookup m_HostObjects;
    CTestObjectLookup m_ClientObjects;
    // The mission the client's receiver reaches, while one runs.
    CMission* m_ClientMission = nullptr;
};
