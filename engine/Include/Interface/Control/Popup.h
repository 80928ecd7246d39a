#pragma once

#include "Interface/Window.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{

class CDialog;
class CEditableText;
class CStaticText;

// Sub-codes of 'popu'.
enum EPopupEvent : uint32_t
{
    POPUP_CLOSED = 0, // parameter: an SPopupResult
    POPUP_OPENED = 1,
};

// What a closed popup reports: the result of the pressed button and the entered text (empty when the
// popup shows no input field).
struct SPopupResult
{
    int32_t m_Id = 0;
    std::u16string m_Text;
};

// A modal message box: a dialog holding a message, an optional input field and a row of buttons, each
// carrying a result. Pressing a button takes the popup off its parent and raises 'popu' 0 on the popup;
// the popup is kept to be opened again. Return presses the first button (unless the input field takes
// several lines), confirm the first and back the last.
class CPopup : public IWindow
{
public:
    struct SItem
    {
        int32_t m_Id = 0;
        IFrame* m_Button = nullptr;
    };

    ~CPopup() override;

    // The message; lays the popup out again.
    void SetText(const std::string& text) override;
    // The popup widens or narrows so that its dialog's client area is the width given; laid out again.
    void SetClientWidth(float width);
    // The dialog's title bar.
    IFrame* GetTitleBar() override;
    // The dialog's, then the popup is laid out again.
    void SetTitleBarSize(float width, float height) override;

    // Adds the popup to the parent (refused when the parent has a modal child already) and focuses the
    // input field when shown, else the dialog; raises 'popu' 1. Nothing for a null parent or the parent the
    // popup has already.
    static void Open(IFrame* parent, CPopup* popup);
    // The input field's text, with its caret at the end.
    void SetEditText(const std::u16string& text);
    // The input field draws one mask glyph per character while masked; its text stays as typed.
    void SetInputMasked(bool masked);
    bool IsInputMasked() const;
    size_t GetItemCount() const { return m_Items.size(); }
    // Null out of range.
    const SItem* GetItem(size_t index) const { return index < m_Items.size() ? &m_Items[index] : nullptr; }
    const std::string& GetMessage() const { return m_Message; }
    CDialog* GetDialog() const { return m_Dialog; }
    CStaticText* GetMessageText() const { return m_MessageText; }
    CEditableText* GetInputField() const { return m_Input; }
    bool IsInputShown() const { return m_InputShown; }

    // The text device's character handler while the popup has the focus, with the popup as user data.
    static bool OnKey(SEvent event, uint32_t character, void* user);

protected:
    // With partDescriptions, the dialog, the buttons and the input field take the description's records of
    // them; otherwise they are made with the factory's defaults.
    CPopup(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height,
           bool partDescriptions);

private:
    void Layout();
    void PressButton(size_t index);
    void SetKeyHandler(bool registered);
    static bool OnButton(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnFocus(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnControllerAction(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnInputConfirmed(IFrame* sender, SEvent event, void* parameter, void* user);

    std::vector<SItem> m_Items;
    std::string m_Message;
    CDialog* m_Dialog = nullptr;
    CStaticText* m_MessageText = nullptr;
    CEditableText* m_Input = nullptr;
    float m_ButtonWidth = 0.0f; // 0: automatic
    float m_SecondFloat = 1.0f;
    bool m_InputShown = false;
    int32_t m_InputLines = 1;
    bool m_KeyHandlerRegistered = false;
};

// Made of the factory's default looks.
class CStandardPopup : public CPopup
{
public:
    CStandardPopup(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                   float height);
};

// Its parts take the looks of the description's dialog, button and editable-text records.
class CTexturedPopup : public CPopup
{
public:
    CTexturedPopup(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                   float height);
};

// The default creator of the popup slot, and the textured one.
IFrame* CreateStandardPopup(CInterface* interface, IFrame* parent, float x, float y, float width,
                            float height, const SFrameDesc* desc);
IFrame* CreateTexturedPopup(CInterface* interface, IFrame* parent, float x, float y, float width,
                            float height, const SFrameDesc* desc);

} // namespace Corvath
