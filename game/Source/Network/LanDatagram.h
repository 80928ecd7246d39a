#pragma once

#include "Campaign/CampaignDigest.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SNetSession;

// The datagrams of LAN discovery: a 16-bit little-endian id and a payload, no length prefix. A query is the
// id alone; a host answers it with its game and announces the game's end.
inline constexpr uint16_t kLanGameInfo = 1;
inline constexpr uint16_t kLanGameEnd = 2;
inline constexpr uint16_t kLanQueryGames = 3;
// Bytes of each text before its NUL.
inline constexpr size_t kLanTextLimit = 256;

// What a host tells of its game.
struct SLanGameInfo
{
    uint32_t m_SessionId = 0;
    uint16_t m_Port = 0;
    uint32_t m_Flags = 0;
    uint64_t m_StartTime = 0;
    CampaignDigest m_Digest{};
    std::string m_HostName;
    std::string m_CampaignName;
    std::string m_FileName;
    std::string m_Description;
    std::string m_Author;

    bool operator==(const SLanGameInfo&) const = default;
};

struct SLanDatagram
{
    enum EKind
    {
        kInvalid,
        kQuery,
        kGameInfo,
        kGameEnd,
    };
    EKind m_Kind = kInvalid;
    SLanGameInfo m_Info;      // kGameInfo
    uint32_t m_SessionId = 0; // kGameEnd
};

std::vector<uint8_t> BuildLanQuery();
// Texts longer than kLanTextLimit are cut.
std::vector<uint8_t> BuildLanGameInfo(const SLanGameInfo& info);
std::vector<uint8_t> BuildLanGameEnd(uint32_t sessionId);
// kInvalid for anything but a whole datagram of ours: a known id, every field present, texts within the
// limit and ended, port not 0, and no byte left over.
SLanDatagram ReadLanDatagram(std::span<const uint8_t> bytes);

// The answer a host gives of the session record.
SLanGameInfo LanGameInfoOf(const SNetSession& session, uint32_t sessionId);
