#pragma once

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CCampaign;
struct SCampaignPlayer;

// A player's record in the saved game: the profile key (16 bytes), the money, the inventory count n and n
// pairs of the component definition's id and its used flag, then the inventory index of the hull
// (0xFFFFFFFF for none, and the record ends there) and one inventory index per socket of the hull
// (0xFFFFFFFF for an empty socket).
void WriteSavedPlayer(Corvath::FsFile& file, const SCampaignPlayer& record);
// Reads a record into the campaign's record of its profile (made when missing) through the player's saved
// form: ids the campaign no longer defines are dropped, an index names the entry it named when saved, and
// the hull and the sockets are fitted as the player fits them. False, with an error logged, when the record
// is cut short or its inventory count is beyond the player's limit or the bytes left.
bool ReadSavedPlayer(Corvath::FsFile& file, CCampaign& campaign);
