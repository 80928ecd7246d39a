#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{
class CFont;
class CGamePointer;
class CInterfaceFactory;
class IInputDevice;
} // namespace Corvath

// The menus' pointer range, in the pointer's own pixels: 600 high and as wide as the display's aspect; the
// wheel moves it between the two depths.
inline constexpr float kMenuPointerHeight = 600.0f;
inline constexpr float kMenuPointerNear = -20.0f;
inline constexpr float kMenuPointerFar = -100.0f;

// How one menu's pointer moves.
struct SMenuPointerMotion
{
    float speed = 1.0f;
    // Stops the pointer at the edge of its range, rather than letting a held key carry it off the screen.
    bool clamp = false;
};

// Gives a menu's pointer the menus' range for a display of that size (a display of no height counts as
// one pixel high), the motion, a rest at the top left corner and every input device, and marks its area
// set so that the interface keeps these bounds rather than giving it the viewport's. Bindings are the
// menu's own.
void SetUpMenuPointer(Corvath::CGamePointer& pointer, int32_t displayWidth, int32_t displayHeight,
                      const SMenuPointerMotion& motion, const std::vector<Corvath::IInputDevice*>& devices);

// Makes the factory build the kinds in `slots` with their textured look and write in `font`.
void UseTexturedLooks(Corvath::CInterfaceFactory& factory, std::span<const size_t> slots,
                      Corvath::CFont* font);
