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

// The lines of a node dump, at DEBUG.
void LogDumpFile(const char* indent, uint32_t id, const char* path);
void LogDumpDirectory(const char* indent, uint32_t id, const char* path);
void LogDumpChild(const char* indent, const char* name, uint32_t id);
void LogDumpDirectoryEnd(const char* indent, const char* path);

} // namespace Corvath
