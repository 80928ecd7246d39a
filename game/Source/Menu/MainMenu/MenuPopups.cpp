/*
 * Builds the menu's popups from one table and brings their answers back to whoever asked. A
 * successful Open stores the caller's question as pending; when the popup closes, a static handler
 * finds the popup's kind in the frame's user integer and Answer calls the matching method of the
 * question. All kinds share a single pending question, so a later Open replaces it. The two text
 * functions convert between the popups' 16-bit text and the 8-bit strings the menus use.
 */
#include "Menu/MainMenu/MenuPopups.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

#include <utility>

namespace
{
struct SPopupButton
{
    const char* caption;
    const char* colour;
};

struct SPopupLook
{
    float width;
    float height;
    std::array<SPopupButton, 2> buttons; // a null caption ends the row
    bool input;
    const char* message;
};

constexpr SPopupButton kOk{"Ok", MenuColours::kNormal};
constexpr SPopupButton kCancel{"Cancel", MenuColours::kNormal};
constexpr SPopupButton kNone{nullptr, nullptr};

// Indexed by EMenuPopup, so the rows must stay in the enum's order. The order of buttons within a
// row matters too: Answer takes result 0 as agreement, so the agreeing button comes first wherever
// there are two.
constexpr std::array<SPopupLook, kMenuPopupCount> kLooks{{
    {15.0f, 3.0f, {kOk, kNone}, false, ""},
    {15.0f, 3.0f, {kCancel, kNone}, false, ""},
    {15.0f, 3.0f, {kOk, kCancel}, false, ""},
    {25.0f, 3.0f, {SPopupButton{"Overwrite", MenuColours::kActive}, kCancel}, false, ""},
    {15.0f, 3.5f, {kOk, kCancel}, true, ""},
    {15.0f, 3.5f, {kOk, kNone}, true, "New Profile"},
}};

// The order in which a secondary click closes them.
constexpr std::array<EMenuPopup, 5> kClosedBySecondaryClick{MENU_POPUP_TEXT_INPUT, MENU_POPUP_CONFIRMATION,
                                                            MENU_POPUP_OVERWRITE, MENU_POPUP_PROGRESS,
                                                            MENU_POPUP_NOTICE};

constexpr int32_t kSecondaryButton = 1;

Corvath::CPopup* MakePopup(Corvath::CInterface& interface, const CMenuSkin& skin, const SPopupLook& look)
{
    Corvath::SPopupDesc desc = skin.Popup();
    desc.m_Text = std::string(MenuColours::kNormal) + look.message;
    size_t count = 0;
    // {kOk, kNone} gives 1; {kOk, kCancel} gives 2, where the size test ends the loop.
    while (count < look.buttons.size() && look.buttons[count].caption != nullptr)
    {
        ++count;
    }
    desc.SetButtonCount(count);
    for (size_t i = 0; i < count; ++i)
    {
        desc.m_Buttons[i].m_Caption = std::string(look.buttons[i].colour) + look.buttons[i].caption;
        desc.m_Buttons[i].m_HighlightCaption =
            std::string(MenuColours::kHighlighted) + look.buttons[i].caption;
    }
    desc.m_InputShown = look.input ? 1 : 0;
    desc.m_InputMaxLength = CMenuPopups::kInputLength;
    desc.m_EditableText.m_MultiLine = 0;
    // Made with a null parent, which is what IsOpen reads as closed.
    return static_cast<Corvath::CPopup*>(
        interface.GetFactory()->CreatePopup(&desc, nullptr, 0.0f, look.width, look.height));
}
} // namespace

std::string NarrowInput(const std::u16string& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t character : text)
    {
        narrow.push_back(character < 0x80 ? static_cast<char>(character) : '?');
    }
    return narrow;
}

std::u16string WideInput(const std::string& text)
{
    std::u16string wide;
    wide.reserve(text.size());
    for (const char character : text)
    {
        // Plain char may be signed: without this cast a byte such as 0xE9 could be negative and
        // pass the test below as ASCII.
        const auto byte = static_cast<unsigned char>(character);
        wide.push_back(byte < 0x80 ? static_cast<char16_t>(byte) : u'?');
    }
    return wide;
}

CMenuPopups::CMenuPopups(Corvath::CInterface& interface, const CMenuSkin& skin, std::function<void()> rebind,
                         std::function<double()> now)
    : m_Rebind(std::move(rebind)), m_Now(std::move(now))
{
    for (size_t kind = 0; kind < kMenuPopupCount; ++kind)
    {
        Corvath::CPopup* const popup = MakePopup(interface, skin, kLooks[kind]);
        m_Popups[kind] = popup;
        if (popup == nullptr || kind == MENU_POPUP_NEW_PROFILE)
        {
            // The profile pages answer the new-profile popup, and a secondary click leaves it open.
            continue;
        }
        // OnAnswer reads the kind back from here. The handlers also keep `this`, so the object
        // must stay at its address for as long as the popups can send events.
        popup->SetUserInt(static_cast<int32_t>(kind));
        popup->AddHandler(Corvath::kPopupCode, Corvath::POPUP_CLOSED, OnAnswer, this);
        popup->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnRightClick, this);
    }
}

bool CMenuPopups::IsOpen(const EMenuPopup kind) const
{
    return m_Popups[kind] != nullptr && m_Popups[kind]->GetParent() != nullptr;
}

bool CMenuPopups::AnyOpen() const
{
    for (size_t kind = 0; kind < kMenuPopupCount; ++kind)
    {
        if (IsOpen(static_cast<EMenuPopup>(kind)))
        {
            return true;
        }
    }
    return false;
}

void CMenuPopups::Open(const EMenuPopup kind, Corvath::IFrame* const page, const std::string& message,
                       IMenuQuestion* const question, Corvath::IFrame* const element,
                       const std::u16string& input, const bool masked)
{
    Corvath::CPopup* const popup = m_Popups[kind];
    // A refused call leaves the earlier pending question and element as they were.
    if (popup == nullptr || page == nullptr || IsOpen(kind))
    {
        return;
    }
    popup->SetText(MenuColours::kNormal + message);
    if (popup->IsInputShown())
    {
        popup->SetEditText(input);
        popup->SetInputMasked(masked);
    }
    Corvath::CPopup::Open(page, popup);
    if (!IsOpen(kind))
    {
        // The page shows another popup already, which keeps its question.
        return;
    }
    m_Pending = question;
    // Cleared for every kind, so that a plain progress popup is not taken for a join;
    // OpenJoinProgress sets it again after this call.
    m_PendingIsJoin = false;
    // A null element keeps the earlier one, so a follow-up popup about the same row need not name
    // it again.
    if (element != nullptr)
    {
        m_PendingElement = element;
    }
}

void CMenuPopups::OpenJoinProgress(Corvath::IFrame* const page, const std::string& message,
                                   IMenuQuestion* const join)
{
    Open(MENU_POPUP_PROGRESS, page, message, join);
    // Open reports nothing, so its success is tested here. If the progress popup was already open
    // for another question, the second test fails and the join's clock is not started.
    if (IsOpen(MENU_POPUP_PROGRESS) && m_Pending == join)
    {
        m_PendingIsJoin = true;
        m_JoinStart = m_Now();
    }
}

bool CMenuPopups::OnSecondaryClick()
{
    for (const EMenuPopup kind : kClosedBySecondaryClick)
    {
        if (IsOpen(kind))
        {
            // Answer does not run on this path, so the pending question and element stay set and
            // m_Rebind is not called. One click closes one popup.
            m_Popups[kind]->RemoveFromParent();
            return true;
        }
    }
    return IsOpen(MENU_POPUP_NEW_PROFILE);
}

bool CMenuPopups::OnAnswer(Corvath::IFrame* const sender, const Corvath::SEvent /*event*/,
                           void* const parameter, void* const user)
{
    const auto* const result = static_cast<const Corvath::SPopupResult*>(parameter);
    if (result != nullptr && sender != nullptr)
    {
        static_cast<CMenuPopups*>(user)->Answer(static_cast<EMenuPopup>(sender->GetUserInt()), *result);
    }
    return true;
}

bool CMenuPopups::OnRightClick(Corvath::IFrame* /*sender*/, const Corvath::SEvent /*event*/,
                               void* const parameter, void* const user)
{
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    if (pointer == nullptr || pointer->m_Button != kSecondaryButton)
    {
        return false;
    }
    return static_cast<CMenuPopups*>(user)->OnSecondaryClick();
}

void CMenuPopups::Answer(const EMenuPopup kind, const Corvath::SPopupResult& result)
{
    // Taken before any callback runs, since a callback may open another popup and so change
    // m_Pending. The member is not cleared afterwards, which lets that new question stand.
    IMenuQuestion* const question = m_Pending;
    const bool first = result.m_Id == 0;
    switch (kind)
    {
    case MENU_POPUP_TEXT_INPUT:
        // Runs after a cancel as well, and before the question sees the text.
        m_Rebind();
        if (first && question != nullptr)
        {
            question->OnTextInput(NarrowInput(result.m_Text));
        }
        break;
    case MENU_POPUP_CONFIRMATION:
        if (question != nullptr)
        {
            // Unlike the text input and the overwrite question, a refusal is reported too.
            first ? question->OnConfirmed() : question->OnConfirmCancelled();
        }
        break;
    case MENU_POPUP_OVERWRITE:
        if (first && question != nullptr)
        {
            question->OnOverwrite();
        }
        break;
    case MENU_POPUP_PROGRESS:
        // The result's number is not looked at, as this popup has one button. For a join begun at
        // 10.0, an answer at 10.1 only closes the popup, and one at 10.5 abandons the join.
        if (m_PendingIsJoin && question != nullptr && m_Now() - m_JoinStart > kJoinCancelDelay)
        {
            question->OnJoinAbandoned();
        }
        break;
    default:
        break;
    }
    // Comes after the callbacks, so they can still read the pending element and call KeepPending.
    // A callback that opens a follow-up popup about a row has to call it, or the element is lost
    // here.
    ForgetPendingElement();
}

void CMenuPopups::ForgetPendingElement()
{
    if (m_PendingElement == nullptr)
    {
        return;
    }
    // The mark is good for one answer: the first clears it and keeps the element, the next drops
    // the element unless KeepPending was called again.
    if (m_KeepPending)
    {
        m_KeepPending = false;
        return;
    }
    m_PendingElement = nullptr;
}
