#pragma once

namespace platform
{

void SetCursorVisible(bool visible);
// Moves the pointer to a point of the desktop; false when the display cannot warp it.
bool SetCursorPosition(int x, int y);

} // namespace platform
