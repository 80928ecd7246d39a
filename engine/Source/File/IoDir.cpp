/*
 * Gives directories a default id and a shared count whose last Release deletes them.
 */
#include "File/IoDir.h"

namespace Corvath
{

uint64_t IoDir::GetId()
{
    return 0;
}

void IoDir::AddRef()
{
    m_RefCount.fetch_add(1);
}

void IoDir::Release()
{
    if (m_RefCount.fetch_sub(1) == 1)
    {
        delete this;
    }
}

} // namespace Corvath
