#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/TextLayout.h"

#include <array>

namespace
{
constexpr std::array<const char*, Corvath::kControlStateCount> kStateNames{"normal", "focus", "pressed",
                                                                           "disabled", "hover"};
constexpr std::array<const char*, Corvath::kEdgePieceCount> kPieceNames{
    "topleft", "topright", "bottomleft", "bottomright", "top", "bottom", "left", "right"};

std::string MenuImage(const std::string& name)
{
    return "Data/Menus/" + name + ".png";
}
} // namespace

std::vector<std::string> MenuStateImages(const std::string& control)
{
    std::vector<std::string> names;
    for (const char* const state : kStateNames)
    {
        const bool noPressed = control == "titlebar" && std::string(state) == "pressed";
        names.push_back(noPressed ? std::string() : MenuImage(control + "_" + state));
    }
    return names;
}

CMenuSkin::CMenuSkin(const MenuTextureLoader& load, Corvath::CFont* const font) : m_Load(load), m_Font(font)
{
    FillStates(m_Button, "button");
    FillLabel(m_Button.m_Label);
    FillLabel(m_Button.m_HighlightLabel);
    FillStates(m_GroupBox, "groupbox");
    FillPieces(m_GroupBox.m_EdgeTextures, "groupbox");
    FillStates(m_TitleBar, "titlebar");
    FillStates(m_Dialog, "dialog");
    FillPieces(m_Dialog.m_EdgeTextures, "dialog");
    m_Dialog.m_TitleBar = m_TitleBar;
    FillStates(m_EditableText, "editabletext");
    m_Popup.m_Dialog = m_Dialog;
    m_Popup.m_Button = m_Button;
}

Corvath::ITexture* CMenuSkin::Hold(const std::string& fileName)
{
    if (fileName.empty())
    {
        return nullptr;
    }
    m_Held.push_back(m_Load(fileName));
    return m_Held.back().Get();
}

void CMenuSkin::FillStates(Corvath::SFrameDesc& desc, const std::string& control)
{
    const std::vector<std::string> names = MenuStateImages(control);
    for (size_t state = 0; state < names.size(); ++state)
    {
        desc.m_Textures[state] = Hold(names[state]);
    }
}

void CMenuSkin::FillPieces(Corvath::EdgeTextures& pieces, const std::string& control)
{
    for (size_t piece = 0; piece < kPieceNames.size(); ++piece)
    {
        pieces[piece] = Hold(MenuImage(control + "_" + kPieceNames[piece]));
    }
}

void CMenuSkin::FillLabel(Corvath::SFrameDesc& label) const
{
    label.m_Font = m_Font;
    label.m_AlignX = Corvath::kAlignCentre;
    label.m_AlignY = Corvath::kBlockCentred;
}
