#include "Physics/IslandPool.h"

#include "Physics/Island.h"

namespace Corvath
{

namespace
{

// Never destroyed, so that a simulation torn down late still finds its pool.
PtrArray<Island>& FreeIslands()
{
    static PtrArray<Island>* const pool = new PtrArray<Island>();
    return *pool;
}

} // namespace

Island* TakeIsland()
{
    return FreeIslands().IsEmpty() ? new Island() : FreeIslands().PopLast();
}

void ReleaseIsland(Island* island)
{
    FreeIslands().Append(island);
}

void FreeIslandPool()
{
    for (Island* const island : FreeIslands())
    {
        delete island;
    }
    FreeIslands().Free();
}

} // namespace Corvath
