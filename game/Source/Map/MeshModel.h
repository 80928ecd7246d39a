#pragma once

#include "Graphics/Model.h"
#include "Toolbox/CountedPtr.h"

#include <string>

// A model of the named mesh with the named material, both from the engine's caches. Without a graphics
// object, or when a file does not load, the model lacks that part.
Corvath::CountedPtr<Corvath::CModel> MakeMeshModel(const std::string& meshName,
                                                   const std::string& materialName);
