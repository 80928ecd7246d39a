#pragma once

namespace Corvath
{

// Sets crash handling up once per process: the crash thread and the fault handlers, so that a fault or
// a panic leaves "Crash.dmp", "Crash.klog" (the binary log so far) and "Crash.info" in the current
// directory. The set-up that succeeds first logs which crash-report server the upload uses. False when
// it cannot be set up; a later call tries again. The application calls it at start-up.
bool InitCrashHandling();

} // namespace Corvath
