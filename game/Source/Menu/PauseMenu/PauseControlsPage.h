#pragma once

#include "Menu/MainMenu/MenuBindingRows.h"
#include "Menu/MainMenu/MenuBindingText.h"
#include "Menu/MainMenu/MenuControllerPages.h"

#include "Interface/Frame.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Corvath
{
class CDialog;
class CGameController;
class CScreen;
class CStaticText;
} // namespace Corvath

class CMenuPageBuilder;

// The pause menu's Controls page: the bindings of the one controller that opened the menu, in the four
// groups Move, Aim, Action and Hot Keys, each row with "Set" (the next input pressed is bound to the
// action, added when the action already has a working first binding) and "Clear". A capture ends as soon
// as an input is taken; then the hooks rebuild the menu pointer and swallow the captured press. The
// display turns through each action's bindings once a second.
class CPauseControlsPage
{
public:
    struct SHooks
    {
        std::function<void()> captured; // an input was just bound
        std::function<double()> now;    // the system clock, in seconds
    };

    CPauseControlsPage(const CMenuPageBuilder& builder, Corvath::CScreen* page, const SBindingIcons& icons,
                       SHooks hooks);
    CPauseControlsPage(const CPauseControlsPage&) = delete;
    CPauseControlsPage& operator=(const CPauseControlsPage&) = delete;

    // The controller the page edits; null for none.
    void SetController(Corvath::CGameController* controller);
    void StartCapture(uint32_t action);
    void ClearAction(uint32_t action);
    // A running capture, then the display's turn while the page shows (once per whole second).
    void Update();
    void RefreshBindingDisplay();

    bool IsCapturing() const { return m_Capturing; }
    Corvath::IFrame* GetSetButton(uint32_t action) const { return m_Rows.m_SetButtons[action]; }
    Corvath::IFrame* GetClearButton(uint32_t action) const { return m_Rows.m_ClearButtons[action]; }
    const CBindingText& GetBindingText(uint32_t action) const { return m_Rows.m_Bindings[action]; }
    Corvath::CDialog* GetDialog() const { return m_Dialog; }
    const Corvath::CStaticText* GetDialogLine(size_t line) const { return m_DialogLines[line]; }

private:
    void Capture();
    static bool OnSetButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnClearButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CScreen* const m_Page;
    SHooks m_Hooks;
    SBindingRows m_Rows;
    Corvath::CDialog* m_Dialog = nullptr;
    std::array<Corvath::CStaticText*, 2> m_DialogLines{};
    Corvath::CGameController* m_Controller = nullptr;
    bool m_Capturing = false;
    uint32_t m_Action = 0;
    int64_t m_ShownSecond = -1;
};
