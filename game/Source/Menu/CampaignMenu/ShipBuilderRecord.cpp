/*
 * Stores and restores the selection state after the frame's own, as three integers whose order
 * must match in Save and Load.
 */
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Network/NetPacket.h"

// A stored index outside the entries is no selection: the hull slot.
bool CShipBuilder::Save(Corvath::NetPacket& writer)
{
    if (!IControl::Save(writer))
    {
        return false;
    }
    writer.WriteInt32(m_Selected);
    writer.WriteInt32(m_Open ? 1 : 0);
    writer.WriteInt32(m_AdvancedShown ? 1 : 0);
    return true;
}

bool CShipBuilder::Load(Corvath::NetPacket& reader)
{
    int32_t selected = -1;
    int32_t open = 0;
    int32_t advanced = 0;
    if (!IControl::Load(reader) || !reader.ReadInt32(selected) || !reader.ReadInt32(open) ||
        !reader.ReadInt32(advanced))
    {
        return false;
    }
    // Selected without opening, so that the open flag alone decides the view; CloseSelection then
    // resets the selection to -1.
    SelectSocket(selected >= 0 && selected < static_cast<int32_t>(m_Entries.size()) ? selected : -1, false);
    if (open != 0)
    {
        OpenSelection();
    }
    else
    {
        CloseSelection();
    }
    ShowAdvanced(advanced != 0);
    return true;
}
