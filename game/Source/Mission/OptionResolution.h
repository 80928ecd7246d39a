#pragma once

#include "Mission/HeldObject.h"
#include "Mission/TriggerOption.h"

class CGame;
struct SVariable;

// How conditions and effects turn their options into the game's things and values.

// The variable an option reads: a Variable option's, or a Constant/Variable option's when it does not use
// its constant; null when the game has no such variable.
SVariable* FindReadVariable(const CGame* game, const CTriggerOption& option);

// The object an Object option names (the player ship ids name the ships of players 1 to 4), held; nothing
// for "<Current>", which leaves the choice to the target.
CHeldObject ResolveObject(const CGame* game, const CTriggerOption& option);

// A Constant/Variable option's value: the constant, else the variable's current value, else 0.
float ValueOf(const CTriggerOption& option, const SVariable* variable);

// A value read under a Style option: as it is for "Value", a fraction (divided by 100) for "Percent".
float StyledValue(const CTriggerOption& style, float value);
