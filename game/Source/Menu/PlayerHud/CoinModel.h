#pragma once

#include "Graphics/Model.h"
#include "Toolbox/CountedPtr.h"

// The HUD's coin: the money mesh, skinned so that its "spin" can play, with the money material, both from
// the engine's caches. Without a graphics object, or when a file does not load, the model lacks that part.
Corvath::CountedPtr<Corvath::CModel> MakeCoinModel();
