/*
 * Turns a trade step into a hub request for RequestHubAction, with false meaning that none was
 * made.
 */
#include "Network/NetMessageLayouts.h"
#include "Network/VandekNet.h"

bool VandekNet::RequestTrade(const int32_t slot, const EHubTradeStep step, const uint32_t item,
                             const uint32_t value)
{
    if (slot < 0 || slot >= kSlots)
    {
        return false;
    }
    SNetHubRequest request;
    request.m_Slot = static_cast<uint8_t>(slot);
    switch (step)
    {
    case EHubTradeStep::kOffer:
        request.m_Action = ENetHubAction::TradeOffer;
        request.m_Item = item;
        request.m_Value = value;
        break;
    case EHubTradeStep::kPick:
        // Tested before the cast to eight bits, which would turn 256 into slot 0. For a pick, the
        // item number is the partner's slot.
        if (item >= static_cast<uint32_t>(kSlots))
        {
            return false;
        }
        request.m_Action = ENetHubAction::TradePick;
        request.m_Partner = static_cast<uint8_t>(item);
        break;
    case EHubTradeStep::kCancel:
        request.m_Action = ENetHubAction::TradeCancel;
        break;
    }
    return RequestHubAction(request) != 0;
}
