/*
 * Formats the messages of the version-2 pack and sends them to the common log under one source.
 * Damage, failed writes and a full pack go out as errors, opens as information and node dumps as
 * debug lines.
 */
#include "FsPackV2Log.h"

#include "Toolbox/Log.h"

namespace Corvath
{

namespace
{
const LogSource kLog{0xA04, "Source/File/fspack2"};
} // namespace

void LogPackDamage(const char* what, uint64_t where)
{
    // The id is made from the line of the call, so each message needs a line of its own, and
    // adding lines above one changes its id.
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Damaged pack: %s %llu", what,
              static_cast<unsigned long long>(where));
}

void LogNotAPack(const char* why)
{
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Not a pack: %s", why);
}

void LogPackWriteFailed(uint64_t offset, uint32_t wanted, uint32_t written)
{
    // The text names the written bytes before the wanted ones, the reverse of the parameter order.
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
              "Failed to write the pack: %u of %u bytes at %llu", written, wanted,
              static_cast<unsigned long long>(offset));
}

void LogPackFull(const char* what)
{
    Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Pack is full: %s", what);
}

void LogOpenByPath(const char* path, uint32_t flags)
{
    Log2Write(LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Open by absolute path: %s; %08X", path,
              flags);
}

void LogDumpFile(const char* indent, uint32_t id, const char* path)
{
    // Ids print as signed numbers, so 0xFFFFFFFF appears as -1.
    Log2Write(LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(), "%sFile %d (%s)", indent,
              static_cast<int>(id), path);
}

void LogDumpDirectory(const char* indent, uint32_t id, const char* path)
{
    Log2Write(LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(), "%s--DIR %d (%s)--", indent,
              static_cast<int>(id), path);
}

void LogDumpChild(const char* indent, const char* name, uint32_t id)
{
    Log2Write(LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(), "%s%s -> %d", indent, name,
              static_cast<int>(id));
}

void LogDumpDirectoryEnd(const char* indent, const char* path)
{
    Log2Write(LOG_DEBUG, kLog.MessageId(__LINE__), kLog.Path(), "%s--ENDDIR %s--", indent, path);
}

} // namespace Corvath
