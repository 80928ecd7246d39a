#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace klog
{

// The text of a message: its printf format with the arguments read from the record's payload, as the
// program would have printed them. Widths and precisions are capped, %n prints nothing, and a payload
// that runs out shows "<missing>" for each argument left. A blob (%P) shows as hexadecimal bytes.
std::string FormatMessage(std::string_view format, std::span<const uint8_t> payload);

} // namespace klog
