/*
 * Prepares a menu's input and looks: one function sets up the pointer's range, motion and devices,
 * the other the factory's creators and font.
 */
#include "Menu/MainMenu/MenuPointer.h"

#include "Input/GamePointer.h"
#include "Interface/InterfaceFactory.h"

void SetUpMenuPointer(Corvath::CGamePointer& pointer, const int32_t displayWidth, const int32_t displayHeight,
                      const SMenuPointerMotion& motion, const std::vector<Corvath::IInputDevice*>& devices)
{
    const int32_t height = displayHeight > 0 ? displayHeight : 1;
    // The division is done in floats to keep the fraction: 1920 by 1080 gives 600 * 1920 / 1080,
    // about 1066.7.
    const float width = kMenuPointerHeight * static_cast<float>(displayWidth) / static_cast<float>(height);
    pointer.SetSensitivity(motion.speed);
    pointer.SetBounds(Corvath::Vector3{width, kMenuPointerHeight, kMenuPointerNear},
                      Corvath::Vector3{0.0f, 0.0f, kMenuPointerFar});
    if (motion.clamp)
    {
        pointer.EnableClamp();
    }
    // Follows SetBounds because a normalized position is relative to the range.
    pointer.ResetNormalizedPosition(Corvath::Vector3{0.0f, 0.0f, 0.0f});
    pointer.MarkAreaSet();
    for (Corvath::IInputDevice* const device : devices)
    {
        pointer.AddDevice(device);
    }
}

void UseTexturedLooks(Corvath::CInterfaceFactory& factory, const std::span<const size_t> slots,
                      Corvath::CFont* const font)
{
    for (const size_t slot : slots)
    {
        // Affects controls made from now on, so call this before building pages.
        factory.SetCreator(slot, Corvath::TexturedCreator(slot));
    }
    factory.SetDefaultFont(font);
}
