#pragma once

#include "Graphics/Texture.h"
#include "Interface/DialogDesc.h"
#include "Interface/EditableTextDesc.h"
#include "Interface/GroupBoxDesc.h"
#include "Interface/LabelledDesc.h"
#include "Interface/ListBoxDesc.h"
#include "Interface/PopupDesc.h"
#include "Interface/ScrollbarDesc.h"
#include "Interface/SliderDesc.h"
#include "Toolbox/CountedPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvath
{
class CFont;
class ITexture;
} // namespace Corvath

// Reads one image of the skin; an empty pointer leaves that state without an image.
using MenuTextureLoader = std::function<Corvath::CountedPtr<Corvath::ITexture>(const std::string& fileName)>;

// The standard look of the menus: one template record per control kind, dressed with the images under
// "Data/Menus/" and with labels in the menu font, centred both ways. The skin holds a reference to each
// image while controls are made from its templates; every control takes its own, so the skin may go once
// the menu is built.
class CMenuSkin
{
public:
    CMenuSkin(const MenuTextureLoader& load, Corvath::CFont* font);

    const Corvath::STexturedButtonDesc& Button() const { return m_Button; }
    const Corvath::STexturedCheckBoxDesc& CheckBox() const { return m_CheckBox; }
    const Corvath::STexturedRadioButtonDesc& RadioButton() const { return m_RadioButton; }
    const Corvath::SSliderDesc& Slider() const { return m_Slider; }
    // Both buttons and the thumb.
    const Corvath::STexturedScrollbarDesc& Scrollbar() const { return m_Scrollbar; }
    // The scroll bar inside its scroll box.
    const Corvath::SListBoxDesc& ListBox() const { return m_ListBox; }
    const Corvath::SGroupBoxDesc& GroupBox() const { return m_GroupBox; }
    const Corvath::SDialogDesc& Dialog() const { return m_Dialog; }
    const Corvath::SEditableTextDesc& EditableText() const { return m_EditableText; }
    // The dialog as its window, the button template for its buttons and a default input field.
    const Corvath::SPopupDesc& Popup() const { return m_Popup; }
    Corvath::CFont* Font() const { return m_Font; }
    // The images the skin holds, in the order they were read; empty entries for those that failed.
    const std::vector<Corvath::CountedPtr<Corvath::ITexture>>& Textures() const { return m_Held; }

private:
    Corvath::ITexture* Hold(const std::string& fileName);
    void FillStates(Corvath::SFrameDesc& desc, const std::string& control);
    void FillPieces(Corvath::EdgeTextures& pieces, const std::string& control);
    void FillLabel(Corvath::SFrameDesc& label) const;
    template <typename Marked> void FillMarked(Marked& desc, const std::string& control);
    void FillScrollbar();

    const MenuTextureLoader& m_Load;
    Corvath::CFont* const m_Font;
    std::vector<Corvath::CountedPtr<Corvath::ITexture>> m_Held;
    Corvath::STexturedButtonDesc m_Button;
    Corvath::STexturedCheckBoxDesc m_CheckBox;
    Corvath::STexturedRadioButtonDesc m_RadioButton;
    Corvath::SSliderDesc m_Slider;
    Corvath::STexturedScrollbarDesc m_Scrollbar;
    Corvath::SListBoxDesc m_ListBox;
    Corvath::SGroupBoxDesc m_GroupBox;
    Corvath::STexturedTitleBarDesc m_TitleBar;
    Corvath::SDialogDesc m_Dialog;
    Corvath::SEditableTextDesc m_EditableText;
    Corvath::SPopupDesc m_Popup;
};

// "Data/Menus/<control>_<state><suffix>.png" for the five states, in state order; the title bar has no
// pressed image (an empty name).
std::vector<std::string> MenuStateImages(const std::string& control, const std::string& suffix = "");
