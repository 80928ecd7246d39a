#pragma once

#include "Core/StreamRandGen.h"
#include "Network/LanAnswerLimit.h"
#include "Network/LanGameList.h"
#include "Network/NetBanList.h"
#include "Network/NetCore.h"
#include "Network/NetDatagramSocket.h"
#include "Network/NetFileServer.h"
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
#include <string>
#include <string_view>
#include <vector>

class CPlayer;
class IMainMenuNetwork;
struct SNetSession;
class IMissionMenuNetwork;

// One of the four player slots of a hosted game.
struct SNetPlayer
{
    bool m_Local = false;                         // played at this machine
    Corvath::PacketizedSocket* m_Owner = nullptr; // the client connection that owns it (host only)
    bool m_Present = false;
    std::string m_Name = "UNKNOWN";
    CPlayer* m_Player = nullptr; // set by the game when the slot's player is made
};

// The game's network object: hosts a game or joins one, keeps the four player slots and a record per
// connection, checks every game message against its connection's join state before handling it, and runs
// the join: handshake, password challenge, players, mission start. Everything but the session's worker
// callbacks runs on the main thread; those only post work to it.
class VandekNet final : public Corvath::NetCore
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

    // Starts the session and takes the configured ban list (comma-separated masks).
    bool Init(std::string_view banList);
    // Update does nothing until a main menu is set.
    void SetMainMenu(IMainMenuNetwork* menu)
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
    void StopHosting();
    int Join(const sockaddr_in& host);
    void Disconnect();

    // Main thread, once per frame.
    void Update();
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

    // Client: the host's connection's join state (kJoinNew without one).
    int32_t GetServerJoinState() const;
    // The record of a connection, or null.
    const VandekConnection* GetConnectionData(const Corvath::PacketizedSocket& socket) const;
    std::vector<const VandekConnection*> GetJoiningConnections() const;
    std::vector<const VandekConnection*> GetJoinedConnections() const;
    const SNetPlayer& GetSlot(int slot) const { return m_Slots[slot]; }
    bool IsLoading() const { return m_Loading; }
    bool IsInGame() const { return m_InGame; }
    uint64_t GetStartTime() const { return m_StartTime; }
    uint64_t GetStreamSeed() const { return m_StreamSeed; }
    // The same sequence on every machine of the game once the host's seed has arrived.
    uint32_t SyncedRandom();

    void OnPacket(Corvath::PacketizedSocket& socket, Corvath::NetPacketRef packet, void* user) override;

    // LAN discovery. Set before Init.
    void SetLanSettings(const SLanSettings& settings) { m_LanSettings = settings; }
    uint16_t GetLanPort() const { return m_Lan.LocalPort(); }
    // The Join page searches: queries go out now and every 3 s, and answers enter the list.
    void SetLanSearching(bool searching) { m_LanBroadcaster.SetSearching(searching); }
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
    bool DownloadCampaign(const std::string& fileName, const CampaignDigest& digest);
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
    TimerEvent m_Timers{*this};
    std::array<Handler, 98> m_Handlers{};
    IMainMenuNetwork* m_MainMenu = nullptr;
    IMissionMenuNetwork* m_MissionMenu = nullptr;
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
