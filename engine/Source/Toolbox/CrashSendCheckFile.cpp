#include "Toolbox/CrashSendCheckFile.h"

#include "File/IoRequest.h"

namespace Corvath
{

bool CrashSendCheckFile::Submit(IoRequest* request)
{
    if (request->m_IsRead)
    {
        return false;
    }
    const bool accepted = m_Inner->Submit(request);
    m_Failed = m_Failed || !accepted;
    return accepted;
}

// The target completes the request it was handed, and the request asks the file it was made for.
bool CrashSendCheckFile::CheckCompletion(IoRequest* request, uint32_t)
{
    const bool whole = request->m_Error == 0 && request->m_BytesTransferred == request->m_Count;
    m_Failed = m_Failed || !whole;
    return whole;
}

} // namespace Corvath
