#pragma once

class ITilesetSource;

// Where a campaign or mission gets its tilesets: the source its services give, else the core's cache, else
// one that loads nothing (a game made without a core, as tests make it).
ITilesetSource& TilesetSourceOr(ITilesetSource* given, ITilesetSource* core);
