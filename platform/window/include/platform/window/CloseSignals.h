#pragma once

namespace platform
{

// Makes SIGTERM and SIGINT close the program's windows as their close box does, so that the program ends in
// order and keeps what it buffered (its logs, its settings) instead of dying on the spot. The handler only
// sets a flag; the message queue reads it and gives every live window a Close message. A signal that comes
// while no window is open waits for the first one. False when the handlers cannot be installed.
bool CloseWindowsOnTerminationSignals();

} // namespace platform
