#pragma once

// Adds the game's groups and sets of source files to the binary log, making the log first if need be.
void RegisterGameLogDefinitions();
