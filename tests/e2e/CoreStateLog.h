#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The game's logs in the folder as text, file after file.
std::string LoggedText(const std::filesystem::path& logs);

// The kinds of the core states in the order the game's logs in the folder name them current.
std::vector<int> CurrentStatesLogged(const std::filesystem::path& logs);
