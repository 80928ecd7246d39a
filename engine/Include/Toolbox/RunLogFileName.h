#pragma once

#include <ctime>
#include <string>

namespace Corvath
{

// The name of a run's binary log: "Logs/<date>, <time>.<process id>.klog", for example
// "Logs/2024-03-07, 09h05m01s.4242.klog".
std::string RunLogFileName(const std::tm& localTime, int processId);

} // namespace Corvath
