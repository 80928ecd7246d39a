#pragma once

#include <string>
#include <vector>

// One window capture: its mean grey (0 black to 1 white) and how many core states the game's log had named
// current when it was taken, which labels the state the frame shows.
struct SFadeFrame
{
    double seconds = 0.0;
    double grey = 0.0;
    int state = 0;
};

// What is wrong with the fades between consecutive states from `firstState` on, one line per fault, empty
// when every switch fades through black: each frame no brighter than the brighter of its state and the
// states beside it (the state's brightness being the upper quartile of its frames, which the curtain only
// darkens; its black frames left out), a black frame at each switch, and the frames darker than the states
// darkening monotonically down to it and brightening monotonically after it. A frame at most a tenth as
// bright as the dimmer of the two states counts as the closed curtain, as a capture may miss the black one.
std::vector<std::string> FadeFaults(const std::vector<SFadeFrame>& frames, int firstState, int lastState);
