#pragma once

#include "Menu/MainMenu/MenuBindingText.h"

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <functional>

namespace Corvath
{
class CGameController;
class CSlider;
class CStaticText;
class CScreen;
} // namespace Corvath

class CMenuPageBuilder;
class IMenuSettings;

enum ESoundRow : size_t
{
    SOUND_ROW_MASTER = 0,
    SOUND_ROW_MUSIC,
    SOUND_ROW_SFX,
    SOUND_ROW_VOICE,
    SOUND_ROW_DIALOG, // built hidden: its setting passes through unchanged
};
inline constexpr size_t kSoundRowCount = 5;

// The Sound page: a slider of whole percents per volume with its value text, a mute per row (a click on
// the value text toggles it), and the push-to-talk key. Volumes apply at once; the record and its file
// take them when the page is left.
class CSoundPage
{
public:
    static constexpr int32_t kSteps = 101;
    // Before the push-to-talk capture takes an input, in seconds.
    static constexpr double kCaptureDelay = 0.2;

    // talk: the controller whose only action is the push-to-talk key; without one the page has no
    // push-to-talk row and keeps the configured key. writeFailed is told when the file could not be
    // written.
    CSoundPage(const CMenuPageBuilder& builder, Corvath::CScreen* page, IMenuSettings& settings,
               Corvath::CGameController* talk, const SBindingIcons& icons, std::function<void()> writeFailed);
    CSoundPage(const CSoundPage&) = delete;
    CSoundPage& operator=(const CSoundPage&) = delete;

    // The controls from the record, every volume and mute applied.
    void Fill();
    // Volumes, mutes and the talk key into the record, then the file.
    void Store();
    // The push-to-talk capture, once a frame.
    void Update(double frameTime);

    void ToggleMute(ESoundRow row);
    bool IsMuted(ESoundRow row) const { return m_Muted[row]; }
    bool IsCapturing() const { return m_Capturing; }
    Corvath::CSlider* GetSlider(ESoundRow row) const { return m_Sliders[row]; }
    Corvath::CStaticText* GetValueText(ESoundRow row) const { return m_Values[row]; }
    Corvath::IFrame* GetMuteCaption(ESoundRow row) const { return m_MuteCaptions[row]; }
    Corvath::CStaticText* GetCaption(ESoundRow row) const { return m_Captions[row]; }
    Corvath::IFrame* GetTalkButton() const { return m_TalkButton; }
    const CBindingText& GetTalkBinding() const { return m_TalkBinding; }
    Corvath::IFrame* GetTalkDialog() const { return m_TalkDialog; }

private:
    void BuildRow(const CMenuPageBuilder& builder, ESoundRow row, float y);
    void BuildTalkRow(const CMenuPageBuilder& builder, const SBindingIcons& icons);
    // The row's value text and volume; with applyMute also its mute.
    void ApplyVolume(ESoundRow row, bool applyMute);
    void FinishCapture();
    static bool OnVolumeChanged(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnValueClicked(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSliderEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSliderLeft(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPushToTalk(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CScreen* const m_Page;
    IMenuSettings& m_Settings;
    Corvath::CGameController* const m_Talk;
    std::function<void()> m_WriteFailed;
    std::array<Corvath::CStaticText*, kSoundRowCount> m_Captions{};
    std::array<Corvath::CSlider*, kSoundRowCount> m_Sliders{};
    std::array<Corvath::CStaticText*, kSoundRowCount> m_Values{};
    std::array<Corvath::IFrame*, kSoundRowCount> m_MuteCaptions{};
    std::array<bool, kSoundRowCount> m_Muted{};
    Corvath::IFrame* m_TalkButton = nullptr;
    CBindingText m_TalkBinding;
    Corvath::IFrame* m_TalkDialog = nullptr;
    bool m_Capturing = false;
    bool m_CaptureHeld = false;
    double m_CaptureDelay = 0.0;
};
