#pragma once

#include "Menu/MainMenu/MenuSkin.h"

#include "Interface/Frame.h"

#include <array>
#include <cstdint>
#include <string>

namespace Corvath
{
class CCheckBox;
class CDialog;
class CRadioButton;
class CListBox;
class CInterface;
class CSlider;
class CStaticImage;
class CStaticText;
} // namespace Corvath

// Makes the controls of one menu page from the skin's templates; captions get their colour tags here.
class CMenuPageBuilder
{
public:
    CMenuPageBuilder(Corvath::CInterface& interface, const CMenuSkin& skin, const MenuTextureLoader& load)
        : m_Interface(interface), m_Skin(skin), m_Load(load)
    {
    }

    // A button anchored at its centre; a disabled one shows its caption in the disabled colour.
    Corvath::IFrame* AddButton(Corvath::IFrame* page, const std::string& caption, float x, float y,
                               float width, float height, bool enabled = true) const;
    // A button whose face shows one picture per control state (normal, focused, pressed, disabled,
    // hovered), anchored where asked; an empty name leaves that state without a picture.
    Corvath::IFrame* AddPictureButton(Corvath::IFrame* page, const std::string& caption,
                                      const std::array<std::string, Corvath::kControlStateCount>& images,
                                      float x, float y, float width, float height, uint32_t anchor) const;
    // A static text of one colour tag and a literal.
    Corvath::CStaticText* AddText(Corvath::IFrame* page, const std::string& colour, const std::string& text,
                                  float x, float y, float width, float height,
                                  uint32_t anchor = Corvath::ANCHOR_CENTRE) const;
    // An image from a file, anchored where asked; the page is still built when the file cannot be read.
    Corvath::IFrame* AddImage(Corvath::IFrame* page, const std::string& fileName, float x, float y,
                              float width, float height, uint32_t anchor) const;
    // An image without a texture yet, anchored at its left edge.
    Corvath::CStaticImage* AddIcon(Corvath::IFrame* page, float x, float y, float width, float height) const;
    // A stepped slider anchored at its centre, at step 0.
    Corvath::CSlider* AddSlider(Corvath::IFrame* page, int32_t steps, float x, float y, float width,
                                float height) const;
    // A hidden dialog in the middle of the page with two lines of text, which it returns.
    Corvath::CDialog* AddDialog(Corvath::IFrame* page, float width, float height,
                                std::array<Corvath::CStaticText*, 2>& lines) const;
    // An empty dialog, visible, on the page or without a parent (null) until it is opened.
    Corvath::CDialog* AddWindow(Corvath::IFrame* page, float width, float height) const;
    // A check box or a radio button with its caption, anchored at its centre, not checked.
    Corvath::CCheckBox* AddCheckBox(Corvath::IFrame* page, const std::string& caption, float x, float y,
                                    float width, float height) const;
    Corvath::CRadioButton* AddRadioButton(Corvath::IFrame* page, const std::string& caption, float x, float y,
                                          float width, float height) const;
    // An empty list of rows, anchored at its centre.
    Corvath::CListBox* AddListBox(Corvath::IFrame* page, float x, float y, float width, float height) const;
    // The page's header picture across the top centre.
    Corvath::IFrame* AddHeader(Corvath::IFrame* page, const std::string& fileName) const;
    Corvath::IFrame* AddGroupBox(Corvath::IFrame* page, const std::string& title, float x, float y,
                                 float width, float height, uint32_t anchor) const;

    Corvath::CInterface& GetInterface() const { return m_Interface; }
    const MenuTextureLoader& GetLoader() const { return m_Load; }

private:
    Corvath::CInterface& m_Interface;
    const CMenuSkin& m_Skin;
    const MenuTextureLoader& m_Load;
};
