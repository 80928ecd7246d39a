#pragma once

namespace Corvath
{

struct Island;

// The islands of every simulation of the process are recycled through one pool (main thread only).
Island* TakeIsland();
// The island must be empty, with both flags clear.
void ReleaseIsland(Island* island);
// Deletes every pooled island.
void FreeIslandPool();

} // namespace Corvath
