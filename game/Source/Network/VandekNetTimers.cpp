#include "Network/NetMessageId.h"
#include "Network/VandekNet.h"
#include "Player/Player.h"
#include "System/SystemClock.h"

#include <algorithm>

namespace
{

struct STimer
{
    int32_t m_Id;
    double m_Seconds;
};

// The repeating timers: money, cursors, two without action yet, and the active-object list.
constexpr STimer kTimers[] = {
    {VandekNet::kMoneyTimer, 1.0},        {VandekNet::kCursorTimer, 0.2}, {0x4003, 180.0}, {0x4004, 5.0},
    {VandekNet::kActiveObjectTimer, 2.0},
};

} // namespace

int32_t VandekNet::TimerEvent::Fire(uint32_t, const int32_t argument)
{
    m_Net.OnTimer(argument);
    return 0;
}

void VandekNet::RegisterTimers()
{
    for (const STimer& timer : kTimers)
    {
        m_Clock.AddTimeEvent(&m_Timers, true, timer.m_Id, -timer.m_Seconds);
    }
}

void VandekNet::RemoveTimers()
{
    for (const STimer& timer : kTimers)
    {
        m_Clock.RemoveTimeEvent(&m_Timers, timer.m_Id);
    }
}

void VandekNet::OnTimer(const int32_t id)
{
    if (!m_InGame)
    {
        return;
    }
    if (id == kMoneyTimer && m_Hosting)
    {
        SendMoney();
    }
    if (id == kCursorTimer)
    {
        SendLocalCursors();
    }
    if (id == kActiveObjectTimer && !m_Hosting)
    {
        SendActiveObjects();
    }
}

// The other computers correct their copies of this computer's players with it; a slot played here
// before its player exists sends none.
void VandekNet::SendLocalCursors()
{
    NetCursors cursors;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (m_Slots[slot].m_Local && m_Slots[slot].m_Player != nullptr)
        {
            cursors[slot] = m_Slots[slot].m_Player->GetCursorState();
        }
    }
    SendCursors(cursors);
}

// Every client takes the words of its present slots as their money: a slot played without a player
// object here has no money to tell, and a 0 for it would wipe the client's, so nothing goes until it has
// one. Empty slots carry 0.
void VandekNet::SendMoney()
{
    const bool known =
        std::all_of(m_Slots.begin(), m_Slots.end(),
                    [](const SNetPlayer& slot) { return !slot.m_Present || slot.m_Player != nullptr; });
    if (!known)
    {
        return;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(SRV_MONEY_UPDATE, 16);
    for (const SNetPlayer& slot : m_Slots)
    {
        packet->WriteUint32(slot.m_Player != nullptr ? static_cast<uint32_t>(slot.m_Player->GetMoney()) : 0);
    }
    Send(packet);
}
