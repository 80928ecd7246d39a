/*
 * Builds the controller buttons and the page that edits one controller's bindings, and runs the
 * captures that turn pressed inputs into bindings. Choosing a controller selects it, and the setup
 * page's buttons then act on that selection. Starting a capture only records its mode and step and
 * shows the dialog; the binding happens in Update, which has to be called each frame and moves the
 * capture on by one stage at most. m_Held splits a step into waiting for a press and waiting for
 * its release. Hiding the setup page stores the selected controller.
 */
#include "Menu/MainMenu/MenuControllerPages.h"

#include "Core/Services/ControllerBindings.h"
#include "Menu/MainMenu/MenuBindingRows.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuSettings.h"

#include "Input/GameController.h"
#include "Input/InputDevice.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <cmath>
#include <utility>

namespace
{
// Both tables are indexed by action number, so their order must match kKeyboardLayout and the hot
// keys bound after it: entry 8 is Ok/Fire, entry 17 is Gravity. A table with fewer entries than
// kShownActions would still compile and leave null pointers, from which no std::string can be
// built.
constexpr std::array<const char*, kShownActions> kActionNames{
    "Move Up",          "Move Down",        "Move Left",        "Move Right",       "Aim Up",
    "Aim Down",         "Aim Left",         "Aim Right",        "Action Ok/Fire",   "Action Back/Swap",
    "Action Start",     "Hot Key Weapon 1", "Hot Key Weapon 2", "Hot Key Weapon 3", "Hot Key Weapon 4",
    "Hot Key Weapon 5", "Hot Key Weapon 6", "Hot Key Gravity",  "Hot Key Ability"};
constexpr std::array<const char*, kShownActions> kRowCaptions{
    "Up",       "Down",     "Left",      "Right",   "Up",       "Down",     "Left",
    "Right",    "Ok/Fire",  "Back/Swap", "Start",   "Weapon 1", "Weapon 2", "Weapon 3",
    "Weapon 4", "Weapon 5", "Weapon 6",  "Gravity", "Ability"};

// Two columns of groups either side of the page's centre line.
constexpr SBindingRowsLook kRowsLook{
    .columnX = 8.0f,
    .top = 9.0f,
    .groupWidth = 15.5f,
    .captionX = -5.75f,
    .captionWidth = 3.5f,
    .setX = -2.75f,
    .setWidth = 2.25f,
    .clearX = -0.25f,
    .clearWidth = 2.5f,
    .buttonHeight = 0.9f,
    .bindingX = 1.25f,
    .bindingWidth = 5.0f,
};
constexpr float kPageButtonsY = -7.0f;
constexpr float kLegendY = -8.75f;
constexpr float kCompletionY = -10.25f;
constexpr float kDialogWidth = 15.0f;
constexpr float kDialogHeight = 3.5f;

// Device numbers as the bindings carry them. ApplyAutoLayout takes everything below kFirstPad as
// keyboard and mouse together.
constexpr int32_t kKeyboard = 0;
constexpr int32_t kMouse = 1;
constexpr int32_t kFirstPad = 2;

struct SKeyBinding
{
    int32_t device;
    int32_t code;
};

// The keyboard-and-mouse layout: action by action, in order (the hot keys follow).
const std::array<std::vector<SKeyBinding>, 11> kKeyboardLayout{{
    {{kKeyboard, 200}, {kKeyboard, 17}},
    {{kKeyboard, 208}, {kKeyboard, 31}},
    {{kKeyboard, 203}, {kKeyboard, 30}},
    {{kKeyboard, 205}, {kKeyboard, 32}},
    {{kMouse, 7}, {kKeyboard, 23}},
    {{kMouse, 6}, {kKeyboard, 37}},
    {{kMouse, 5}, {kKeyboard, 36}},
    {{kMouse, 4}, {kKeyboard, 38}},
    {{kMouse, 0}, {kKeyboard, 42}},
    {{kMouse, 1}, {kKeyboard, 29}},
    {{kMouse, 2}, {kKeyboard, 28}, {kKeyboard, 1}},
}};
// Weapon n, counted from 0, is action 11 + n on key 2 + n, so the last one is action 16 on key 7.
constexpr int32_t kFirstWeaponKey = 2; // keys 1 to 6
constexpr int32_t kGravityKey = 18;
constexpr int32_t kAbilityKey = 16;

// A pad's sticks: move on the first axes, aim on the others, the even code positive.
constexpr std::array<std::array<int32_t, 2>, 8> kPadAxes{
    {{1003, -1}, {1002, -1}, {1001, -1}, {1000, -1}, {1011, 1009}, {1010, 1008}, {1005, 1007}, {1004, 1006}}};

// Like ApplyPadLayout, this only adds bindings, so the caller has to clear the actions first or
// the old ones stay beside the new.
void ApplyKeyboardLayout(Corvath::CGameController& controller)
{
    for (size_t action = 0; action < kKeyboardLayout.size(); ++action)
    {
        for (const SKeyBinding& binding : kKeyboardLayout[action])
        {
            controller.AddBinding(static_cast<uint32_t>(action), binding.device, binding.code);
        }
    }
    for (uint32_t weapon = 0; weapon < 6; ++weapon)
    {
        controller.AddBinding(kRequiredActions + weapon, kKeyboard,
                              kFirstWeaponKey + static_cast<int32_t>(weapon));
    }
    controller.AddBinding(17, kKeyboard, kGravityKey);
    controller.AddBinding(18, kKeyboard, kAbilityKey);
}

void ApplyPadLayout(Corvath::CGameController& controller, const int32_t pad)
{
    for (size_t action = 0; action < kPadAxes.size(); ++action)
    {
        for (const int32_t code : kPadAxes[action])
        {
            // A code of -1 marks an unused second slot: the four move actions have one axis code
            // each, the four aim actions two.
            if (code >= 0)
            {
                controller.AddBinding(static_cast<uint32_t>(action), pad, code);
            }
        }
    }
    const Corvath::IInputDevice* const device = controller.GetDevice(static_cast<uint32_t>(pad));
    // A device that cannot be found counts as having no buttons and still gets one pair.
    const int32_t buttons = device != nullptr ? device->GetButtonCount() : 0;
    // Ok/Fire and Back/Swap take the pairs of buttons below the last two, which start.
    const int32_t pairs = buttons <= 4 ? 1 : buttons <= 6 ? 2 : buttons <= 8 ? 3 : 4;
    // With 8 buttons there are 3 pairs: Ok/Fire gets 0, 2 and 4, Back/Swap 1, 3 and 5, and Start 6
    // and 7. Four pairs are the limit, so a pad with 12 buttons starts with 8 and 9 and leaves 10
    // and 11 unbound.
    for (int32_t pair = 0; pair < pairs; ++pair)
    {
        controller.AddBinding(8, pad, 2 * pair);
        controller.AddBinding(9, pad, 2 * pair + 1);
    }
    controller.AddBinding(10, pad, 2 * pairs);
    controller.AddBinding(10, pad, 2 * pairs + 1);
}
} // namespace

std::string InputActionName(const uint32_t action)
{
    return action < kActionNames.size() ? kActionNames[action] : "NO ACTION NAME";
}

std::string InputRowCaption(const uint32_t action)
{
    return action < kRowCaptions.size() ? kRowCaptions[action] : "";
}

// The handlers receive this object as a plain pointer, so it must stay alive for as long as the
// pages can send events. The settings are held by reference and must outlive it.
CControllerPages::CControllerPages(const CMenuPageBuilder& builder, Corvath::CScreen* const controls,
                                   Corvath::CScreen* const setup, IMenuSettings& settings,
                                   const SBindingIcons& icons, SHooks hooks)
    : m_Setup(setup), m_Settings(settings), m_Hooks(std::move(hooks))
{
    BuildControlsPage(builder, controls);
    BuildSetupPage(builder, setup, icons);
}

// The buttons share one handler, which learns the chosen controller from the slot kept in the
// sender's user integer. They stand at y 2.5, 1.25, 0 and -1.25.
void CControllerPages::BuildControlsPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page)
{
    for (size_t slot = 0; slot < m_ControllerButtons.size(); ++slot)
    {
        Corvath::IFrame* const button =
            builder.AddButton(page, "Controller " + std::to_string(slot + 1), 0.0f,
                              2.5f - 1.25f * static_cast<float>(slot), 10.0f, 1.25f);
        m_ControllerButtons[slot] = button;
        if (button != nullptr)
        {
            button->SetUserInt(static_cast<int32_t>(slot));
            button->AddHandler(Corvath::kButtonCode, 0, OnControllerButton, this);
        }
    }
}

// The pictures are all added as the page's header and start hidden; SelectController shows the one
// for its slot. The two completion texts share a position in the same way, and
// RefreshBindingDisplay shows one of them at a time.
void CControllerPages::BuildSetupPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                                      const SBindingIcons& icons)
{
    for (size_t slot = 0; slot < m_Pictures.size(); ++slot)
    {
        m_Pictures[slot] =
            builder.AddHeader(page, "Data/Menus/Controller" + std::to_string(slot + 1) + ".png");
        if (m_Pictures[slot] != nullptr)
        {
            m_Pictures[slot]->SetVisible(false);
        }
    }
    BuildBindingRows(builder, page, kRowsLook, icons, m_Rows, OnSetButton, OnClearButton, this);
    // Each caption is paired with the member that receives its button, because OnPageButton tells
    // the buttons apart by comparing pointers. Their x positions come to -11, -5.5 and 0.
    const std::array<std::pair<const char*, Corvath::IFrame**>, 3> buttons{
        {{"Auto Set", &m_AutoSet}, {"Set All", &m_SetAll}, {"Clear", &m_ClearAll}}};
    for (size_t index = 0; index < buttons.size(); ++index)
    {
        Corvath::IFrame* const button =
            builder.AddButton(page, buttons[index].first, -11.0f + 5.5f * static_cast<float>(index),
                              kPageButtonsY, 5.0f, 1.25f);
        *buttons[index].second = button;
        if (button != nullptr)
        {
            button->AddHandler(Corvath::kButtonCode, 0, OnPageButton, this);
        }
    }
    builder.AddText(page, MenuColours::kHighlighted, "Legend", -12.0f, kLegendY, 4.0f, 1.0f);
    const std::array<std::pair<const char*, Corvath::ITexture*>, 3> legend{
        {{"Joypad", icons.controller}, {"Mouse", icons.mouse}, {"Keyboard", icons.keyboard}}};
    for (size_t index = 0; index < legend.size(); ++index)
    {
        const float x = -9.0f + 6.0f * static_cast<float>(index);
        if (Corvath::CStaticImage* const icon = builder.AddIcon(page, x, kLegendY, 1.0f, 1.0f))
        {
            icon->SetTexture(legend[index].second);
        }
        builder.AddText(page, MenuColours::kNormal, legend[index].first, x + 3.0f, kLegendY, 4.0f, 1.0f);
    }
    m_Completion = {builder.AddText(page, MenuColours::kActive, "Configuration not Complete!", 0.0f,
                                    kCompletionY, 16.0f, 1.0f),
                    builder.AddText(page, MenuColours::kHighlighted, "Configuration Complete!", 0.0f,
                                    kCompletionY, 16.0f, 1.0f)};
    m_Dialog = builder.AddDialog(page, kDialogWidth, kDialogHeight, m_DialogLines);
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_HIDDEN, OnHidden, this);
}

// A slot without a controller changes nothing: the earlier selection stays and the setup page is
// not shown.
void CControllerPages::SelectController(const int slot)
{
    Corvath::CGameController* const controller = m_Settings.PlayerController(slot);
    if (controller == nullptr)
    {
        return;
    }
    m_Selected = controller;
    m_SelectedSlot = slot;
    for (size_t picture = 0; picture < m_Pictures.size(); ++picture)
    {
        if (m_Pictures[picture] != nullptr)
        {
            m_Pictures[picture]->SetVisible(static_cast<int>(picture) == slot);
        }
    }
    // Refreshed before the page is shown, so that its rows and completion line already belong to
    // the new controller.
    RefreshBindingDisplay();
    m_Setup->Show(false);
}

// Sets up the state that Update then works through; nothing is captured here. A request without a
// selected controller or during a running capture is dropped, so it cannot disturb the mode and
// step in progress. The pressed button is remembered to get the focus back at the end.
void CControllerPages::Start(const ECapture mode, const uint32_t step, const double delay,
                             const std::string& first, const std::string& second,
                             Corvath::IFrame* const pressed)
{
    if (m_Selected == nullptr || m_Capturing)
    {
        return;
    }
    m_Capturing = true;
    m_Mode = mode;
    m_Step = step;
    m_Held = false;
    m_Delay = delay;
    m_Pressed = pressed;
    SetDialog(first, second);
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetVisible(true);
    }
}

// The range check keeps m_SetButtons from being indexed past the shown actions, and also keeps out
// kScratchAction, which equals kShownActions. The zero delay is not read, as StepSingle looks only
// at m_Held.
void CControllerPages::StartSingle(const uint32_t action)
{
    if (action < kShownActions)
    {
        Start(ECapture::Single, action, 0.0, "Select Input for:", InputActionName(action),
              m_Rows.m_SetButtons[action]);
    }
}

void CControllerPages::StartSetAll()
{
    Start(ECapture::SetAll, 0, kStepDelay, "Select Input for:", InputActionName(0), m_SetAll);
}

void CControllerPages::StartAutoSet()
{
    Start(ECapture::AutoSet, kScratchAction, kStepDelay, "Push a key on the", "controller you want",
          m_AutoSet);
}

void CControllerPages::SetDialog(const std::string& first, const std::string& second)
{
    const std::array<const std::string*, 2> lines{&first, &second};
    for (size_t line = 0; line < m_DialogLines.size(); ++line)
    {
        if (m_DialogLines[line] != nullptr)
        {
            m_DialogLines[line]->SetString(MenuColours::kNormal + *lines[line]);
        }
    }
}

bool CControllerPages::Capture(const uint32_t action)
{
    return m_Selected->BindActiveInput(action, CaptureBindMode(*m_Selected, action));
}

void CControllerPages::Update(const double frameTime)
{
    if (m_Capturing && m_Selected != nullptr)
    {
        m_Mode == ECapture::Single ? StepSingle() : StepInTurn(frameTime);
    }
    if (m_Setup->IsVisible() && m_Hooks.now)
    {
        // Whole seconds are compared, so this refreshes at most once a second: 12.3 and 12.9 both
        // give 12, and 13.0 brings the next refresh.
        const auto second = static_cast<int64_t>(std::floor(m_Hooks.now()));
        if (second != m_ShownSecond)
        {
            RefreshBindingDisplay();
        }
    }
}

// Works in two stages over successive frames. Until an input is pressed, each call tries to bind
// one to the wanted action. After that, each call binds into the scratch action just to learn from
// the result whether something is still pressed. The capture ends on the first call that finds
// nothing, so that the press being bound does not go on to act on the menu once the dialog is
// gone.
void CControllerPages::StepSingle()
{
    if (!m_Held)
    {
        m_Held = Capture(m_Step);
        return;
    }
    if (m_Selected->BindActiveInput(kScratchAction, Corvath::CGameController::BIND_REPLACE))
    {
        return;
    }
    m_Held = false;
    m_Capturing = false;
    if (m_Hooks.rebindMenu)
    {
        m_Hooks.rebindMenu();
    }
    RefreshBindingDisplay();
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetVisible(false);
    }
    if (m_Pressed != nullptr)
    {
        m_Pressed->Focus();
    }
}

// Set All and Auto Set: a step waits for its delay, takes a press, then waits for everything to be let go.
void CControllerPages::StepInTurn(const double frameTime)
{
    // The frame that uses up the delay still returns: with 0.2 s left and frames of 0.1 s, two
    // calls count down and the third is the first to look for an input.
    if (m_Delay > 0.0)
    {
        m_Delay -= frameTime;
        return;
    }
    if (!m_Held)
    {
        // Set All binds straight into the action asked for. Auto Set puts the press into the
        // scratch action, where ApplyAutoLayout looks up its device.
        m_Held = m_Mode == ECapture::SetAll
                     ? Capture(m_Step)
                     : m_Selected->BindActiveInput(kScratchAction, Corvath::CGameController::BIND_REPLACE);
        return;
    }
    if (m_Selected->BindActiveInput(kScratchAction, Corvath::CGameController::BIND_REPLACE))
    {
        return;
    }
    RefreshBindingDisplay();
    ++m_Step;
    m_Held = false;
    m_Delay = kStepDelay;
    // Releasing the input for action 10 raises the step to 11, which ends Set All, so the hot keys
    // from 11 up are not asked for. Auto Set has a single step and gets here once.
    if (m_Mode == ECapture::SetAll && m_Step < kRequiredActions)
    {
        SetDialog("Select Input for:", InputActionName(m_Step));
        return;
    }
    if (m_Mode == ECapture::AutoSet)
    {
        ApplyAutoLayout();
    }
    Finish();
}

// Ends Set All and Auto Set. The menu is rebound only now, when the new bindings are complete,
// because its pointer is bound from them.
void CControllerPages::Finish()
{
    if (m_Hooks.rebindMenu)
    {
        m_Hooks.rebindMenu();
    }
    m_Capturing = false;
    m_Delay = 0.0;
    RefreshBindingDisplay();
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetVisible(false);
    }
    if (m_Pressed != nullptr)
    {
        m_Pressed->Focus();
    }
}

// Chooses a layout by the device found in the scratch action, and leaves the bindings as they are
// when it holds none.
void CControllerPages::ApplyAutoLayout()
{
    const Corvath::SGameControl* const scratch = m_Selected->GetControl(kScratchAction);
    if (scratch == nullptr || scratch->m_Bindings.empty() || scratch->m_Bindings.front().m_Device < 0)
    {
        return;
    }
    // Copied before the clearing loop, which could remove the very binding it is read from.
    const int32_t device = scratch->m_Bindings.front().m_Device;
    for (uint32_t action = 0; action < kWizardActions; ++action)
    {
        m_Selected->ClearBindings(action);
    }
    // Devices 0 and 1 both lead to the joint keyboard-and-mouse layout; from 2 up the pad layout
    // is bound to that device number.
    device < kFirstPad ? ApplyKeyboardLayout(*m_Selected) : ApplyPadLayout(*m_Selected, device);
}

void CControllerPages::ClearAction(const uint32_t action)
{
    if (m_Selected != nullptr && !m_Capturing)
    {
        m_Selected->ClearBindings(action);
        RefreshBindingDisplay();
    }
}

// Refused during a capture, as in ClearAction, since it would wipe the bindings the capture has
// just made.
void CControllerPages::ClearAll()
{
    if (m_Selected == nullptr || m_Capturing)
    {
        return;
    }
    for (uint32_t action = 0; action < kWizardActions; ++action)
    {
        m_Selected->ClearBindings(action);
    }
    RefreshBindingDisplay();
    if (m_Hooks.rebindMenu)
    {
        m_Hooks.rebindMenu();
    }
}

void CControllerPages::RefreshBindingDisplay()
{
    const double now = m_Hooks.now ? m_Hooks.now() : 0.0;
    // Recorded even when no controller is selected; otherwise Update would see a new second on
    // each frame and keep calling. Without a clock hook the time counts as 0.
    m_ShownSecond = static_cast<int64_t>(std::floor(now));
    if (m_Selected == nullptr)
    {
        return;
    }
    ShowBindingRows(m_Rows, *m_Selected, m_ShownSecond);
    const bool complete = IsControllerConfigured(*m_Selected);
    if (m_Completion[0] != nullptr && m_Completion[1] != nullptr)
    {
        m_Completion[0]->SetVisible(!complete);
        m_Completion[1]->SetVisible(complete);
    }
}

bool CControllerPages::ShowsComplete() const
{
    return m_Completion[1] != nullptr && m_Completion[1]->IsVisible();
}

// The bindings go into the settings before WriteConfig so that the file can include them. The slot
// is -1 until a controller is chosen; from then on, hiding the page writes the file whether or not
// a binding changed. WriteConfig stands first in the condition, so it runs even when no
// writeFailed hook is set.
void CControllerPages::Store()
{
    if (m_SelectedSlot < 0)
    {
        return;
    }
    m_Settings.StoreControllerBindings(m_SelectedSlot);
    if (!m_Settings.WriteConfig() && m_Hooks.writeFailed)
    {
        m_Hooks.writeFailed();
    }
}

bool CControllerPages::OnControllerButton(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                          void* const user)
{
    static_cast<CControllerPages*>(user)->SelectController(sender->GetUserInt());
    return false;
}

bool CControllerPages::OnSetButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CControllerPages*>(user)->StartSingle(static_cast<uint32_t>(sender->GetUserInt()));
    return false;
}

bool CControllerPages::OnClearButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CControllerPages*>(user)->ClearAction(static_cast<uint32_t>(sender->GetUserInt()));
    return false;
}

// A sender that is neither Auto Set nor Set All counts as Clear, so a further button given this
// handler needs its own test before the last branch.
bool CControllerPages::OnPageButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const pages = static_cast<CControllerPages*>(user);
    if (sender == pages->m_AutoSet)
    {
        pages->StartAutoSet();
    }
    else if (sender == pages->m_SetAll)
    {
        pages->StartSetAll();
    }
    else
    {
        pages->ClearAll();
    }
    return false;
}

bool CControllerPages::OnHidden(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CControllerPages*>(user)->Store();
    return false;
}
