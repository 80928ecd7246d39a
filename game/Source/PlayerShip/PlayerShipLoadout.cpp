/*
 * Writes a player ship's hull, socket contents and ability to a packet, and fits the ship out
 * again from one. Components are stored as indexes into the player's inventory, so the reading
 * side needs an inventory in the same order. The words run hull, socket count, one per socket,
 * ability, and both directions must keep to that order.
 */
#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"

#include "Network/NetPacket.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x1E7, "Source/PlayerShip/PlayerShipLoadout"};

constexpr int32_t kNone = -1;
constexpr size_t kWordSize = 4;
} // namespace

bool CPlayerShip::Save(Corvath::NetPacket& writer)
{
    return SaveLoadout(writer, kLoadoutVersion);
}

bool CPlayerShip::Load(Corvath::NetPacket& reader)
{
    return LoadLoadout(reader, kLoadoutVersion);
}

bool CPlayerShip::SaveLoadout(Corvath::NetPacket& writer, const uint32_t version) const
{
    if (version != kLoadoutVersion)
    {
        return false;
    }
    auto indexOf = [this](const CComponent* component)
    { return component != nullptr && m_Player != nullptr ? m_Player->GetInventoryIndex(component) : kNone; };
    writer.WriteInt32(indexOf(m_Hull));
    writer.WriteInt32(GetSocketCount());
    for (const auto& socket : m_Sockets)
    {
        writer.WriteInt32(indexOf(socket->GetComponent()));
    }
    writer.WriteInt32(m_Ability != nullptr ? m_Ability->GetDesc().m_Id : kNone);
    return true;
}

bool CPlayerShip::LoadLoadout(Corvath::NetPacket& reader, const uint32_t version)
{
    if (version != kLoadoutVersion)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Player ship loadout: version %u is not known", version);
        return false;
    }
    int32_t hullIndex = kNone;
    int32_t count = 0;
    // Four bytes are needed per socket, so with 20 bytes left a count of 5 passes and 6 is
    // refused. This also bounds the loop below. Up to here the ship is unchanged.
    if (!reader.ReadInt32(hullIndex) || !reader.ReadInt32(count) || count < 0 ||
        static_cast<size_t>(count) > reader.GetRemaining() / kWordSize)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Player ship loadout: cut short or a bad socket count");
        return false;
    }
    CComponent* const named = m_Player != nullptr ? m_Player->GetInventoryComponent(hullIndex) : nullptr;
    // The index comes from the packet and may name another kind of component, so the kind is
    // checked before the cast.
    auto* const hull = named != nullptr && named->GetKind() == kComponentHull
                           ? static_cast<CHullComponent*>(named)
                           : nullptr;
    if (hull != m_Hull)
    {
        SetHull(hull);
    }
    // SetHull makes fresh sockets, but an unchanged hull keeps its old ones with their components,
    // which must go first.
    ClearSockets();
    // Sockets the hull does not have are read and dropped.
    for (int32_t socket = 0; socket < count; ++socket)
    {
        int32_t index = kNone;
        reader.ReadInt32(index);
        CComponent* const component = hull != nullptr && index != kNone && m_Player != nullptr
                                          ? m_Player->GetInventoryComponent(index)
                                          : nullptr;
        if (socket < GetSocketCount() && component != nullptr && component->GetKind() != kComponentHull)
        {
            // Installs straight into the socket, so that the stats are rebuilt once at the end and
            // not for each component.
            m_Sockets[static_cast<size_t>(socket)]->Install(component, false);
        }
    }
    int32_t ability = kNone;
    if (!reader.ReadInt32(ability))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Player ship loadout: ends before its ability");
        // The sockets have already changed, so totals, weapon groups and m_Ability must be brought
        // in line even when loading fails.
        RebuildFromComponents();
        return false;
    }
    RebuildFromComponents();
    return true;
}
