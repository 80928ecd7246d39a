#pragma once

namespace platform
{

// The crash files, in the current directory; the next crash replaces them.
inline constexpr const char* kCrashDumpFileName = "Crash.dmp";
inline constexpr const char* kCrashLogFileName = "Crash.klog";
inline constexpr const char* kCrashInfoFileName = "Crash.info";

// A fault inside crash handling ends the process with this code.
inline constexpr int kCrashInsideCrashHandlingExitCode = 2;

} // namespace platform
