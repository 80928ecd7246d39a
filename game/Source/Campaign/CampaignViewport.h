#pragma once

#include "platform/gpu/Rect.h"

#include <cstdint>

// The campaign's viewport in a window area: a window taller than 4:3 keeps its width and gets a 4:3 band
// in its middle; any other keeps the whole area.
platform::gpu::Rect CampaignViewport(int32_t x, int32_t y, int32_t width, int32_t height);
