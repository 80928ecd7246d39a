#pragma once

#include "Campaign/CampaignDigest.h"
#include "Menu/MainMenu/MenuJoinOutcomes.h"
#include "Menu/MainMenu/MenuMaps.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ICampaignEntry;
class IMenuJoinNetwork;
struct SCampaignSaveEntry;

// Hosting and joining from the menus. The chosen campaign of the catalogue, and its chosen saved game, are
// hosted by the core. A join opens the network object's connection to a typed or found host, answers a
// protected game's challenge with the password the Join page asks for, and joins the host's campaign by its
// name and digest once it is here, copying it from the host first when it is not. Between the network
// object and the Join page it passes every notice on, except the ones a password question replaces.
class CMenuCoreGames final : public IMenuGames, public IMainMenuNetwork
{
public:
    // Hosts the catalogue's campaign, continuing the saved game or a new one (null).
    using Host = std::function<void(ICampaignEntry& campaign, const SCampaignSaveEntry* save)>;
    // Joins the host's campaign from a pack here; false when no pack has that name and digest.
    using JoinCampaign = std::function<bool(const std::string& fileName, const CampaignDigest& digest)>;
    // Ends the joined game here and returns to the main menu, once its host is gone.
    using LeaveGame = std::function<void()>;

    // Hosting only: joins are refused, and the refusal logged.
    explicit CMenuCoreGames(Host host) : m_Host(std::move(host)) {}
    // The network object must outlive this.
    CMenuCoreGames(Host host, IMenuJoinNetwork& network, JoinCampaign joinCampaign, LeaveGame leaveGame = {});
    ~CMenuCoreGames() override;
    CMenuCoreGames(const CMenuCoreGames&) = delete;
    CMenuCoreGames& operator=(const CMenuCoreGames&) = delete;

    // The campaign must be one of the catalogue's menu campaigns, the save one of its saves or null.
    void HostCampaign(IMenuCampaign& campaign, const SMenuSave* save) override;
    // A found game is joined at the address and port its answer came with.
    bool JoinGame(const SNetSession& game) override;
    void JoinAddress(uint32_t address, uint16_t port) override;
    void AnswerPassword(const std::string& password) override;
    void Disconnect() override;
    void AttachJoinPage(IJoinPageOutcomes* page) override;
    void DetachJoinPage(IJoinPageOutcomes* page) override;
    void SetJoinPageShown(bool shown) override;

    // The network object's side.
    void OnJoinFailed(int code) override;
    void OnHostLeft() override;
    void ShowDownloadProgress(float fraction, float kilobytesPerSecond) override;
    void NumberGameEntry(const std::shared_ptr<SNetSession>& game) override;
    void AddGameEntry(const std::shared_ptr<SNetSession>& game) override;
    void OnGameInfo(const std::shared_ptr<SNetSession>& game) override;
    void OnGameLost(const std::shared_ptr<SNetSession>& game) override;
    void OnCampaignOffered(const std::string& fileName, const CampaignDigest& digest) override;
    void OnCampaignDownloaded(const std::string& fileName, const CampaignDigest& digest) override;

    bool IsSearching() const { return m_Searching; }

private:
    enum class EJoin
    {
        kIdle,
        kConnecting,
        // The host refused the join without a password: the page asks for one while the refused
        // connection ends.
        kAskingWhileClosing,
        kAsking,
        // A typed password was refused: the refused connection's end is not news.
        kRefusedWhileClosing,
        // Joined: the campaign is found here, or copied first.
        kJoined,
    };

    bool Connect();
    void RefreshSearching();
    void EndJoin(int code);

    Host m_Host;
    IMenuJoinNetwork* m_Network = nullptr;
    JoinCampaign m_JoinCampaign;
    LeaveGame m_LeaveGame;
    IJoinPageOutcomes* m_Page = nullptr;
    EJoin m_Join = EJoin::kIdle;
    // The host being joined, network order, and the password its challenge is answered with.
    uint32_t m_Address = 0;
    uint16_t m_Port = 0;
    std::string m_Password;
    bool m_PasswordTyped = false;
    bool m_AnswerWaiting = false;
    bool m_PageShown = false;
    bool m_Searching = false;
};
