#pragma once

#include <string>

namespace Corvath
{

class CMesh;

// Builds a mesh from its file on a cache miss of the mesh manager; the graphics device implements it.
class IMeshLoader
{
public:
    // The new mesh with the count 1 that its caller owns, or null when the file cannot be loaded.
    virtual CMesh* LoadMesh(const std::string& fileName) = 0;

protected:
    ~IMeshLoader() = default;
};

} // namespace Corvath
