/*
 * Moves values between a player profile and the controls of a customise view, in both directions.
 * One path runs from the profile to the controls, turning ids, flags and sensitivity into
 * textures, check states and slider positions. The other starts at a slider: its step picks a
 * colour byte or a glow set, and a stored glow choice goes back to the profile as an id. The
 * functions keep no state of their own and work on the control set and profile handed in. Since
 * texts and carousels are read back from the sliders, a slider has to be placed before what
 * depends on it is refreshed.
 */
#include "Menu/Controls/ProfileEditing.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/PauseMenu/PauseProfilePage.h"
#include "ProfileManager/PlayerProfile.h"
#include "ProfileManager/ProfileManager.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{
// Bit position of each slider's byte, in slider order: red in bits 16 to 23, green in 8 to 15,
// blue in 0 to 7. Packing and unpacking share this table, so they can't disagree.
constexpr std::array<uint32_t, 3> kColourShift{16, 8, 0};

// The user pointer is cast back from void*, so the handler has to be registered with a CStaticText
// pointer, as AddSensitivityCaptionHighlight does.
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

void ColourIfMade(Corvath::CStaticImage* const image, const uint32_t colour)
{
    if (image != nullptr)
    {
        image->SetColor(colour);
    }
}

// A null set clears the texture, so a picture doesn't keep showing the glow it had before.
void ShowGlowSet(Corvath::CStaticImage* const picture, const SGlowSet* const set)
{
    if (picture != nullptr)
    {
        picture->SetTexture(set != nullptr ? set->m_Texture.Get() : nullptr);
    }
}

// The controls of one colour: the glow slider, glow picture and carousel of its glow, besides the dialogs'
// sliders and buttons both colours wear.
void TintGlowOfColour(const SCustomizeControls& controls, const ECustomizeGlow glow, const uint32_t colour)
{
    TintIfMade(controls.m_GlowSliders[glow], colour);
    ColourIfMade(controls.m_GlowPictures[glow], colour);
    for (Corvath::CStaticImage* const picture : controls.m_Carousels[glow])
    {
        ColourIfMade(picture, colour);
    }
    // These dialog controls are shared by both glows, so they wear whichever colour was tinted
    // last: primary followed by secondary leaves them in the secondary colour.
    for (Corvath::CSlider* const slider : controls.m_ColourSliders)
    {
        TintIfMade(slider, colour);
    }
    TintIfMade(controls.m_ColourOk, colour);
    TintIfMade(controls.m_ColourDialog, colour);
}
} // namespace

// The parameter is read as a single byte; an event without one counts as a program change.
bool ChangedByUser(const void* const parameter)
{
    return parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
}

const bool& ProfileOption(const SPlayerProfile& profile, const ECustomizeOption option)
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
    // Leaves the switch for the shared return below, so a value outside the enumerators also
    // yields a valid reference.
    case CUSTOMIZE_FREE_CURSOR:
        break;
    }
    return profile.m_FreeCursor;
}

bool& ProfileOption(SPlayerProfile& profile, const ECustomizeOption option)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is sound because the profile came in as non-const.
    return const_cast<bool&>(ProfileOption(std::as_const(profile), option));
}

void AddSensitivityCaptionHighlight(Corvath::CSlider& slider, Corvath::CStaticText& caption)
{
    slider.AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnSensitivityEntered, &caption);
    slider.AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnSensitivityLeft, &caption);
}

uint32_t ColourSliderByte(const Corvath::CSlider* const slider)
{
    // Clamped while still signed: a negative step cast first would become a huge number and spill
    // into the other colours' bits.
    return slider != nullptr ? static_cast<uint32_t>(std::clamp(slider->GetStep(), 0, 255)) : 0u;
}

uint32_t ColourOfSliders(const ColourSliders& sliders)
{
    // Alpha starts full and each byte is ORed into its own place: steps 255, 128 and 0 give
    // 0xFFFF8000.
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
            // The shift binds tighter than the mask, so 0xFF336699 puts the sliders on 0x33, 0x66
            // and 0x99, that is 51, 102 and 153.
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
        // The sign is tested before the cast, since -1 as size_t would be a huge index.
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
    // Looked up afresh, so the caller gets the middle set even when the middle picture was not
    // made.
    return entry(0);
}

int32_t& ProfileGlowSet(SPlayerProfile& profile, const ECustomizeGlow glow)
{
    return glow == GLOW_FIRST ? profile.m_GlowSet1 : profile.m_GlowSet2;
}

int32_t ProfileGlowSet(const SPlayerProfile& profile, const ECustomizeGlow glow)
{
    return glow == GLOW_FIRST ? profile.m_GlowSet1 : profile.m_GlowSet2;
}

void ShowProfileOnControls(const SCustomizeControls& controls, const SPlayerProfile& profile,
                           const CProfileManager* const profiles)
{
    for (size_t glow = 0; glow < kCustomizeGlowCount; ++glow)
    {
        const int32_t id = ProfileGlowSet(profile, static_cast<ECustomizeGlow>(glow));
        // The profile holds a glow set's id, so the set is found by id here, whereas the carousel
        // goes by position in the list.
        ShowGlowSet(controls.m_GlowPictures[glow], profiles != nullptr ? profiles->FindGlowSet(id) : nullptr);
    }
    for (size_t option = 0; option < kCustomizeOptionCount; ++option)
    {
        if (controls.m_Options[option] != nullptr)
        {
            controls.m_Options[option]->SetState(
                ProfileOption(profile, static_cast<ECustomizeOption>(option)) ? 1 : 0);
        }
    }
    if (controls.m_Sensitivity != nullptr)
    {
        controls.m_Sensitivity->SetValue(SensitivitySliderValue(profile.m_AimSensitivity));
        controls.m_Sensitivity->SetEnabled(true);
    }
}

void TurnGlowPictures(const SCustomizeControls& controls, const double seconds, const bool picturesShown)
{
    const auto angle = static_cast<float>(seconds);
    const bool carouselsShown = IsDialogOpen(controls.m_GlowDialog);
    for (size_t glow = 0; glow < kCustomizeGlowCount; ++glow)
    {
        // The angle is set from the clock rather than added up, so skipped frames cause no drift
        // and both pictures stay mirrored.
        const float turn = glow == GLOW_FIRST ? angle : -angle;
        if (picturesShown && controls.m_GlowPictures[glow] != nullptr)
        {
            controls.m_GlowPictures[glow]->SetAngle(turn);
        }
        Corvath::CStaticImage* const middle = controls.m_Carousels[glow][kGlowCarouselSize / 2];
        if (carouselsShown && middle != nullptr)
        {
            middle->SetAngle(turn);
        }
    }
}

bool IsDialogOpen(const Corvath::CDialog* const dialog)
{
    return dialog != nullptr && dialog->GetParent() != nullptr;
}

bool CloseCustomizeDialog(const SCustomizeControls& controls)
{
    // The colour dialog is tried first and the function returns after one removal, so a single
    // call closes at most one dialog.
    for (Corvath::CDialog* const dialog : {controls.m_ColourDialog, controls.m_GlowDialog})
    {
        if (IsDialogOpen(dialog))
        {
            dialog->RemoveFromParent();
            return true;
        }
    }
    return false;
}

void TintIfMade(Corvath::IFrame* const frame, const uint32_t colour)
{
    if (frame != nullptr)
    {
        Corvath::TintControl(*frame, colour);
    }
}

void TintPrimaryControls(const SCustomizeControls& controls, const uint32_t colour)
{
    // The casts give the braced list one element type, which its deduction requires; the slider
    // and dialog pointers would otherwise differ from the IFrame pointers.
    for (Corvath::IFrame* const frame : {controls.m_GlowButton, controls.m_PrimaryButton, controls.m_GlowOk,
                                         static_cast<Corvath::IFrame*>(controls.m_Sensitivity),
                                         static_cast<Corvath::IFrame*>(controls.m_GlowDialog)})
    {
        TintIfMade(frame, colour);
    }
    for (Corvath::CCheckBox* const box : controls.m_Options)
    {
        TintIfMade(box, colour);
    }
    TintGlowOfColour(controls, GLOW_FIRST, colour);
}

void TintSecondaryControls(const SCustomizeControls& controls, const uint32_t colour)
{
    TintIfMade(controls.m_SecondaryButton, colour);
    TintGlowOfColour(controls, GLOW_SECOND, colour);
}

void ShowColourValue(const SCustomizeControls& controls, const ECustomizeColour colour)
{
    if (controls.m_ColourValues[colour] != nullptr)
    {
        // The number comes from the slider, not from the caller, so the slider must already stand
        // on its new step.
        controls.m_ColourValues[colour]->SetString(
            MenuColours::kNormal + std::to_string(ColourSliderByte(controls.m_ColourSliders[colour])));
    }
}

uint32_t PlaceColourDialog(const SCustomizeControls& controls, const uint32_t colour)
{
    PlaceColourSliders(controls.m_ColourSliders, colour);
    for (size_t index = 0; index < controls.m_ColourSliders.size(); ++index)
    {
        ShowColourValue(controls, static_cast<ECustomizeColour>(index));
    }
    // Read back from the sliders instead of returning the argument: the alpha becomes 0xFF, and a
    // missing slider contributes 0. With no green slider, 0x80336699 comes back as 0xFF330099.
    return ColourOfSliders(controls.m_ColourSliders);
}

bool TakeColourSliderMove(const SCustomizeControls& controls, const int32_t index,
                          const void* const parameter)
{
    // The index is checked before it becomes an enumerator, because it then subscripts arrays of
    // three; 0 to 2 pass.
    if (!ChangedByUser(parameter) || index < 0 || index > static_cast<int32_t>(COLOUR_BLUE))
    {
        return false;
    }
    ShowColourValue(controls, static_cast<ECustomizeColour>(index));
    return true;
}

void PlaceGlowDialog(const SCustomizeControls& controls, const SPlayerProfile& profile,
                     const CProfileManager* const profiles)
{
    for (size_t glow = 0; glow < kCustomizeGlowCount; ++glow)
    {
        const int32_t id = ProfileGlowSet(profile, static_cast<ECustomizeGlow>(glow));
        if (controls.m_GlowSliders[glow] != nullptr)
        {
            // Turns the stored id into a list position, the reverse of what UpdateGlowCarousel
            // stores. This comes before the carousel is filled, which reads the slider's step.
            controls.m_GlowSliders[glow]->SetStep(
                static_cast<uint32_t>(profiles != nullptr ? profiles->GetGlowSetIndex(id) : 0));
        }
        // The null store keeps opening the dialog from overwriting the profile's choice.
        UpdateGlowCarousel(controls, static_cast<ECustomizeGlow>(glow), profiles, nullptr);
    }
}

void UpdateGlowCarousel(const SCustomizeControls& controls, const ECustomizeGlow glow,
                        const CProfileManager* const profiles, SPlayerProfile* const store)
{
    const Corvath::CSlider* const slider = controls.m_GlowSliders[glow];
    // The carousel is refilled with or without a store; a missing slider counts as step 0.
    const SGlowSet* const middle =
        FillGlowCarousel(controls.m_Carousels[glow], profiles, slider != nullptr ? slider->GetStep() : 0);
    // The glow picture keeps showing the profile's glow until the user picks another.
    if (store == nullptr)
    {
        return;
    }
    ShowGlowSet(controls.m_GlowPictures[glow], middle);
    // Keeps the set's id rather than the slider's step, so picture and profile change together.
    ProfileGlowSet(*store, glow) = middle != nullptr ? middle->m_Id : 0;
}

bool GlowSliderMovedByUser(const int32_t glow, const void* const parameter)
{
    // Accepts just the two glow values, so a caller may use the number as an ECustomizeGlow index
    // once this returns true.
    return ChangedByUser(parameter) &&
           (glow == static_cast<int32_t>(GLOW_FIRST) || glow == static_cast<int32_t>(GLOW_SECOND));
}
