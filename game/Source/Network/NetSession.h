#pragma once

#include "Campaign/CampaignDigest.h"

#include <cstdint>
#include <string>

// Flag bits of a hosted game.
inline constexpr uint32_t kSessionHasPassword = 0x1;

// The record of a hosted game, which the network layer announces to joining computers.
struct SNetSession
{
    uint32_t m_State = 0;
    uint32_t m_Flags = 0;
    uint64_t m_StartTime = 0; // microseconds of the system clock
    uint16_t m_Port = 0;
    std::string m_CampaignName;
    std::string m_FileName;
    std::string m_Description;
    std::string m_Author;
    std::string m_HostName;
    CampaignDigest m_Digest{};

    // Where the network layer found the game, by which the Join list groups it: no origin (on the local
    // network) first, then games with the first flag, then the second, then the rest.
    const void* m_Origin = nullptr;
    uint8_t m_FirstFlag = 0;
    uint8_t m_SecondFlag = 0;
    // The Join list's sort key, which the list gives the game.
    uint32_t m_OrderKey = 0;

    // A game found on the local network: the host's number for it, the address its answer came from (host
    // byte order) and when the entry goes unless an answer renews it (seconds of the system clock).
    uint32_t m_SessionId = 0;
    uint32_t m_Address = 0;
    double m_ExpiresAt = 0.0;
};
