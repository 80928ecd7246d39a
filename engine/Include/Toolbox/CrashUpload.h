#pragma once

#include "Toolbox/CrashReportServer.h"

namespace Corvath
{

// Sends the crash files of an earlier crash ("Crash.dmp", and "Crash.klog" and "Crash.info" when they
// exist) to the crash-report server on a thread of its own, and deletes them once every byte was sent
// and the server acknowledged them. False when "Crash.dmp" cannot be opened, the thread cannot start or
// an upload started earlier still runs.
bool StartCrashUpload(const CrashReportServer& server = GameCrashReportServer());
// Whether the thread of a started upload still runs.
bool IsCrashUploadRunning();

// The same on the calling thread. True when the files were sent, acknowledged and deleted; otherwise
// they stay for a later attempt.
bool UploadCrashFiles(const CrashReportServer& server);

} // namespace Corvath
