/*
 * Lets a player rebind the actions of one controller from a page of Set and Clear rows.
 * SetController chooses the controller; a Set button then starts a capture, which Update polls
 * each frame until an input is bound, while a Clear button acts at once. While a capture runs,
 * m_Capturing blocks further Set and Clear requests and the dialog names the action. Each change
 * to the bindings is followed by a refresh of the rows, which Update also repeats when the clock
 * reaches a new whole second.
 */
#include "Menu/PauseMenu/PauseControlsPage.h"

#include "Menu/MainMenu/MenuBindingRows.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Input/GameController.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Both columns inside the menu's background panel; "Set" and "Clear" are a sixth of the group's width wide.
constexpr float kGroupWidth = 12.5f;
constexpr float kRowButtonWidth = kGroupWidth / 6.0f;
constexpr SBindingRowsLook kRowsLook{
    .columnX = 6.5f,
    .top = 8.5f,
    .groupWidth = kGroupWidth,
    .captionX = -4.6f,
    .captionWidth = 2.75f,
    .setX = -2.2f,
    .setWidth = kRowButtonWidth,
    .clearX = -0.05f,
    .clearWidth = kRowButtonWidth,
    .buttonHeight = 1.0f,
    .bindingX = 1.15f,
    .bindingWidth = 3.9f,
};
constexpr float kDialogWidth = 15.0f;
constexpr float kDialogHeight = 3.5f;
} // namespace

// The button and screen handlers registered here receive this object as their user pointer, which
// is why the class cannot be copied. The page must not be null.
CPauseControlsPage::CPauseControlsPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                                       const SBindingIcons& icons, SHooks hooks)
    : m_Page(page), m_Hooks(std::move(hooks))
{
    builder.AddHeader(page, "Data/Menus/Controls.png");
    BuildBindingRows(builder, page, kRowsLook, icons, m_Rows, OnSetButton, OnClearButton, this);
    m_Dialog = builder.AddDialog(page, kDialogWidth, kDialogHeight, m_DialogLines);
    if (m_DialogLines[0] != nullptr)
    {
        m_DialogLines[0]->SetString(std::string(MenuColours::kNormal) + "Select Input for:");
    }
    // Refreshes as the page appears, so it does not show old bindings until the next second
    // begins.
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
}

// Abandons a running capture without calling the captured hook. Capture uses m_Controller
// unchecked, so a capture must never be left running when the controller becomes null.
void CPauseControlsPage::SetController(Corvath::CGameController* const controller)
{
    m_Controller = controller;
    m_Capturing = false;
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetVisible(false);
    }
}

void CPauseControlsPage::StartCapture(const uint32_t action)
{
    // The action comes from a button's signed user value; a negative one turns into a huge
    // unsigned number and is refused by the range test.
    if (m_Controller == nullptr || m_Capturing || action >= kShownActions)
    {
        return;
    }
    m_Capturing = true;
    m_Action = action;
    if (m_DialogLines[1] != nullptr)
    {
        m_DialogLines[1]->SetString(MenuColours::kNormal + InputActionName(action));
    }
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetVisible(true);
    }
}

void CPauseControlsPage::ClearAction(const uint32_t action)
{
    // Refused during a capture, so the bindings do not change while an input for them is awaited.
    if (m_Controller == nullptr || m_Capturing)
    {
        return;
    }
    m_Controller->ClearBindings(action);
    RefreshBindingDisplay();
}

void CPauseControlsPage::Update()
{
    // Comes before the display's turn: a finished capture refreshes the rows and records the
    // second, so the test below does not normally refresh them twice.
    if (m_Capturing)
    {
        Capture();
    }
    if (m_Page->IsVisible() && m_Hooks.now)
    {
        // Going from 12.9 to 13.0 changes the whole second from 12 to 13 and refreshes the rows;
        // 12.1 to 12.9 does not.
        const auto second = static_cast<int64_t>(std::floor(m_Hooks.now()));
        if (second != m_ShownSecond)
        {
            RefreshBindingDisplay();
        }
    }
}

// Adds to a working first binding, otherwise replaces; the capture ends at the first input taken.
void CPauseControlsPage::Capture()
{
    // False means no input was taken in this frame; the capture stays open and tries again on the
    // next Update.
    if (!m_Controller->BindActiveInput(m_Action, CaptureBindMode(*m_Controller, m_Action)))
    {
        return;
    }
    m_Capturing = false;
    RefreshBindingDisplay();
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetVisible(false);
    }
    // Called last, when the capture is closed and the dialog hidden, so the hook finds the page
    // ready for a new capture.
    if (m_Hooks.captured)
    {
        m_Hooks.captured();
    }
}

void CPauseControlsPage::RefreshBindingDisplay()
{
    const double now = m_Hooks.now ? m_Hooks.now() : 0.0;
    // Recorded even without a controller; otherwise Update would find a new second on every frame
    // and call this each time.
    m_ShownSecond = static_cast<int64_t>(std::floor(now));
    if (m_Controller == nullptr)
    {
        return;
    }
    ShowBindingRows(m_Rows, *m_Controller, m_ShownSecond);
}

bool CPauseControlsPage::OnSetButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    // The button's user value is its action number, so one handler serves all the Set buttons.
    static_cast<CPauseControlsPage*>(user)->StartCapture(static_cast<uint32_t>(sender->GetUserInt()));
    return false;
}

bool CPauseControlsPage::OnClearButton(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                       void* const user)
{
    static_cast<CPauseControlsPage*>(user)->ClearAction(static_cast<uint32_t>(sender->GetUserInt()));
    return false;
}

bool CPauseControlsPage::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CPauseControlsPage*>(user)->RefreshBindingDisplay();
    return false;
}
