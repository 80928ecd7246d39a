#pragma once

#include "File/IoFile.h"

#include <atomic>
#include <string>

namespace Corvath
{

// The run's log file as a sink of the log. Every transfer goes to the file until a write fails or falls
// short (a full disk, a folder made read-only): that is said once on standard error, since the log itself
// can no longer tell anyone, and later writes are refused, since a log with a hole cannot be read on (and
// the file's own failure record would ask for another write, for ever). The game goes on without it.
class LogFileSink final : public IoFile
{
public:
    // Wraps the file, whose references become the sink's.
    LogFileSink(IoFile* file, std::string name) : IoFile(file), m_Name(std::move(name)) {}

    bool Submit(IoRequest* request) override;
    uint64_t GetSize() override;
    bool CheckCompletion(IoRequest* request, uint32_t reserved) override;

private:
    void ReportOnce(int error);

    const std::string m_Name;
    std::atomic<bool> m_Failed{false};
};

// Says once on standard error that the log file cannot be created.
void ReportLogFileNotCreated(const std::string& name, int error);

} // namespace Corvath
