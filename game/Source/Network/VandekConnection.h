#pragma once

#include "Network/NetMessageGate.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Corvath
{
class PacketizedSocket;
}

// What the game keeps of one connection, on the main thread: at the host one per client, at a client one
// for its host. Only the host changes a client's join state, ready flag and slots.
struct VandekConnection
{
    Corvath::PacketizedSocket* m_Socket = nullptr; // holds a reference while the record lives
    int32_t m_JoinState = kJoinNew;
    std::string m_Name = "UNKNOWN";
    uint32_t m_Serial = 0;
    bool m_Loaded = false;
    bool m_Ready = false;
    bool m_Closing = false; // closed by this side: nothing more of it is evaluated
    int m_Violations = 0;
    std::chrono::steady_clock::time_point m_Since = std::chrono::steady_clock::now();
    // At the host: the challenge sent, open until the one response to it arrives.
    bool m_ChallengeOpen = false;
    uint32_t m_Challenge32 = 0;
    uint64_t m_Challenge64 = 0;
    // At the host: the password was right; accepted once the engine protocols serve the connection.
    bool m_AwaitingAdmission = false;
};
