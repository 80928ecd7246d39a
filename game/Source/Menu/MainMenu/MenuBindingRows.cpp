/*
 * Lays out the binding rows of a controls page and keeps their texts current. BuildBindingRows
 * walks a table of groups, and each row stores its buttons and text under the action's number, so
 * the handlers and ShowBindingRows can address a row by action alone. ShowBindingRows then has
 * each text choose a binding by the current second. CaptureBindMode decides separately whether a
 * new input joins the existing bindings or replaces them.
 */
#include "Menu/MainMenu/MenuBindingRows.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuControllerPages.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Input/GameController.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <algorithm>
#include <utility>

namespace
{
// The four groups: their title, first action and row count, their column and how far below the page's
// top line they start.
struct SGroupLook
{
    const char* title;
    uint32_t first;
    uint32_t count;
    bool right;
    float below;
};
// The groups must cover the actions 0 to 18 without gap or overlap: each first is the previous
// first plus its count, and the counts 4 + 4 + 3 + 8 make kShownActions. A larger sum would write
// past the row arrays.
constexpr std::array<SGroupLook, 4> kGroups{{
    {"Move", 0, 4, false, 0.0f},
    {"Aim", 4, 4, false, 5.75f},
    {"Action", 8, 3, true, 0.0f},
    {"Hot Keys (Optional)", 11, 8, true, 4.5f},
}};
constexpr float kRowStep = 1.0f;
// What a box needs beyond its rows. Move is 4 * 1 + 1.75 = 5.75 high, which is just where Aim
// starts.
constexpr float kGroupMargin = 1.75f;
// The first row's centre under the group's top line.
constexpr float kFirstRowBelow = 1.25f;

// All rows share one handler per kind of button, so the user value is what tells it the action. A
// button that was not made is skipped.
void AddRowButton(Corvath::IFrame* const button, const uint32_t action, const Corvath::FrameHandler handler,
                  void* const user)
{
    if (button != nullptr)
    {
        button->SetUserInt(static_cast<int32_t>(action));
        button->AddHandler(Corvath::kButtonCode, 0, handler, user);
    }
}
} // namespace

void BuildBindingRows(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                      const SBindingRowsLook& look, const SBindingIcons& icons, SBindingRows& rows,
                      const Corvath::FrameHandler onSet, const Corvath::FrameHandler onClear,
                      void* const user)
{
    for (const SGroupLook& group : kGroups)
    {
        // The columns mirror each other about the centre line, so one look value serves both.
        const float x = group.right ? look.columnX : -look.columnX;
        const float top = look.top - group.below;
        const float height = kRowStep * static_cast<float>(group.count) + kGroupMargin;
        builder.AddGroupBox(page, group.title, x, top, look.groupWidth, height, Corvath::ANCHOR_NORTH);
        for (uint32_t row = 0; row < group.count; ++row)
        {
            const uint32_t action = group.first + row;
            // Rows go down from the box's top line: the third row of Aim is action 4 + 2 = 6, and
            // its centre lies 1.25 + 2 = 3.25 under that line.
            const float y = top - kFirstRowBelow - kRowStep * static_cast<float>(row);
            builder.AddText(page, MenuColours::kNormal, InputRowCaption(action), x + look.captionX, y,
                            look.captionWidth, kRowStep);
            rows.m_SetButtons[action] =
                builder.AddButton(page, "Set", x + look.setX, y, look.setWidth, look.buttonHeight);
            rows.m_ClearButtons[action] =
                builder.AddButton(page, "Clear", x + look.clearX, y, look.clearWidth, look.buttonHeight);
            AddRowButton(rows.m_SetButtons[action], action, onSet, user);
            AddRowButton(rows.m_ClearButtons[action], action, onClear, user);
            rows.m_Bindings[action].Build(builder, page, x + look.bindingX, y, look.bindingWidth, icons);
        }
    }
}

void ShowBindingRows(SBindingRows& rows, const Corvath::CGameController& controller, const int64_t second)
{
    for (uint32_t action = 0; action < kShownActions; ++action)
    {
        // The second is passed on uncut, since the text wraps it round its own binding count: at
        // second 7 an action with three bindings shows the one at index 1. Clamping comes before
        // the cast, because a negative value would turn into a huge index.
        rows.m_Bindings[action].Show(controller, action, static_cast<size_t>(std::max<int64_t>(second, 0)));
    }
}

int32_t CaptureBindMode(const Corvath::CGameController& controller, const uint32_t action)
{
    const Corvath::SGameControl* const control = controller.GetControl(action);
    // The tests rely on their order: the control must exist and have a binding before front() may
    // be read. Only the first binding counts, so later working ones do not prevent a replace.
    const bool works = control != nullptr && !control->m_Bindings.empty() &&
                       control->m_Bindings.front().m_Device != -1 && control->m_Bindings.front().m_Code != -1;
    return works ? Corvath::CGameController::BIND_ADD : Corvath::CGameController::BIND_REPLACE;
}
