#pragma once

#include <filesystem>
#include <string>

// Writes NoiseVolume.dds: a volume of smooth value noise, an uncompressed A8R8G8B8 DDS file with its
// full chain of smaller levels.
bool MakeNoiseVolume(const std::filesystem::path& outputFolder, std::string& error);
