#pragma once

#include <filesystem>
#include <string>

// Writes the data set's textures (PNG), each painted by a small function of its pixel position.
bool MakeTextures(const std::filesystem::path& outputFolder, std::string& error);
// Writes the textures of the object set "Mendrel".
bool MakeObjectSetTextures(const std::filesystem::path& outputFolder, std::string& error);
