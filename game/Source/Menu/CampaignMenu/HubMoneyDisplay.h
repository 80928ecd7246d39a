#pragma once

#include "Menu/CampaignMenu/HubMoney.h"

#include "Graphics/Model.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>

namespace Corvath
{
class CStaticModel;
class CStaticText;
class IFrame;
} // namespace Corvath

class CMenuPageBuilder;

// A hub player menu's money: a 7.5 x 1 container with the spinning coin at its left, a hidden text that
// holds the amount as a plain number, and the seven digits. The main screen and the item screens each take
// it in turn.
class CHubMoneyDisplay
{
public:
    static constexpr float kWidth = 7.5f;
    static constexpr float kHeight = 1.0f;
    // Close enough that the ones end left of a centred title picture's letters and of the property
    // screen's previous button, both within the container's width.
    static constexpr float kDigitWidth = 0.6f;
    // The first digit's centre, from the container's centre: right of the coin, which is as wide as high.
    static constexpr float kFirstDigitX = -kWidth / 2.0f + kHeight + 0.5f;
    static constexpr const char* kSpin = "spin";

    // A null coin model shows no coin; the container is made on the parent.
    CHubMoneyDisplay(const CMenuPageBuilder& builder, Corvath::IFrame& parent,
                     const Corvath::CountedPtr<Corvath::CModel>& coin);
    CHubMoneyDisplay(const CHubMoneyDisplay&) = delete;
    CHubMoneyDisplay& operator=(const CHubMoneyDisplay&) = delete;

    // The digits in the limit colour from the maximum on.
    void Show(uint32_t amount, uint32_t maximum);
    // The container goes onto the frame with its top left corner at (x, y).
    void MoveTo(Corvath::IFrame& frame, float x, float y);

    Corvath::IFrame* GetContainer() const { return m_Container; }
    Corvath::CStaticModel* GetCoin() const { return m_Coin; }
    Corvath::CStaticText* GetAmountText() const { return m_Amount; }
    const std::array<Corvath::CStaticText*, kMoneyDigits>& GetDigits() const { return m_Digits; }

private:
    Corvath::IFrame* m_Container = nullptr;
    Corvath::CStaticModel* m_Coin = nullptr;
    Corvath::CStaticText* m_Amount = nullptr;
    std::array<Corvath::CStaticText*, kMoneyDigits> m_Digits{};
};
