#pragma once

#include <cstdint>
#include <optional>

namespace Corvath
{

class IFrame;

// The colour that leaves a piece as its texture draws it.
inline constexpr uint32_t kUntinted = 0xFFFFFFFFu;

// Tints one textured control in a player's colour: a button's or scroll-bar button's five state colours, a
// slider's ten and a scroll-bar thumb's fifteen; a check box's eight with its unchecked and checked marks
// back to white; a group box's or dialog's thirteen with its normal, focused and hovered backgrounds back to
// white. So borders, buttons, sliders and boxes take the tint while backgrounds and marks stay as drawn.
// Other frames and the wireframe looks are left alone; the frame's children are not visited.
void TintControl(IFrame& frame, uint32_t colour);

// The normal-state colour of a textured button, scroll-bar button, scroll-bar thumb or list element; nothing
// for a frame of another kind.
std::optional<uint32_t> NormalColourOf(const IFrame& frame);

} // namespace Corvath
