/*
 * Runs the sound options page: a row with slider, percentage and mute per volume, and a
 * push-to-talk key. Fill copies the configuration record into the controls when the page is built
 * and whenever it is shown; Store copies them back and writes the file when it is hidden. In
 * between, slider moves and clicks on a percentage reach the sound system at once through
 * ApplyVolume, without touching the record. The talk key is caught by Update over several frames,
 * after OnPushToTalk has started the capture, and is bound on the controller, from which Store
 * reads it.
 */
#include "Menu/MainMenu/MenuSoundPage.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuSettings.h"

#include "Input/GameController.h"
#include "Input/InputDevice.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace
{
// One volume has two numbers: its group in the configuration record and its channel in the sound
// system. They are not interchangeable.
struct SRowLook
{
    const char* caption;
    VolumeGroup group; // in the record
    int channel;       // in the sound system
};

// Indexed by ESoundRow, so the entries must keep that order. Channels do not follow the rows:
// Voice Chat is 4 and Dialog 3.
constexpr std::array<SRowLook, kSoundRowCount> kRows{{
    {"Master", VOLUME_MASTER, kMasterChannel},
    {"Music", VOLUME_MUSIC, 1},
    {"SFX", VOLUME_SFX, 2},
    {"Voice Chat", VOLUME_VOICE, 4},
    {"Dialog", VOLUME_DIALOG, 3},
}};

// Rows one unit apart, the Voice Chat row at y = -4; the hidden Dialog row lies under it.
constexpr float kFirstRowY = -1.0f;
constexpr float kCaptionX = -9.0f;
constexpr float kCaptionWidth = 6.0f;
constexpr float kSliderWidth = 10.0f;
constexpr float kValueX = 7.5f;
constexpr float kValueWidth = 4.0f;
constexpr float kTalkY = -6.0f;
constexpr float kButtonWidth = 10.0f;
constexpr float kButtonHeight = 1.25f;
constexpr float kDialogWidth = 15.0f;
constexpr float kDialogHeight = 3.5f;

constexpr uint32_t kTalkAction = 0;
constexpr int32_t kPrimaryButton = 0;
// Mouse motion and the wheel are no push-to-talk key: they come with every move of the hand.
constexpr int32_t kFirstMotionCode = 4;
constexpr int32_t kLastMotionCode = 9;

// The codes count as motion on the mouse only; on another device, 4 to 9 remain usable as a key.
bool IsMotion(const Corvath::IInputDevice& device, const int32_t code)
{
    return code >= kFirstMotionCode && code <= kLastMotionCode && device.GetName() == "Mouse";
}

// The input pressed now on the last device that has one, motion left out.
std::optional<Corvath::SBinding> PressedInput(const Corvath::CGameController& controller)
{
    // The loop does not stop at the first hit, so a later device replaces what an earlier one
    // reported.
    std::optional<Corvath::SBinding> found;
    for (uint32_t index = 0; index < controller.GetDeviceCount(); ++index)
    {
        const Corvath::IInputDevice* const device = controller.GetDevice(index);
        // A missing device gives -1, the same as no input, and the test for code >= 0 then keeps
        // IsMotion from dereferencing null.
        const int32_t code = device != nullptr ? device->GetActiveInput() : -1;
        if (code >= 0 && !IsMotion(*device, code))
        {
            found = Corvath::SBinding{static_cast<int32_t>(index), code};
        }
    }
    return found;
}

// Rounds to whole percent, so a slider value of 0.35 gives "35%" even if the float product is
// slightly off.
std::string Percent(const float percent)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%.0f%%", static_cast<double>(percent));
    return text;
}
} // namespace

// The handlers receive this as a plain pointer, so the object must stay alive and in place while
// the page can still send events. Fill comes last because it works on the controls built above. A
// null talk leaves out the whole push-to-talk row.
CSoundPage::CSoundPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page, IMenuSettings& settings,
                       Corvath::CGameController* const talk, const SBindingIcons& icons,
                       std::function<void()> writeFailed)
    : m_Page(page), m_Settings(settings), m_Talk(talk), m_WriteFailed(std::move(writeFailed))
{
    for (size_t row = 0; row < kSoundRowCount; ++row)
    {
        // Dialog takes the place of Voice Chat: rows 0 to 3 lie at y = -1 to -4, and Dialog at -4
        // instead of -5.
        const size_t place = row == SOUND_ROW_DIALOG ? SOUND_ROW_VOICE : row;
        BuildRow(builder, static_cast<ESoundRow>(row), kFirstRowY - static_cast<float>(place));
    }
    if (talk != nullptr)
    {
        BuildTalkRow(builder, icons);
    }
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_HIDDEN, OnHidden, this);
    Fill();
}

void CSoundPage::BuildTalkRow(const CMenuPageBuilder& builder, const SBindingIcons& icons)
{
    // Centred at x = -7 and 8 units wide; the binding display follows at x = -2 on the same line.
    m_TalkButton = builder.AddButton(m_Page, "Push to Talk", kCaptionX + 2.0f, kTalkY, kButtonWidth * 0.8f,
                                     kButtonHeight);
    if (m_TalkButton != nullptr)
    {
        m_TalkButton->AddHandler(Corvath::kButtonCode, 0, OnPushToTalk, this);
    }
    m_TalkBinding.Build(builder, m_Page, kCaptionX + 7.0f, kTalkY, kSliderWidth, icons);
    std::array<Corvath::CStaticText*, 2> lines{};
    m_TalkDialog = builder.AddDialog(m_Page, kDialogWidth, kDialogHeight, lines);
    // The entries start as null, and the first is still null if the dialog's text was not made.
    if (lines[0] != nullptr)
    {
        lines[0]->SetString(std::string(MenuColours::kNormal) + "Select Push to Talk Key");
    }
}

void CSoundPage::BuildRow(const CMenuPageBuilder& builder, const ESoundRow row, const float y)
{
    Corvath::CStaticText* const caption =
        builder.AddText(m_Page, MenuColours::kNormal, kRows[row].caption, kCaptionX, y, kCaptionWidth, 1.0f);
    m_Captions[row] = caption;
    m_Sliders[row] = builder.AddSlider(m_Page, kSteps, 0.0f, y, kSliderWidth, 1.0f);
    m_Values[row] = builder.AddText(m_Page, MenuColours::kNormal, "", kValueX, y, kValueWidth, 1.0f);
    m_MuteCaptions[row] =
        builder.AddText(m_Page, MenuColours::kDisabled, "Mute", 0.0f, y, kSliderWidth, 1.0f);
    // Hidden until Fill has read the row's mute state.
    if (m_MuteCaptions[row] != nullptr)
    {
        m_MuteCaptions[row]->SetVisible(false);
    }
    if (m_Sliders[row] != nullptr)
    {
        // The handlers are static and shared by all rows; the user number tells them which row the
        // sender belongs to.
        m_Sliders[row]->SetUserInt(static_cast<int32_t>(row));
        m_Sliders[row]->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnVolumeChanged, this);
        m_Sliders[row]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnSliderEntered, this);
        m_Sliders[row]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnSliderLeft, this);
    }
    if (m_Values[row] != nullptr)
    {
        m_Values[row]->SetUserInt(static_cast<int32_t>(row));
        // Makes the text a target for the pointer, as a click on the percentage toggles the mute.
        m_Values[row]->SetHitTestable(1);
        m_Values[row]->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnValueClicked, this);
    }
    if (row == SOUND_ROW_DIALOG)
    {
        // The Dialog row is built but can be neither seen nor used. Its mute caption is missing
        // from this list because it was hidden above and Fill keeps it hidden. Fill still sends
        // the row's volume and mute to the sound system.
        for (Corvath::IFrame* const frame :
             {static_cast<Corvath::IFrame*>(caption), static_cast<Corvath::IFrame*>(m_Sliders[row]),
              static_cast<Corvath::IFrame*>(m_Values[row])})
        {
            if (frame != nullptr)
            {
                frame->SetVisible(false);
                frame->SetEnabled(false);
            }
        }
    }
}

void CSoundPage::Fill()
{
    const SGameConfig& config = m_Settings.Config();
    for (size_t row = 0; row < kSoundRowCount; ++row)
    {
        const SVolumeSetting& volume = config.m_Volumes[kRows[row].group];
        // Set before the slider and ApplyVolume, which reads m_Muted to decide what to show and
        // send.
        m_Muted[row] = volume.m_Muted;
        if (m_MuteCaptions[row] != nullptr)
        {
            m_MuteCaptions[row]->SetVisible(m_Muted[row] && row != SOUND_ROW_DIALOG);
        }
        if (m_Sliders[row] != nullptr)
        {
            // The record holds percent and one step stands for one percent. The clamp keeps a
            // negative number out of the unsigned conversion, and the fraction is cut off: 73.6
            // becomes step 73, 150 becomes 100.
            m_Sliders[row]->SetStep(static_cast<uint32_t>(std::clamp(volume.m_Volume, 0.0f, 100.0f)));
        }
        // Must follow SetStep, since the volume is read back from the slider.
        ApplyVolume(static_cast<ESoundRow>(row), true);
    }
    if (m_Talk != nullptr)
    {
        m_TalkBinding.Show(*m_Talk, kTalkAction, 0);
    }
}

// Brings the percentage and the sound system in line with the row's slider and m_Muted. Dragging
// passes applyMute as false because it cannot change the mute; Fill and ToggleMute pass true. A
// row without a slider counts as volume 0.
void CSoundPage::ApplyVolume(const ESoundRow row, const bool applyMute)
{
    const int channel = kRows[row].channel;
    const bool muted = m_Muted[row];
    const float value = m_Sliders[row] != nullptr ? m_Sliders[row]->GetValue() : 0.0f;
    if (applyMute)
    {
        m_Settings.SetMuted(channel, muted);
    }
    if (m_Values[row] != nullptr)
    {
        m_Values[row]->SetString(muted ? std::string(MenuColours::kDisabled) + "0%"
                                       : MenuColours::kNormal + Percent(value * 100.0f));
    }
    // A muted row's slider can move without being sent. Moved from 80 to 30 while muted, it still
    // shows "0%"; unmuting comes through here again and sends 0.3.
    if (!muted)
    {
        m_Settings.SetVolume(channel, value);
    }
    // Voice chat playback is set apart from the channel and takes only a volume, so mute is passed
    // on as 0.
    if (row == SOUND_ROW_VOICE)
    {
        m_Settings.SetVoiceVolume(muted ? 0.0f : value);
    }
}

void CSoundPage::ToggleMute(const ESoundRow row)
{
    // Turns away the hidden Dialog row and any higher number, which would index past the arrays.
    if (row >= SOUND_ROW_DIALOG)
    {
        return;
    }
    m_Muted[row] = !m_Muted[row];
    if (m_MuteCaptions[row] != nullptr)
    {
        m_MuteCaptions[row]->SetVisible(m_Muted[row]);
    }
    ApplyVolume(row, true);
}

void CSoundPage::Store()
{
    SGameConfig& config = m_Settings.Config();
    // Starts from the record's own values, so the groups skipped below, Dialog and rows without a
    // slider, keep what they had.
    std::array<SVolumeSetting, VOLUME_GROUP_COUNT> volumes = config.m_Volumes;
    for (size_t row = 0; row < kSoundRowCount; ++row)
    {
        if (row == SOUND_ROW_DIALOG || m_Sliders[row] == nullptr)
        {
            continue;
        }
        // The step is stored as the percentage, together with the mute, so a muted row keeps its
        // volume for later.
        volumes[kRows[row].group] =
            SVolumeSetting{static_cast<float>(m_Sliders[row]->GetStep()), m_Muted[row]};
    }
    // Without a talk row the configured key stays.
    int32_t device = m_Talk != nullptr ? -1 : config.m_TalkDevice;
    // With a talk row, -1 for both stands until a binding is found, so an action without bindings
    // is stored as -1, -1.
    int32_t key = m_Talk != nullptr ? -1 : config.m_TalkKey;
    const Corvath::SGameControl* const talk = m_Talk != nullptr ? m_Talk->GetControl(kTalkAction) : nullptr;
    if (talk != nullptr && !talk->m_Bindings.empty())
    {
        device = talk->m_Bindings.front().m_Device;
        key = talk->m_Bindings.front().m_Code;
    }
    // Changes the record only, so it has to come before WriteConfig for the new values to reach
    // the file.
    m_Settings.SetSoundSettings(volumes, device, key);
    // The callback may be empty, and calling an empty std::function throws.
    if (!m_Settings.WriteConfig() && m_WriteFailed)
    {
        m_WriteFailed();
    }
}

// Called with the time passed since the last call. A capture goes through three stages: waiting
// out the delay, waiting for a press, and waiting for the release.
void CSoundPage::Update(const double frameTime)
{
    if (!m_Capturing || m_Talk == nullptr)
    {
        return;
    }
    // Input is ignored during the delay. The call that uses up the rest also returns, so reading
    // starts with the next one.
    if (m_CaptureDelay > 0.0)
    {
        m_CaptureDelay -= frameTime;
        return;
    }
    const std::optional<Corvath::SBinding> pressed = PressedInput(*m_Talk);
    if (!m_CaptureHeld)
    {
        if (pressed)
        {
            // Bound at the press, not the release. m_CaptureHeld then keeps further inputs from
            // replacing the binding while something is held down.
            m_Talk->SetBinding(kTalkAction, pressed->m_Device, pressed->m_Code);
            m_CaptureHeld = true;
        }
        return;
    }
    // Ends only when no device reports an input; mouse motion does not count and cannot keep the
    // dialog open.
    if (!pressed)
    {
        FinishCapture();
    }
}

void CSoundPage::FinishCapture()
{
    // Dereferences m_Talk unchecked: Update, the only caller, has already returned if it is null.
    m_TalkBinding.Show(*m_Talk, kTalkAction, 0);
    m_Capturing = false;
    m_CaptureHeld = false;
    if (m_TalkDialog != nullptr)
    {
        m_TalkDialog->SetVisible(false);
    }
}

bool CSoundPage::OnVolumeChanged(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CSoundPage*>(user)->ApplyVolume(static_cast<ESoundRow>(sender->GetUserInt()), false);
    return false;
}

// The row of the slider under the pointer has its caption in white; leaving any slider turns every enabled
// row's caption back.
bool CSoundPage::OnSliderEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CSoundPage*>(user);
    const auto row = static_cast<size_t>(sender->GetUserInt());
    // The user number is also the index of the caption, which may be null when the text was not
    // made.
    if (sender->IsEnabled() && page->m_Page->IsVisible() && page->m_Captions[row] != nullptr)
    {
        page->m_Captions[row]->SetString(std::string(MenuColours::kHighlighted) + kRows[row].caption);
    }
    return false;
}

bool CSoundPage::OnSliderLeft(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CSoundPage*>(user);
    for (size_t row = 0; row < kSoundRowCount; ++row)
    {
        // Disabled rows keep their caption as it is, which includes the hidden Dialog row.
        if (page->m_Captions[row] != nullptr && page->m_Sliders[row] != nullptr &&
            page->m_Sliders[row]->IsEnabled())
        {
            page->m_Captions[row]->SetString(std::string(MenuColours::kNormal) + kRows[row].caption);
        }
    }
    return false;
}

bool CSoundPage::OnValueClicked(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                void* const user)
{
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    // Other mouse buttons leave the mute alone.
    if (pointer == nullptr || pointer->m_Button != kPrimaryButton)
    {
        return false;
    }
    static_cast<CSoundPage*>(user)->ToggleMute(static_cast<ESoundRow>(sender->GetUserInt()));
    return true;
}

bool CSoundPage::OnPushToTalk(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CSoundPage*>(user);
    // Also restarts a capture that is already running, with the full delay. Without the delay, the
    // click that pressed this button could itself be caught as the talk key.
    page->m_Capturing = true;
    page->m_CaptureHeld = false;
    page->m_CaptureDelay = kCaptureDelay;
    if (page->m_TalkDialog != nullptr)
    {
        page->m_TalkDialog->SetVisible(true);
    }
    return false;
}

bool CSoundPage::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // Reads the record anew, so changes made to it while the page was hidden show up and are
    // applied.
    static_cast<CSoundPage*>(user)->Fill();
    return false;
}

bool CSoundPage::OnHidden(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // Leaving the page is what saves it; this runs even when nothing was changed.
    static_cast<CSoundPage*>(user)->Store();
    return false;
}
