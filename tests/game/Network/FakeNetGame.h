/*
 * Stands in for the game and the hub behind one machine's network layer, with a small ledger per
 * slot in place of real players. Incoming messages either overwrite a stored value, such as money,
 * doors or settings, or add a line to the event list. Hub requests go through Decide and agreed
 * trades through Trade, both changing the ledgers directly. WritePlayerData and OnPlayerData are
 * two ends of one format, which carries a ledger from one machine to another.
 */
#pragma once

#include "Network/NetGameReceiver.h"
#include "Network/NetPayloadReader.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A player's economy as the fake hub keeps it: money, the definition ids it holds, and its trade offer
// (inventory indexes and money).
struct SFakeLedger
{
    uint32_t m_Money = 0;
    std::vector<uint32_t> m_Items;
    std::vector<uint32_t> m_OfferedItems;
    uint32_t m_OfferedMoney = 0;
    // Offers are left out, since WritePlayerData does not send them: two machines count as equal
    // once money and items agree, item order included.
    bool operator==(const SFakeLedger& other) const
    {
        return m_Money == other.m_Money && m_Items == other.m_Items;
    }
};

// The game and hub of one machine: records what the messages did and, at the host, decides the hub's
// actions with a shop whose prices are ten times the definition id.
class FakeNetGame final : public INetGameReceiver, public INetHubAuthority
{
public:
    // Limits purchases, the first player's side of a trade and the item count read from player
    // data.
    static constexpr size_t kInventorySize = 4;

    std::map<uint32_t, SNetObjectInfo> m_Objects;
    // Indexed directly by slot, like the ready flags and profiles, so slots must be 0 to 3.
    std::array<SFakeLedger, 4> m_Ledgers{};
    std::vector<std::string> m_Events;
    std::vector<SNetHubAnswer> m_Answers;
    std::optional<SNetCampaignSettings> m_Settings;
    std::optional<SNetCampaignPlayers> m_Players;
    std::optional<SNetExitMission> m_Exit;
    std::map<uint32_t, bool> m_Doors;
    std::array<bool, 4> m_Ready{};
    std::array<std::vector<uint8_t>, 4> m_Profiles;
    std::vector<uint32_t> m_Movements;
    // Counts each call of Decide, refused ones included; Trade does not add to it.
    int m_Decisions = 0;

    // Returns a copy, so a later kill of the object does not affect what the caller holds.
    std::optional<SNetObjectInfo> FindObject(uint32_t id) const override
    {
        const auto found = m_Objects.find(id);
        return found != m_Objects.end() ? std::optional(found->second) : std::nullopt;
    }
    void OnCampaignSettings(const SNetCampaignSettings& settings) override { m_Settings = settings; }
    void OnCampaignPlayers(const SNetCampaignPlayers& players) override { m_Players = players; }
    void OnCampaignMovement(uint32_t code) override { m_Movements.push_back(code); }
    void OnControllerChanged(int slot) override { Note("controller", slot); }
    void OnReadyChanged(int slot, bool ready) override { m_Ready[slot] = ready; }
    void OnMenuState(const SNetMenuState& state) override { Note("menu state", state.m_Slot); }
    void OnActionSelector(int slot, uint32_t) override { Note("selector", slot); }
    void OnVoiceActive(uint8_t bits) override { Note("voice", bits); }
    void OnPlayerProfile(int slot, std::span<const uint8_t> image) override
    {
        Note("profile", slot);
        m_Profiles[slot].assign(image.begin(), image.end());
    }
    bool OnPlayerData(int slot, std::span<const uint8_t> state) override;
    void OnMoney(int slot, uint32_t money) override { m_Ledgers[slot].m_Money = money; }
    void OnCursor(int slot, const std::array<uint32_t, 4>&) override { Note("cursor", slot); }
    void OnHubAnswer(const SNetHubAnswer& answer) override { m_Answers.push_back(answer); }
    void OnLatencies(const SNetLatencies&) override { Note("latencies", 0); }
    void OnKillObject(uint32_t id, bool) override
    {
        // Erasing an unknown id does nothing, but the kill is still noted, so repeated kills show
        // up in the events.
        m_Objects.erase(id);
        Note("kill", static_cast<int>(id));
    }
    void OnTeleportObject(const SNetTeleport& teleport) override
    {
        Note("teleport", static_cast<int>(teleport.m_NetworkId));
    }
    void OnDoorState(uint32_t id, bool open) override { m_Doors[id] = open; }
    void OnExitMission(const SNetExitMission& exit) override { m_Exit = exit; }
    void OnGravityTarget(const SNetGravityTarget& target) override
    {
        Note("gravity", static_cast<int>(target.m_Slot));
    }
    void OnTeleportEffect(const SNetTeleportEffect&) override { Note("teleport effect", 0); }
    void OnUnpause() override { Note("unpause", 0); }

    SNetHubDecision Decide(const SNetHubRequest& request) override;
    SNetHubDecision Trade(int pickedFirst, int pickedLast) override;
    void ClearTradeOffer(int slot) override
    {
        m_Ledgers[slot].m_OfferedItems.clear();
        m_Ledgers[slot].m_OfferedMoney = 0;
    }
    bool WritePlayerData(int slot, Corvath::NetPacket& packet) override;

    // The texts shown to a slot's player, in order.
    std::vector<std::string> TextsFor(int slot) const
    {
        std::vector<std::string> texts;
        for (const SNetHubAnswer& answer : m_Answers)
        {
            // Answers without text, such as the one Decide gives for a successful purchase, stay
            // in the answer list but are skipped here.
            if (answer.m_Slot == slot && !answer.m_Text.empty())
            {
                texts.push_back(answer.m_Text);
            }
        }
        return texts;
    }

private:
    void Note(const std::string& what, int value) { m_Events.push_back(what + " " + std::to_string(value)); }
};

inline bool FakeNetGame::OnPlayerData(int slot, std::span<const uint8_t> state)
{
    Corvath::NetPacket packet(std::vector<uint8_t>(state.begin(), state.end()));
    CNetPayloadReader reader(packet);
    // Decoded into a local ledger first, so a payload that fails the check below leaves the slot's
    // ledger as it was.
    SFakeLedger ledger;
    ledger.m_Money = reader.U32();
    const uint32_t count = reader.U32Upto(kInventorySize);
    for (uint32_t i = 0; i < count; ++i)
    {
        ledger.m_Items.push_back(reader.U32());
    }
    if (!reader.Complete())
    {
        return false;
    }
    // Replaces the whole ledger; as the local one has no offers, any pending trade offer of the
    // slot is dropped too.
    m_Ledgers[slot] = ledger;
    return true;
}

inline bool FakeNetGame::WritePlayerData(int slot, Corvath::NetPacket& packet)
{
    // The order must match OnPlayerData: money, item count, then the ids. Money 100 with items 3
    // and 5 is written as 100, 2, 3, 5.
    packet.WriteUint32(m_Ledgers[slot].m_Money);
    packet.WriteUint32(static_cast<uint32_t>(m_Ledgers[slot].m_Items.size()));
    for (const uint32_t item : m_Ledgers[slot].m_Items)
    {
        packet.WriteUint32(item);
    }
    return true;
}

inline SNetHubDecision FakeNetGame::Decide(const SNetHubRequest& request)
{
    ++m_Decisions;
    SFakeLedger& ledger = m_Ledgers[request.m_Slot];
    // The item field changes meaning with the action: a definition id when buying, an inventory
    // index when selling, and an offer slot when trading.
    switch (request.m_Action)
    {
    case ENetHubAction::Buy:
        if (ledger.m_Items.size() >= kInventorySize)
        {
            return {false, "Inventory is full!"};
        }
        // Item 3 costs 30, so a ledger with 100 is left with 70, and one with 29 is refused
        // unchanged.
        if (ledger.m_Money < request.m_Item * 10)
        {
            return {false, "Not enough funds!"};
        }
        ledger.m_Money -= request.m_Item * 10;
        ledger.m_Items.push_back(request.m_Item);
        return {true, ""};
    case ENetHubAction::Sell:
        if (request.m_Item >= ledger.m_Items.size())
        {
            return {false, ""};
        }
        // The refund must come before the erase, because afterwards the index names the next item
        // or none.
        ledger.m_Money += ledger.m_Items[request.m_Item] * 10;
        ledger.m_Items.erase(ledger.m_Items.begin() + request.m_Item);
        return {true, ""};
    case ENetHubAction::TradeOffer:
        // Offer slot 4 is the money offer, capped at what the player has: offering 500 with 100 in
        // hand records 100. A later money offer replaces the earlier one.
        if (request.m_Item == 4)
        {
            ledger.m_OfferedMoney = std::min(request.m_Value, ledger.m_Money);
        }
        else if (request.m_Value < ledger.m_Items.size())
        {
            ledger.m_OfferedItems.push_back(request.m_Value);
        }
        return {true, ""};
    default:
        return {false, ""};
    }
}

inline SNetHubDecision FakeNetGame::Trade(int pickedFirst, int pickedLast)
{
    SFakeLedger& first = m_Ledgers[pickedFirst];
    SFakeLedger& last = m_Ledgers[pickedLast];
    // Checked before anything moves, so a refusal leaves both ledgers untouched. A first player
    // with 4 items who gives 1 and gets 1 stays at 4 and passes; getting 2 would make 5 and is
    // refused.
    if (first.m_Items.size() + last.m_OfferedItems.size() - first.m_OfferedItems.size() > kInventorySize)
    {
        return {false, "First is Overloaded"};
    }
    // Offers are indexes into the list as it stands, so the list is rebuilt rather than erased
    // from item by item, which would shift later indexes. Items 3, 5, 7 with indexes 0 and 2
    // offered give back 3 and 7 and keep 5.
    const auto take = [](SFakeLedger& from)
    {
        std::vector<uint32_t> moved;
        for (const uint32_t index : from.m_OfferedItems)
        {
            moved.push_back(from.m_Items[index]);
        }
        std::vector<uint32_t> kept;
        for (uint32_t i = 0; i < from.m_Items.size(); ++i)
        {
            if (std::find(from.m_OfferedItems.begin(), from.m_OfferedItems.end(), i) ==
                from.m_OfferedItems.end())
            {
                kept.push_back(from.m_Items[i]);
            }
        }
        from.m_Items = kept;
        return moved;
    };
    // Both sides give before either receives, so the offered indexes are applied to each player's
    // own items alone.
    const std::vector<uint32_t> toLast = take(first);
    const std::vector<uint32_t> toFirst = take(last);
    first.m_Items.insert(first.m_Items.end(), toFirst.begin(), toFirst.end());
    last.m_Items.insert(last.m_Items.end(), toLast.begin(), toLast.end());
    // The unsigned difference may wrap, but the sum comes out right: with 100 in hand, offering 30
    // against 10 gives 80, and the other side gains 20. The offers themselves are still set
    // afterwards; ClearTradeOffer empties them.
    first.m_Money += last.m_OfferedMoney - first.m_OfferedMoney;
    last.m_Money += first.m_OfferedMoney - last.m_OfferedMoney;
    return {true, "Trade Successful"};
}
