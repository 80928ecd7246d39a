/*
 * Completes each request at once with its full count, never touching its buffer, so nothing is
 * ever pending.
 */
#include "Stream/NullFile.h"

#include "File/IoRequest.h"

namespace Corvath
{

bool NullFile::Submit(IoRequest* request)
{
    request->m_BytesTransferred = request->m_Count;
    request->m_Error = 0;
    request->Complete();
    return true;
}

bool NullFile::CheckCompletion(IoRequest*, uint32_t)
{
    return true;
}

} // namespace Corvath
