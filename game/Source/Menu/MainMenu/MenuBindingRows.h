#pragma once

#include "Menu/MainMenu/MenuBindingText.h"

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvath
{
class CGameController;
class CScreen;
} // namespace Corvath

class CMenuPageBuilder;

// The actions a controls page shows a row for.
inline constexpr uint32_t kShownActions = 19;

// Where a controls page puts its binding rows, in interface units: the groups' centres and widths, and
// each piece of a row from its group's centre.
struct SBindingRowsLook
{
    float columnX = 0.0f; // Move and Aim left of the centre line, Action and Hot Keys right of it
    float top = 0.0f;     // the top line of Move and Action; Aim and Hot Keys stand lower
    float groupWidth = 0.0f;
    float captionX = 0.0f;
    float captionWidth = 0.0f;
    float setX = 0.0f;
    float setWidth = 0.0f;
    float clearX = 0.0f;
    float clearWidth = 0.0f;
    float buttonHeight = 0.0f;
    float bindingX = 0.0f;
    float bindingWidth = 0.0f;
};

// The shown actions in four groups Move, Aim, Action and Hot Keys, each row the action's caption, its
// "Set" and "Clear" buttons (the action as their user value) and the text of one of its bindings.
struct SBindingRows
{
    std::array<Corvath::IFrame*, kShownActions> m_SetButtons{};
    std::array<Corvath::IFrame*, kShownActions> m_ClearButtons{};
    std::array<CBindingText, kShownActions> m_Bindings;
};

// Builds the groups and rows on the page; the buttons call the handlers with user.
void BuildBindingRows(const CMenuPageBuilder& builder, Corvath::CScreen* page, const SBindingRowsLook& look,
                      const SBindingIcons& icons, SBindingRows& rows, Corvath::FrameHandler onSet,
                      Corvath::FrameHandler onClear, void* user);

// Shows each action's binding at the whole second (negative counts as 0), turning through its bindings.
void ShowBindingRows(SBindingRows& rows, const Corvath::CGameController& controller, int64_t second);

// A capture adds to the action's first binding when that one works (a device and a code), and replaces
// it otherwise.
int32_t CaptureBindMode(const Corvath::CGameController& controller, uint32_t action);
