/*
 * Shows one binding of an action as coloured text with a device icon beside it. Build makes the
 * two controls once; Show can then be called repeatedly, choosing the binding and passing text and
 * icon to Set. Set also records both, so the getters answer even when a control could not be made.
 */
#include "Menu/MainMenu/MenuBindingText.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Graphics/TextLayout.h"
#include "Input/GameController.h"
#include "Input/InputDevice.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

namespace
{
constexpr float kIconSize = 1.0f;
} // namespace

void CBindingText::Build(const CMenuPageBuilder& builder, Corvath::IFrame* const parent, const float x,
                         const float y, const float width, const SBindingIcons& icons)
{
    m_Icons = icons;
    m_Text = builder.AddText(parent, MenuColours::kNormal, "", x, y, width, kIconSize, Corvath::ANCHOR_WEST);
    if (m_Text != nullptr)
    {
        m_Text->SetAlignX(Corvath::kAlignLeft);
    }
    // The text is anchored by its left edge, so x + width is where its space ends and the icon
    // goes.
    m_Image = builder.AddIcon(parent, x + width, y, kIconSize, kIconSize);
}

void CBindingText::Show(const Corvath::CGameController& controller, const uint32_t action, const size_t which)
{
    const Corvath::SGameControl* const control = controller.GetControl(action);
    // Also keeps the remainder below from dividing by zero.
    if (control == nullptr || control->m_Bindings.empty())
    {
        Set(std::string(MenuColours::kActive) + "None", nullptr);
        return;
    }
    // Wraps any count into range: with three bindings, which = 5 picks index 2.
    const Corvath::SBinding& binding = control->m_Bindings[which % control->m_Bindings.size()];
    // The sign is tested before the cast, as -1 would become a very large device number.
    const Corvath::IInputDevice* const device =
        binding.m_Device >= 0 ? controller.GetDevice(static_cast<uint32_t>(binding.m_Device)) : nullptr;
    if (device == nullptr)
    {
        Set(std::string(MenuColours::kActive) + "Unplugged", nullptr);
        return;
    }
    const std::string name = device->GetName();
    // Devices are told apart by name; any name but these two counts as a controller.
    Corvath::ITexture* const icon = name == "Mouse"      ? m_Icons.mouse
                                    : name == "Keyboard" ? m_Icons.keyboard
                                                         : m_Icons.controller;
    Set(MenuColours::kNormal + device->GetInputName(binding.m_Code), icon);
}

void CBindingText::Set(const std::string& text, Corvath::ITexture* const icon)
{
    m_Shown = text;
    m_Icon = icon;
    if (m_Text != nullptr)
    {
        m_Text->SetString(text);
    }
    if (m_Image != nullptr)
    {
        m_Image->SetTexture(icon);
        // Without an icon the image is hidden, so the one from an earlier binding does not linger.
        m_Image->SetVisible(icon != nullptr);
    }
}
