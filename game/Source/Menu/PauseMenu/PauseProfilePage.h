#pragma once

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <functional>

namespace Corvath
{
class CCheckBox;
class CScreen;
class CSlider;
} // namespace Corvath

class CMenuPageBuilder;
struct SPlayerProfile;

enum EProfileOption : size_t
{
    PROFILE_RELATIVE_MOVE = 0,
    PROFILE_RELATIVE_AIM,
    PROFILE_AUTO_HOTKEYS,
    PROFILE_LOCK_ATTACK,
    PROFILE_LOCK_GRAVITY,
    PROFILE_FREE_CURSOR,
};
inline constexpr size_t kProfileOptionCount = 6;

// The pause menu's Profile page: the owner's six control preferences and the aim sensitivity (slow 0.05
// to fast 5.05 in 101 steps). Showing it only reads the profile; a change the user makes goes into the
// profile at once and is sent to the other computers; a sensitivity change also sets the pointer speed.
class CPauseProfilePage
{
public:
    static constexpr int32_t kSteps = 101;

    struct SHooks
    {
        std::function<void()> changed;                  // the profile is to be sent
        std::function<void(float sensitivity)> pointer; // the new sensitivity for the menu's pointer
    };

    CPauseProfilePage(const CMenuPageBuilder& builder, Corvath::CScreen* page, SHooks hooks);
    CPauseProfilePage(const CPauseProfilePage&) = delete;
    CPauseProfilePage& operator=(const CPauseProfilePage&) = delete;

    // The profile the page edits; null for none.
    void SetProfile(SPlayerProfile* profile) { m_Profile = profile; }
    void Fill();

    Corvath::CCheckBox* GetOption(EProfileOption option) const { return m_Options[option]; }
    Corvath::CSlider* GetSensitivity() const { return m_Sensitivity; }

private:
    bool& Flag(EProfileOption option) const;
    static bool OnOption(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSensitivity(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    SHooks m_Hooks;
    SPlayerProfile* m_Profile = nullptr;
    std::array<Corvath::CCheckBox*, kProfileOptionCount> m_Options{};
    Corvath::CSlider* m_Sensitivity = nullptr;
};

// The slider's value for a sensitivity, and the sensitivity a slider value gives (0.05 at 0, 5.05 at 1).
float SensitivitySliderValue(float sensitivity);
float SliderSensitivity(float value);
