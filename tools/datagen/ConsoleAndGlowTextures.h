#pragma once

#include <filesystem>
#include <string>

// The message console's tray backdrop ("Menus/tray_normal.png").
bool MakeConsoleTray(const std::filesystem::path& outputFolder, std::string& error);

// The glows a player's ship can wear ("Glow/glow<n>.png"), white on clear so that the player's colours
// tint them; "Glow/glows.txt" in data/files lists them.
bool MakeGlowTextures(const std::filesystem::path& outputFolder, std::string& error);
