#pragma once

#include <memory>

class CCore;
class CMission;
class CPauseMenu;

// The pause menu of a mission the running core plays: the core's clock, window size, input devices,
// configuration and sounds, the menu font and images from the data pack, and a program side that reaches
// the core's profiles, network and states. Deleted with the mission it belongs to.
std::unique_ptr<CPauseMenu> MakePauseMenu(CCore& core, CMission& mission);
