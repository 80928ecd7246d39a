/*
 * Reports what the builder is showing, read from the controls themselves, except for the kind icon
 * names, which come from the stored list.
 */
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"

namespace
{
// Gives an empty text for a null control, which is how a stat that is not on a panel reads.
std::string TextOf(const Corvath::CStaticText* const text)
{
    return text != nullptr ? text->GetText() : std::string();
}
} // namespace

std::string CShipBuilder::GetHullName() const
{
    return TextOf(m_HullName);
}

std::string CShipBuilder::GetDescription() const
{
    return TextOf(m_Description);
}

std::string CShipBuilder::GetHeader() const
{
    return TextOf(m_Header);
}

std::string CShipBuilder::GetNoMatchingText() const
{
    return TextOf(m_NoMatching);
}

bool CShipBuilder::IsNoMatchingShown() const
{
    return m_NoMatching != nullptr && m_NoMatching->IsVisible();
}

std::string CShipBuilder::GetStatText(const int32_t stat, const bool advanced) const
{
    // The range check comes before the cast, since -1 as a size_t would index far past the array.
    if (stat < 0 || stat >= kBuilderStatCount)
    {
        return {};
    }
    return TextOf((advanced ? m_Advanced : m_Basic).m_Values[static_cast<size_t>(stat)]);
}

Corvath::IFrame* CShipBuilder::GetStatIcon(const int32_t stat, const bool advanced) const
{
    if (stat < 0 || stat >= kBuilderStatCount)
    {
        return nullptr;
    }
    return (advanced ? m_Advanced : m_Basic).m_Icons[static_cast<size_t>(stat)];
}

bool CShipBuilder::IsMessageOpen() const
{
    // Holding a popup is not enough: it counts as open only while it has a parent frame.
    return m_Popup != nullptr && m_Popup->GetParent() != nullptr;
}

std::string CShipBuilder::GetMessage() const
{
    return m_Popup != nullptr ? m_Popup->GetMessage() : std::string();
}

std::vector<std::string> CShipBuilder::GetKindIconNames() const
{
    return {m_KindIconNames.begin(), m_KindIconNames.end()};
}
