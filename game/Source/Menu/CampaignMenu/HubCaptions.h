#pragma once

#include <string>

namespace Corvath
{
class IFrame;
} // namespace Corvath

// A button's two captions: the normal one, and the one it shows while focused or hovered.
void SetButtonCaptions(Corvath::IFrame& button, const std::string& normal, const std::string& highlighted);
// The normal caption's text, empty for a frame without one.
std::string ButtonCaption(const Corvath::IFrame& button);
