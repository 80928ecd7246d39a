#pragma once

#include <cstddef>
#include <span>

namespace Corvath
{

class CMeshFile;

// The two readers behind CMeshFile. Each fills an empty mesh file and answers null, or the reason it refuses
// the bytes, for the log.
const char* ReadXmshFile(std::span<const std::byte> bytes, CMeshFile& file);
const char* ReadMs3dFile(std::span<const std::byte> bytes, CMeshFile& file);

} // namespace Corvath
