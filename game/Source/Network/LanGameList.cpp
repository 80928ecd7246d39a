/*
 * Keeps the table of discovered games and passes its changes on to the menu. OnGameInfo inserts or
 * renews a record and sets its expiry; the ways a game can go, by announcement, age, service reply
 * or Clear, all end in Remove, which erases the entry and tells the menu. Records are shared with
 * the menu, so a renewal writes into the existing object. Times are supplied by the caller, and
 * Age has to be called for expiry to take effect.
 */
#include "Network/LanGameList.h"

#include "Network/MainMenuNetwork.h"
#include "Network/NetSession.h"
#include "Toolbox/Log.h"

#include <charconv>

namespace
{
const Corvath::LogSource kLog{0x3B0, "Source/Network/LanGameList"};

void Fill(SNetSession& game, const SLanGameInfo& info, uint32_t address)
{
    game.m_SessionId = info.m_SessionId;
    game.m_Address = address;
    game.m_Port = info.m_Port;
    game.m_Flags = info.m_Flags;
    game.m_StartTime = info.m_StartTime;
    game.m_Digest = info.m_Digest;
    game.m_HostName = info.m_HostName;
    game.m_CampaignName = info.m_CampaignName;
    game.m_FileName = info.m_FileName;
    game.m_Description = info.m_Description;
    game.m_Author = info.m_Author;
}
} // namespace

bool LanGameList::OnGameInfo(const SLanGameInfo& info, const uint32_t address, const double now)
{
    const Key key{address, info.m_SessionId};
    const auto found = m_Games.find(key);
    if (found != m_Games.end())
    {
        // Overwrites the record in place, so a menu row that holds the pointer sees the new
        // values.
        Fill(*found->second, info, address);
        found->second->m_ExpiresAt = now + kEntrySeconds;
        if (m_Menu != nullptr)
        {
            m_Menu->OnGameInfo(found->second);
        }
        return true;
    }
    // Tested after the lookup, so games already listed are still renewed when the list is full.
    if (m_Games.size() >= kMaxGames)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "LAN game list full: an answer was not taken");
        return false;
    }
    auto game = std::make_shared<SNetSession>();
    Fill(*game, info, address);
    game->m_ExpiresAt = now + kEntrySeconds;
    m_Games.emplace(key, game);
    if (m_Menu != nullptr)
    {
        m_Menu->NumberGameEntry(game);
    }
    return true;
}

void LanGameList::Remove(const std::map<Key, std::shared_ptr<SNetSession>>::iterator entry)
{
    // This copy keeps the record alive past the erase, and the menu is told when the list no
    // longer holds the game.
    const std::shared_ptr<SNetSession> game = entry->second;
    m_Games.erase(entry);
    if (m_Menu != nullptr)
    {
        m_Menu->OnGameLost(game);
    }
}

void LanGameList::OnGameEnd(const uint32_t sessionId, const uint32_t address)
{
    const auto found = m_Games.find(Key{address, sessionId});
    if (found != m_Games.end())
    {
        Remove(found);
    }
}

void LanGameList::Age(const double now)
{
    for (auto entry = m_Games.begin(); entry != m_Games.end();)
    {
        // Taken before Remove, because erasing a map entry invalidates the iterator to it but not
        // those to its neighbours.
        const auto next = std::next(entry);
        if (entry->second->m_ExpiresAt <= now)
        {
            Remove(entry);
        }
        entry = next;
    }
}

void LanGameList::ExpireById(const uint32_t sessionId)
{
    for (auto entry = m_Games.begin(); entry != m_Games.end();)
    {
        const auto next = std::next(entry);
        if (entry->first.second == sessionId)
        {
            Remove(entry);
        }
        entry = next;
    }
}

size_t LanGameList::ApplyEndedReply(std::string_view reply)
{
    if (reply.empty() || reply.front() != '!')
    {
        return 0;
    }
    // Cuts off the leading "!" and everything from the first "#": "!12!7#x" becomes "12!7", which
    // names sessions 12 and 7 and returns 2.
    reply = reply.substr(1, reply.find('#') == std::string_view::npos ? std::string_view::npos
                                                                      : reply.find('#') - 1);
    size_t named = 0;
    while (!reply.empty() && named < kMaxReplyIds)
    {
        const size_t end = reply.find('!');
        const std::string_view item = reply.substr(0, end);
        uint32_t sessionId = 0;
        const auto [rest, error] = std::from_chars(item.data(), item.data() + item.size(), sessionId);
        // The whole item has to be a number that fits 32 bits; an empty item, "12a" or an
        // overflowing value is skipped and not counted.
        if (error == std::errc() && rest == item.data() + item.size() && !item.empty())
        {
            ExpireById(sessionId);
            // Counts the number even when no listed game carries it.
            ++named;
        }
        reply = end == std::string_view::npos ? std::string_view() : reply.substr(end + 1);
    }
    return named;
}

std::shared_ptr<SNetSession> LanGameList::Find(const uint32_t address, const uint32_t sessionId) const
{
    const auto found = m_Games.find(Key{address, sessionId});
    return found == m_Games.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<SNetSession>> LanGameList::GetGames() const
{
    std::vector<std::shared_ptr<SNetSession>> games;
    for (const auto& [key, game] : m_Games)
    {
        games.push_back(game);
    }
    return games;
}

void LanGameList::Clear()
{
    // Goes through Remove one by one, so the menu hears of each game lost.
    while (!m_Games.empty())
    {
        Remove(m_Games.begin());
    }
}
