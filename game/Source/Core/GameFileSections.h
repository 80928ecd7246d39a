#pragma once

#include <cstdint>

class CGame;
struct SGameElement;
class IObjectSets;

namespace Corvath
{
class FsFile;
}

// The sections a mission file and a campaign file share because both hold a game: each writes the game's
// part in the same bytes for either file.

// The loaded object sets: count, then each set's slot and path. No sets write an empty list.
void WriteGameObjectSets(Corvath::FsFile& file, const IObjectSets* sets);
// The backdrop settings, then the map.
void WriteGameMap(Corvath::FsFile& file, const CGame& game);
// Count, then each variable's id, name and value.
void WriteGameVariables(Corvath::FsFile& file, const CGame& game);
// Count, then each timer's id, name and duration in seconds; a timer without its clock timer writes an empty
// name and 0.
void WriteGameTimers(Corvath::FsFile& file, const CGame& game);
// Count, then each on-screen element.
void WriteGameElements(Corvath::FsFile& file, const CGame& game);
// The ambient colour, the directional light's colour as ARGB bytes and its direction.
void WriteGameLights(Corvath::FsFile& file, const CGame& game);

// The game's lights as a file holds them, read whole before any is set.
struct SGameFileLights
{
    uint32_t m_Ambient = 0;
    uint32_t m_Directional = 0;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
};

// The readers take a count their caller has checked against its limit and the bytes left; false when a
// record is cut short.

// Empties the game's variables, then reads the variables after the count.
bool ReadGameVariables(Corvath::FsFile& file, CGame& game, uint32_t count);
// Empties the game's timers, then makes a clock timer for each timer after the count.
bool ReadGameTimers(Corvath::FsFile& file, CGame& game, uint32_t count);
// One on-screen element's fields as written; the caller checks its type, anchor and mapping.
bool ReadGameElement(Corvath::FsFile& file, SGameElement& element);
bool ReadGameLights(Corvath::FsFile& file, SGameFileLights& lights);
void SetGameLights(CGame& game, const SGameFileLights& lights);
