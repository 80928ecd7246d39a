/*
 * Passes the requests on an open pack file straight to its node; as nothing is left pending,
 * CheckCompletion can answer true at once.
 */
#include "File/FsPackV2IoFile.h"

#include "File/FsPackV2File.h"
#include "File/IoRequest.h"

namespace Corvath
{

FsPackV2IoFile::FsPackV2IoFile(FsPackV2File& node, bool readOnly) : m_Node(node), m_ReadOnly(readOnly)
{
    m_Node.AddHandle();
}

FsPackV2IoFile::~FsPackV2IoFile()
{
    m_Node.RemoveHandle();
}

bool FsPackV2IoFile::Submit(IoRequest* request)
{
    // A refused request is not completed and its transferred count is not touched.
    if (!m_Node.IsValid() || (!request->m_IsRead && m_ReadOnly))
    {
        return false;
    }
    // Set before Complete. A short transfer still returns true, so the count tells how much was
    // moved.
    request->m_BytesTransferred =
        m_Node.ReadWrite(request->m_Buffer, request->m_Offset, request->m_Count, !request->m_IsRead);
    request->Complete();
    return true;
}

uint64_t FsPackV2IoFile::GetSize()
{
    return m_Node.Size();
}

uint64_t FsPackV2IoFile::GetId()
{
    return m_Node.Id();
}

bool FsPackV2IoFile::CheckCompletion(IoRequest*, uint32_t)
{
    return true;
}

} // namespace Corvath
