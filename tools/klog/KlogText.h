#pragma once

#include "KlogStream.h"

#include <string>

namespace klog
{

// The stream as lines of text: the header, then each definition and each message in stream order.
// A message reads "<seconds since the header> thread <id> <LEVEL> <path>:<line> <text>".
std::string ToText(const Stream& stream);

} // namespace klog
