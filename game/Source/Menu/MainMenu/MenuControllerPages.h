#pragma once

#include "Menu/MainMenu/MenuBindingRows.h"
#include "Menu/MainMenu/MenuBindingText.h"

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Corvath
{
class CDialog;
class CGameController;
class CScreen;
class CStaticText;
} // namespace Corvath

class CMenuPageBuilder;
class IMenuSettings;

inline constexpr uint32_t kWizardActions = 20;
// The action after the shown ones is the capture's scratch.
inline constexpr uint32_t kScratchAction = kShownActions;
// Set All binds the required actions 0 to 10.
inline constexpr uint32_t kRequiredActions = 11;

// The name the capture dialog shows for an action; "NO ACTION NAME" beyond the game's actions.
std::string InputActionName(uint32_t action);
// The short caption of an action's row inside its group ("Up", "Ok/Fire", "Weapon 1"); empty beyond them.
std::string InputRowCaption(uint32_t action);

// The Controls page (a button per player controller) and the controller page, which binds the chosen
// controller's actions: one action by "Set" (the next input pressed), the required ones in turn by "Set
// All", a whole ready layout for the device used by "Auto Set", and "Clear". While a capture runs the
// menu's pointer is taken off the interface so that it captures motion and buttons without moving or
// clicking. Leaving the controller page stores the controller and writes the file.
class CControllerPages
{
public:
    // Between the steps of Set All and Auto Set, in seconds.
    static constexpr double kStepDelay = 0.2;

    struct SHooks
    {
        std::function<void()> rebindMenu;  // the menu's pointer from the players' controllers
        std::function<void()> writeFailed; // the file could not be written
        std::function<double()> now;       // the system clock, in seconds
    };

    CControllerPages(const CMenuPageBuilder& builder, Corvath::CScreen* controls, Corvath::CScreen* setup,
                     IMenuSettings& settings, const SBindingIcons& icons, SHooks hooks);
    CControllerPages(const CControllerPages&) = delete;
    CControllerPages& operator=(const CControllerPages&) = delete;

    void SelectController(int slot);
    void StartSingle(uint32_t action);
    void StartSetAll();
    void StartAutoSet();
    void ClearAction(uint32_t action);
    void ClearAll();
    // A running capture, once a frame; the binding texts' turn while the page shows.
    void Update(double frameTime);
    void RefreshBindingDisplay();
    // The selected controller into the record, then the file; nothing without one.
    void Store();

    bool IsCapturing() const { return m_Capturing; }
    Corvath::CGameController* GetSelected() const { return m_Selected; }
    Corvath::IFrame* GetControllerButton(size_t slot) const { return m_ControllerButtons[slot]; }
    Corvath::IFrame* GetSetButton(uint32_t action) const { return m_Rows.m_SetButtons[action]; }
    Corvath::IFrame* GetClearButton(uint32_t action) const { return m_Rows.m_ClearButtons[action]; }
    Corvath::IFrame* GetAutoSetButton() const { return m_AutoSet; }
    Corvath::IFrame* GetSetAllButton() const { return m_SetAll; }
    Corvath::IFrame* GetClearAllButton() const { return m_ClearAll; }
    const CBindingText& GetBindingText(uint32_t action) const { return m_Rows.m_Bindings[action]; }
    Corvath::CDialog* GetDialog() const { return m_Dialog; }
    const Corvath::CStaticText* GetDialogLine(size_t line) const { return m_DialogLines[line]; }
    // The completion line that shows: true for "Configuration Complete!".
    bool ShowsComplete() const;

private:
    enum class ECapture
    {
        Single,
        SetAll,
        AutoSet,
    };

    void BuildControlsPage(const CMenuPageBuilder& builder, Corvath::CScreen* page);
    void BuildSetupPage(const CMenuPageBuilder& builder, Corvath::CScreen* page, const SBindingIcons& icons);
    void Start(ECapture mode, uint32_t step, double delay, const std::string& first,
               const std::string& second, Corvath::IFrame* pressed);
    // One binding step into the action in the mode its first binding calls for; true when an input was
    // pressed.
    bool Capture(uint32_t action);
    void StepSingle();
    void StepInTurn(double frameTime);
    void Finish();
    void ApplyAutoLayout();
    void SetDialog(const std::string& first, const std::string& second);
    static bool OnControllerButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                   void* user);
    static bool OnSetButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnClearButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPageButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CScreen* const m_Setup;
    IMenuSettings& m_Settings;
    SHooks m_Hooks;
    std::array<Corvath::IFrame*, 4> m_ControllerButtons{};
    std::array<Corvath::IFrame*, 4> m_Pictures{};
    SBindingRows m_Rows;
    Corvath::IFrame* m_AutoSet = nullptr;
    Corvath::IFrame* m_SetAll = nullptr;
    Corvath::IFrame* m_ClearAll = nullptr;
    std::array<Corvath::IFrame*, 2> m_Completion{}; // not complete, complete
    Corvath::CDialog* m_Dialog = nullptr;
    std::array<Corvath::CStaticText*, 2> m_DialogLines{};

    Corvath::CGameController* m_Selected = nullptr;
    int m_SelectedSlot = -1;
    bool m_Capturing = false;
    ECapture m_Mode = ECapture::Single;
    uint32_t m_Step = 0;
    bool m_Held = false;
    double m_Delay = 0.0;
    Corvath::IFrame* m_Pressed = nullptr;
    int64_t m_ShownSecond = -1;
};
