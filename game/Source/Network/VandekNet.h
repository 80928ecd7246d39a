#pragma once

#include "Campaign/CampaignNetwork.h"
#include "Core/CoreNetwork.h"
#include "Core/HubDeals.h"
#include "Core/HubMenuMirror.h"
#include "Core/HubNetwork.h"
#include "Core/StreamRandGen.h"
#include "Network/LanAnswerLimit.h"
#include "Network/LanGameList.h"
#include "Network/MenuJoinNetwork.h"
#include "Network/NetBanList.h"
#include "Network/NetCampaignInfo.h"
#include "Network/NetClock.h"
#include "Network/NetClockSource.h"
#include "Network/NetCore.h"
#include "Network/NetDatagramSocket.h"
#include "Network/NetFileServer.h"
#include "Network/NetMessageLayouts.h"
#include "Network/NetMessageState.h"
#include "Network/NetObjectSyncState.h"
#include "Network/RemoteCampaignDownload.h"
#include "Network/VandekConnection.h"
#include "Network/VandekLanBroadcaster.h"
#include "System/SystemClock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{
struct SEvent;
}

class CPlayer;
class INetGameReceiver;
class INetHubAuthority;
class IMainMenuNetwork;
struct SNetSession;
class IMissionMenuNetwork;
struct SGameConfig;

// One of the four player slots of a hosted game.
struct SNetPlayer
{
    bool m_Local = false;                         // played at this machine
    Corvath::PacketizedSocket* m_Owner = nullptr; // the client connection that owns it (host only)
    bool m_Present = false;
    std::string m_Name = "UNKNOWN";
    CPlayer* m_Player = nullptr; // set by the game when the slot's player is made
    // The controller that drives a slot played here, once its player has chosen a profile.
    Corvath::CGameController* m_Controller = nullptr;
    // One way to the owner's computer, seconds: half the clock protocol's round trip.
    float m_Latency = 0.0f;
};

// The game's network object: hosts a game or joins one, keeps the four player slots and a record per
// connection, checks every game message against its connection's join state before handling it, and runs
// the join: handshake, password challenge, players, mission start. It is the network layer the core and a
// campaign played over the network reach. Everything but the session's worker callbacks runs on the main
// thread; those only post work to it.
class VandekNet final : public Corvath::NetCore,
                        public ICoreNetwork,
                        public ICampaignNetwork,
                        public IHubNetwork,
                        public IHubDeals,
                        public IHubMenuMirror,
                        public IMenuJoinNetwork
{
public:
    static constexpr int kSlots = 4;
    static constexpr uint32_t kNoSlot = 0xFFFFFFFF;
    static constexpr uint32_t kHandshakeMagic = 0xAA55FE1C;
    static constexpr uint32_t kProtocolVersion = 0x1000703;
    static constexpr uint32_t kJoinAccepted = 0;
    static constexpr uint32_t kJoinWrongPassword = 1;
    // Refused or malformed messages a connection may send before it is closed.
    static constexpr int kViolationsToClose = 8;
    // A new connection must greet within the first limit; the whole join, a password typed by a person
    // included, must end within the second.
    static constexpr uint32_t kGreetingMilliseconds = 10000;
    static constexpr uint32_t kJoinMilliseconds = 30000;
    // Timer ids on the system clock.
    static constexpr int32_t kMoneyTimer = 0x4001;
    static constexpr int32_t kCursorTimer = 0x4002;
    static constexpr int32_t kActiveObjectTimer = 0x4005;
    // Frames after a join during which the campaign's controlling player is sent even when unchanged, so
    // that the joiner learns it.
    static constexpr int kControllerResendFrames = 30;
    // What the router's forwarding rule is called.
    static constexpr const char* kMappingDescription = "QuarnTessel";

    // Where LAN discovery listens and where its queries go (host byte order); off unless enabled. Answers
    // go back to the port a query came from.
    struct SLanSettings
    {
        bool m_Enabled = false;
        uint16_t m_Port = 11334; // 0: any free one
        uint32_t m_BindAddress = INADDR_ANY;
        uint32_t m_BroadcastAddress = INADDR_BROADCAST;
        uint16_t m_QueryPort = 11334;
    };

    explicit VandekNet(Corvath::SystemClock& clock);
    ~VandekNet() override;

    // The core's network object, started with the configuration (which must outlive it): its ban list and
    // host password are read again at each hosting start, and a hosted port is forwarded by the router.
    // Null, with the reason logged, when the session cannot start.
    static std::unique_ptr<VandekNet> CreateForCore(Corvath::SystemClock& clock, const SGameConfig& config);
    // How the core's network object asks the router to forward a hosted port: found by discovery.
    static platform::net::PortMapper::Options RouterMapping();

    // Starts the session and takes the configured ban list (comma-separated masks).
    bool Init(std::string_view banList);
    // Update does nothing until a main menu is set.
    void SetMainMenu(IMainMenuNetwork* menu) override
    {
        m_MainMenu = menu;
        m_LanGames.SetMenu(menu);
    }
    void SetMissionMenu(IMissionMenuNetwork* menu) { m_MissionMenu = menu; }
    // The host's password, kept in memory only (the configuration file holds it sealed).
    void SetHostPassword(std::string password) { m_HostPassword = std::move(password); }
    // A joining client answers the challenge with this at once when it is set before the join.
    void SetJoinPassword(std::optional<std::string> password) { m_JoinPassword = std::move(password); }

    void SetGreetingMilliseconds(uint32_t milliseconds) { m_GreetingMilliseconds = milliseconds; }
    // The whole join's limit, at the host for each joiner and at a client for its own join.
    void SetJoinMilliseconds(uint32_t milliseconds)
    {
        m_JoinMilliseconds = milliseconds;
        SetHandshakeMilliseconds(milliseconds);
    }

    Corvath::NetBanList& GetBanList() { return m_Bans; }
    // Hands the ban list, as it now stands, to the session's accept check.
    void ApplyBanList() { SetBanList(m_Bans); }

    bool BeginHosting(uint16_t port, uint32_t address);
    void StopHosting() override;
    int Join(const sockaddr_in& host);
    // The main menu's join (VandekNetMenuJoin.cpp).
    bool JoinHost(uint32_t address, uint16_t port, const std::string& password) override;
    void Disconnect() override;

    // Main thread, once per frame.
    void Update() override;
    // A client sends to its host, the host to every joined connection; finalised once.
    void Send(const Corvath::NetPacketRef& packet);

    // Client: answers the host's challenge (once per challenge); only the digest travels.
    bool SendChallengeResponse(std::string_view password);
    // Client: asks the host for a slot; the answer fills it. Returns the request number, 0 (nothing asked)
    // before the join has ended.
    uint32_t AddPlayer();
    void RemovePlayer(int slot);
    // Client: requests the host has not answered yet.
    size_t GetOpenRequestCount() const { return m_OpenRequests.size(); }
    // Host: every connection loads mission (a, b). Client: asks the host to start it.
    void StartMission(uint32_t a, uint32_t b);
    void Ready();
    bool AllReady() const;
    // Host: starts the mission at the clock's time.
    void Go();

    // The core's side (see ICoreNetwork).
    bool IsHosting() const override { return NetCore::IsHosting(); }
    bool IsAuthority() const override;
    void BeginHosting(const SNetSession& session) override;
    void LoadMission(int32_t levelId, int32_t missionId) override;
    void MissionLoaded() override { Ready(); }
    bool AreAllPlayersReady() override { return AllReady(); }
    void SendStart() override { Go(); }
    // The host tells every client that the mission is over; both sides leave the game.
    void LeaveMission() override;
    // Kept until the next hosting start publishes it.
    void OfferFile(const std::string& packPath) override;
    void UsePlayerSlot(int32_t slot, Corvath::CGameController* controller) override;
    void SendPlayerProfile(const ICampaignPlayer& player) override;
    ICampaignNetwork* GetCampaignNetwork() override { return this; }
    IMenuJoinNetwork* GetMenuJoin() override { return this; }

    // The campaign's side (see ICampaignNetwork). The campaign given last must outlive its play here.
    // Announces the player's slot through SetController.
    void SetControllingPlayer(const ICampaignMember* player) override;
    // Either side: a client's move counts at the host only from the controlling player's computer.
    void SendCursorMove(int32_t direction) override;
    // The record must outlive the request (a leave or a new campaign forgets it).
    void RequestPlayer(IPlayerSlotRecord& record) override;
    void AddPlayer(ICampaignMember& player) override;
    void RemovePlayer(int32_t slot, bool local) override;
    void CampaignLoaded(CCampaign& campaign) override;
    CCampaign* GetCampaign() const { return m_Campaign; }

    // The hub's side (see IHubNetwork, VandekNetHub.cpp). Connections are the joined ones, in the order
    // MSG_CAMPAIGN_PLAYERS lists them. The settings and the player page are sent only while hosting a
    // campaign; ready and unready only for a slot in play.
    void SendPlayerReady(int32_t slot) override;
    void SendPlayerUnready(int32_t slot) override;
    void SendCampaignPlayers() override;
    void SendCampaignSettings() override;
    size_t GetConnectionCount() const override;
    SHubConnection GetConnection(size_t index) const override;
    int32_t GetPlayerConnection(int32_t slot) const override;
    void CloseConnectionBySerial(uint32_t serial) override { Kick(serial); }
    void RefuseAddress(uint32_t address) override;
    void SetHubEvents(IHubEvents* events) override { m_HubEvents = events; }
    // A trade step as a hub request (VandekNetHubTrades.cpp).
    bool RequestTrade(int32_t slot, EHubTradeStep step, uint32_t item, uint32_t value) override;

    // Client: the host's connection's join state (kJoinNew without one).
    int32_t GetServerJoinState() const;
    // The record of a connection, or null.
    const VandekConnection* GetConnectionData(const Corvath::PacketizedSocket& socket) const;
    // One way to the connection's computer, seconds; 0 before the clock protocol's first estimate.
    float GetLatency(Corvath::PacketizedSocket& socket) const;
    std::vector<const VandekConnection*> GetJoiningConnections() const;
    std::vector<const VandekConnection*> GetJoinedConnections() const;
    const SNetPlayer& GetSlot(int slot) const { return m_Slots[slot]; }
    bool IsLoading() const { return m_Loading; }
    bool IsInGame() const { return m_InGame; }
    uint64_t GetStartTime() const { return m_StartTime; }
    uint64_t GetStreamSeed() const { return m_StreamSeed; }
    // The same sequence on every machine of the game once the host's seed has arrived.
    uint32_t SyncedRandom();
    // The object's draw in [0, 1), alike on every machine of the game once the host's seed has arrived.
    float SyncedRandom(uint32_t objectId) const;

    void OnPacket(Corvath::PacketizedSocket& socket, Corvath::NetPacketRef packet, void* user) override;

    // Game messages beside the join (VandekNetMessages*.cpp). The receiver gets every message's effect;
    // the authority (host) decides the hub's buys, sales, builds and trades.
    void SetGameReceiver(INetGameReceiver* receiver) { m_Messages.m_Receiver = receiver; }
    void SetHubAuthority(INetHubAuthority* authority) { m_Messages.m_Authority = authority; }
    void SendCampaignSettings(const SNetCampaignSettings& settings);
    void SendCampaignPlayers(std::string_view hostName);
    bool LastMovementWas4() const { return m_Messages.m_LastMovementWas4; }
    // Host: announces the controlling slot (one with a player) when it changed or while the resend frames
    // run.
    void SetController(int slot);
    // Frames during which the controller is announced again even when unchanged; one frame passes per call.
    void SetControllerResendFrames(int frames) { m_Messages.m_ControllerCountdown = frames; }
    void CountDownFrame();
    void SendPlayerProfile(int slot, std::span<const uint8_t> image);
    // Host: the slot's saved state to every connection, or to one.
    void SendPlayerData(int slot, const VandekConnection* only = nullptr);
    void SendActionSelectorChange(int slot, uint32_t value);
    void SendReady(int slot, bool ready);
    void SendCursors(const NetCursors& cursors);
    void SendMenuState(const SNetMenuState& state);
    void SendVoiceActive(uint32_t connectionSerial, bool talking);
    void SendUnpause();
    void SendLatencies(const SNetLatencies& latencies);
    void KillShip(uint32_t networkId);
    void KillObject(uint32_t networkId, bool flag);
    void SendExitMission(const SNetExitMission& exit);
    void SetGravityTarget(const SNetGravityTarget& target);
    void SendTeleport(const SNetTeleport& teleport);
    bool SetDoorState(uint32_t networkId, bool open);
    void SendTeleportEffect(const SNetTeleportEffect& effect);
    // Object synchronisation (VandekNetObjects.cpp).
    CNetObjectRegistry& GetObjects() { return m_Sync.m_Objects; }
    // Host: a networked trigger fired; its firing goes to the clients. True where its effects run here:
    // at the host, and at a client only while it replays the host's firing.
    bool FireTrigger(const SNetTriggerFiring& firing);
    bool ReportTriggerFired(int32_t triggerId, uint32_t targetNetworkId,
                            std::span<const float> values) override;
    void SetTriggerReplay(INetTriggerReplay* replay) { m_Sync.m_Replay = replay; }
    // A shot of this computer hit the object; the host hears of it once per frame.
    void Collided(uint32_t networkId) { m_Sync.m_Collisions.push(networkId); }
    void SetCollisionHint(std::function<void(std::span<const uint32_t>)> hint)
    {
        m_Sync.m_CollisionHint = std::move(hint);
    }
    void SetInputSource(std::function<bool(int, NetInputValues&)> source)
    {
        m_Sync.m_InputSource = std::move(source);
    }
    void SetPlayerShips(INetPlayerShips* ships) { m_Sync.m_Ships = ships; }
    // While this answers true (a paused mission) no inputs are sent; they go out once it answers false.
    void SetInputsHeld(std::function<bool()> held) { m_Sync.m_InputsHeld = std::move(held); }
    // Host: the last inputs the slot's owner sent.
    const NetInputValues& GetRemoteInputs(int slot) const { return m_Sync.m_RemoteInputs[slot]; }
    // Makes the registry the map that networked objects reach, until this object is deleted.
    void UseAsObjectMap();
    // Host: closes the connection whose record has the serial number.
    bool Kick(uint32_t serial);
    // A local slot's hub action: the host decides its own at once, a client asks the host. The request's
    // number is filled in and returned.
    uint32_t RequestHubAction(SNetHubRequest request);
    uint32_t GetGoodsVersion(int slot) const { return m_Messages.m_GoodsVersion[slot]; }
    // The hub screens' deals (see IHubDeals, VandekNetHubDeals.cpp).
    bool AsksHostForDeals() const override;
    bool RequestPurchase(int32_t slot, uint32_t definitionId) override;
    bool RequestSale(int32_t slot, uint32_t inventoryIndex) override;
    bool RequestFitting(int32_t slot, uint32_t inventoryIndex, uint32_t socket) override;
    void AnnounceGoods(int32_t slot) override;
    // The hub's menus of this computer's players, reported once per pointer pass while another computer
    // hears them (see IHubMenuMirror, VandekNetMenuMirror.cpp).
    void MirrorMenu(Corvath::CInterface& interface, int32_t slot) override;
    void StopMirroring(Corvath::CInterface& interface, int32_t slot) override;
    // The interfaces' network reporter: its context is the network object, its value the slot.
    static void ReportMenuPointers(Corvath::CInterface* interface, uint32_t kind,
                                   const Corvath::SEvent* event, void* parameter, void* context,
                                   uint32_t slot);
    // LAN discovery. Set before Init.
    void SetLanSettings(const SLanSettings& settings) { m_LanSettings = settings; }
    uint16_t GetLanPort() const { return m_Lan.LocalPort(); }
    // The Join page searches: queries go out now and every 3 s, and answers enter the list.
    void SetLanSearching(bool searching) override { m_LanBroadcaster.SetSearching(searching); }
    LanGameList& GetLanGames() { return m_LanGames; }
    const VandekLanBroadcaster& GetLanBroadcaster() const { return m_LanBroadcaster; }
    // Host: the game that queries are answered with while hosting lasts; StopHosting announces its end.
    void OfferLanGame(const SNetSession& session);

    // Host: joined computers may copy the campaign's pack from this file, which is kept open (with a
    // reference) until hosting ends.
    bool PublishCampaignFile(Corvath::IoFile& file);
    // The pack opened read-only through the mount table; false when it does not open.
    bool PublishCampaignFile(const std::string& packPath);
    // Client, joined: copies the host's campaign into the downloads folder; once its digest is checked the
    // callback joins it by name and digest. Progress goes to the main menu, a failure ends the join.
    bool DownloadCampaign(const std::string& fileName, const CampaignDigest& digest) override;
    using CampaignDownloaded = std::function<void(const std::string& fileName, const CampaignDigest& digest)>;
    void SetCampaignDownloaded(CampaignDownloaded downloaded)
    {
        m_CampaignDownloaded = std::move(downloaded);
    }
    bool IsDownloading() const { return m_Download != nullptr; }
    void SetDownloadLimits(const CRemoteCampaignDownload::SLimits& limits) { m_DownloadLimits = limits; }
    Corvath::NetFileServer& GetFileServer() { return m_Files; }

protected:
    void ConnectResult(Corvath::PacketizedSocket* connection, bool success) override;
    bool IncomingConnection(Corvath::PacketizedSocket& connection) override;
    void ClientLeft(Corvath::PacketizedSocket& connection) override;
    void ServerLost() override;

private:
    // The repeating timers' event: each firing goes to OnTimer with the timer's id, on the clock's thread.
    class TimerEvent final : public Corvath::CoreTimeEvent
    {
    public:
        explicit TimerEvent(VandekNet& net) : m_Net(net) {}
        int32_t Fire(uint32_t reserved, int32_t argument) override;

    private:
        VandekNet& m_Net;
    };

    void RegisterTimers();
    void RemoveTimers();
    void OnTimer(int32_t id);
    void SendMoney();
    void SendLocalCursors();
    void OnRoundTrip(const Corvath::PacketizedSocket& connection, float roundTripSeconds);

    // 1 releases the packet; the cursor is after the id.
    using Handler = int (VandekNet::*)(VandekConnection&, Corvath::NetPacket&);

    void FillHandlerTable();
    VandekConnection& RecordFor(Corvath::PacketizedSocket& socket);
    void EraseRecord(Corvath::PacketizedSocket& socket);
    void CountViolation(VandekConnection& record, const char* what);
    void CloseRecord(VandekConnection& record);
    void Post(std::function<void()> call);
    void RunDeferredCalls();
    void CloseSilentConnections();
    void AcceptAdmittedJoins();
    void AbandonStalledJoin();
    void SendTo(VandekConnection& record, const Corvath::NetPacketRef& packet);
    void SendHandshake(VandekConnection& record);
    void ResetGame();

    int OnUndefinedMessage(VandekConnection& record, Corvath::NetPacket& packet);
    int OnHandshake(VandekConnection& record, Corvath::NetPacket& packet);
    int OnJoinRequest(VandekConnection& record, Corvath::NetPacket& packet);
    int OnJoinChallenge(VandekConnection& record, Corvath::NetPacket& packet);
    int OnJoinChallengeResponse(VandekConnection& record, Corvath::NetPacket& packet);
    int OnJoinResponse(VandekConnection& record, Corvath::NetPacket& packet);
    int OnInitialInfo(VandekConnection& record, Corvath::NetPacket& packet);
    int OnClientAddPlayer(VandekConnection& record, Corvath::NetPacket& packet);
    int OnClientRemovePlayer(VandekConnection& record, Corvath::NetPacket& packet);
    int OnServerAddPlayer(VandekConnection& record, Corvath::NetPacket& packet);
    int OnServerRemovePlayer(VandekConnection& record, Corvath::NetPacket& packet);
    int OnLoadMission(VandekConnection& record, Corvath::NetPacket& packet);
    int OnClientReady(VandekConnection& record, Corvath::NetPacket& packet);
    int OnGo(VandekConnection& record, Corvath::NetPacket& packet);
    int OnOutOfMission(VandekConnection& record, Corvath::NetPacket& packet);
    int OnCampaignLoaded(VandekConnection& record, Corvath::NetPacket& packet);
    int OnRequestGameStart(VandekConnection& record, Corvath::NetPacket& packet);
    // Host: joiners hear of the session's campaign, and LAN queries are answered with it while networked.
    void OfferHostedGame(const SNetSession& session);
    // The hosted campaign's name and digest to a computer just admitted; a client hands it to the menu.
    void SendCampaignInfoTo(VandekConnection& record);
    int OnCampaignInfo(VandekConnection& record, Corvath::NetPacket& packet);
    // What the open hub hears (VandekNetHubEvents.cpp).
    void TellHubReady(uint32_t slot, bool ready);
    void TellHubComputers(const SNetCampaignPlayers& players);
    void TellHubRefused(const IPlayerSlotRecord* asker);
    void TellHubComputerLeft(const std::string& name);

    // Starts the campaign's mission (level id, mission id) unless one is in play; false when it has none.
    bool StartCampaignMission(uint32_t levelId, uint32_t missionId);
    // The slot of the campaign's controlling player, -1 without one.
    int32_t ControllingSlot() const;

    void FillMessageHandlers();
    // Sends to every joined connection but one (the one a relayed message came from).
    void SendExcept(const VandekConnection& origin, const Corvath::NetPacketRef& packet);
    bool OwnsSlot(const VandekConnection& record, uint32_t slot) const;
    bool Malformed(VandekConnection& record, uint16_t id);
    int OnCampaignSettings(VandekConnection& record, Corvath::NetPacket& packet);
    int OnCampaignPlayers(VandekConnection& record, Corvath::NetPacket& packet);
    int OnCampaignMovement(VandekConnection& record, Corvath::NetPacket& packet);
    int OnSetController(VandekConnection& record, Corvath::NetPacket& packet);
    int OnPlayerProfile(VandekConnection& record, Corvath::NetPacket& packet);
    int OnPlayerData(VandekConnection& record, Corvath::NetPacket& packet);
    int OnActionSelectorChange(VandekConnection& record, Corvath::NetPacket& packet);
    int OnMoneyUpdate(VandekConnection& record, Corvath::NetPacket& packet);
    int OnPlayerReady(VandekConnection& record, Corvath::NetPacket& packet);
    int OnPlayerUnready(VandekConnection& record, Corvath::NetPacket& packet);
    int OnFixTheCursor(VandekConnection& record, Corvath::NetPacket& packet);
    int OnMenuState(VandekConnection& record, Corvath::NetPacket& packet);
    int OnVoiceActive(VandekConnection& record, Corvath::NetPacket& packet);
    int OnUnpause(VandekConnection& record, Corvath::NetPacket& packet);
    int OnLatencies(VandekConnection& record, Corvath::NetPacket& packet);
    int OnKillObject(VandekConnection& record, Corvath::NetPacket& packet);
    int OnExitMission(VandekConnection& record, Corvath::NetPacket& packet);
    int OnGravityTarget(VandekConnection& record, Corvath::NetPacket& packet);
    int OnTeleportObject(VandekConnection& record, Corvath::NetPacket& packet);
    int OnDoorState(VandekConnection& record, Corvath::NetPacket& packet);
    int OnTeleportEffect(VandekConnection& record, Corvath::NetPacket& packet);
    bool HasMenuWatchers() const;
    uint8_t ReadyBits() const;
    void ReportMenu(const Corvath::CInterface& interface, uint32_t slot);
    bool RequestDeal(int32_t slot, ENetHubAction action, uint32_t item, uint32_t value);
    int OnHubRequest(VandekConnection& record, Corvath::NetPacket& packet);
    void FillObjectHandlers();
    void UpdateObjects();
    void SendObjectUpdates(uint64_t now);
    void SendInputs();
    void SendCollisions();
    void SendActiveObjects();
    void SendPlayerPositions();
    int OnPlayerPositions(VandekConnection& record, Corvath::NetPacket& packet);
    int OnObjectUpdate(VandekConnection& record, Corvath::NetPacket& packet);
    int OnManagedObjects(VandekConnection& record, Corvath::NetPacket& packet);
    int OnInputs(VandekConnection& record, Corvath::NetPacket& packet);
    int OnActivateEffects(VandekConnection& record, Corvath::NetPacket& packet);
    int OnCollisionList(VandekConnection& record, Corvath::NetPacket& packet);
    int OnActiveObjectList(VandekConnection& record, Corvath::NetPacket& packet);
    int OnUnknownObjects(VandekConnection& record, Corvath::NetPacket& packet);
    int OnHubAnswer(VandekConnection& record, Corvath::NetPacket& packet);
    void DecideHubRequest(const SNetHubRequest& request, VandekConnection* requester);
    void DecideTradePick(const SNetHubRequest& request, VandekConnection* requester);
    void ChangeTradeGoods(int slot);
    void AnswerHub(const SNetHubAnswer& answer, VandekConnection* requester);
    VandekConnection* OwnerRecord(int slot);

    // The remote files and the LAN socket, at Init; their ends, before the session's.
    bool StartFilesAndLan();
    void StopFilesAndLan();
    void OnLanDatagram(const sockaddr_in& from, const std::vector<uint8_t>& bytes);
    void SendLanQuery();
    void AnswerLanQuery(const sockaddr_in& from);
    // Host: the offered game ends and its file is withdrawn.
    void EndOfferedGame();
    void UpdateDownload();
    void AbandonDownload();

    void AnnounceSlot(int slot, const VandekConnection* requester, uint32_t request);
    // The slots taken before the connection joined.
    void SendSlotsTo(VandekConnection& record);
    void EmptySlotsOf(const Corvath::PacketizedSocket& owner);
    void SeedStream(uint64_t seed);

    Corvath::SystemClock& m_Clock;
    // The network clock protocol on the system clock: the host sets each client's clock, both measure
    // every connection's round trip.
    Corvath::SystemNetClockSource m_ClockSource{m_Clock};
    Corvath::NetClock m_NetClock;
    const SGameConfig* m_Config = nullptr;
    TimerEvent m_Timers{*this};
    std::array<Handler, 98> m_Handlers{};
    IMainMenuNetwork* m_MainMenu = nullptr;
    IMissionMenuNetwork* m_MissionMenu = nullptr;
    IHubEvents* m_HubEvents = nullptr;
    // Host: the campaign a joiner is told of; none before a campaign is hosted.
    std::optional<SNetCampaignInfo> m_HostedCampaign;
    Corvath::NetBanList m_Bans;
    std::string m_HostPassword;
    std::optional<std::string> m_JoinPassword;

    uint32_t m_GreetingMilliseconds = kGreetingMilliseconds;
    uint32_t m_JoinMilliseconds = kJoinMilliseconds;
    std::mutex m_DeferredLock;
    std::vector<std::function<void()>> m_Deferred;

    std::map<const Corvath::PacketizedSocket*, VandekConnection> m_Records;
    uint32_t m_NextSerial = 1;
    std::array<SNetPlayer, kSlots> m_Slots{};
    uint32_t m_NextRequest = 1;
    std::vector<uint32_t> m_OpenRequests;
    // Client: who asked for each open request, filed in the slot the host answers with.
    std::map<uint32_t, IPlayerSlotRecord*> m_RequestRecords;
    CCampaign* m_Campaign = nullptr;

    bool m_Hosting = false;
    bool m_Loading = false;
    bool m_InGame = false;
    bool m_OwnReady = false;
    bool m_GoArrived = false;
    uint32_t m_MissionA = 0;
    uint32_t m_MissionB = 0;
    uint64_t m_StartTime = 0;
    uint64_t m_StreamSeed = 0;
    StreamRandGen m_Stream;
    SNetMessageState m_Messages;
    SNetObjectSyncState m_Sync;
    // The pack the next hosting start publishes.
    std::string m_OfferedPack;
    // The hosting start's host name, which the hub's player page shows first.
    std::string m_HostName;

    Corvath::NetFileServer m_Files;
    std::unique_ptr<CRemoteCampaignDownload> m_Download;
    CRemoteCampaignDownload::SLimits m_DownloadLimits;
    CampaignDownloaded m_CampaignDownloaded;
    SLanSettings m_LanSettings;
    Corvath::NetDatagramSocket m_Lan{GetPort(),
                                     [this](const sockaddr_in& from, std::span<const uint8_t> bytes)
                                     {
                                         std::vector<uint8_t> copy(bytes.begin(), bytes.end());
                                         Post([this, from, copy] { OnLanDatagram(from, copy); });
                                     }};
    LanGameList m_LanGames;
    VandekLanBroadcaster m_LanBroadcaster{m_Clock, [this] { SendLanQuery(); },
                                          [this](double now) { m_LanGames.Age(now); }};
    LanAnswerLimit m_LanAnswers;
    bool m_OffersLanGame = false;
    SLanGameInfo m_OfferedGame;
    // The computers answered while the game was offered, which hear of its end besides the broadcast.
    static constexpr size_t kRememberedQueriers = 64;
    std::vector<sockaddr_in> m_LanQueriers;
};
