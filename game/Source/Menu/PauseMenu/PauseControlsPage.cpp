#include "Menu/PauseMenu/PauseControlsPage.h"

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
// The four groups in two columns: their title, first action, row count, centre x and top.
struct SGroupLook
{
    const char* title;
    uint32_t first;
    uint32_t count;
    float x;
    float top;
};
constexpr std::array<SGroupLook, 4> kGroups{{
    {"Move", 0, 4, -6.5f, 8.5f},
    {"Aim", 4, 4, -6.5f, 2.75f},
    {"Action", 8, 3, 6.5f, 8.5f},
    {"Hot Keys (Optional)", 11, 8, 6.5f, 4.0f},
}};
// Both columns inside the menu's background panel.
constexpr float kGroupWidth = 12.5f;
constexpr float kRowStep = 1.0f;
constexpr float kGroupMargin = 1.75f;
// "Set" and "Clear" are a sixth of the group's width wide.
constexpr float kRowButtonWidth = kGroupWidth / 6.0f;
constexpr float kDialogWidth = 15.0f;
constexpr float kDialogHeight = 3.5f;

bool IsValid(const Corvath::SBinding& binding)
{
    return binding.m_Device != -1 && binding.m_Code != -1;
}
} // namespace

CPauseControlsPage::CPauseControlsPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                                       const SBindingIcons& icons, SHooks hooks)
    : m_Page(page), m_Hooks(std::move(hooks))
{
    builder.AddHeader(page, "Data/Menus/Controls.png");
    BuildGroups(builder, icons);
    m_Dialog = builder.AddDialog(page, kDialogWidth, kDialogHeight, m_DialogLines);
    if (m_DialogLines[0] != nullptr)
    {
        m_DialogLines[0]->SetString(std::string(MenuColours::kNormal) + "Select Input for:");
    }
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
}

void CPauseControlsPage::BuildGroups(const CMenuPageBuilder& builder, const SBindingIcons& icons)
{
    for (const SGroupLook& group : kGroups)
    {
        const float height = kRowStep * static_cast<float>(group.count) + kGroupMargin;
        builder.AddGroupBox(m_Page, group.title, group.x, group.top, kGroupWidth, height,
                            Corvath::ANCHOR_NORTH);
        for (uint32_t row = 0; row < group.count; ++row)
        {
            const uint32_t action = group.first + row;
            const float y = group.top - 1.25f - kRowStep * static_cast<float>(row);
            builder.AddText(m_Page, MenuColours::kNormal, InputRowCaption(action), group.x - 4.6f, y, 2.75f,
                            kRowStep);
            m_SetButtons[action] =
                builder.AddButton(m_Page, "Set", group.x - 2.2f, y, kRowButtonWidth, kRowStep);
            m_ClearButtons[action] =
                builder.AddButton(m_Page, "Clear", group.x - 0.05f, y, kRowButtonWidth, kRowStep);
            for (const auto& [button, handler] : {std::pair{m_SetButtons[action], &OnSetButton},
                                                  std::pair{m_ClearButtons[action], &OnClearButton}})
            {
                if (button != nullptr)
                {
                    button->SetUserInt(static_cast<int32_t>(action));
                    button->AddHandler(Corvath::kButtonCode, 0, handler, this);
                }
            }
            m_Bindings[action].Build(builder, m_Page, group.x + 1.15f, y, 3.9f, icons);
        }
    }
}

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
    if (m_Controller == nullptr || m_Capturing)
    {
        return;
    }
    m_Controller->ClearBindings(action);
    RefreshBindingDisplay();
}

void CPauseControlsPage::Update()
{
    if (m_Capturing)
    {
        Capture();
    }
    if (m_Page->IsVisible() && m_Hooks.now)
    {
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
    const Corvath::SGameControl* const control = m_Controller->GetControl(m_Action);
    const bool works =
        control != nullptr && !control->m_Bindings.empty() && IsValid(control->m_Bindings.front());
    if (!m_Controller->BindActiveInput(m_Action, works ? Corvath::CGameController::BIND_ADD
                                                       : Corvath::CGameController::BIND_REPLACE))
    {
        return;
    }
    m_Capturing = false;
    RefreshBindingDisplay();
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetVisible(false);
    }
    if (m_Hooks.captured)
    {
        m_Hooks.captured();
    }
}

void CPauseControlsPage::RefreshBindingDisplay()
{
    const double now = m_Hooks.now ? m_Hooks.now() : 0.0;
    m_ShownSecond = static_cast<int64_t>(std::floor(now));
    if (m_Controller == nullptr)
    {
        return;
    }
    for (uint32_t action = 0; action < kShownActions; ++action)
    {
        m_Bindings[action].Show(*m_Controller, action,
                                static_cast<size_t>(std::max<int64_t>(m_ShownSecond, 0)));
    }
}

bool CPauseControlsPage::OnSetButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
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
