#pragma once

#include <string>

namespace Corvath
{

class CMaterial;

// Builds a material from its file on a cache miss of the material manager; the graphics device implements it.
class IMaterialLoader
{
public:
    // The new material with the count 1 that its caller owns, or null when the file cannot be loaded.
    virtual CMaterial* LoadMaterial(const std::string& fileName) = 0;

protected:
    ~IMaterialLoader() = default;
};

} // namespace Corvath
