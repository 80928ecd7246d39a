#pragma once

namespace Corvath
{

struct ContactPair;

// The contact pairs of every simulation of the process are recycled through one pool (main thread only).
// A pair comes out empty.
ContactPair* TakePair();
// Empties the pair, returning its contacts to their pool, and keeps it for reuse.
void ReleasePair(ContactPair* pair);
// Deletes every pooled pair.
void FreePairPool();

} // namespace Corvath
