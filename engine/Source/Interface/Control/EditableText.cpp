/*
 * Edits a string with a caret, fed by the text device while the field has the focus. Focus events
 * register and unregister the two device handlers; these change m_Text and m_Caret, then call
 * Layout and UpdateCaret in that order, since the caret's place is read from the laid-out lines.
 * The caret is an index from 0 to the text's length, and each edit has to keep it in that range.
 * Enter in a single-line field, or a controller confirm, fires the submitted event and leaves the
 * text as it is.
 */
#include "Interface/Control/EditableText.h"

#include "Graphics/GraphicsFactory.h"
#include "Graphics/Text.h"
#include "Input/TextDevice.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/ControlCodes.h"
#include "Interface/EditableTextDesc.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "System/TextEventSink.h"

#include <algorithm>

namespace Corvath
{

namespace
{

constexpr char16_t kEnter = 13;
// Room the text keeps from the field's edges, over both sides.
constexpr float kTextInset = 0.5f;

CTextDevice* TextDevice()
{
    // Gives null when there is no sink or when the sink is another type, so callers must check the
    // result.
    return dynamic_cast<CTextDevice*>(GetTextEventSink());
}

} // namespace

CEditableText::CEditableText(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                             const float width, const float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kEditableTextCode;
    // Only a description of this kind may be cast. With another kind, or none, the member defaults
    // stay in force.
    if (desc != nullptr && desc->m_Kind == kEditableTextCode)
    {
        const auto* const field = static_cast<const SEditableTextDesc*>(desc);
        m_MultiLine = field->m_MultiLine != 0;
        m_SecondFlag = field->m_SecondFlag != 0;
        m_ThirdFlag = field->m_ThirdFlag != 0;
        m_LeaveAtEdges = field->m_LeaveAtEdges != 0;
        m_MaxLength = field->m_MaxLength;
        m_FirstNumber = field->m_FirstNumber;
        m_SecondNumber = field->m_SecondNumber;
        m_Masked = field->m_Masked != 0;
    }
    if (IGraphicsFactory* const factory = IGraphicsFactory::Instance())
    {
        // The field owns this object and releases it in the destructor. Without a factory it stays
        // null, so later uses must check for that.
        m_TextObject = factory->CreateWideText(0);
    }
    if (m_TextObject != nullptr)
    {
        // A font in the description wins over the interface's default font.
        CFont* const font =
            desc != nullptr && desc->m_Font != nullptr ? desc->m_Font : GetDefaultFont(interface);
        m_TextObject->SetFont(font);
    }
    // The field starts unregistered and joins the text device only when one of these focus events
    // arrives.
    AddHandler(kFocusCode, FOCUS_GAINED, &CEditableText::OnFocus, this);
    AddHandler(kFocusCode, FOCUS_LOST, &CEditableText::OnFocus, this);
    AddHandler(kControlCode, CONTROLLER_TRIGGERED, &CEditableText::OnControllerTrigger, this);
}

CEditableText::~CEditableText()
{
    // The device's handlers hold a raw pointer to this field, so they must be removed before it is
    // gone.
    Register(false);
    if (m_TextObject != nullptr)
    {
        m_TextObject->Release();
    }
}

void CEditableText::Register(const bool registered)
{
    // Repeated calls are ignored, so two focus gains in a row do not add the handlers twice.
    if (registered == m_Registered)
    {
        return;
    }
    CTextDevice* const device = TextDevice();
    // Leaves m_Registered unchanged, so a later call can try again once a device exists.
    if (device == nullptr)
    {
        return;
    }
    if (registered)
    {
        device->AddTextHandler(TEXT_EVENT_CHARACTER, &CEditableText::OnCharacter, this);
        device->AddTextHandler(TEXT_EVENT_CONTROL, &CEditableText::OnEditingKey, this);
    }
    else
    {
        device->RemoveTextHandler(TEXT_EVENT_CHARACTER, &CEditableText::OnCharacter, this);
        device->RemoveTextHandler(TEXT_EVENT_CONTROL, &CEditableText::OnEditingKey, this);
    }
    m_Registered = registered;
}

void CEditableText::SetContents(const char16_t* text)
{
    // A null pointer is treated as an empty text.
    m_Text = text != nullptr ? text : u"";
    Layout();
    m_Caret = 0;
    UpdateCaret();
}

void CEditableText::SetCaret(const uint32_t caret)
{
    m_Caret = std::min<uint32_t>(caret, static_cast<uint32_t>(m_Text.size()));
    // The text has not changed, so the caret's geometry is rebuilt without a new layout.
    UpdateCaret();
}

void CEditableText::SetMultiLine(const bool multiLine)
{
    m_MultiLine = multiLine;
}

void CEditableText::SetSecondFlag(const bool flag)
{
    m_SecondFlag = flag;
}

void CEditableText::SetThirdFlag(const bool flag)
{
    m_ThirdFlag = flag;
}

void CEditableText::SetFirstNumber(const int32_t number)
{
    m_FirstNumber = number;
}

void CEditableText::SetSecondNumber(const int32_t number)
{
    m_SecondNumber = number;
}

void CEditableText::SetMaxLength(const int32_t length)
{
    // Text already longer than the new limit is kept; the limit only stops further typing.
    m_MaxLength = length;
}

void CEditableText::SetMasked(const bool masked)
{
    m_Masked = masked;
    // Mask glyphs can differ in width from the real characters, so the lines have to be laid out
    // again before the caret is placed.
    Layout();
    UpdateCaret();
}

std::u16string CEditableText::GetShownText() const
{
    // The mask has as many units as the text, so a caret index means the same place in both.
    return m_Masked ? std::u16string(m_Text.size(), kMaskGlyph) : m_Text;
}

void CEditableText::Layout()
{
    if (m_TextObject != nullptr)
    {
        // A field 4 wide lays its text out in 3.5, which leaves 0.25 on each side if the text is
        // centred.
        m_TextObject->SetText(GetShownText(), m_Width - kTextInset, m_Height - kTextInset, 1.0f, 0, 0, 0, 0,
                              true);
    }
}

bool CEditableText::GetCaretPlace(float& x, float& top, float& height) const
{
    // The outputs are left untouched when this returns false, so callers must not use them then.
    if (m_TextObject == nullptr || m_TextObject->GetLines().empty())
    {
        return false;
    }
    const auto caret = static_cast<int32_t>(m_Caret);
    const STextLine& line =
        m_TextObject->GetLines()[static_cast<size_t>(m_TextObject->GetLineOfIndex(caret))];
    // The character's x is relative to its line, so the line's own x is added.
    x = line.m_X + m_TextObject->GetCharacterX(caret);
    top = line.m_Y;
    height = line.m_Height;
    return true;
}

// Needs a text object and a valid line number, which OnEditingKey checks before calling.
void CEditableText::MoveToLine(const int32_t to)
{
    const float x = m_TextObject->GetCharacterX(static_cast<int32_t>(m_Caret));
    // A negative index is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned value and the next line would send the caret to the end.
    m_Caret = static_cast<uint32_t>(std::max(m_TextObject->GetIndexAtX(to, x), 0));
    m_Caret = std::min<uint32_t>(m_Caret, static_cast<uint32_t>(m_Text.size()));
    UpdateCaret();
}

bool CEditableText::OnCharacter(SEvent /*event*/, const uint32_t character, void* user)
{
    auto* const field = static_cast<CEditableText*>(user);
    // In a multi-line field Enter passes this test and is inserted like any other character,
    // counting towards the limit.
    if (character == kEnter && !field->m_MultiLine)
    {
        field->FireEvent(kEditableTextCode, kEditableTextSubmitted);
        return true;
    }
    // With a limit of 3, a text of 2 takes one more character; at 3 the key is still consumed but
    // nothing changes.
    if (field->m_MaxLength == 0 || static_cast<int64_t>(field->m_Text.size()) < field->m_MaxLength)
    {
        field->m_Text.insert(field->m_Caret, 1, static_cast<char16_t>(character));
        ++field->m_Caret;
        field->Layout();
        field->UpdateCaret();
    }
    return true;
}

bool CEditableText::OnEditingKey(SEvent /*event*/, const uint32_t key, void* user)
{
    auto* const field = static_cast<CEditableText*>(user);
    const uint32_t length = static_cast<uint32_t>(field->m_Text.size());
    const bool hasLines = field->m_TextObject != nullptr && !field->m_TextObject->GetLines().empty();
    const int32_t line =
        hasLines ? field->m_TextObject->GetLineOfIndex(static_cast<int32_t>(field->m_Caret)) : 0;
    // Without lines both numbers are 0, and the cases that need a line test hasLines first.
    const int32_t lastLine = hasLines ? static_cast<int32_t>(field->m_TextObject->GetLines().size()) - 1 : 0;
    switch (key)
    {
    case TEXT_CONTROL_UP:
    case TEXT_CONTROL_DOWN:
    {
        const bool up = key == TEXT_CONTROL_UP;
        if (!hasLines)
        {
            break;
        }
        if (up ? line > 0 : line < lastLine)
        {
            field->MoveToLine(up ? line - 1 : line + 1);
        }
        else if (field->m_LeaveAtEdges)
        {
            field->MoveFocus(field, up ? FOCUS_UP : FOCUS_DOWN, nullptr);
        }
        break;
    }
    case TEXT_CONTROL_LEFT:
        // The caret is unsigned, so stepping left from 0 would wrap round to a huge index.
        field->m_Caret -= field->m_Caret > 0 ? 1 : 0;
        field->UpdateCaret();
        break;
    case TEXT_CONTROL_RIGHT:
        field->m_Caret += field->m_Caret < length ? 1 : 0;
        field->UpdateCaret();
        break;
    case TEXT_CONTROL_HOME:
    case TEXT_CONTROL_END:
        if (hasLines)
        {
            const STextLine& placed = field->m_TextObject->GetLines()[static_cast<size_t>(line)];
            // Works on the laid-out line, so in wrapped text Home and End stop at the wrapped
            // line's ends. The result is capped at the text's length.
            field->m_Caret = std::min(key == TEXT_CONTROL_HOME ? placed.m_Start : placed.m_End, length);
            field->UpdateCaret();
        }
        break;
    case TEXT_CONTROL_BACKSPACE:
        if (field->m_Caret > 0)
        {
            // The caret steps back first and then marks the character to erase: "abc" with the
            // caret at 2 becomes "ac" with the caret at 1.
            --field->m_Caret;
            field->m_Text.erase(field->m_Caret, 1);
            field->Layout();
            field->UpdateCaret();
        }
        break;
    case TEXT_CONTROL_DELETE:
        if (field->m_Caret < length)
        {
            // The caret stays put and the following text moves up to it: "abc" with the caret at 1
            // becomes "ac", caret still at 1.
            field->m_Text.erase(field->m_Caret, 1);
            field->Layout();
            field->UpdateCaret();
        }
        break;
    default:
        break;
    }
    return true;
}

bool CEditableText::OnFocus(IFrame* sender, SEvent event, void* /*parameter*/, void* user)
{
    auto* const field = static_cast<CEditableText*>(user);
    // Focus events sent by another frame must not change this field's registration.
    if (sender == field)
    {
        field->Register(event.m_SubCode == FOCUS_GAINED);
    }
    return false;
}

bool CEditableText::OnControllerTrigger(IFrame* /*sender*/, SEvent /*event*/, void* parameter, void* user)
{
    auto* const field = static_cast<CEditableText*>(user);
    const auto* const action = static_cast<const SControllerEvent*>(parameter);
    // Confirm submits a multi-line field too, where Enter would only insert a character.
    if (action != nullptr && action->m_Action == ACTION_CONFIRM)
    {
        field->FireEvent(kEditableTextCode, kEditableTextSubmitted);
    }
    return true;
}

} // namespace Corvath
