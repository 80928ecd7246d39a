#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

class INetGameReceiver;
class INetHubAuthority;

// What the network object keeps for the game messages beside the join.
struct SNetMessageState
{
    INetGameReceiver* m_Receiver = nullptr;
    INetHubAuthority* m_Authority = nullptr;

    // Host: the controlling slot last announced, and the frames during which it is announced again.
    uint32_t m_Controller = 0xFFFFFFFF;
    int m_ControllerCountdown = 0;
    bool m_LastMovementWas4 = false;
    uint8_t m_TalkingBits = 0;

    // Client: the next hub request's number. Host: per connection serial the last request decided, so a
    // repeated request is not applied twice.
    uint32_t m_NextHubRequest = 1;
    std::map<uint32_t, uint32_t> m_LastHubRequest;

    // Per slot the version of its trade goods (host: counted on every change; client: as last heard) and,
    // at the host, the partner a slot waits on with the partner's version it saw.
    std::array<uint32_t, 4> m_GoodsVersion{};
    struct SPick
    {
        int m_Partner;
        uint32_t m_Version;
    };
    std::array<std::optional<SPick>, 4> m_Picks{};

    // A new game keeps the seams and the request counter (numbers only rise) and forgets the rest.
    void ResetGame()
    {
        SNetMessageState fresh;
        fresh.m_Receiver = m_Receiver;
        fresh.m_Authority = m_Authority;
        fresh.m_NextHubRequest = m_NextHubRequest;
        *this = std::move(fresh);
    }
};
