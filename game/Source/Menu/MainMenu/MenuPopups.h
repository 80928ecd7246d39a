#pragma once

#include "Menu/MainMenu/MenuQuestion.h"

#include "Interface/Control/Popup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Corvath
{
class CInterface;
class IFrame;
} // namespace Corvath

class CMenuSkin;

enum EMenuPopup : uint32_t
{
    MENU_POPUP_NOTICE = 0,
    MENU_POPUP_PROGRESS,
    MENU_POPUP_CONFIRMATION,
    MENU_POPUP_OVERWRITE,
    MENU_POPUP_TEXT_INPUT,
    MENU_POPUP_NEW_PROFILE,
};
inline constexpr size_t kMenuPopupCount = 6;

// The six popups through which the menu's pages ask and tell: made once, parentless, and opened over the
// page that asks. The action that opens one is the pending question until the answer; a list row it
// concerns is the pending element, forgotten after the answer unless it is kept for one answer more.
class CMenuPopups
{
public:
    // Text entered into a popup holds at most this many characters.
    static constexpr int32_t kInputLength = 31;
    // A join's progress "Cancel" sooner than this after the join began only closes the popup, in seconds.
    static constexpr double kJoinCancelDelay = 0.2;

    // rebind is called after every text-input answer, now gives the time in seconds.
    CMenuPopups(Corvath::CInterface& interface, const CMenuSkin& skin, std::function<void()> rebind,
                std::function<double()> now);

    Corvath::CPopup* Get(EMenuPopup kind) const { return m_Popups[kind]; }
    bool IsOpen(EMenuPopup kind) const;
    bool AnyOpen() const;

    // Sets the message (normal colour) and, for the input popups, the input text, opens the popup over
    // the page and makes the question pending. A masked input draws its text as stars; the text is kept
    // as it is. A popup already open stays as it is.
    void Open(EMenuPopup kind, Corvath::IFrame* page, const std::string& message, IMenuQuestion* question,
              Corvath::IFrame* element = nullptr, const std::u16string& input = {}, bool masked = false);
    // The progress popup for a join that begins now.
    void OpenJoinProgress(Corvath::IFrame* page, const std::string& message, IMenuQuestion* join);
    // The join shown by the progress popup began earlier, at this time in seconds.
    void SetJoinStart(double seconds) { m_JoinStart = seconds; }
    // The pending element survives the next answer.
    void KeepPending() { m_KeepPending = true; }
    Corvath::IFrame* GetPendingElement() const { return m_PendingElement; }
    IMenuQuestion* GetPendingQuestion() const { return m_Pending; }

    // A secondary click over the menu while a popup is open: the first open of text input, confirmation,
    // overwrite question, progress and notice closes without an answer. True when the click is used up,
    // also by an open new-profile popup, which stays.
    bool OnSecondaryClick();

private:
    static bool OnAnswer(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRightClick(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    void Answer(EMenuPopup kind, const Corvath::SPopupResult& result);
    void ForgetPendingElement();

    std::array<Corvath::CPopup*, kMenuPopupCount> m_Popups{};
    std::function<void()> m_Rebind;
    std::function<double()> m_Now;
    IMenuQuestion* m_Pending = nullptr;
    Corvath::IFrame* m_PendingElement = nullptr;
    bool m_KeepPending = false;
    bool m_PendingIsJoin = false;
    double m_JoinStart = 0.0;
};

// The entered text as the menus keep it: characters outside 7-bit ASCII become '?'.
std::string NarrowInput(const std::u16string& text);
// A kept text as the popup's input: bytes outside 7-bit ASCII become '?', as the popup's answers do.
std::u16string WideInput(const std::string& text);
