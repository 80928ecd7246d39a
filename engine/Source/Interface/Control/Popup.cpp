/*
 * Builds a modal message box from a dialog, a message text, an input field that may stay hidden
 * and a row of buttons, and reports how it was answered. The constructor creates the parts; Layout
 * stacks them and fits the dialog and the popup to their height. Button clicks, Return, controller
 * actions and a submitted input all end in OnButton, which detaches the popup and fires
 * POPUP_CLOSED with the button's id and the input's text. The handler for Return is registered
 * when the popup gains focus and taken off when it loses focus, closes or is destroyed.
 */
#include "Interface/Control/Popup.h"

#include "Input/TextDevice.h"
#include "Interface/Container.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/EditableText.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/PopupDesc.h"
#include "System/TextEventSink.h"

#include <algorithm>
#include <new>

namespace Corvath
{

namespace
{

constexpr uint32_t kCarriageReturn = 13;
constexpr float kClientFocusWeight = 10.0f;
constexpr float kTextMargin = 0.5f;
constexpr float kButtonHeight = 1.25f;
constexpr float kRowGap = 0.25f;
constexpr int32_t kCentred = 1;

// Null when there is no sink or when the sink is not a CTextDevice; SetKeyHandler then leaves
// everything as it is.
CTextDevice* TextDevice()
{
    return dynamic_cast<CTextDevice*>(GetTextEventSink());
}

} // namespace

// The dialog comes first because the other parts are created inside it. Any part may turn out
// null, when its slot yields nothing or a frame of another class, so each is tested before use.
// partDescriptions decides only whether the parts get their own descriptors; captions, ids and
// sizes are read from a popup descriptor either way.
CPopup::CPopup(CInterface* interface, const SFrameDesc* desc, const float x, const float y, const float width,
               const float height, const bool partDescriptions)
    : IWindow(interface, desc, x, y, width, height)
{
    m_Type = kPopupCode;
    m_FocusMode = FOCUS_CHILDREN;
    m_Modal = true;
    AddHandler(kFocusCode, FOCUS_GAINED, &CPopup::OnFocus, this);
    AddHandler(kFocusCode, FOCUS_LOST, &CPopup::OnFocus, this);
    // The kind is checked before the cast because a plain SFrameDesc has none of the popup's
    // fields. A descriptor of another kind still supplies the message further down, through
    // m_Text.
    const SPopupDesc* const popupDesc =
        desc != nullptr && desc->m_Kind == kPopupCode ? static_cast<const SPopupDesc*>(desc) : nullptr;
    const bool withParts = partDescriptions && popupDesc != nullptr;

    m_Dialog = dynamic_cast<CDialog*>(CreateInSlot(interface, SLOT_DIALOG, this, 0.0f, 0.0f, width, height,
                                                   withParts ? &popupDesc->m_Dialog : nullptr));
    IFrame* const client = m_Dialog != nullptr ? m_Dialog->GetClientFrame() : nullptr;
    if (auto* const container = dynamic_cast<CContainer*>(client))
    {
        container->SetChildOrigin(ANCHOR_NORTH);
        container->SetFocusWeight(kClientFocusWeight);
    }
    if (m_Dialog != nullptr && m_Dialog->GetTitleBar() != nullptr)
    {
        // Dragging the title bar has to move the whole popup, not the dialog inside it, so the
        // handler gets the popup as its user pointer.
        m_Dialog->GetTitleBar()->AddHandler(kPointerCode, POINTER_DRAGGING, &IWindow::OnTitleDrag, this);
    }

    m_MessageText = dynamic_cast<CStaticText*>(
        CreateInSlot(interface, SLOT_STATIC_TEXT, m_Dialog, 0.0f, 0.0f, width, 0.0f, nullptr));
    if (m_MessageText != nullptr)
    {
        m_MessageText->SetAnchor(ANCHOR_NORTH);
        m_MessageText->SetAlignX(kCentred);
        m_MessageText->SetHeightLimited(false);
    }
    m_Input =
        dynamic_cast<CEditableText*>(CreateInSlot(interface, SLOT_EDITABLE_TEXT, m_Dialog, 0.0f, 0.0f, 1.0f,
                                                  1.0f, withParts ? &popupDesc->m_EditableText : nullptr));
    if (m_Input != nullptr)
    {
        m_Input->SetAnchor(ANCHOR_NORTH);
    }

    if (popupDesc != nullptr)
    {
        m_InputLines = popupDesc->m_InputLines;
        if (m_MessageText != nullptr)
        {
            m_MessageText->SetTextScale(popupDesc->m_MessageScale);
        }
        for (size_t i = 0; i < popupDesc->m_Buttons.size(); ++i)
        {
            const SPopupButtonDesc& record = popupDesc->m_Buttons[i];
            IFrame* const button = CreateInSlot(interface, SLOT_BUTTON, m_Dialog, 0.0f, 0.0f, 1.0f, 1.0f,
                                                withParts ? &popupDesc->m_Button : nullptr);
            if (button == nullptr)
            {
                // A button that could not be made is left out, and the remaining ones share the
                // row.
                continue;
            }
            button->SetAnchor(ANCHOR_NORTH);
            button->SetText(record.m_Caption);
            if (auto* const pushButton = dynamic_cast<CButton*>(button))
            {
                pushButton->SetHighlightText(record.m_HighlightCaption);
            }
            button->AddHandler(kButtonCode, BUTTON_CLICKED, &CPopup::OnButton, this);
            // An id of -1 stands for the record's own index. The index counts records, not created
            // buttons: if record 1 yields no button, record 2 still gets id 2.
            m_Items.push_back({record.m_Id == -1 ? static_cast<int32_t>(i) : record.m_Id, button});
        }
        m_ButtonWidth = popupDesc->m_ButtonWidth;
        m_SecondFloat = popupDesc->m_SecondFloat;
        m_InputShown = popupDesc->m_InputShown != 0;
        if (m_Input != nullptr)
        {
            m_Input->SetMaxLength(popupDesc->m_InputMaxLength);
            // A one-line answer is submitted by Return rather than broken by it.
            m_Input->SetMultiLine(m_InputLines > 1);
        }
    }
    if (desc != nullptr)
    {
        m_Message = desc->m_Text;
        if (m_MessageText != nullptr)
        {
            m_MessageText->SetString(m_Message);
        }
    }
    AddHandler(kControlCode, CONTROLLER_RELEASED, &CPopup::OnControllerAction, this);
    AddHandler(kEditableTextCode, kEditableTextSubmitted, &CPopup::OnInputConfirmed, this);
    // Runs last, since it needs the message, the input settings and the buttons to work out the
    // height.
    Layout();
}

CPopup::~CPopup()
{
    // The text device holds a raw pointer to this popup, so the handler must be gone before the
    // object is.
    SetKeyHandler(false);
}

void CPopup::SetText(const std::string& text)
{
    m_Message = text;
    if (m_MessageText != nullptr)
    {
        m_MessageText->SetString(text);
    }
    // A new message can take more or fewer lines, which moves the rows below it and changes the
    // popup's height.
    Layout();
}

IFrame* CPopup::GetTitleBar()
{
    return m_Dialog != nullptr ? m_Dialog->GetTitleBar() : nullptr;
}

void CPopup::SetTitleBarSize(const float width, const float height)
{
    if (m_Dialog != nullptr)
    {
        m_Dialog->SetTitleBarSize(width, height);
    }
    Layout();
}

void CPopup::SetClientWidth(const float width)
{
    if (m_Dialog == nullptr)
    {
        return;
    }
    // The dialog's edges stay as wide as they are; only its client changes.
    const IFrame* const client = m_Dialog->GetClientFrame();
    // With a dialog 10 wide and a client 9 wide the sides take 1, so a requested client width of
    // 12 makes the dialog 13 wide.
    const float sides = client != nullptr ? m_Dialog->GetWidth() - client->GetWidth() : 0.0f;
    // The dialog first: the rows are laid out in its client's width.
    m_Dialog->SetSize(width + sides, m_Dialog->GetHeight());
    // Layout sets the dialog's width from m_Width, so the popup needs the new width before Layout
    // runs.
    SetSize(width + sides, GetHeight());
    Layout();
}

// Stacks message, input and buttons downwards from the top of the client; y points up, hence the
// negative positions, and height is the space used so far. A message 2 high leaves height at 2.5,
// a one-line input adds 1.5 + 0.25 to make 4.25, and the buttons end at 5.5.
void CPopup::Layout()
{
    if (m_Dialog == nullptr)
    {
        return;
    }
    const IFrame* const client = m_Dialog->GetClientFrame();
    const float clientWidth = client->GetWidth();
    const float rowWidth = clientWidth - kTextMargin;
    float height = 0.0f;
    if (m_MessageText != nullptr)
    {
        // The width is set first so that the text height read next belongs to that width; the
        // height of 1 is just a placeholder.
        m_MessageText->SetSize(rowWidth, 1.0f);
        m_MessageText->SetSize(rowWidth, m_MessageText->GetTextHeight());
        m_MessageText->SetPosition(0.0f, -kRowGap);
        height = m_MessageText->GetHeight() + kTextMargin;
    }
    if (m_Input != nullptr)
    {
        if (m_InputShown)
        {
            m_Input->SetSize(rowWidth, static_cast<float>(m_InputLines) + kTextMargin);
            m_Input->SetPosition(0.0f, -height);
            height += m_Input->GetHeight() + kRowGap;
        }
        // A hidden input takes no room, so the buttons move up to just below the message.
        m_Input->SetVisible(m_InputShown);
    }
    const auto count = static_cast<float>(m_Items.size());
    if (!m_Items.empty())
    {
        // Without a set width a button takes a third of the client, but never more than its share
        // less the row gap. In a client 9 wide, two buttons are 3 wide with gaps of 1 and centres
        // at -2 and 2; four are cut to 2 with gaps of 0.2.
        float width = m_ButtonWidth > 0.0f ? m_ButtonWidth : clientWidth / 3.0f;
        width = std::min(width, clientWidth / count - kRowGap);
        const float gap = (clientWidth - count * width) / (count + 1.0f);
        for (size_t i = 0; i < m_Items.size(); ++i)
        {
            const auto index = static_cast<float>(i);
            m_Items[i].m_Button->SetSize(width, kButtonHeight);
            m_Items[i].m_Button->SetPosition(
                (index + 0.5f) * width + (index + 1.0f) * gap - clientWidth / 2.0f, -height);
        }
        height += kButtonHeight;
    }
    const IFrame* const titleBar = m_Dialog->GetTitleBar();
    const float titleHeight = titleBar != nullptr ? titleBar->GetHeight() : 0.0f;
    // The rows alone decide the height; the edge counts twice, for top and bottom. The popup then
    // takes the dialog's size so that both cover the same area.
    m_Dialog->SetSize(m_Width, 2.0f * m_Dialog->GetEdge() + titleHeight + height);
    SetSize(m_Dialog->GetWidth(), m_Dialog->GetHeight());
}

// Does nothing when the popup is already a child of this parent, so POPUP_OPENED is not raised a
// second time.
void CPopup::Open(IFrame* parent, CPopup* popup)
{
    if (parent == nullptr || popup == nullptr || popup->GetParent() == parent)
    {
        return;
    }
    parent->AddChild(popup);
    // AddChild may leave the popup where it was; it is then neither focused nor reported as open.
    if (popup->GetParent() != parent)
    {
        return;
    }
    if (popup->m_InputShown && popup->m_Input != nullptr)
    {
        popup->m_Input->Focus();
    }
    else if (popup->m_Dialog != nullptr)
    {
        popup->m_Dialog->Focus();
    }
    popup->FireEvent(kPopupCode, POPUP_OPENED);
}

void CPopup::SetEditText(const std::u16string& text)
{
    if (m_Input != nullptr)
    {
        m_Input->SetContents(text.c_str());
        // Puts the caret behind the last character, counted in UTF-16 units.
        m_Input->SetCaret(static_cast<uint32_t>(text.size()));
    }
}

void CPopup::SetInputMasked(const bool masked)
{
    if (m_Input != nullptr)
    {
        m_Input->SetMasked(masked);
    }
}

bool CPopup::IsInputMasked() const
{
    return m_Input != nullptr && m_Input->IsMasked();
}

// Raises the same event as a real click, so keyboard, controller and mouse share the path through
// OnButton and other click handlers on the button run too. An index past the end is ignored, which
// lets callers pass 0 for a popup without buttons.
void CPopup::PressButton(const size_t index)
{
    if (index < m_Items.size())
    {
        m_Items[index].m_Button->FireEvent(kButtonCode, BUTTON_CLICKED);
    }
}

void CPopup::SetKeyHandler(const bool registered)
{
    CTextDevice* const device = TextDevice();
    // The flag keeps the handler from being added twice or removed when it was never added. It
    // changes only when a device was there to take the call.
    if (registered == m_KeyHandlerRegistered || device == nullptr)
    {
        return;
    }
    if (registered)
    {
        device->AddTextHandler(TEXT_EVENT_CHARACTER, &CPopup::OnKey, this);
    }
    else
    {
        device->RemoveTextHandler(TEXT_EVENT_CHARACTER, &CPopup::OnKey, this);
    }
    m_KeyHandlerRegistered = registered;
}

// The popup is detached before POPUP_CLOSED is fired, so a listener finds it already gone from its
// parent and can open another. The result lives on the stack: a listener has to copy what it wants
// to keep.
bool CPopup::OnButton(IFrame* sender, SEvent /*event*/, void* /*parameter*/, void* user)
{
    auto* const popup = static_cast<CPopup*>(user);
    popup->SetKeyHandler(false);
    popup->RemoveFromParent();
    SPopupResult result;
    for (const SItem& item : popup->m_Items)
    {
        if (item.m_Button == sender)
        {
            result.m_Id = item.m_Id;
            break;
        }
    }
    // The text is filled in only for a popup that shows its input; otherwise the result keeps its
    // default.
    if (popup->m_InputShown && popup->m_Input != nullptr)
    {
        result.m_Text = popup->m_Input->GetContents();
    }
    popup->FireEvent(kPopupCode, POPUP_CLOSED, &result);
    return true;
}

bool CPopup::OnFocus(IFrame* sender, SEvent event, void* /*parameter*/, void* user)
{
    auto* const popup = static_cast<CPopup*>(user);
    // Focus events of other frames can arrive here as well; only the popup's own may switch the
    // key handler.
    if (sender == popup)
    {
        popup->SetKeyHandler(event.m_SubCode == FOCUS_GAINED);
    }
    return false;
}

// Return presses the first button, except where a visible multi-line input needs it for a line
// break. Other characters, and Return in a popup without buttons, are reported as not handled.
bool CPopup::OnKey(SEvent /*event*/, const uint32_t character, void* user)
{
    auto* const popup = static_cast<CPopup*>(user);
    const bool inputTakesReturn =
        popup->m_InputShown && popup->m_Input != nullptr && popup->m_Input->IsMultiLine();
    if (character != kCarriageReturn || popup->m_Items.empty() || inputTakesReturn)
    {
        return false;
    }
    popup->PressButton(0);
    return true;
}

bool CPopup::OnControllerAction(IFrame* /*sender*/, SEvent /*event*/, void* parameter, void* user)
{
    auto* const popup = static_cast<CPopup*>(user);
    const auto* const action = static_cast<const SControllerEvent*>(parameter);
    if (action == nullptr || (action->m_Action != ACTION_CONFIRM && action->m_Action != ACTION_BACK))
    {
        return false;
    }
    if (!popup->m_Items.empty())
    {
        // Confirm takes the first button and back the last, so the order of the descriptor's
        // buttons matters. With a single button both press it.
        popup->PressButton(action->m_Action == ACTION_CONFIRM ? 0 : popup->m_Items.size() - 1);
    }
    // Both actions count as handled even when there is no button to press.
    return true;
}

bool CPopup::OnInputConfirmed(IFrame* /*sender*/, SEvent /*event*/, void* /*parameter*/, void* user)
{
    static_cast<CPopup*>(user)->PressButton(0);
    return true;
}

// Passing false creates the dialog, input and buttons without descriptors of their own.
CStandardPopup::CStandardPopup(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                               const float width, const float height)
    : CPopup(interface, desc, x, y, width, height, false)
{
}

// Passing true hands the dialog, input and buttons the descriptors stored in the popup's
// descriptor, provided that one is of the popup kind.
CTexturedPopup::CTexturedPopup(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                               const float width, const float height)
    : CPopup(interface, desc, x, y, width, height, true)
{
}

IFrame* CreateStandardPopup(CInterface* interface, IFrame* parent, const float x, const float y,
                            const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // With nothrow, a failed allocation of the popup gives PlaceInClientFrame a null pointer
    // instead of throwing.
    return PlaceInClientFrame(new (std::nothrow) CStandardPopup(interface, desc, x, y, width, height),
                              parent);
}

IFrame* CreateTexturedPopup(CInterface* interface, IFrame* parent, const float x, const float y,
                            const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CTexturedPopup(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
