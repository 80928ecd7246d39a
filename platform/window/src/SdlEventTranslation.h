#pragma once

#include <SDL_events.h>

namespace platform
{

// Appends the messages that an SDL event stands for to the thread's queue (none for most events).
void QueueMessagesForSdlEvent(const SDL_Event& event);

} // namespace platform
