#pragma once

namespace Corvath
{

// The sound system writes its lines to the text log, on the SOUND channel.
void LogSound(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Takes OpenAL's error; when there is one, logs the failure text (a format with one %d for the code) at
// WARN and answers true.
bool ALFailed(const char* failureFormat);

// Clears OpenAL's error without reporting it.
void ClearALError();

} // namespace Corvath
