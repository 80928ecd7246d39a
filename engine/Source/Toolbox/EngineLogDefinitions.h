#pragma once

namespace Corvath
{

// The engine's groups and sets of source files, which every log starts with.
extern const char* const kEngineLogDefinitions[];

} // namespace Corvath
