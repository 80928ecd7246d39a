#pragma once

#include <cstdint>

// The run's logs, set up at start-up: the text log on for every channel, the live-viewer listener on the
// loopback port, and the binary log file "Logs/<date>, <time>.<process>.klog" when the folder "Logs"
// exists (it is never created). A log file that cannot be created or written is said once on standard error.
void CreateSessionLog(uint16_t viewerPort);
// At shut-down: everything logged reaches the log file.
void FlushSessionLog();
