/*
 * Lists the process's threads by walking the raw entries of /proc/self/task in a stack buffer,
 * because opendir would allocate.
 */
#include "ThreadList.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

namespace
{
// A directory entry's name as a thread id; false for "." and "..".
bool ParseThreadId(const char* name, uint32_t& id)
{
    id = 0;
    if (*name == '\0')
    {
        return false;
    }
    for (; *name != '\0'; ++name)
    {
        if (*name < '0' || *name > '9')
        {
            return false;
        }
        // For "12" the id goes from 0 to 1, then to 1 * 10 + 2 = 12.
        id = id * 10 + static_cast<uint32_t>(*name - '0');
    }
    return true;
}
} // namespace

size_t ListProcessThreads(std::span<uint32_t> ids)
{
    const int folder = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
    {
        return 0;
    }
    alignas(dirent64) char entries[8192];
    size_t count = 0;
    for (;;)
    {
        const ssize_t got = getdents64(folder, entries, sizeof entries);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        // 0 means the folder is read to its end; an error also stops here and keeps the ids found
        // so far.
        if (got <= 0)
        {
            break;
        }
        for (ssize_t at = 0; at < got;)
        {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            uint32_t id = 0;
            // Once ids is full, further entries are walked but not stored.
            if (ParseThreadId(entry->d_name, id) && count < ids.size())
            {
                ids[count++] = id;
            }
            // Entries vary in length with their names, so each one tells where the next begins.
            at += entry->d_reclen;
        }
    }
    close(folder);
    return count;
}

} // namespace platform
