/*
 * Plays the host side of a join with fixed replies, so that a test can drive a client against
 * known values. For each packet m_Peer delivers, the id is read, recorded under m_Lock and passed
 * to Answer, which replies on the same socket. No join state is kept: the reply depends on the id
 * alone, so a repeated or out-of-order message is answered just the same.
 */
#pragma once

#include "Network/NetMessageId.h"
#include "Network/NetPacketFields.h"
#include "Network/VandekNet.h"
#include "PacketPeer.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

// A host that speaks the join by hand on its worker thread: it answers the handshake, challenges with fixed
// values, takes any response and admits the client, then sends what a test gives it. It keeps the ids it
// receives.
class HandHost
{
public:
    static constexpr uint32_t kChallenge32 = 0x01020304;
    static constexpr uint64_t kChallenge64 = 0x0102030405060708;

    HandHost()
    {
        // The handler is set before Listen, so no connection can deliver a packet while there is
        // none.
        m_Peer.m_OnPacket = [this](Corvath::PacketizedSocket& socket, Corvath::NetPacketRef packet)
        {
            uint16_t id = 0;
            packet->ReadUint16(id);
            {
                // The lock covers only the push and is released before Answer sends; Count takes
                // the same lock to read the ids.
                const std::lock_guard lock(m_Lock);
                m_Received.push_back(id);
            }
            Answer(socket, id);
        };
        m_Port = m_Peer.Listen();
    }
    uint16_t Port() const { return m_Port; }
    // To the first client connection, if there is one.
    void Send(const Corvath::NetPacketRef& packet)
    {
        const std::vector<Corvath::PacketizedSocket*> connections = m_Peer.Connections();
        // With no connection the packet is dropped silently, so a test should first see the client
        // arrive, for example by Count(MSG_HANDSHAKE) reaching 1.
        if (!connections.empty())
        {
            connections.front()->Send(packet);
        }
    }
    size_t Count(uint16_t id)
    {
        const std::lock_guard lock(m_Lock);
        return static_cast<size_t>(std::count(m_Received.begin(), m_Received.end(), id));
    }
    bool Closed() { return m_Peer.Closed() > 0; }

    static Corvath::NetPacketRef Handshake()
    {
        Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_HANDSHAKE, 32);
        packet->WriteUint32(VandekNet::kHandshakeMagic);
        packet->WriteUint32(VandekNet::kProtocolVersion);
        for (int i = 0; i < 3; ++i)
        {
            packet->WriteUint32(0);
        }
        return packet;
    }
    static Corvath::NetPacketRef Challenge()
    {
        Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_JOIN_CHALLENGE, 16);
        packet->WriteUint32(kChallenge32);
        WriteNetUint64(*packet, kChallenge64);
        return packet;
    }

private:
    void Answer(Corvath::PacketizedSocket& socket, const uint16_t id)
    {
        if (id == MSG_HANDSHAKE)
        {
            socket.Send(Handshake());
        }
        else if (id == CLI_JOIN_REQUEST)
        {
            socket.Send(Challenge());
        }
        else if (id == CLI_JOIN_CHALLENGE_RESPONSE)
        {
            // The response's fields are never read, so a wrong answer to the challenge is admitted
            // too.
            Corvath::NetPacketRef result = Corvath::PacketOps::NewPacket(SRV_JOIN_RESPONSE, 8);
            result->WriteUint32(VandekNet::kJoinAccepted);
            socket.Send(result);
        }
    }

    Corvath::test::PacketPeer m_Peer;
    uint16_t m_Port = 0;
    std::mutex m_Lock;
    std::vector<uint16_t> m_Received;
};
