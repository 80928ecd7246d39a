#pragma once

#include "HubShopRig.h"

#include "Menu/CampaignMenu/HubTrade.h"

#include <string>

namespace HubTesting
{

// The shop's hub with Bo playing in slot 1 beside Ana in slot 0, each with 1000 and an empty inventory.
template <typename Base> class HubTradeRigOf : public HubShopRigOf<Base>
{
protected:
    void SetUp() override
    {
        HubShopRigOf<Base>::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->JoinAs(1, "Bo");
        this->m_Hub->CloseNotice();
        ASSERT_NE(Bo(), nullptr);
        Bo()->ClearInventory();
        Bo()->SetMoney(1'000);
    }

    CPlayer* Bo() const { return this->PlayerIn(1); }
    CHubTrade& Trade(const int32_t slot) const { return this->Menu(slot).GetTrade(); }

    // A copy of the definition in the slot's player's inventory.
    CComponent* GiveTo(const int32_t slot, const int32_t id, const bool used = false)
    {
        std::unique_ptr<CComponent> clone = this->Definition(id)->Clone();
        clone->SetUsed(used);
        CComponent* const given = clone.get();
        this->PlayerIn(slot)->AddInventoryComponent(std::move(clone));
        return given;
    }
    // Main screen, Trade.
    void OpenTrade(const int32_t slot) { this->Click(this->Menu(slot).GetMainButton(3)); }
    // Slot button, then the row's "-" of the component.
    void Offer(const int32_t slot, const size_t offerSlot, const CComponent* component)
    {
        this->Click(Trade(slot).GetSlotButton(offerSlot));
        for (const CHubItemScreens::SItemRow& row : this->Menu(slot).GetItemScreens().GetInventoryRows())
        {
            if (row.m_Component == component)
            {
                this->Click(row.m_Button);
                return;
            }
        }
        ADD_FAILURE() << "no inventory row in slot " << slot;
    }
    // "Money", up arrows from the units column upwards as the amount's digits say, then OK.
    void OfferMoney(const int32_t slot, uint32_t amount)
    {
        this->Click(Trade(slot).GetMoneyButton());
        for (size_t column = kTradeMoneyColumns; column-- > 0 && amount > 0; amount /= 10)
        {
            for (uint32_t step = 0; step < amount % 10; ++step)
            {
                this->Click(Trade(slot).GetUpArrow(column));
            }
        }
        this->Click(Trade(slot).GetMoneyOk());
    }
    void Pick(const int32_t slot, const int32_t partner)
    {
        this->Click(Trade(slot).GetPartnerButton(static_cast<size_t>(partner)));
    }
    std::string NoticeOf(const int32_t slot) const
    {
        return this->Menu(slot).IsPopupOpen(HUB_POPUP_NOTICE)
                   ? this->Menu(slot).GetPopup(HUB_POPUP_NOTICE)->GetMessage()
                   : std::string("(no notice)");
    }
    void CloseNoticeOf(const int32_t slot) const
    {
        this->Menu(slot).GetPopup(HUB_POPUP_NOTICE)->RemoveFromParent();
    }
    // The offer's captions as the screen shows them: the money label, then the four slots.
    std::vector<std::string> OfferTexts(const int32_t slot) const
    {
        std::vector<std::string> texts{TextOf(Trade(slot).GetMoneyLabel())};
        for (size_t offer = 0; offer < STradeOffer::kSlots; ++offer)
        {
            texts.push_back(TextOf(Trade(slot).GetSlotCaption(offer)));
        }
        return texts;
    }
    static std::vector<std::string> EmptyOfferTexts()
    {
        return {"<0xFFAAAAAA>0", "<0xFFAAAAAA>None", "<0xFFAAAAAA>None", "<0xFFAAAAAA>None",
                "<0xFFAAAAAA>None"};
    }
    std::vector<int32_t> HeldIds(const int32_t slot) const
    {
        std::vector<int32_t> ids;
        const CPlayer* const player = this->PlayerIn(slot);
        for (int32_t index = 0; index < player->GetInventoryCount(); ++index)
        {
            ids.push_back(player->GetInventoryComponent(index)->GetDesc().m_Id);
        }
        return ids;
    }
};

using HubTradeRig = HubTradeRigOf<testing::Test>;

} // namespace HubTesting
