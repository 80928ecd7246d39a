#pragma once

#include "Campaign/CampaignDigest.h"

#include <memory>
#include <string>

struct SNetSession;

// Why a join ended without success, as the main menu is told it.
inline constexpr int kJoinFailedNoGame = 1;    // the host could not be reached or the connection broke
inline constexpr int kJoinFailedRefused = 2;   // the host refused the password
inline constexpr int kJoinFailedDownload = 3;  // the host's campaign could not be copied
inline constexpr int kJoinFailedCancelled = 5; // the player cancelled the download

// The main menu as the network layer reaches it: the join's outcome, the campaign download and the list of
// games found on the network. The network layer calls these on the main thread. The records are shared:
// the menu may keep one as the user data of its row for as long as the row lives.
class IMainMenuNetwork
{
public:
    virtual ~IMainMenuNetwork() = default;

    // A join ended without success; ignored when no join is under way.
    virtual void OnJoinFailed(int code) = 0;
    // The host ended the game (its connection was lost) after the client's game had been ended.
    virtual void OnHostLeft() = 0;
    // The joined game's campaign file is being copied: fraction done from 0 to 1 (larger values show as 1)
    // and the rate in kilobytes per second. Called once with 1 when the copy is complete.
    virtual void ShowDownloadProgress(float fraction, float kilobytesPerSecond) = 0;

    // A newly found game: the menu gives it its place in the list and adds its row.
    virtual void NumberGameEntry(const std::shared_ptr<SNetSession>& game) = 0;
    // The row of a game that already has its place.
    virtual void AddGameEntry(const std::shared_ptr<SNetSession>& game) = 0;
    // A known game's record has changed.
    virtual void OnGameInfo(const std::shared_ptr<SNetSession>& game) = 0;
    // A known game is gone; its row is removed.
    virtual void OnGameLost(const std::shared_ptr<SNetSession>& game) = 0;

    // The joined host plays the campaign of this pack file name (a safe leaf) and digest; its file may be
    // missing here.
    virtual void OnCampaignOffered(const std::string& /*fileName*/, const CampaignDigest& /*digest*/) {}
    // The host's campaign has been copied into the downloads folder and its digest checked.
    virtual void OnCampaignDownloaded(const std::string& /*fileName*/, const CampaignDigest& /*digest*/) {}
};
