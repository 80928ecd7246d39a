/*
 * Passes requests on to an inner sink and watches for failure. The first one is printed to stderr,
 * and from then on writes are refused while reads still go through.
 */
#include "Toolbox/LogFileSink.h"

#include "File/IoRequest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Corvath
{

bool LogFileSink::Submit(IoRequest* request)
{
    if (m_Failed && !request->m_IsRead)
    {
        return false;
    }
    if (m_Inner->Submit(request))
    {
        return true;
    }
    ReportOnce(static_cast<int>(request->m_Error));
    return false;
}

uint64_t LogFileSink::GetSize()
{
    return m_Inner->GetSize();
}

bool LogFileSink::CheckCompletion(IoRequest* request, uint32_t reserved)
{
    const bool accepted = m_Inner->CheckCompletion(request, reserved);
    // A write that transferred fewer bytes than asked counts as failed, and is reported as a full
    // disk if it carries no error.
    if (!request->m_IsRead && (!accepted || request->m_BytesTransferred < request->m_Count))
    {
        ReportOnce(request->m_Error != 0 ? static_cast<int>(request->m_Error) : ENOSPC);
    }
    return accepted;
}

void LogFileSink::ReportOnce(int error)
{
    // The exchange returns the old value, so only the first caller prints, even if several threads
    // fail together.
    if (!m_Failed.exchange(true))
    {
        std::fprintf(stderr, "The log file %s cannot be written: %s\n", m_Name.c_str(),
                     std::strerror(error != 0 ? error : EIO));
    }
}

void ReportLogFileNotCreated(const std::string& name, int error)
{
    std::fprintf(stderr, "The log file %s cannot be created: %s\n", name.c_str(),
                 std::strerror(error != 0 ? error : EIO));
}

} // namespace Corvath
