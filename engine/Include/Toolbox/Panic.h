#pragma once

namespace Corvath
{

// For conditions that must not happen: logs where and why at FATAL and ends the process.
[[noreturn]] void Panic(int line, const char* sourcePath, const char* expression, const char* description);

} // namespace Corvath
