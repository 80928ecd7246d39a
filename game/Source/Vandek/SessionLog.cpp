/*
 * Starts the run's logging in order: text log, viewer listener, then a file sink on the shared
 * binary log. Trouble with the file leaves the other two running, and the caller is told nothing.
 * Flushing reaches the same shared instance, so no handle has to be passed around.
 */
#include "Vandek/SessionLog.h"

#include "File/FsMountTable.h"
#include "File/IoFile.h"
#include "File/OpenFlags.h"
#include "File/PlainPath.h"
#include "Toolbox/Log2.h"
#include "Toolbox/LogFileSink.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/LogText.h"
#include "Toolbox/RunLogFileName.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace
{
void SwitchTextLogOn()
{
    Corvath::TextLog& text = Corvath::TextLog::Instance();
    // Grows the table to one threshold per named channel but never shrinks it; the fill below then
    // covers extra entries too.
    text.m_Thresholds.resize(std::max(text.m_Thresholds.size(), Corvath::kLogChannelNames.size()));
    std::fill(text.m_Thresholds.begin(), text.m_Thresholds.end(), Corvath::LOG_VERBOSE);
    text.m_Enabled = true;
}

constexpr const char* kLogFolder = "Logs";

// Without the folder the run has no log file; a folder that refuses the file is said on standard error.
void AttachRunLogFile(Corvath::Log2& log)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = Corvath::RunLogFileName(local, static_cast<int>(getpid()));
    constexpr uint32_t kFlags =
        Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_APPEND | Corvath::FS_OPEN_WRITE | Corvath::FS_OPEN_LOG;
    struct stat folder = {};
    // Tested beforehand so that a missing folder ends quietly here, while a failing open further
    // down is reported.
    if (stat(Corvath::ResolvePlainPath(kLogFolder).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
    {
        return;
    }
    // Cleared so that the report cannot show an error left by an earlier call if the open fails
    // without setting errno.
    errno = 0;
    Corvath::IoFile* const file = Corvath::FsMountTable::Global().OpenIoFile(name.c_str(), kFlags);
    if (file == nullptr)
    {
        Corvath::ReportLogFileNotCreated(name, errno);
        return;
    }
    log.AddSink(new Corvath::LogFileSink(file, name));
}
} // namespace

void CreateSessionLog(uint16_t viewerPort)
{
    SwitchTextLogOn();
    Corvath::Log2& log = Corvath::Log2::Instance();
    log.StartViewerListener(viewerPort);
    AttachRunLogFile(log);
}

void FlushSessionLog()
{
    Corvath::Log2::Instance().Flush();
}
