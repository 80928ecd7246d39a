#pragma once

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CGame;

// Writes the Objects section of a mission file: an indexed list with one record per object of the game, in
// the game's order. A matter object stores its place, stats, flags and, by kind, its door state, its
// turrets or its life; a connector stores the ids of its objects and its anchors.
void WriteMissionObjects(Corvath::FsFile& file, const CGame& game);
