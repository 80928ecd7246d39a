#pragma once

namespace platform
{

// Queues a Close message for every live window when SIGTERM or SIGINT came since the last call; the message
// queue calls it before it reads SDL's events.
void QueueCloseForTerminationSignal();

} // namespace platform
