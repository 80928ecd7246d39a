#pragma once

#include <memory>

class CCore;
class CMissionResultsScreen;

// The results page for the core's window, with the menu font and the menus' look, its pointer on the input
// object's devices and its keys on the player controllers' pads. Null without a graphics device.
std::unique_ptr<CMissionResultsScreen> MakeMissionResultsScreen(CCore& core);
