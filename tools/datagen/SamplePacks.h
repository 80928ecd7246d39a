#pragma once

#include <filesystem>
#include <string>

// Writes the sample packs into the data set: "MainMenu.game" (the mission behind the main menu) and
// "Campaigns/Mendrel.game" (the built-in campaign), each a pack of "/Campaign.xcam" and "/Missions/*.xmap".
// The packs' files are staged in a folder beside the output folder, which is removed again.
bool MakeSamplePacks(const std::filesystem::path& outputFolder, std::string& error);
