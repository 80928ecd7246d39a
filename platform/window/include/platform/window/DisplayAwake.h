#pragma once

namespace platform
{

// Keeps the screen saver and display power saving off for as long as the program runs.
void KeepDisplayAwake();

} // namespace platform
