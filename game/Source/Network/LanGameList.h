#pragma once

#include "Network/LanDatagram.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class IMainMenuNetwork;
struct SNetSession;

// The games found on the local network, each known by the address its answer came from and the host's
// number for it, so that a datagram from one address can neither renew nor end another's game. An entry
// goes when its time runs out without a new answer, when its host announces the end, or when the game-list
// service reports it ended. The entries are hints for the Join page: joining checks the host itself.
// Main thread only; the menu hears of every change.
class LanGameList
{
public:
    // An answer comes every query, 3 s; two may be lost before the game goes.
    static constexpr double kEntrySeconds = 10.0;
    // More games than a page could show are not taken.
    static constexpr size_t kMaxGames = 64;
    // Session numbers in one reply of the service.
    static constexpr size_t kMaxReplyIds = 256;

    void SetMenu(IMainMenuNetwork* menu) { m_Menu = menu; }

    // Adds or renews the game; false when the list is full.
    bool OnGameInfo(const SLanGameInfo& info, uint32_t address, double now);
    void OnGameEnd(uint32_t sessionId, uint32_t address);
    // Every game whose time is not later than now goes.
    void Age(double now);
    void ExpireById(uint32_t sessionId);
    // A reply of the game-list service: "!" then session numbers separated by "!", up to the first "#".
    // Returns how many numbers it named; a reply without a leading "!" names none.
    size_t ApplyEndedReply(std::string_view reply);

    size_t GetCount() const { return m_Games.size(); }
    std::shared_ptr<SNetSession> Find(uint32_t address, uint32_t sessionId) const;
    std::vector<std::shared_ptr<SNetSession>> GetGames() const;
    void Clear();

private:
    using Key = std::pair<uint32_t, uint32_t>; // address, session number

    void Remove(std::map<Key, std::shared_ptr<SNetSession>>::iterator entry);

    IMainMenuNetwork* m_Menu = nullptr;
    std::map<Key, std::shared_ptr<SNetSession>> m_Games;
};
