/*
 * Builds one player's money row and keeps it up to date. The constructor makes the container, coin
 * and texts once; Show then only rewrites the strings, and MoveTo hands the same container from
 * screen to screen, so the amount last shown travels with it.
 */
#include "Menu/CampaignMenu/HubMoneyDisplay.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Interface/Container.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

#include <string>

CHubMoneyDisplay::CHubMoneyDisplay(const CMenuPageBuilder& builder, Corvath::IFrame& parent,
                                   const Corvath::CountedPtr<Corvath::CModel>& coin)
{
    const Corvath::CInterfaceFactory& factory = *builder.GetInterface().GetFactory();
    m_Container = factory.CreateContainer(&parent, 0.0f, 0.0f, kWidth, kHeight);
    m_Container->SetAnchor(Corvath::ANCHOR_NORTH_WEST);
    m_Coin = dynamic_cast<Corvath::CStaticModel*>(
        factory.CreateStaticModel(m_Container, -kWidth / 2.0f + kHeight / 2.0f, 0.0f, kHeight, kHeight));
    // The cast gives null for a control that is not a static model, and the coin model may be null
    // too; either way the row goes on without a spinning coin.
    if (m_Coin != nullptr && coin)
    {
        m_Coin->SetModel(coin.Get());
        // Turns for good, from the start of the animation at its own speed.
        m_Coin->PlayAnimation(kSpin, 0.0f, 1.0f, 1.0f, true);
    }
    m_Amount = builder.AddText(m_Container, MenuColours::kNormal, "Scraps", 0.0f, 0.0f, kWidth, kHeight);
    m_Amount->SetVisible(false);
    for (size_t digit = 0; digit < kMoneyDigits; ++digit)
    {
        // The centres run from -2.25 for the millions to 1.35 for the units.
        const float x = kFirstDigitX + kDigitWidth * static_cast<float>(digit);
        m_Digits[digit] =
            builder.AddText(m_Container, MenuColours::kNormal, "0", x, 0.0f, kDigitWidth, kHeight);
    }
}

void CHubMoneyDisplay::Show(const uint32_t amount, const uint32_t maximum)
{
    // Stays exact above 9,999,999, where the digits stop.
    m_Amount->SetString(std::to_string(amount));
    const std::array<std::string, kMoneyDigits> texts = MoneyDigitTexts(amount, maximum);
    for (size_t digit = 0; digit < kMoneyDigits; ++digit)
    {
        m_Digits[digit]->SetString(texts[digit]);
    }
}

void CHubMoneyDisplay::MoveTo(Corvath::IFrame& frame, const float x, const float y)
{
    // Moving within the same frame changes the position alone and leaves the container's place
    // among the children.
    if (m_Container->GetParent() != &frame)
    {
        m_Container->RemoveFromParent();
        frame.AddChild(m_Container);
    }
    m_Container->SetPosition(x, y);
}
