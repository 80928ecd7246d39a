/*
 * Ties the lifetime of two files to one record by counting references. A null file is skipped, and
 * a file given as both source and destination is referenced and released twice.
 */
#include "Stream/AsyncFileCopy.h"

#include "File/IoFile.h"

namespace Corvath
{

AsyncFileCopy::AsyncFileCopy(IoFile* source, IoFile* destination)
    : m_Source(source), m_Destination(destination)
{
    for (IoFile* const file : {m_Source, m_Destination})
    {
        if (file != nullptr)
        {
            file->AddRef();
        }
    }
}

AsyncFileCopy::~AsyncFileCopy()
{
    for (IoFile* const file : {m_Source, m_Destination})
    {
        if (file != nullptr)
        {
            file->Release();
        }
    }
}

} // namespace Corvath
