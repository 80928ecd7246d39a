/*
 * Keeps the fixed parts of the mission overlay: the corner backdrops, the off-screen markers and
 * the leave notice. The constructor prepares the factory and the textures, builds every control
 * once and then lays them out through Resize; later calls only show, hide, move or recolour them.
 * Controls that could not be made stay null, and the methods that use them check for that. The
 * notice ends in one of two ways: by a timer of the game's clock, whose handler hides it, or,
 * without a game, by a system-clock deadline that UpdateInterface polls.
 */
#include "Menu/MissionMenu/MissionMenu.h"

#include "Core/Game.h"
#include "Core/Services/ValueText.h"
#include "Menu/MissionMenu/OverlayLayout.h"
#include "Mission/Mission.h"

#include "Graphics/Graphics.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiMath.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "System/GameClock.h"
#include "System/GameTimer.h"
#include "System/SystemClock.h"

#include <numbers>
#include <utility>

namespace
{
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;
constexpr std::array<const char*, CMissionMenu::kSlots> kBackdropImages{
    "Data/Menus/widescreen_backdrop_f.png", "Data/Menus/widescreen_backdrop_f2.png",
    "Data/Menus/widescreen_backdrop_f3.png", "Data/Menus/widescreen_backdrop_f4.png"};
constexpr const char* kRingImage = "Data/Menus/ringmenu.png";
constexpr const char* kArrowImage = "Data/Menus/arrow_up_focus.png";

// The corner of each slot: top left, top right, bottom left, bottom right.
constexpr std::array<SAnchorSigns, CMissionMenu::kSlots> kCorners{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
// Runs parallel to kCorners and kBackdropImages: one index is one slot in all three, so a
// reordering must be made in each of them.
constexpr std::array<uint32_t, CMissionMenu::kSlots> kCornerAnchors{
    Corvath::ANCHOR_NORTH_WEST, Corvath::ANCHOR_NORTH_EAST, Corvath::ANCHOR_SOUTH_WEST,
    Corvath::ANCHOR_SOUTH_EAST};

constexpr float kBackdropWidth = 3.75f;
constexpr float kMarkerSize = 3.0f;
constexpr float kMarkerTextHeight = 0.75f;
constexpr float kNoticeWidth = 15.0f;
constexpr float kNoticeHeight = 3.0f;
// ANDed onto a colour: red, green and blue pass whole, while only the bits 0x80 and 0x20 of the
// alpha remain. An alpha of 0xFF becomes 0xA0.
constexpr uint32_t kBackdropAlphaMask = 0xA0FFFFFFu;
constexpr const char* kNoticeColour = "<0xFFAAAAAA>";

template <typename Control> Control* As(Corvath::IFrame* frame)
{
    // Gives null both for a frame that was not created and for one of another control type, so
    // callers need a single check.
    return dynamic_cast<Control*>(frame);
}

bool IsSlot(const int32_t slot)
{
    return slot >= 0 && slot < CMissionMenu::kSlots;
}
} // namespace

CMissionMenu::CMissionMenu(const Corvath::SystemClock& clock, const int32_t width, const int32_t height,
                           const MenuTextureLoader& load, Corvath::CountedPtr<Corvath::CFont> font,
                           CGame* const game)
    : m_Clock(clock), m_Load(load), m_Font(std::move(font)),
      m_Interface(std::make_unique<Corvath::CInterface>(clock, kInterfaceId, width, height)), m_Game(game)
{
    m_Interface->SetScale(kScale);
    Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // The creators and the default font have to be set before Build, because controls are made
    // through this factory with whatever it holds at that moment.
    for (const size_t slot : {Corvath::SLOT_GROUP_BOX, Corvath::SLOT_PROGRESS_BAR, Corvath::SLOT_DIALOG,
                              Corvath::SLOT_POPUP, Corvath::SLOT_BUTTON, Corvath::SLOT_TITLE_BAR})
    {
        factory.SetCreator(slot, Corvath::TexturedCreator(slot));
    }
    factory.SetDefaultFont(m_Font.Get());
    for (size_t slot = 0; slot < kBackdropImages.size(); ++slot)
    {
        // The member holds the reference while the images get the bare pointer. The textures and
        // the font are declared before m_Interface, so the interface is destroyed first and they
        // outlive it.
        m_BackdropTextures[slot] = load(kBackdropImages[slot]);
    }
    m_RingTexture = load(kRingImage);
    m_ArrowTexture = load(kArrowImage);
    if (m_Game != nullptr)
    {
        // Created once and reused for every notice. A null timer later selects the system-clock
        // path.
        m_NoticeTimer = m_Game->GetClock().CreateTimer();
    }
    Build(load);
    Resize(width, height);
}

CMissionMenu::~CMissionMenu()
{
    // The timer's handler carries this menu as its user pointer, so the timer must not outlive the
    // menu. The timer itself must still exist here.
    if (m_NoticeTimer != nullptr)
    {
        m_NoticeTimer->Destroy();
    }
}

float CMissionMenu::Width() const
{
    // Full width in overlay units: with an aspect of 4:3 it is 2 * 12 * 4/3 = 32, against a height
    // of 24.
    return 2.0f * kScale * m_Interface->GetAspect();
}

float CMissionMenu::Height() const
{
    return 2.0f * kScale;
}

void CMissionMenu::Resize(const int32_t width, const int32_t height)
{
    m_Viewport = OverlayViewport(width, height);
    // Set before the backdrops are laid out, since their places depend on Width(), which reads the
    // interface's aspect.
    m_Interface->SetViewport(m_Viewport.left, m_Viewport.top, m_Viewport.right, m_Viewport.bottom);
    // A zero width takes the 4:3 ratio instead of dividing by zero, and so counts as not
    // widescreen. 1920x1080 gives 0.5625, which is widescreen; 1024x768 gives exactly 0.75, which
    // is not.
    const float ratio = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.75f;
    LayoutBackdrops(ratio < 0.75f && !Corvath::NearlyEqual(ratio, 0.75f));
}

void CMissionMenu::LayoutBackdrops(const bool widescreen)
{
    m_Widescreen = widescreen;
    for (size_t slot = 0; slot < m_Backdrops.size(); ++slot)
    {
        if (m_Backdrops[slot] != nullptr)
        {
            // Each strip covers half the height, so the two on one side meet at the middle.
            m_Backdrops[slot]->SetSize(kBackdropWidth, Height() / 2.0f);
            // The signs pick the corner: in a 32 by 24 overlay the top left slot lands at (-16,
            // 12).
            m_Backdrops[slot]->SetPosition(static_cast<float>(kCorners[slot].m_X) * Width() / 2.0f,
                                           static_cast<float>(kCorners[slot].m_Y) * Height() / 2.0f);
        }
    }
}

void CMissionMenu::Build(const MenuTextureLoader& load)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    for (size_t slot = 0; slot < m_Backdrops.size(); ++slot)
    {
        Corvath::SFrameDesc desc;
        desc.m_Anchor = kCornerAnchors[slot];
        m_Backdrops[slot] = As<Corvath::CStaticImage>(factory.CreateStaticImage(
            &desc, m_Interface.get(), static_cast<float>(kCorners[slot].m_X) * Width() / 2.0f,
            static_cast<float>(kCorners[slot].m_Y) * Height() / 2.0f, kBackdropWidth, Height() / 2.0f));
        if (m_Backdrops[slot] != nullptr)
        {
            m_Backdrops[slot]->SetTexture(m_BackdropTextures[slot].Get());
        }
    }
    BuildMarkers();
    BuildNotice(load);
}

void CMissionMenu::BuildMarkers()
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    for (SMarker& marker : m_Markers)
    {
        marker.m_Ring = As<Corvath::CStaticImage>(
            factory.CreateStaticImage(nullptr, m_Interface.get(), 0.0f, 0.0f, kMarkerSize, kMarkerSize));
        if (marker.m_Ring == nullptr)
        {
            // The arrow and the text are children of the ring, so without it this slot has no
            // marker at all.
            continue;
        }
        marker.m_Ring->SetTexture(m_RingTexture.Get());
        // Only the ring is hidden, here and in HideOffscreenArrow; its children are left to follow
        // it.
        marker.m_Ring->SetVisible(false);
        marker.m_Arrow = As<Corvath::CStaticImage>(
            factory.CreateStaticImage(nullptr, marker.m_Ring, 0.0f, 0.0f, kMarkerSize, kMarkerSize));
        if (marker.m_Arrow != nullptr)
        {
            marker.m_Arrow->SetTexture(m_ArrowTexture.Get());
        }
        Corvath::SFrameDesc text;
        text.m_AlignX = 1;
        text.m_AlignY = 1;
        text.m_TextScale = kMarkerTextHeight;
        marker.m_Text = As<Corvath::CStaticText>(
            factory.CreateStaticText(&text, marker.m_Ring, 0.0f, 0.0f, kMarkerSize, kMarkerTextHeight));
    }
}

void CMissionMenu::BuildNotice(const MenuTextureLoader& load)
{
    const CMenuSkin skin(load, m_Font.Get());
    Corvath::SPopupDesc desc = skin.Popup();
    desc.m_Font = m_Font.Get();
    desc.m_Anchor = Corvath::ANCHOR_NORTH;
    m_Notice = As<Corvath::CPopup>(
        m_Interface->GetFactory()->CreatePopup(&desc, nullptr, Height() / 2.0f, kNoticeWidth, kNoticeHeight));
    if (m_Notice != nullptr)
    {
        m_Notice->SetMovable(false);
        m_Notice->SetClientWidth(kNoticeWidth);
        m_Notice->SetPosition(0.0f, Height() / 2.0f);
        // A parent is what makes the notice count as shown, so it is detached until
        // ShowPlayerDisconnected opens it.
        m_Notice->RemoveFromParent();
    }
}

void CMissionMenu::UpdateInterface()
{
    // A negative end means no deadline is running. An expired notice is taken out before the
    // interface updates, so that update no longer includes it.
    if (m_NoticeEnd >= 0.0 && m_Clock.m_Elapsed >= m_NoticeEnd)
    {
        HideNotice();
    }
    m_Interface->Update();
}

void CMissionMenu::UpdateElements(CMission& mission)
{
    UpdateTimerTexts(mission);
    UpdateHealthBars(mission);
}

void CMissionMenu::Render(Corvath::IGraphics& graphics)
{
    // Drawn over the world: the images' clear parts let it show through.
    graphics.SetAlphaBlendEnable(true);
    // Standard alpha blending: an image pixel of alpha 0.25 gives a quarter of its own colour and
    // three quarters of what lies behind.
    graphics.SetSrcBlend(kBlendSourceAlpha);
    graphics.SetDestBlend(kBlendInverseSourceAlpha);
    m_Interface->Draw(graphics);
}

Corvath::CStaticImage* CMissionMenu::GetBackdrop(const int32_t slot) const
{
    // The range check comes before the cast to size_t, which would turn -1 into a huge index. Null
    // means either a bad slot or a backdrop that was not created.
    return IsSlot(slot) ? m_Backdrops[static_cast<size_t>(slot)] : nullptr;
}

Corvath::CStaticImage* CMissionMenu::GetMarkerRing(const int32_t slot) const
{
    return IsSlot(slot) ? m_Markers[static_cast<size_t>(slot)].m_Ring : nullptr;
}

Corvath::CStaticImage* CMissionMenu::GetMarkerArrow(const int32_t slot) const
{
    return IsSlot(slot) ? m_Markers[static_cast<size_t>(slot)].m_Arrow : nullptr;
}

Corvath::CStaticText* CMissionMenu::GetMarkerText(const int32_t slot) const
{
    return IsSlot(slot) ? m_Markers[static_cast<size_t>(slot)].m_Text : nullptr;
}

void CMissionMenu::ShowPlayerBackdrop(const int32_t slot, const bool shown)
{
    if (Corvath::CStaticImage* const backdrop = GetBackdrop(slot))
    {
        backdrop->SetVisible(shown);
    }
}

void CMissionMenu::SetPlayerBackdropColor(const int32_t slot, const uint32_t colour)
{
    if (Corvath::CStaticImage* const backdrop = GetBackdrop(slot))
    {
        backdrop->SetColor(colour & kBackdropAlphaMask);
    }
}

void CMissionMenu::ShowOffscreenArrow(const int32_t slot, const uint32_t colour,
                                      const Corvath::Vector3& position)
{
    if (!IsSlot(slot) || m_Markers[static_cast<size_t>(slot)].m_Ring == nullptr)
    {
        return;
    }
    const SMarker& marker = m_Markers[static_cast<size_t>(slot)];
    marker.m_Ring->SetColor(colour);
    if (marker.m_Arrow != nullptr)
    {
        marker.m_Arrow->SetColor(colour);
    }
    marker.m_Ring->SetPosition(position.x, position.y);
    marker.m_Ring->SetVisible(true);
    if (marker.m_Text != nullptr)
    {
        // Clears the countdown left from the last time this slot was shown; UpdateOffscreenArrow
        // writes the new one.
        marker.m_Text->SetString("");
    }
}

void CMissionMenu::UpdateOffscreenArrow(const int32_t slot, const Corvath::Vector3& position,
                                        const float angle, const float secondsLeft)
{
    // Moves and turns the marker but does not make it visible: ShowOffscreenArrow has to come
    // first.
    if (!IsSlot(slot) || m_Markers[static_cast<size_t>(slot)].m_Ring == nullptr)
    {
        return;
    }
    const SMarker& marker = m_Markers[static_cast<size_t>(slot)];
    if (marker.m_Text != nullptr)
    {
        marker.m_Text->SetString(std::string("<0xFFFFFFFF>") + FormatFloatTrimmed(secondsLeft));
    }
    marker.m_Ring->SetPosition(position.x, position.y);
    if (marker.m_Arrow != nullptr)
    {
        // The picture points up.
        marker.m_Arrow->SetAngle(angle - std::numbers::pi_v<float> / 2.0f);
    }
}

void CMissionMenu::HideOffscreenArrow(const int32_t slot)
{
    if (Corvath::CStaticImage* const ring = GetMarkerRing(slot))
    {
        ring->SetVisible(false);
    }
}

bool CMissionMenu::IsNoticeShown() const
{
    return m_Notice != nullptr && m_Notice->GetParent() != nullptr;
}

void CMissionMenu::ShowPlayerDisconnected(const std::string_view name)
{
    if (m_Notice == nullptr)
    {
        return;
    }
    const std::string message = std::string(name) + " has disconnected";
    if (IsNoticeShown())
    {
        if (m_NoticeTimer != nullptr)
        {
            // The running notice still has its handler registered; removing it here keeps the
            // AddHandler below from registering a second one.
            m_NoticeTimer->RemoveHandler(Corvath::TIMER_EVENT_EXPIRED, HideDisconnectMessage);
        }
        // Detached first so that Open below attaches it afresh, with the new text.
        m_Notice->RemoveFromParent();
    }
    m_Notice->SetText(kNoticeColour + message);
    Corvath::CPopup::Open(m_Interface.get(), m_Notice);
    if (m_NoticeTimer != nullptr)
    {
        // The duration is set again and the timer started anew, so a notice replaced after 2
        // seconds stays 3.5 more, not 1.5.
        m_NoticeTimer->SetDuration(kNoticeSeconds);
        m_NoticeTimer->AddHandler(Corvath::TIMER_EVENT_EXPIRED, HideDisconnectMessage, this);
        m_NoticeTimer->Start();
    }
    else
    {
        // Without a game there is no game time: the notice goes by the system clock.
        m_NoticeEnd = m_Clock.m_Elapsed + kNoticeSeconds;
    }
}

void CMissionMenu::HideNotice()
{
    // Clears the deadline as well, so UpdateInterface does not hide the notice again on each later
    // frame.
    m_NoticeEnd = -1.0;
    if (m_Notice != nullptr)
    {
        m_Notice->RemoveFromParent();
    }
}

bool CMissionMenu::HideDisconnectMessage(Corvath::CGameTimer* const timer, Corvath::SEvent, void* const user)
{
    auto* const menu = static_cast<CMissionMenu*>(user);
    // Each showing adds the handler once, so each expiry takes it off; otherwise handlers would
    // pile up on the reused timer.
    timer->RemoveHandler(Corvath::TIMER_EVENT_EXPIRED, HideDisconnectMessage);
    menu->HideNotice();
    return false;
}
