#pragma once

#include <cstdint>

namespace Corvath
{

// Every message of the version-2 pack comes from one source file, so that their ids stay distinct.

// A pack, or a structure in it, that does not hold together; where is an entry id, a block or an offset.
void LogPackDamage(const char* what, uint64_t where);
// A file that no opener took.
void LogNotAPack(const char* why);
void LogPackWriteFailed(uint64_t offset, uint32_t wanted, uint32_t written);
void LogPackFull(const char* what);
void LogOpenByPath(const char* path, uint32_t flags);

} // namespace Corvath
