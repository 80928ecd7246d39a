/*
 * Builds a screen of video options, fills it from the saved configuration and turns it back into
 * settings when the player accepts. The constructor creates the controls and registers static
 * handlers that get the page back through their user pointer. SCREEN_SHOWN runs Fill, so edits
 * that were not accepted are gone at the next show. The slider's step is an index into the mode
 * list of the depth chosen by the radio buttons, and ShowResolution and Apply both look it up that
 * way. Accept applies at once unless full screen differs from the configuration; then Apply waits
 * for a confirmation.
 */
#include "Menu/MainMenu/MenuGraphicsPage.h"

#include "Core/Services/VideoSettings.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSettings.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/RadioButton.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <cstdio>
#include <utility>

namespace
{
// One entry stands for one EGraphicsCheck value, in the same order, because BuildChecks uses a
// single index for the entry and for m_Checks. The two columns at x = -4.5 and 4.5 lie 9 apart, so
// boxes 8 wide leave a gap of 1 between them.
struct SCheckLook
{
    const char* caption;
    float x;
    float y;
};

// Full screen alone, then the two networked switches side by side, then three rows of two helper texts.
constexpr std::array<SCheckLook, kGraphicsCheckCount> kChecks{{
    {"Full Screen", 0.0f, 2.5f},
    {"Online Cursors", -4.5f, 0.0f},
    {"Online Gravity", 4.5f, 0.0f},
    {"Enemy Damage", -4.5f, -2.5f},
    {"Enemy Healing", 4.5f, -2.5f},
    {"Player Damage", -4.5f, -3.75f},
    {"Player Healing", 4.5f, -3.75f},
    {"Money Amount", -4.5f, -5.0f},
    {"Powerup Name", 4.5f, -5.0f},
}};
constexpr float kCheckWidth = 8.0f;
constexpr float kRowHeight = 1.0f;
constexpr float kResolutionY = 5.0f;
constexpr float kDepthY = 3.75f;
constexpr float kAcceptY = -6.75f;
constexpr const char* kResolutionCaption = "Resolution";

// Maps a check to its flag in the record, so that Fill reads and Apply writes through one table.
// The entries must follow EGraphicsCheck: GRAPHICS_MONEY_AMOUNT is 7 and yields drawMoneyPickups.
// The pointer aims into video and is good only while that object lives.
bool* Switch(SVideoSettings& video, const EGraphicsCheck check)
{
    std::array<bool*, kGraphicsCheckCount> switches{
        &video.fullscreen,        &video.onlineCursors,    &video.onlineGravity,
        &video.drawEnemyDamage,   &video.drawEnemyHealing, &video.drawPlayerDamage,
        &video.drawPlayerHealing, &video.drawMoneyPickups, &video.drawItemPickups};
    return switches[check];
}

// The record's video settings with its configured mode.
SVideoSettings Configured(const SGameConfig& config)
{
    // Adapter, quality and the FPS display have no control on this page; copying them here lets
    // Apply hand them on unchanged. The mode member is not set here, since Apply takes it from the
    // slider.
    SVideoSettings video;
    video.adapter = config.m_Adapter;
    video.quality = config.m_Quality;
    video.fullscreen = config.m_Fullscreen;
    video.fpsDisplay = config.m_FpsDisplay;
    video.onlineCursors = config.m_OnlineCursors;
    video.onlineGravity = config.m_OnlineGravity;
    video.drawEnemyDamage = config.m_DrawEnemyDamage;
    video.drawEnemyHealing = config.m_DrawEnemyHealing;
    video.drawPlayerDamage = config.m_DrawPlayerDamage;
    video.drawPlayerHealing = config.m_DrawPlayerHealing;
    video.drawMoneyPickups = config.m_DrawMoneyPickups;
    video.drawItemPickups = config.m_DrawItemPickups;
    return video;
}
} // namespace

// The mode lists are read once, for the adapter the settings name at this moment. The handlers
// keep this as their user pointer, so the object must stay alive and in place for as long as the
// controls can send events.
CGraphicsPage::CGraphicsPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                             IMenuSettings& settings, CMenuPopups& popups, std::function<void()> writeFailed)
    : m_Page(page), m_Settings(settings), m_Popups(popups), m_WriteFailed(std::move(writeFailed)),
      m_Modes(MenuDisplayModes(settings.Adapter()))
{
    m_ResolutionCaption = builder.AddText(page, MenuColours::kNormal, kResolutionCaption, -9.0f, kResolutionY,
                                          6.0f, kRowHeight);
    m_Resolution = builder.AddSlider(page, 1, 0.0f, kResolutionY, 10.0f, kRowHeight);
    m_ResolutionText = builder.AddText(page, MenuColours::kNormal, "", 9.0f, kResolutionY, 7.0f, kRowHeight);
    if (m_Resolution != nullptr)
    {
        m_Resolution->AddHandler(Corvath::kSliderCode, Corvath::kSliderChanged, OnResolutionChanged, this);
        m_Resolution->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnSliderEntered, this);
        m_Resolution->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnSliderLeft, this);
    }
    m_Depth = {builder.AddRadioButton(page, "16 BPP", -3.0f, kDepthY, 5.0f, kRowHeight),
               builder.AddRadioButton(page, "32 BPP", 3.0f, kDepthY, 5.0f, kRowHeight)};
    for (Corvath::CRadioButton* const depth : m_Depth)
    {
        if (depth != nullptr)
        {
            depth->AddHandler(Corvath::kRadioButtonCode, 0, OnDepthChanged, this);
        }
    }
    BuildChecks(builder);
    m_Accept = builder.AddButton(page, "Accept", 0.0f, kAcceptY, 10.0f, 1.25f);
    if (m_Accept != nullptr)
    {
        m_Accept->AddHandler(Corvath::kButtonCode, 0, OnAccept, this);
    }
    // The controls take their values from this event and not during construction.
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
}

void CGraphicsPage::BuildChecks(const CMenuPageBuilder& builder)
{
    builder.AddText(m_Page, MenuColours::kHighlighted, "Networked Players", 0.0f, 1.25f, 16.0f, kRowHeight);
    builder.AddText(m_Page, MenuColours::kHighlighted, "Helper Display Text", 0.0f, -1.25f, 16.0f,
                    kRowHeight);
    for (size_t check = 0; check < kGraphicsCheckCount; ++check)
    {
        m_Checks[check] = builder.AddCheckBox(m_Page, kChecks[check].caption, kChecks[check].x,
                                              kChecks[check].y, kCheckWidth, kRowHeight);
    }
}

// A check box that was not created counts as off, so Accept and Apply both see false for it.
bool CGraphicsPage::IsChecked(const EGraphicsCheck check) const
{
    return m_Checks[check] != nullptr && m_Checks[check]->GetState() != 0;
}

// Only the second button is asked: if it is unchecked or missing, the depth is 16 bits.
bool CGraphicsPage::ThirtyTwoBits() const
{
    return m_Depth[1] != nullptr && m_Depth[1]->GetChecked() != 0;
}

// Overwrites the controls with the configuration. A colour depth other than 32 selects the 16-bit
// list and button.
void CGraphicsPage::Fill()
{
    const SGameConfig& config = m_Settings.Config();
    const bool thirtyTwo = config.m_ColorDepth == 32;
    const std::vector<Corvath::DisplayMode>& modes = m_Modes.OfDepth(thirtyTwo);
    if (m_Resolution != nullptr)
    {
        // The count is set before the step, so that the step is chosen within the new range.
        m_Resolution->SetStepCount(static_cast<int32_t>(modes.size()));
        for (size_t step = 0; step < modes.size(); ++step)
        {
            const Corvath::DisplayMode& mode = modes[step];
            // Size and refresh rate must all match. If the configured mode is third in the list,
            // the step becomes 2; if it is not in the list, the slider keeps the step it has.
            if (mode.width == static_cast<int32_t>(config.m_Width) &&
                mode.height == static_cast<int32_t>(config.m_Height) &&
                mode.refreshRate == static_cast<int32_t>(config.m_RefreshRate))
            {
                m_Resolution->SetStep(static_cast<uint32_t>(step));
                break;
            }
        }
    }
    if (Corvath::CRadioButton* const depth = m_Depth[thirtyTwo ? 1 : 0])
    {
        depth->SetChecked(1);
    }
    SVideoSettings video = Configured(config);
    for (size_t check = 0; check < kGraphicsCheckCount; ++check)
    {
        if (m_Checks[check] != nullptr)
        {
            m_Checks[check]->SetState(*Switch(video, static_cast<EGraphicsCheck>(check)) ? 1 : 0);
        }
    }
    // This comes last because it reads back the slider and the depth buttons set above.
    ShowResolution();
}

// The same step can mean another mode in the other depth, so the slider's handler and the depth
// buttons' handler both end here.
void CGraphicsPage::ShowResolution()
{
    const std::vector<Corvath::DisplayMode>& modes = m_Modes.OfDepth(ThirtyTwoBits());
    const int32_t step = m_Resolution != nullptr ? m_Resolution->GetStep() : 0;
    // A change of depth does not move the slider, so its step can lie past the end of the other
    // list: step 11 has no mode in a list of 10.
    if (m_ResolutionText == nullptr || step < 0 || static_cast<size_t>(step) >= modes.size())
    {
        // No mode at this step in this depth: the text stays as it is.
        return;
    }
    const Corvath::DisplayMode& mode = modes[static_cast<size_t>(step)];
    // Three 32-bit numbers take at most 11 characters each, which with the fixed characters and
    // the terminator makes 39, so 64 is enough.
    char text[64];
    std::snprintf(text, sizeof(text), "%dx%d %d Hz", mode.width, mode.height, mode.refreshRate);
    m_ResolutionText->SetString(MenuColours::kNormal + std::string(text));
}

// The check box is compared with the configuration, not with its state when the page was shown.
// The question is a member, so the pointer handed to the popup stays valid after this method
// returns.
void CGraphicsPage::Accept()
{
    if (IsChecked(GRAPHICS_FULL_SCREEN) == m_Settings.Config().m_Fullscreen)
    {
        Apply(false);
        return;
    }
    m_Popups.Open(MENU_POPUP_CONFIRMATION, m_Page, kRestartQuestion, &m_RestartQuestion);
}

// Collects the controls into one settings record. A step without a mode returns before anything is
// applied or written, and before the program could be ended.
void CGraphicsPage::Apply(const bool restart)
{
    const std::vector<Corvath::DisplayMode>& modes = m_Modes.OfDepth(ThirtyTwoBits());
    // A missing slider gives -1, which the test below rejects; ShowResolution falls back to step 0
    // instead.
    const int32_t step = m_Resolution != nullptr ? m_Resolution->GetStep() : -1;
    if (step < 0 || static_cast<size_t>(step) >= modes.size())
    {
        return;
    }
    // Starting from the configuration keeps the values that have no control here; the mode and the
    // nine switches are then replaced.
    SVideoSettings video = Configured(m_Settings.Config());
    video.mode = modes[static_cast<size_t>(step)];
    for (size_t check = 0; check < kGraphicsCheckCount; ++check)
    {
        *Switch(video, static_cast<EGraphicsCheck>(check)) = IsChecked(static_cast<EGraphicsCheck>(check));
    }
    m_Settings.ApplyVideoSettings(video, restart);
    // The write follows ApplyVideoSettings and precedes EndProgram, so it has been attempted
    // before the program ends.
    if (!m_Settings.WriteConfig() && m_WriteFailed)
    {
        m_WriteFailed();
    }
    if (restart)
    {
        m_Settings.EndProgram();
    }
}

void CGraphicsPage::SRestartQuestion::OnConfirmed()
{
    // Accept has changed no setting up to this point.
    page.Apply(true);
}

// The slider's caption is white while the pointer is over it.
bool CGraphicsPage::OnSliderEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    const auto* const page = static_cast<CGraphicsPage*>(user);
    // A hidden page gets no highlight. OnSliderLeft leaves this test out, so the caption returns
    // to normal even if the page was hidden in the meantime.
    if (sender->IsEnabled() && page->m_Page->IsVisible() && page->m_ResolutionCaption != nullptr)
    {
        page->m_ResolutionCaption->SetString(std::string(MenuColours::kHighlighted) + kResolutionCaption);
    }
    return false;
}

bool CGraphicsPage::OnSliderLeft(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    const auto* const page = static_cast<CGraphicsPage*>(user);
    if (sender->IsEnabled() && page->m_ResolutionCaption != nullptr)
    {
        page->m_ResolutionCaption->SetString(std::string(MenuColours::kNormal) + kResolutionCaption);
    }
    return false;
}

bool CGraphicsPage::OnResolutionChanged(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CGraphicsPage*>(user)->ShowResolution();
    return false;
}

bool CGraphicsPage::OnDepthChanged(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    const auto* const depth = static_cast<const Corvath::CRadioButton*>(sender);
    // A button that reports being cleared is passed over; the newly checked one updates the text.
    if (depth->GetChecked() != 0)
    {
        static_cast<CGraphicsPage*>(user)->ShowResolution();
    }
    return false;
}

bool CGraphicsPage::OnAccept(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CGraphicsPage*>(user)->Accept();
    return false;
}

bool CGraphicsPage::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CGraphicsPage*>(user)->Fill();
    return false;
}
