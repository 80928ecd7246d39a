#pragma once

#include "Trigger/TriggerOption.h"

#include <array>
#include <string>
#include <vector>

class CGame;

// How conditions and effects describe themselves to the author: the format with each option's text in
// its place, coloured by whether the option is set.
inline constexpr size_t kDescribedOptions = 8;
inline constexpr size_t kMaxDescriptionLength = 510;

// Each "%s" takes the next part (empty once the parts are used up), "%%" gives "%", and any other "%" is
// copied as it is. Nothing else of the format is read, so a format from a script is safe here.
std::string FillFormat(const std::string& format, const std::array<std::string, kDescribedOptions>& parts);

// The description of a part with this format and these options, the option texts looked up in the game
// (which may be null: then no name is known).
std::string DescribeTriggerPart(const std::string& format, const std::vector<CTriggerOption>& options,
                                const CGame* game);

// A format written with "{}" for each option's place, each made the marked place "(%s)" that the editor
// shows the option's text in.
std::string PlaceFormat(const char* format);
