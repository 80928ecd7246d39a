#include "Stream/TeeFile.h"

#include "File/IoRequest.h"

namespace Corvath
{

namespace
{
IoRequest* MakeChild(IoRequest& parent, IoFile* file, IoRequestMark mark)
{
    IoRequest* const child = IoRequest::Create(file);
    child->m_IsRead = false;
    child->m_Buffer = parent.m_Buffer;
    child->m_Count = parent.m_Count;
    child->m_Offset = parent.m_Offset;
    child->m_Mark = mark;
    parent.AddChild(child);
    return child;
}
} // namespace

TeeFile::~TeeFile()
{
    for (IoFile* const secondary : m_Secondaries)
    {
        secondary->Release();
    }
}

void TeeFile::AddSecondary(IoFile* secondary)
{
    secondary->AddRef();
    m_Secondaries.push_back(secondary);
}

bool TeeFile::Submit(IoRequest* request)
{
    if (request->m_IsRead || m_Secondaries.empty())
    {
        return m_Inner->Submit(request);
    }
    request->m_BytesTransferred = 0;
    request->m_Error = 0;
    // Every child is counted before the first is submitted, so the request cannot complete early.
    std::vector<IoRequest*> children;
    children.reserve(m_Secondaries.size() + 1);
    for (IoFile* const secondary : m_Secondaries)
    {
        children.push_back(MakeChild(*request, secondary, IO_MARK_NOT_COUNTED));
    }
    children.push_back(MakeChild(*request, m_Inner, IO_MARK_NORMAL));
    // The request may be completed and freed by the last child, so it is not touched below.
    for (IoRequest* const child : children)
    {
        if (!child->m_File->Submit(child))
        {
            // A refused child counts as finished with nothing written, so that the others still complete.
            child->m_BytesTransferred = 0;
            child->Complete();
        }
    }
    return true;
}

uint64_t TeeFile::GetSize()
{
    return m_Inner->GetSize();
}

bool TeeFile::CheckCompletion(IoRequest* request, uint32_t reserved)
{
    return m_Inner->CheckCompletion(request, reserved);
}

} // namespace Corvath
