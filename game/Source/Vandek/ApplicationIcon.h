#pragma once

#include "platform/window/Icons.h"

// The game's window icon: a ringed planet on a transparent ground.
platform::IconImage MakeApplicationIcon();
