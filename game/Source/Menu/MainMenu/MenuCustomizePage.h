#pragma once

#include "Interface/Frame.h"
#include "Menu/Controls/ProfileEditing.h"
#include "Menu/MainMenu/MenuSounds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Corvath
{
class CCheckBox;
class CDialog;
class CListElement;
class CScreen;
class CSlider;
class CStaticImage;
class CStaticText;
} // namespace Corvath

class CCustomDock;
class CMenuPageBuilder;
class CProfileManager;
struct SPlayerProfile;

// The Customize page: one profile's control options, aim sensitivity, glow sets and colours, edited in
// the profile at once (the profile manager writes it later). A colour dialog of three sliders and a glow
// dialog of two carousels edit the colours and the glows; the page's controls wear the profile's colours
// while it is open, and its two glow pictures turn. Only changes the user makes reach the profile: what
// the page sets when it opens stores nothing. The "Game Actions" box holds the dock editor.
class CCustomizePage : public CCustomizeControlsView
{
public:
    static constexpr int32_t kSensitivitySteps = 101;
    static constexpr int32_t kColourSteps = kColourSliderSteps;
    static constexpr size_t kCarouselSize = kGlowCarouselSize;

    using EColour = ECustomizeColour;
    using enum ECustomizeColour;
    using EGlow = ECustomizeGlow;
    using enum ECustomizeGlow;

    struct SHooks
    {
        // The profile's row of the Profiles list takes the profile's new primary colour.
        std::function<void(Corvath::CListElement& row, const SPlayerProfile& profile)> recolourRow;
        // Plays the dock editor's sounds; null plays none. It must outlive the page.
        const MenuSoundPlayer* playSound = nullptr;
    };

    // profiles gives the glow list; it may be null, and the glow dialog then offers nothing.
    CCustomizePage(const CMenuPageBuilder& builder, Corvath::CScreen* page, const CProfileManager* profiles,
                   SHooks hooks);
    CCustomizePage(const CCustomizePage&) = delete;
    CCustomizePage& operator=(const CCustomizePage&) = delete;

    // Shows the profile on the page (without showing the page); row is its row of the Profiles list.
    void Open(SPlayerProfile& profile, Corvath::CListElement* row);
    // The glow pictures turn one radian a second, the second one backwards; seconds is the clock's time.
    void Update(double seconds);
    // Closes an open dialog as its "Ok" would; false when none was open.
    bool CloseDialog();

    // The colour previews: the controls of each list take the colour.
    void ApplyPrimaryColour(uint32_t colour);
    void ApplySecondaryColour(uint32_t colour);

    SPlayerProfile* GetProfile() const { return m_Profile; }
    Corvath::IFrame* GetBack() const { return m_Back; }
    Corvath::CStaticText* GetName() const { return m_Name; }
    Corvath::IFrame* GetGameActionsBox() const { return m_GameActions; }
    CCustomDock* GetDock() const { return m_Dock; }
    Corvath::IFrame* GetControlOptionsBox() const { return m_ControlOptions; }
    Corvath::IFrame* GetVisualOptionsBox() const { return m_VisualOptions; }

private:
    void BuildDock(const CMenuPageBuilder& builder);
    void BuildControlOptions(const CMenuPageBuilder& builder);
    void BuildVisualOptions(const CMenuPageBuilder& builder);
    void BuildColourDialog(const CMenuPageBuilder& builder);
    void BuildGlowDialog(const CMenuPageBuilder& builder);
    uint32_t& EditedColour() const;
    void OpenColourDialog(bool primary);
    void OpenGlowDialog();

    static bool OnOption(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSensitivity(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnColourSlider(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnGlowSlider(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CScreen* const m_Page;
    const CProfileManager* const m_Profiles;
    const SHooks m_Hooks;
    SPlayerProfile* m_Profile = nullptr;
    Corvath::CListElement* m_Row = nullptr;
    bool m_EditingPrimary = true;

    Corvath::IFrame* m_Back = nullptr;
    Corvath::CStaticText* m_Name = nullptr;
    Corvath::IFrame* m_ControlOptions = nullptr;
    Corvath::IFrame* m_VisualOptions = nullptr;
    Corvath::IFrame* m_GameActions = nullptr;
    CCustomDock* m_Dock = nullptr;
};
