/*
 * Passes heap blocks to a stream's inner file as write requests whose callback frees the block.
 */
#include "Stream/StreamFile.h"

#include "File/IoRequest.h"

namespace Corvath
{

namespace
{
void FreeWrittenBlock(uint8_t* block, uint32_t, uint32_t, uint32_t, bool, void*, void*)
{
    delete[] block;
}
} // namespace

bool StreamFile::CheckCompletion(IoRequest*, uint32_t)
{
    return true;
}

bool StreamFile::WriteOwnedBlock(uint8_t* block, uint32_t count)
{
    IoRequest* const request = IoRequest::Create(m_Inner);
    request->m_IsRead = false;
    request->m_Buffer = block;
    request->m_Count = count;
    request->m_Callback = FreeWrittenBlock;
    request->m_Mark = IO_MARK_FREE_AFTER_CALLBACK;
    if (!m_Inner->Submit(request))
    {
        // Only a refused request may be touched here: an accepted one may already have completed
        // and been freed.
        delete request;
        delete[] block;
        return false;
    }
    return true;
}

} // namespace Corvath
