#pragma once

#include "GameObject/DropEntry.h"

// The choice that a draw in [0, 1) picks by weight: draw x the sum of the weights, walked through the
// list. Null for an entry without choices or without weight.
const SDropChoice* PickDropChoice(const SDropEntry& entry, float draw);

// How far from the dropper's centre a drop lands, as a share of its half size: the draw in [0, 1) less
// one half, moved one half further from 0, so that drops land away from the centre.
float DropFactor(float draw);
