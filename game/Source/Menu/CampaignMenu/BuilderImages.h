#pragma once

#include <string>
#include <vector>

class CComponent;

// The image names of the ship builder, under "Data/Menus/".

// Every image the builder shows.
const std::vector<std::string>& BuilderImages();
// The component's own icon (hover form when asked), or its kind's list icon when it names none.
std::string BuilderKindIcon(const CComponent& component, bool hover);
// The square backdrop of the component's kind.
std::string BuilderBackdrop(const CComponent& component);
