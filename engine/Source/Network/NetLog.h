#pragma once

namespace Corvath
{

// A line on the text log's network channel: the session's and the clock's messages.
void LogNetwork(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace Corvath
