// The menus of this computer's players reported to the other computers as MSG_WHY, once per pointer pass.
#include "Network/VandekNet.h"

#include "Campaign/Campaign.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Network/NetMessageGate.h"

#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

void VandekNet::ReportMenuPointers(Corvath::CInterface* const interface, const uint32_t kind,
                                   const Corvath::SEvent* const event, void*, void* const context,
                                   const uint32_t slot)
{
    // The context is cast straight back to VandekNet*, so whoever registers this callback must
    // pass exactly that pointer type. Events other than the start of a pointer pass are ignored.
    if (interface != nullptr && context != nullptr && event != nullptr && kind == Corvath::LISTEN_INTERFACE &&
        event->m_Type == Corvath::kInterfaceCode && event->m_SubCode == Corvath::INTERFACE_POINTERS_BEGIN)
    {
        static_cast<VandekNet*>(context)->ReportMenu(*interface, slot);
    }
}

void VandekNet::MirrorMenu(Corvath::CInterface& interface, const int32_t slot)
{
    if (slot >= 0 && slot < kSlots)
    {
        interface.AttachNetwork(static_cast<VandekNet*>(this), static_cast<uint32_t>(slot));
    }
}

void VandekNet::StopMirroring(Corvath::CInterface& interface, const int32_t slot)
{
    if (slot >= 0 && slot < kSlots)
    {
        interface.DetachNetwork(static_cast<VandekNet*>(this), static_cast<uint32_t>(slot));
    }
}

// Someone hears it: a client joined to its host, or a host with a joined client.
bool VandekNet::HasMenuWatchers() const
{
    // A client has one connection to look at, the one to its host. A host needs just one joined
    // record, so the loop stops at the first.
    if (!m_Hosting)
    {
        return GetServerJoinState() >= kJoinJoined;
    }
    for (const auto& [socket, record] : m_Records)
    {
        if (record.m_JoinState >= kJoinJoined)
        {
            return true;
        }
    }
    return false;
}

// Bit n stands for slot n: with slots 0 and 2 ready the result is 1 | 4 = 5. Without a campaign,
// or with a hub that is not a CCampaignMenu, it is 0.
uint8_t VandekNet::ReadyBits() const
{
    CCampaignMenu* const hub =
        m_Campaign != nullptr ? dynamic_cast<CCampaignMenu*>(&m_Campaign->GetHub()) : nullptr;
    uint8_t bits = 0;
    for (int slot = 0; hub != nullptr && slot < kSlots; ++slot)
    {
        if (hub->GetPlayerMenu(slot).IsReady())
        {
            bits |= static_cast<uint8_t>(1u << slot);
        }
    }
    return bits;
}

void VandekNet::ReportMenu(const Corvath::CInterface& interface, const uint32_t slot)
{
    // The range test comes first because slot indexes m_Slots. Slots played on other computers are
    // left for those computers to report.
    if (slot >= static_cast<uint32_t>(kSlots) || !m_Slots[slot].m_Local || !HasMenuWatchers())
    {
        return;
    }
    Corvath::NetPacket written;
    interface.WritePointerStates(written);
    // The written bytes are read back from their start to split them: the leading 32-bit word is
    // the frame count, and what follows is sent on as raw frames.
    Corvath::NetPacket reader(std::vector<uint8_t>(written.GetBytes().begin(), written.GetBytes().end()));
    SNetMenuState state;
    state.m_ReadyBits = ReadyBits();
    state.m_Slot = static_cast<uint8_t>(slot);
    // This read moves the cursor past the count, so it must come before the subspan below, or the
    // count would be sent again as frame data.
    reader.ReadUint32(state.m_FrameCount);
    const std::span<const uint8_t> frames = reader.GetBytes().subspan(reader.GetCursor());
    state.m_Frames.assign(frames.begin(), frames.end());
    SendMenuState(state);
}
