#pragma once

#include "Menu/Controls/ProfileEditing.h"

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvath
{
class CCheckBox;
class CDialog;
class CScreen;
class CSlider;
class CStaticImage;
class CStaticText;
} // namespace Corvath

class CCampaignMenu;
class CCustomDock;
class CMenuPageBuilder;
class CPlayerCampaignMenu;
struct SPlayerProfile;

// The customise screens of one hub player menu: the profile's control options, aim sensitivity, colours
// and glow sets on CustomizeScreen with its colour and glow dialogs, and the action dock on
// CustomizeDockScreen. They edit the profile of the slot's player in place; a change of the sensitivity
// reaches the player's pointer at once, a colour the menus' looks, and "Ok" of a dialog the player's glows.
class CHubCustomize : public CCustomizeControlsView
{
public:
    static constexpr int32_t kSensitivitySteps = 101;

    using EColour = ECustomizeColour;
    using enum ECustomizeColour;
    using EGlow = ECustomizeGlow;
    using enum ECustomizeGlow;

    // Fills the two screens of the menu with their controls; the dialogs stay without a parent until
    // they open.
    CHubCustomize(CPlayerCampaignMenu& menu, CCampaignMenu& hub, const CMenuPageBuilder& builder,
                  Corvath::CScreen& screen, Corvath::CScreen& dockScreen);
    CHubCustomize(const CHubCustomize&) = delete;
    CHubCustomize& operator=(const CHubCustomize&) = delete;

    // The dock editor edits the profile (null unbinds it).
    void BindProfile(SPlayerProfile* profile);
    // Shows the profile's glows, options and sensitivity; stores nothing.
    void OnCustomizeShown();
    // The glow pictures turn one radian a second of the game clock, the second one backwards, while the
    // screen is visible; the middles of the carousels likewise while the glow dialog is open.
    void Turn(double seconds);
    // Closes an open dialog as its "Ok" does; false when none was open.
    bool CloseDialog();

    // The menu's colour themes reach these controls.
    void ApplyPrimaryColour(uint32_t colour);
    void ApplySecondaryColour(uint32_t colour);

    Corvath::IFrame* GetBack() const { return m_Back; }
    Corvath::IFrame* GetActionsButton() const { return m_ActionsButton; }
    Corvath::IFrame* GetDockBack() const { return m_DockBack; }
    CCustomDock* GetDock() const { return m_Dock; }

private:
    // What a button of the customise screens does, kept as its user value.
    enum ERole : int32_t
    {
        ROLE_BACK = 0,
        ROLE_DOCK_BACK,
        ROLE_GLOW,
        ROLE_PRIMARY,
        ROLE_SECONDARY,
        ROLE_ACTIONS,
        ROLE_OK,
    };

    // The back button in the screen's top-right corner, pressed too by a secondary release on the screen.
    Corvath::IFrame* AddBack(const CMenuPageBuilder& builder, Corvath::CScreen& screen, int32_t role);
    Corvath::IFrame* AddContainer(Corvath::CScreen& screen) const;
    void BuildButtons(const CMenuPageBuilder& builder, Corvath::IFrame& box, float top);
    void BuildOptions(const CMenuPageBuilder& builder, Corvath::IFrame& box, float top);
    void BuildDockScreen(const CMenuPageBuilder& builder, Corvath::CScreen& dockScreen);
    void BuildColourDialog(const CMenuPageBuilder& builder);
    void BuildGlowDialog(const CMenuPageBuilder& builder);
    void AddDialogOk(const CMenuPageBuilder& builder, Corvath::CDialog& dialog, float y, int32_t role,
                     Corvath::IFrame*& ok);
    SPlayerProfile* Profile() const;
    uint32_t& EditedColour(SPlayerProfile& profile) const;
    void OnColourDialogOpen();
    void ApplyEditedColour(uint32_t colour);
    void OnGlowDialogOpen();
    void OpenDialog(Corvath::CDialog* dialog);
    void OnDialogOk();

    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnOption(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSensitivity(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnColourSlider(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnGlowSlider(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnDialogSecondary(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                  void* user);

    CPlayerCampaignMenu& m_Menu;
    CCampaignMenu& m_Hub;
    Corvath::CScreen& m_Screen;
    bool m_EditingPrimary = true;

    Corvath::IFrame* m_Back = nullptr;
    Corvath::IFrame* m_ActionsButton = nullptr;

    Corvath::IFrame* m_DockBack = nullptr;
    CCustomDock* m_Dock = nullptr;
};
