#pragma once

#include <string>

namespace Corvath
{

class FsFile;
class FsMountTable;

// Replaces a file the player cares about (a save, a profile, a campaign, the configuration) without
// risking it: the new content goes to a file beside it, which is synced to the disk and renamed over the old
// one only when every write, the sync and the close succeeded; then the folder is synced, so that the rename
// lasts. Until then, and on any failure, the old file stays as it was. The new file is always made afresh: a
// stale one left by a killed run is removed when it is a plain file of this user, and anything else in its
// place (a link, a folder, another user's file) is left alone and makes Begin fail.
class FsReplacingWriter final
{
public:
    FsReplacingWriter(FsMountTable& table, std::string path);
    // A new file that was not committed is closed and deleted.
    ~FsReplacingWriter();
    FsReplacingWriter(const FsReplacingWriter&) = delete;
    FsReplacingWriter& operator=(const FsReplacingWriter&) = delete;

    // The new, empty file to write; null when it cannot be created. The writer keeps it.
    FsFile* Begin();
    // Closes the new file and puts it in place; false, with the old file untouched, when anything failed.
    bool Commit();

private:
    bool RemoveStaleNewFile() const;
    void Discard();

    FsMountTable& m_Table;
    const std::string m_Path;
    const std::string m_NewPath;
    FsFile* m_File = nullptr;
};

} // namespace Corvath
