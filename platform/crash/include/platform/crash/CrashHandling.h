#pragma once

namespace platform
{

// Writes the program's log so far to a file descriptor; called on the crash thread for "Crash.klog".
// False when a write failed.
using CrashLogWriter = bool (*)(int descriptor);

// Sets crash handling up once per process: starts the crash thread at the highest priority it can get and
// installs the fault handlers (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), keeping the handlers they
// replace. On a fault the crash thread writes "Crash.dmp", "Crash.klog" and "Crash.info" in the current
// directory (each under a new name, renamed over the earlier crash's file once complete; standard error
// says which could not be written); then the replaced handler runs and the process ends by the signal. A
// fault while a crash is being handled ends the process at once with exit code 2. The log writer may be null
// (an empty log). False when the thread or its hand-off cannot be made; a later call tries again. A forked
// child that faults before it sets up anew ends without crash files.
bool StartCrashHandling(CrashLogWriter writeLog);

bool IsCrashHandlingStarted();

} // namespace platform
