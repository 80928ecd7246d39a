/*
 * Connects the check boxes and slider of the Profile page to a player's profile in both
 * directions. Showing the page copies the profile into the controls, and a change by the user is
 * written back by the handlers, which then call the hooks. Both paths raise the same control
 * events, so the handlers tell them apart by the flag that comes with the event. The profile may
 * be null, in which case the controls stay as they are and changes are dropped.
 */
#include "Menu/PauseMenu/PauseProfilePage.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/PauseMenu/PauseMenuPointer.h"
#include "ProfileManager/PlayerProfile.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <utility>

namespace
{
struct SOptionLook
{
    const char* caption;
    float x;
    float y;
};
// Two columns meeting at the centre line, one unit apart.
constexpr float kFirstRowY = 3.0f;
constexpr float kBoxWidth = 10.0f;
// The order must match EProfileOption, because the position in this table becomes the check box's
// user number and is cast back to the enum.
constexpr std::array<SOptionLook, kProfileOptionCount> kOptions{{
    {"Relative Move", -kBoxWidth / 2.0f, kFirstRowY},
    {"Relative Aim", -kBoxWidth / 2.0f, kFirstRowY - 1.0f},
    {"Auto Hotkeys", -kBoxWidth / 2.0f, kFirstRowY - 2.0f},
    {"Lock Attack", kBoxWidth / 2.0f, kFirstRowY},
    {"Lock Gravity", kBoxWidth / 2.0f, kFirstRowY - 1.0f},
    {"Free Cursor", kBoxWidth / 2.0f, kFirstRowY - 2.0f},
}};
constexpr float kSensitivityCaptionY = kFirstRowY - 4.0f;
constexpr float kSliderY = kFirstRowY - 5.0f;
constexpr float kSliderWidth = 10.0f;
// One slider step is 0.01, as 101 positions divide 0 to 1 into 100 parts. It also serves as the
// offset that keeps the lowest position above a sensitivity of zero.
constexpr float kSensitivityStep = 0.01f;
constexpr float kSensitivityScale = 5.0f;

// The event's parameter points to a byte that is nonzero for a change by the user. A null
// parameter counts as a program change.
bool ByUser(const void* const parameter)
{
    return parameter != nullptr && *static_cast<const uint8_t*>(parameter) != 0;
}
} // namespace

float SensitivitySliderValue(const float sensitivity)
{
    // The default 2.5 becomes 2.5 / 5 - 0.01 = 0.49. Limiting the input first keeps the result
    // within 0 to 1, apart from float rounding.
    return UsableSensitivity(sensitivity) / kSensitivityScale - kSensitivityStep;
}

float SliderSensitivity(const float value)
{
    // The inverse of SensitivitySliderValue: 0.49 gives (0.49 + 0.01) * 5 = 2.5. The limiter also
    // catches rounding just outside the ends.
    return UsableSensitivity((value + kSensitivityStep) * kSensitivityScale);
}

// The handlers receive this object as a raw pointer, so it must stay at its address and outlive
// the events of the page's controls. The page itself must not be null, while controls the builder
// returns as null are left unconnected.
CPauseProfilePage::CPauseProfilePage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                                     SHooks hooks)
    : m_Hooks(std::move(hooks))
{
    builder.AddHeader(page, "Data/Menus/Profile.png");
    for (size_t option = 0; option < kProfileOptionCount; ++option)
    {
        m_Options[option] = builder.AddCheckBox(page, kOptions[option].caption, kOptions[option].x,
                                                kOptions[option].y, kBoxWidth, 1.0f);
        if (m_Options[option] != nullptr)
        {
            // OnOption finds the option through this number, so a single handler can serve all the
            // boxes.
            m_Options[option]->SetUserInt(static_cast<int32_t>(option));
            m_Options[option]->AddHandler(Corvath::kCheckBoxCode, 0, OnOption, this);
        }
    }
    builder.AddText(page, MenuColours::kNormal, "Aim Sensitivity", 0.0f, kSensitivityCaptionY, kSliderWidth,
                    1.0f);
    m_Sensitivity = builder.AddSlider(page, kSteps, 0.0f, kSliderY, kSliderWidth, 1.0f);
    if (m_Sensitivity != nullptr)
    {
        m_Sensitivity->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnSensitivity, this);
    }
    if (Corvath::CStaticText* const slow =
            builder.AddText(page, MenuColours::kNormal, "Slow", -kSliderWidth / 2.0f - 0.5f, kSliderY, 4.0f,
                            1.0f, Corvath::ANCHOR_EAST))
    {
        slow->SetAlignX(Corvath::kAlignRight);
    }
    if (Corvath::CStaticText* const fast =
            builder.AddText(page, MenuColours::kNormal, "Fast", kSliderWidth / 2.0f + 0.5f, kSliderY, 4.0f,
                            1.0f, Corvath::ANCHOR_WEST))
    {
        fast->SetAlignX(Corvath::kAlignLeft);
    }
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
}

// Gives a reference into the profile, so the same lookup serves reading in Fill and writing in
// OnOption. It dereferences the profile without a test; both callers check for null beforehand.
bool& CPauseProfilePage::Flag(const EProfileOption option) const
{
    switch (option)
    {
    case PROFILE_RELATIVE_MOVE:
        return m_Profile->m_RelativeMove;
    case PROFILE_RELATIVE_AIM:
        return m_Profile->m_RelativeAim;
    case PROFILE_AUTO_HOTKEYS:
        return m_Profile->m_AutoHotkeys;
    case PROFILE_LOCK_ATTACK:
        return m_Profile->m_LockAttack;
    case PROFILE_LOCK_GRAVITY:
        return m_Profile->m_LockGravity;
    case PROFILE_FREE_CURSOR:
        break;
    }
    // The free cursor case leaves the switch to arrive here, so the function returns a reference
    // on every path. A value outside the enum would also end up at this flag.
    return m_Profile->m_FreeCursor;
}

// Sets the controls from the profile; they raise their events as program changes, which the handlers
// leave alone.
void CPauseProfilePage::Fill()
{
    if (m_Profile == nullptr)
    {
        return;
    }
    for (size_t option = 0; option < kProfileOptionCount; ++option)
    {
        if (m_Options[option] != nullptr)
        {
            m_Options[option]->SetState(Flag(static_cast<EProfileOption>(option)) ? 1 : 0);
        }
    }
    if (m_Sensitivity != nullptr)
    {
        m_Sensitivity->SetValue(SensitivitySliderValue(m_Profile->m_AimSensitivity));
    }
}

bool CPauseProfilePage::OnOption(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                 void* const user)
{
    auto* const page = static_cast<CPauseProfilePage*>(user);
    // Without this test Fill would set off the handler for its own SetState calls, and merely
    // showing the page would report a change.
    if (!ByUser(parameter) || page->m_Profile == nullptr)
    {
        return false;
    }
    const auto option = static_cast<EProfileOption>(sender->GetUserInt());
    // State 1 is checked; any other state is stored as false. The flag is set before the hook
    // runs, so whoever sends the profile finds the new value in it.
    page->Flag(option) = page->m_Options[option]->GetState() == 1;
    if (page->m_Hooks.changed)
    {
        page->m_Hooks.changed();
    }
    return false;
}

bool CPauseProfilePage::OnSensitivity(Corvath::IFrame*, Corvath::SEvent, void* const parameter,
                                      void* const user)
{
    auto* const page = static_cast<CPauseProfilePage*>(user);
    if (!ByUser(parameter) || page->m_Profile == nullptr || page->m_Sensitivity == nullptr)
    {
        return false;
    }
    // The slider holds only its position, so the value is converted back and limited before it is
    // stored. Both hooks below run after this and see the new sensitivity.
    page->m_Profile->m_AimSensitivity = SliderSensitivity(page->m_Sensitivity->GetValue());
    if (page->m_Hooks.changed)
    {
        page->m_Hooks.changed();
    }
    if (page->m_Hooks.pointer)
    {
        page->m_Hooks.pointer(page->m_Profile->m_AimSensitivity);
    }
    return false;
}

bool CPauseProfilePage::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // Filling on every showing picks up a profile set or altered since the last time.
    static_cast<CPauseProfilePage*>(user)->Fill();
    return false;
}
