#pragma once

#include "Interface/DialogDesc.h"
#include "Interface/EditableTextDesc.h"
#include "Interface/LabelledDesc.h"

#include <string>
#include <vector>

namespace Corvath
{

// One button of a popup: the result it reports and its captions.
struct SPopupButtonDesc
{
    int32_t m_Id = -1; // -1: the button's index
    std::string m_Caption;
    std::string m_HighlightCaption;
};

// A popup: the base text is the message. The dialog, button and editable-text records are for a textured
// popup; one button record serves every button. The owner's text, wide text and second float are kept for
// the owner; the popup's layout does not use them.
struct SPopupDesc : SFrameDesc
{
    SPopupDesc() { m_Kind = kPopupCode; }

    // Grows or shrinks the button list; new buttons take their index as result and have no captions.
    void SetButtonCount(size_t count) { m_Buttons.resize(count); }

    std::string m_OwnerText;
    float m_MessageScale = 1.0f;
    std::vector<SPopupButtonDesc> m_Buttons;
    float m_ButtonWidth = 0.0f; // 0: automatic
    float m_SecondFloat = 1.0f;
    uint8_t m_InputShown = 0;
    int32_t m_InputLines = 1;
    std::u16string m_OwnerWideText;
    int32_t m_InputMaxLength = 0; // 0: unlimited
    SDialogDesc m_Dialog;
    STexturedButtonDesc m_Button;
    SEditableTextDesc m_EditableText;
};

} // namespace Corvath
