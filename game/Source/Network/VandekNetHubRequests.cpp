/*
 * Carries hub actions to the host and brings the decisions back to every joined computer.
 * RequestHubAction numbers a request and sends it, or on the host decides it on the spot;
 * OnHubRequest checks remote ones and feeds the same DecideHubRequest. Answers carry the goods
 * version of their slot, which clients store and quote in their next trade pick. An exchange needs
 * both partners to have picked each other at current versions, and a changed offer raises the
 * version and withdraws the picks waiting on it.
 */
#include "Network/NetGameMessageId.h"
#include "Network/NetGameReceiver.h"
#include "Network/VandekNet.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x3A3, "Source/Network/VandekNetHubRequests"};

constexpr const char* kGoodsChanged = "Trade Goods Changed";
constexpr const char* kPartnerGone = "Player no longer exists!";

SNetHubAnswer AnswerTo(const SNetHubRequest& request, const ENetHubResult result, std::string text)
{
    // The goods version is not filled in here, since AnswerHub sets it for each answer it sends.
    return {request.m_Request, request.m_Slot, request.m_Action, result, 0, std::move(text)};
}

} // namespace

uint32_t VandekNet::RequestHubAction(SNetHubRequest request)
{
    // Zero tells the caller that nothing was asked. The partner is checked for every action, so a
    // request that needs none must still leave that field in range.
    if (request.m_Slot >= kSlots || !m_Slots[request.m_Slot].m_Present || !m_Slots[request.m_Slot].m_Local ||
        request.m_Partner >= kSlots)
    {
        return 0;
    }
    request.m_Request = m_Messages.m_NextHubRequest++;
    if (request.m_Action == ENetHubAction::TradePick)
    {
        // The pick quotes the goods as this computer last knew them. With 4 stored here and 5 on
        // the host, DecideTradePick refuses it as changed goods.
        request.m_Version = m_Messages.m_GoodsVersion[request.m_Partner];
    }
    if (m_Hosting)
    {
        // A null requester marks the host's own request. The decision runs inside this call, so
        // the local receiver hears the answer before the caller gets the number.
        DecideHubRequest(request, nullptr);
        return request.m_Request;
    }
    Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL, 64);
    WriteHubRequest(*packet, request);
    Send(packet);
    return request.m_Request;
}

int VandekNet::OnHubRequest(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetHubRequest> request = ReadHubRequest(packet);
    if (!m_Hosting)
    {
        CountViolation(record, "hub request sent to a client");
        return 1;
    }
    if (!request)
    {
        return Malformed(record, MSG_MENU_CONTROL);
    }
    if (!OwnsSlot(record, request->m_Slot))
    {
        CountViolation(record, "hub request for a slot it does not play");
        return 1;
    }
    // Numbers only rise: a repeated or stale request was decided already.
    uint32_t& last = m_Messages.m_LastHubRequest[record.m_Serial];
    // A connection's first request creates its entry as 0, so number 0 counts as stale. After
    // request 7, a second 7 or a late 6 is ignored.
    if (request->m_Request <= last)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Hub request %u of connection %u repeated; ignored", request->m_Request,
                           record.m_Serial);
        return 1;
    }
    // Noted before the decision, so a refused request uses up its number as well.
    last = request->m_Request;
    DecideHubRequest(*request, &record);
    return 1;
}

void VandekNet::DecideHubRequest(const SNetHubRequest& request, VandekConnection* const requester)
{
    const int slot = request.m_Slot;
    // With no authority nothing can be decided, but the requester still gets an answer instead of
    // waiting for one.
    if (m_Messages.m_Authority == nullptr)
    {
        AnswerHub(AnswerTo(request, ENetHubResult::Refused, ""), requester);
        return;
    }
    switch (request.m_Action)
    {
    case ENetHubAction::TradePick:
        DecideTradePick(request, requester);
        return;
    case ENetHubAction::TradeCancel:
        // Cancelling takes back the pick only; the slot's offer and goods version stay as they
        // are.
        m_Messages.m_Picks[slot].reset();
        AnswerHub(AnswerTo(request, ENetHubResult::Done, ""), requester);
        return;
    default:
        break;
    }
    const SNetHubDecision decision = m_Messages.m_Authority->Decide(request);
    if (decision.m_Done && request.m_Action == ENetHubAction::TradeOffer)
    {
        // Must come before the answer, which is stamped with the version. Otherwise the computers
        // would store the old number and their next picks of this slot would be refused.
        ChangeTradeGoods(slot);
    }
    AnswerHub(
        AnswerTo(request, decision.m_Done ? ENetHubResult::Done : ENetHubResult::Refused, decision.m_Text),
        requester);
    if (decision.m_Done)
    {
        SendPlayerData(slot);
    }
}

// Whoever waits on the slot's goods must look at them again.
void VandekNet::ChangeTradeGoods(const int slot)
{
    ++m_Messages.m_GoodsVersion[slot];
    for (int waiter = 0; waiter < kSlots; ++waiter)
    {
        const auto& pick = m_Messages.m_Picks[waiter];
        if (pick && pick->m_Partner == slot)
        {
            m_Messages.m_Picks[waiter].reset();
            // The withdrawal replies to no request, hence number 0. Its slot is the waiter, who
            // has to pick again, not the one whose goods changed.
            SNetHubAnswer withdrawn{0,
                                    static_cast<uint8_t>(waiter),
                                    ENetHubAction::TradePick,
                                    ENetHubResult::Refused,
                                    0,
                                    kGoodsChanged};
            AnswerHub(withdrawn, nullptr);
        }
    }
}

void VandekNet::DecideTradePick(const SNetHubRequest& request, VandekConnection* const requester)
{
    const int picker = request.m_Slot;
    const int partner = request.m_Partner;
    if (partner == picker || !m_Slots[partner].m_Present)
    {
        AnswerHub(AnswerTo(request, ENetHubResult::Refused, kPartnerGone), requester);
        return;
    }
    // The picker agreed to goods it saw at one version; if they have changed since, the agreement
    // no longer holds.
    if (request.m_Version != m_Messages.m_GoodsVersion[partner])
    {
        AnswerHub(AnswerTo(request, ENetHubResult::Refused, kGoodsChanged), requester);
        return;
    }
    // The pick stays stored while its owner waits, and a later pick by the same player overwrites
    // it.
    m_Messages.m_Picks[picker] = SNetMessageState::SPick{partner, request.m_Version};
    const auto& other = m_Messages.m_Picks[partner];
    // The partner's pick counts only if it points back and was made at the present goods version.
    // If slot 1 picks slot 2 first, it waits here; when slot 2 then picks slot 1, the exchange
    // goes on below.
    if (!other || other->m_Partner != picker || other->m_Version != m_Messages.m_GoodsVersion[picker])
    {
        AnswerHub(AnswerTo(request, ENetHubResult::Waiting, ""), requester);
        return;
    }
    const SNetHubDecision decision = m_Messages.m_Authority->Trade(partner, picker);
    m_Messages.m_Picks[picker].reset();
    m_Messages.m_Picks[partner].reset();
    // Both offers end with the exchange or its refusal.
    m_Messages.m_Authority->ClearTradeOffer(picker);
    m_Messages.m_Authority->ClearTradeOffer(partner);
    // Raised before the answers so that both carry the new numbers. A third player's pick of
    // either slot keeps the old version and no longer matches.
    ++m_Messages.m_GoodsVersion[picker];
    ++m_Messages.m_GoodsVersion[partner];
    const ENetHubResult result = decision.m_Done ? ENetHubResult::Done : ENetHubResult::Refused;
    AnswerHub(AnswerTo(request, result, decision.m_Text), requester);
    // The partner's own request was answered with Waiting earlier, so the outcome reaches it as an
    // unasked answer with number 0.
    const SNetHubAnswer partnerAnswer{
        0, static_cast<uint8_t>(partner), ENetHubAction::TradePick, result, 0, decision.m_Text};
    AnswerHub(partnerAnswer, nullptr);
    SendPlayerData(picker);
    SendPlayerData(partner);
}

// Every computer hears the answer with the slot's goods version; only the requester's copy carries the
// request's number.
void VandekNet::AnswerHub(const SNetHubAnswer& answer, VandekConnection* const requester)
{
    SNetHubAnswer sent = answer;
    sent.m_Version = m_Messages.m_GoodsVersion[answer.m_Slot];
    for (auto& [socket, record] : m_Records)
    {
        if (record.m_JoinState >= kJoinJoined)
        {
            Corvath::NetPacketRef packet = Corvath::PacketOps::NewPacket(MSG_MENU_CONTROL_BULK, 128);
            SNetHubAnswer copy = sent;
            // Each computer counts its own requests, so the others get 0 and cannot take this for
            // the answer to a request of theirs with the same number.
            copy.m_Request = &record == requester ? answer.m_Request : 0;
            WriteHubAnswer(*packet, copy);
            SendTo(record, packet);
        }
    }
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnHubAnswer(sent);
    }
}

int VandekNet::OnHubAnswer(VandekConnection& record, Corvath::NetPacket& packet)
{
    const std::optional<SNetHubAnswer> answer = ReadHubAnswer(packet);
    if (m_Hosting)
    {
        CountViolation(record, "hub answer sent to the host");
        return 1;
    }
    if (!answer)
    {
        return Malformed(record, MSG_MENU_CONTROL_BULK);
    }
    // Stored even when no receiver listens, because RequestHubAction quotes it in the next pick of
    // this slot.
    m_Messages.m_GoodsVersion[answer->m_Slot] = answer->m_Version;
    if (m_Messages.m_Receiver != nullptr)
    {
        m_Messages.m_Receiver->OnHubAnswer(*answer);
    }
    return 1;
}
