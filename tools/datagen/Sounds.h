#pragma once

#include <filesystem>
#include <string>

// Writes the data set's sounds as 16-bit mono WAV files: tones with a short attack and decay, and noise
// bursts.
bool MakeSounds(const std::filesystem::path& outputFolder, std::string& error);
