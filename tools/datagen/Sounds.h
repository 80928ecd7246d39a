#pragma once

#include <filesystem>
#include <string>

// Writes the data set's sounds, tones with a short attack and decay and noise bursts, as 16-bit mono WAV
// files or as Ogg Vorbis files.
bool MakeSounds(const std::filesystem::path& outputFolder, std::string& error);
