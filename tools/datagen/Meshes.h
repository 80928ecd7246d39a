#pragma once

#include <filesystem>
#include <string>

// Writes the data set's meshes in the engine's mesh format: one group each of positions, normals and
// texture coordinates, no bones and no animations.
bool MakeMeshes(const std::filesystem::path& outputFolder, std::string& error);
// Writes the meshes of the object set "Mendrel", in the same format.
bool MakeObjectSetMeshes(const std::filesystem::path& outputFolder, std::string& error);
