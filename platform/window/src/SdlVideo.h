#pragma once

namespace platform
{

// Starts SDL's video and event subsystems on first use; false when no display can be opened.
bool EnsureSdlVideo();

} // namespace platform
