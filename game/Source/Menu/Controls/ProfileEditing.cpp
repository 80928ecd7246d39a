#include "Menu/Controls/ProfileEditing.h"

#include "Menu/MainMenu/MenuColours.h"
#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileManager.h"

#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <algorithm>
#include <string>

namespace
{
constexpr std::array<uint32_t, 3> kColourShift{16, 8, 0};

bool OnSensitivityEntered(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<Corvath::CStaticText*>(user)->SetString(MenuColours::kHighlighted +
                                                        std::string("Aim Sensitivity"));
    return false;
}

bool OnSensitivityLeft(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<Corvath::CStaticText*>(user)->SetString(MenuColours::kNormal +
                                                        std::string("Aim Sensitivity"));
    return false;
}
} // namespace

bool ChangedByUser(const void* const parameter)
{
    return parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
}

bool& ProfileOption(SPlayerProfile& profile, const ECustomizeOption option)
{
    switch (option)
    {
    case CUSTOMIZE_RELATIVE_MOVE:
        return profile.m_RelativeMove;
    case CUSTOMIZE_LOCK_ATTACK:
        return profile.m_LockAttack;
    case CUSTOMIZE_RELATIVE_AIM:
        return profile.m_RelativeAim;
    case CUSTOMIZE_LOCK_GRAVITY:
        return profile.m_LockGravity;
    case CUSTOMIZE_AUTO_HOTKEYS:
        return profile.m_AutoHotkeys;
    case CUSTOMIZE_FREE_CURSOR:
        break;
    }
    return profile.m_FreeCursor;
}

void AddSensitivityCaptionHighlight(Corvath::CSlider& slider, Corvath::CStaticText& caption)
{
    slider.AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnSensitivityEntered, &caption);
    slider.AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnSensitivityLeft, &caption);
}

uint32_t ColourSliderByte(const Corvath::CSlider* const slider)
{
    return slider != nullptr ? static_cast<uint32_t>(std::clamp(slider->GetStep(), 0, 255)) : 0u;
}

uint32_t ColourOfSliders(const ColourSliders& sliders)
{
    uint32_t colour = 0xFF000000u;
    for (size_t index = 0; index < sliders.size(); ++index)
    {
        colour |= ColourSliderByte(sliders[index]) << kColourShift[index];
    }
    return colour;
}

void PlaceColourSliders(const ColourSliders& sliders, const uint32_t colour)
{
    for (size_t index = 0; index < sliders.size(); ++index)
    {
        if (sliders[index] != nullptr)
        {
            sliders[index]->SetStep(colour >> kColourShift[index] & 0xFFu);
        }
    }
}

const SGlowSet* FillGlowCarousel(const GlowCarousel& carousel, const CProfileManager* const profiles,
                                 const int32_t step)
{
    const auto entry = [profiles, step](const int32_t offset) -> const SGlowSet*
    {
        const int32_t index = step + offset;
        return index >= 0 && profiles != nullptr ? profiles->GetGlowSet(static_cast<size_t>(index)) : nullptr;
    };
    for (size_t place = 0; place < kGlowCarouselSize; ++place)
    {
        const SGlowSet* const set =
            entry(static_cast<int32_t>(place) - static_cast<int32_t>(kGlowCarouselSize / 2));
        if (carousel[place] != nullptr)
        {
            carousel[place]->SetTexture(set != nullptr ? set->m_Texture.Get() : nullptr);
        }
    }
    return entry(0);
}
