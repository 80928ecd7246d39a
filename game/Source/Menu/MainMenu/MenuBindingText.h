#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Corvath
{
class CGameController;
class CStaticImage;
class CStaticText;
class IFrame;
class ITexture;
} // namespace Corvath

class CMenuPageBuilder;

// The device icons beside a binding; null ones show nothing.
struct SBindingIcons
{
    Corvath::ITexture* mouse = nullptr;
    Corvath::ITexture* keyboard = nullptr;
    Corvath::ITexture* controller = nullptr;
};

// One binding of a controller's action as text with its device's icon right of it: the input's name in
// the normal colour, "None" in red for an action without bindings, "Unplugged" in red for a device the
// controller does not have; those two show no icon.
class CBindingText
{
public:
    void Build(const CMenuPageBuilder& builder, Corvath::IFrame* parent, float x, float y, float width,
               const SBindingIcons& icons);
    // Binding which of the action, counted round its bindings.
    void Show(const Corvath::CGameController& controller, uint32_t action, size_t which);

    const std::string& GetText() const { return m_Shown; }
    Corvath::ITexture* GetIcon() const { return m_Icon; }

private:
    void Set(const std::string& text, Corvath::ITexture* icon);

    Corvath::CStaticText* m_Text = nullptr;
    Corvath::CStaticImage* m_Image = nullptr;
    SBindingIcons m_Icons;
    std::string m_Shown;
    Corvath::ITexture* m_Icon = nullptr;
};
