#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvath
{
class CSlider;
class CStaticImage;
class CStaticText;
} // namespace Corvath

class CProfileManager;
struct SGlowSet;
struct SPlayerProfile;

// What the main menu's Customize page and the hub's customise screen edit the same way: the six control
// options, a colour on three byte sliders and a glow set on a carousel of five pictures.

enum ECustomizeOption : size_t
{
    CUSTOMIZE_RELATIVE_MOVE = 0,
    CUSTOMIZE_LOCK_ATTACK,
    CUSTOMIZE_RELATIVE_AIM,
    CUSTOMIZE_LOCK_GRAVITY,
    CUSTOMIZE_AUTO_HOTKEYS,
    CUSTOMIZE_FREE_CURSOR,
};
inline constexpr size_t kCustomizeOptionCount = 6;

// Whether a control's change event came from the user (its parameter byte is set); what the program sets
// stores nothing.
bool ChangedByUser(const void* parameter);

// The profile's flag behind an option's check box.
bool& ProfileOption(SPlayerProfile& profile, ECustomizeOption option);

// The "Aim Sensitivity" caption turns white while the pointer is over the slider, light grey again when it
// leaves. The caption must live as long as the slider.
void AddSensitivityCaptionHighlight(Corvath::CSlider& slider, Corvath::CStaticText& caption);

// Red, green and blue sliders of 256 steps each; a missing slider counts as 0.
using ColourSliders = std::array<Corvath::CSlider*, 3>;
inline constexpr int32_t kColourSliderSteps = 256;
// The slider's byte: its step, which is its value times 255 without rounding error.
uint32_t ColourSliderByte(const Corvath::CSlider* slider);
// The opaque colour of the three sliders.
uint32_t ColourOfSliders(const ColourSliders& sliders);
// Puts each slider on its byte of the colour (alpha is not shown).
void PlaceColourSliders(const ColourSliders& sliders, uint32_t colour);

// Five pictures, the glow at the slider's step in the middle and its neighbours either side.
inline constexpr size_t kGlowCarouselSize = 5;
using GlowCarousel = std::array<Corvath::CStaticImage*, kGlowCarouselSize>;
// Shows the glow list's entries around step (none where the list has no entry) and returns the middle
// one; null without profiles or beyond the list.
const SGlowSet* FillGlowCarousel(const GlowCarousel& carousel, const CProfileManager* profiles, int32_t step);
