#pragma once

#include <filesystem>
#include <vector>

// The kinds of the core states in the order the game's logs in the folder name them current.
std::vector<int> CurrentStatesLogged(const std::filesystem::path& logs);
