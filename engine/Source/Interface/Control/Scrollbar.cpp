/*
 * Maps a position in content units onto a thumb that slides between two arrow buttons. The
 * position runs from 0 to total minus page size. Arrows, track presses, thumb drags and loading
 * all go through Scroll, which clamps, raises the event and places the thumb; the size, page and
 * total setters run Layout instead and raise nothing. Derived constructors create the buttons and
 * the thumb and hand them to AttachParts, and a missing part is simply left out. Back means up or
 * left, forward means down or right.
 */
#include "Interface/Control/Scrollbar.h"

#include "EventParameters.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Corvath
{
namespace
{

const LogSource kLog{0xA0F, "Source/Interface/Control/Scrollbar"};

// Lower limit for the thumb's length, so that it can still be grabbed over very long content.
constexpr float kShortestThumb = 0.25f;

CScrollbar& BarOf(void* user)
{
    return *static_cast<CScrollbar*>(user);
}

// The pointer of a pointer event in the frame's child coordinates.
void PointerIn(const IFrame& frame, const SPointerEvent& event, float& x, float& y)
{
    x = event.m_X * event.m_Scale;
    y = event.m_Y * event.m_Scale;
    frame.ToLocal(x, y);
}

} // namespace

CScrollbar::CScrollbar(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                       float height)
    : IControl(interface, desc, x, y, width, height)
{
    // The scroll box checks this code before it casts a frame to CScrollbar.
    m_Type = kScrollbarCode;
    m_FocusMode = FOCUS_NONE;
    if (desc != nullptr && desc->m_Kind == kScrollbarCode)
    {
        m_Vertical = static_cast<const SScrollbarDesc*>(desc)->m_Vertical != 0;
    }
    AddHandler(kPointerCode, POINTER_PRESSED, OnTrackPress, this);
    // Shares its handler with the press, so each further trigger event scrolls one more page
    // through the same checks.
    AddHandler(kPointerCode, POINTER_TRIGGERED, OnTrackPress, this);
    AddHandler(kPointerCode, POINTER_LEFT, OnTrackLeft, this);
    AddHandler(kPointerCode, POINTER_RELEASED, OnTrackLeft, this);
    AddHandler(kPointerCode, POINTER_DRAGGING, OnTrackDrag, this);
}

// Called at the end of a derived constructor. The buttons get their direction and place from the
// Layout at the end, so they can be created anywhere.
void CScrollbar::AttachParts(CScrollbarButton* forward, CScrollbarButton* back, CScrollbarThumb* thumb)
{
    m_ForwardButton = forward;
    m_BackButton = back;
    m_Thumb = thumb;
    for (CScrollbarButton* const button : {m_ForwardButton, m_BackButton})
    {
        if (button != nullptr)
        {
            button->AddHandler(kButtonCode, BUTTON_CLICKED, OnArrow, this);
            button->AddHandler(kButtonCode, BUTTON_TRIGGERED, OnArrow, this);
        }
    }
    if (m_Thumb != nullptr)
    {
        m_Thumb->AddHandler(kPointerCode, POINTER_DRAGGING, OnThumbDrag, this);
    }
    Layout();
}

void CScrollbar::SetSize(float width, float height)
{
    IControl::SetSize(width, height);
    Layout();
}

// Lays the bar along one edge of its parent: 1 top, 2 bottom, 3 left, 4 right. It keeps its
// thickness and takes the parent's length; a bar 1 high in a parent 20 high gets y = 9.5 for side
// 1. Other values are stored without moving it, and m_Vertical is not changed.
void CScrollbar::Dock(int32_t side)
{
    m_DockSide = side;
    if (m_Parent != nullptr)
    {
        const float parentWidth = m_Parent->GetWidth();
        const float parentHeight = m_Parent->GetHeight();
        const float width = m_Width;
        const float height = m_Height;
        switch (side)
        {
        case 1:
            SetPosition(0.0f, parentHeight / 2.0f - height / 2.0f);
            // Calls the base version so that the parts are laid out once, by the Layout at the
            // end, instead of twice.
            IControl::SetSize(parentWidth, height);
            break;
        case 2:
            SetPosition(0.0f, height / 2.0f - parentHeight / 2.0f);
            IControl::SetSize(parentWidth, height);
            break;
        case 3:
            SetPosition(width / 2.0f - parentWidth / 2.0f, 0.0f);
            IControl::SetSize(width, parentHeight);
            break;
        case 4:
            SetPosition(parentWidth / 2.0f - width / 2.0f, 0.0f);
            IControl::SetSize(width, parentHeight);
            break;
        default:
            break;
        }
    }
    Layout();
}

void CScrollbar::SetVertical(bool vertical)
{
    m_Vertical = vertical;
    Layout();
}

void CScrollbar::ClampPosition()
{
    // The upper limit is applied first so that 0 wins when the page exceeds the total. With a
    // total of 8, a page of 10 and a position of 3, min gives -2 and max then gives 0.
    m_Position = std::max(std::min(m_Position, m_Total - m_PageSize), 0.0f);
}

// May move the position through the clamp without raising an event, so an owner that depends on
// the position has to update itself afterwards. The same holds for SetTotal.
void CScrollbar::SetPageSize(float pageSize)
{
    m_PageSize = pageSize;
    ClampPosition();
    Layout();
}

void CScrollbar::SetTotal(float total)
{
    m_Total = total;
    ClampPosition();
    Layout();
}

void CScrollbar::Scroll(float position)
{
    // A NaN would pass through the min and max of the clamp unchanged, so it is dropped and the
    // old position stays. Infinities are clamped to an end of the range.
    if (!std::isnan(position))
    {
        m_Position = position;
        ClampPosition();
    }
    Log2Write(LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(), "Scroll: %p; new pos %.2f",
              static_cast<void*>(this), static_cast<double>(m_Position));
    // Raised even when the position did not change, so a handler that always scrolls this same bar
    // would never finish. The thumb is placed afterwards from m_Position and so also reflects a
    // change made by a handler.
    FireEvent(kScrollbarCode, 0);
    PlaceThumb();
}

void CScrollbar::ScrollBy(float delta)
{
    Scroll(m_Position + delta);
}

void CScrollbar::SetStep(float step)
{
    m_Step = step;
}

bool CScrollbar::Save(NetPacket& writer)
{
    // Written ahead of the base class's state; Load reads in the same order, and the two must
    // change together.
    writer.WriteFloat(m_Position);
    return IControl::Save(writer);
}

bool CScrollbar::Load(NetPacket& reader)
{
    float position = 0.0f;
    if (!reader.ReadFloat(position))
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Scrollbar state is cut short");
        return false;
    }
    // Stricter than Scroll, which would accept an infinity. A failed load returns before the
    // position is touched.
    if (!std::isfinite(position))
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Scrollbar position is not a number");
        return false;
    }
    Log2Write(LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Initializing scrollbar to %.2f",
              static_cast<double>(position));
    // Clamps against the total and page size of this moment, so these must be set before loading
    // for a saved offset to survive. It also raises the scroll event.
    Scroll(position);
    return IControl::Load(reader);
}

float CScrollbar::Length() const
{
    return m_Vertical ? m_Height : m_Width;
}

// A missing button has length 0, so the track extends to that end of the bar.
float CScrollbar::ButtonLength(const CScrollbarButton* button) const
{
    if (button == nullptr)
    {
        return 0.0f;
    }
    return m_Vertical ? button->GetHeight() : button->GetWidth();
}

float CScrollbar::GetTrackLength() const
{
    return Length() - ButtonLength(m_BackButton) - ButtonLength(m_ForwardButton);
}

// The thumb takes the same share of the track as the page takes of the total: a track of 8, a page
// of 10 and a total of 40 give 2.
float CScrollbar::GetThumbLength() const
{
    const float track = GetTrackLength();
    // Without a total the page covers everything.
    const float length = m_Total > 0.0f ? track * m_PageSize / m_Total : track;
    // The track limit is applied last, so on a track shorter than kShortestThumb the thumb fills
    // the track instead of sticking out.
    return std::min(std::max(length, kShortestThumb), track);
}

// Finds the thumb's centre from the position, measured from the back end and then turned into
// centred coordinates. Take a vertical bar 10 high with buttons of 1, a page of 10, a total of 40
// and position 20: the offset is 8 * 20 / 40 = 4, the distance 1 + 4 + 1 = 6, and y = 5 - 6 = -1.
float CScrollbar::ThumbCentre() const
{
    const float back = ButtonLength(m_BackButton);
    const float offset = m_Total > 0.0f ? GetTrackLength() * m_Position / m_Total : 0.0f;
    const float along = back + offset + GetThumbLength() / 2.0f;
    return m_Vertical ? m_Height / 2.0f - along : -m_Width / 2.0f + along;
}

// Puts the buttons at the ends and gives the thumb its length and place. It must run after a
// change of size, orientation, page or total, since the thumb depends on all of them. Button sizes
// are left alone.
void CScrollbar::Layout()
{
    const float forward = ButtonLength(m_ForwardButton);
    const float back = ButtonLength(m_BackButton);
    if (m_ForwardButton != nullptr)
    {
        m_ForwardButton->SetDirection(m_Vertical ? 1 : 3);
        if (m_Vertical)
        {
            // The forward button sits at the bottom: a button 1 high in a bar 10 high gets 0.5 - 5
            // = -4.5.
            m_ForwardButton->SetPosition(0.0f, forward / 2.0f - m_Height / 2.0f);
        }
        else
        {
            m_ForwardButton->SetPosition(m_Width / 2.0f - forward / 2.0f, 0.0f);
        }
    }
    if (m_BackButton != nullptr)
    {
        m_BackButton->SetDirection(m_Vertical ? 0 : 2);
        if (m_Vertical)
        {
            m_BackButton->SetPosition(0.0f, m_Height / 2.0f - back / 2.0f);
        }
        else
        {
            m_BackButton->SetPosition(back / 2.0f - m_Width / 2.0f, 0.0f);
        }
    }
    if (m_Thumb != nullptr)
    {
        const float thumb = GetThumbLength();
        if (m_Vertical)
        {
            // The thumb spans the full thickness of the bar, whatever size it was created with.
            m_Thumb->SetSize(m_Width, thumb);
        }
        else
        {
            m_Thumb->SetSize(thumb, m_Height);
        }
        PlaceThumb();
    }
}

void CScrollbar::PlaceThumb()
{
    if (m_Thumb == nullptr)
    {
        return;
    }
    const float centre = ThumbCentre();
    if (m_Vertical)
    {
        m_Thumb->SetPosition(0.0f, centre);
        Log2Write(LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(), "Thumb y @ %.2f",
                  static_cast<double>(centre));
    }
    else
    {
        m_Thumb->SetPosition(centre, 0.0f);
        Log2Write(LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(), "Thumb x @ %.2f",
                  static_cast<double>(centre));
    }
}

// Scrolls one page towards the pointer when the track itself is pressed. Events sent by the
// buttons or the thumb are turned away by the sender test.
bool CScrollbar::OnTrackPress(IFrame* sender, SEvent, void* parameter, void* user)
{
    CScrollbar& bar = BarOf(user);
    if (sender != &bar || !IsPrimaryButtonEvent(parameter))
    {
        return false;
    }
    Log2Write(LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(), "Left click");
    float x = 0.0f;
    float y = 0.0f;
    PointerIn(bar, *static_cast<const SPointerEvent*>(parameter), x, y);
    const float centre = bar.ThumbCentre();
    const bool back = bar.m_Vertical ? y > centre : x < centre;
    // m_RepeatDirection is 1 for forward, 2 for back and 0 when no press is running. Once a held
    // press has carried the thumb past the pointer, the side flips and scrolling stops here, where
    // it would otherwise jump to and fro.
    if ((back && bar.m_RepeatDirection == 1) || (!back && bar.m_RepeatDirection == 2))
    {
        return true;
    }
    bar.m_RepeatDirection = back ? 2 : 1;
    bar.ScrollBy(back ? -bar.m_PageSize : bar.m_PageSize);
    return true;
}

bool CScrollbar::OnTrackLeft(IFrame* sender, SEvent, void*, void* user)
{
    CScrollbar& bar = BarOf(user);
    if (sender == &bar)
    {
        // Lets the next press choose either direction again, whether the pointer was released or
        // left the bar.
        bar.m_RepeatDirection = 0;
    }
    return false;
}

// Moves nothing and returns true just for a drag on the bar itself. Drags of the thumb are handled
// by OnThumbDrag.
bool CScrollbar::OnTrackDrag(IFrame* sender, SEvent, void*, void* user)
{
    return sender == &BarOf(user);
}

bool CScrollbar::OnArrow(IFrame* sender, SEvent, void*, void* user)
{
    CScrollbar& bar = BarOf(user);
    if (sender == bar.m_ForwardButton)
    {
        bar.ScrollBy(bar.m_Step);
    }
    else if (sender == bar.m_BackButton)
    {
        bar.ScrollBy(-bar.m_Step);
    }
    return true;
}

// Centres the thumb on the pointer along the track, the reverse of ThumbCentre, and scrolls to the
// matching position.
bool CScrollbar::OnThumbDrag(IFrame* sender, SEvent, void* parameter, void* user)
{
    CScrollbar& bar = BarOf(user);
    if (sender != bar.m_Thumb || parameter == nullptr)
    {
        return false;
    }
    Log2Write(LOG_VERBOSE, kLog.MessageId(__LINE__), kLog.Path(), "Dragging");
    const float range = bar.m_Total - bar.m_PageSize;
    const float thumb = bar.m_Vertical ? bar.m_Thumb->GetHeight() : bar.m_Thumb->GetWidth();
    const float back = bar.ButtonLength(bar.m_BackButton);
    // The distance the thumb can move, which corresponds to the whole scroll range. It is the
    // divisor below, so a value of 0 has to leave early.
    const float travel = bar.Length() - thumb - back - bar.ButtonLength(bar.m_ForwardButton);
    // Nothing to scroll, or a thumb that fills its track.
    if (range <= 0.0f || travel <= 0.0f)
    {
        return true;
    }
    float x = 0.0f;
    float y = 0.0f;
    PointerIn(bar, *static_cast<const SPointerEvent*>(parameter), x, y);
    // Distance from the back end of the track to the thumb's near edge. For a bar 10 high with
    // buttons of 1, a thumb of 2, a range of 30 and the pointer at y = -1, this is 5 + 1 - 1 - 1 =
    // 4 of a travel of 6, so the position becomes 20. A pointer beyond the track is clamped by
    // Scroll.
    const float along = bar.m_Vertical ? bar.m_Height / 2.0f - y - thumb / 2.0f - back
                                       : x - thumb / 2.0f + bar.m_Width / 2.0f - back;
    bar.Scroll(along / travel * range);
    return true;
}

CStandardScrollbar::CStandardScrollbar(CInterface* interface, const SFrameDesc* desc, float x, float y,
                                       float width, float height)
    : CScrollbar(interface, desc, x, y, width, height)
{
    // The shorter side makes square buttons that fit across the bar in either orientation: a bar
    // of 1 by 19 gets buttons of 1 by 1.
    const float side = std::min(width, height);
    // A whole arrow record, so that a textured creator in the slot reads its textures and colours from it,
    // with kind 0, so that no creator takes a direction from it.
    STexturedScrollbarButtonDesc buttonDesc;
    buttonDesc.m_Kind = 0;
    auto makeButton = [&]() -> CScrollbarButton*
    {
        IFrame* const frame =
            CreateInSlot(interface, SLOT_SCROLLBAR_BUTTON, this, 0.0f, 0.0f, side, side, &buttonDesc);
        // The creator in the slot may return another kind of frame, so the type code is tested
        // before the cast. A mismatch leaves the bar without that button.
        return frame != nullptr && frame->GetType() == kScrollbarButtonCode
                   ? static_cast<CScrollbarButton*>(frame)
                   : nullptr;
    };
    CScrollbarButton* const forward = makeButton();
    CScrollbarButton* const back = makeButton();
    IFrame* const thumb =
        CreateInSlot(interface, SLOT_SCROLLBAR_THUMB, this, 0.0f, 0.0f, width, height, nullptr);
    AttachParts(forward, back,
                thumb != nullptr && thumb->GetType() == kScrollbarThumbCode
                    ? static_cast<CScrollbarThumb*>(thumb)
                    : nullptr);
}

CTexturedScrollbar::CTexturedScrollbar(CInterface* interface, const STexturedScrollbarDesc* desc, float x,
                                       float y, float width, float height)
    : CScrollbar(interface, desc, x, y, width, height)
{
    constexpr float kButtonSide = 1.25f;
    // Holds default part records for a null desc, so the creators below receive a record in either
    // case.
    STexturedScrollbarDesc parts;
    if (desc != nullptr)
    {
        parts.m_ForwardButton = desc->m_ForwardButton;
        parts.m_BackButton = desc->m_BackButton;
        parts.m_Thumb = desc->m_Thumb;
    }
    auto asButton = [](IFrame* frame)
    { return frame != nullptr ? static_cast<CScrollbarButton*>(frame) : nullptr; };
    // These buttons have a fixed size that does not follow the bar's width. The creators are
    // called by name and not through a slot, so a null test is all that precedes the cast.
    CScrollbarButton* const forward = asButton(CreateTexturedScrollbarButton(
        interface, this, 0.0f, 0.0f, kButtonSide, kButtonSide, &parts.m_ForwardButton));
    CScrollbarButton* const back = asButton(CreateTexturedScrollbarButton(
        interface, this, 0.0f, 0.0f, kButtonSide, kButtonSide, &parts.m_BackButton));
    IFrame* const thumb =
        CreateTexturedScrollbarThumb(interface, this, 0.0f, 0.0f, kButtonSide, height, &parts.m_Thumb);
    AttachParts(forward, back, thumb != nullptr ? static_cast<CScrollbarThumb*>(thumb) : nullptr);
}

IFrame* CreateStandardScrollbar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // Gives null when there is no memory for the bar itself, and callers get that null back.
    auto* const bar = new (std::nothrow) CStandardScrollbar(interface, desc, x, y, width, height);
    PlaceInClientFrame(bar, parent);
    return bar;
}

IFrame* CreateTexturedScrollbar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // The kind is not checked before this cast, so desc must be null or a full
    // STexturedScrollbarDesc.
    const auto* const barDesc = static_cast<const STexturedScrollbarDesc*>(desc);
    auto* const bar = new (std::nothrow) CTexturedScrollbar(interface, barDesc, x, y, width, height);
    PlaceInClientFrame(bar, parent);
    return bar;
}

} // namespace Corvath
