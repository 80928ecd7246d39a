#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Corvath
{
class FsFile;
class FsPackCommon;
class FsReplacingWriter;
} // namespace Corvath

// Where a catalogue entry's pack lies: a file name that is itself a path of the game's folders
// ("Data/...", "Campaigns/...", "Downloads/...", the folder name followed by a separator) stands alone;
// any other file name lies in the entry's folder.
std::string MapPackPath(const std::string& folder, const std::string& fileName);

// One file inside a campaign pack, open between Open and Close. A read-only open mounts the pack read-only
// and never creates anything. A writable open writes a whole new pack beside the old one (a copy of it, or
// a new empty pack when create is set and there is none yet) that takes the old pack's place on Close, and
// only when every write went through: a failed write leaves the old pack as it was.
class CMapPackFile
{
public:
    CMapPackFile();
    ~CMapPackFile();
    CMapPackFile(const CMapPackFile&) = delete;
    CMapPackFile& operator=(const CMapPackFile&) = delete;

    // Null when a file is open already, or the pack or the inner path do not open.
    Corvath::FsFile* Open(const std::string& packPath, const std::string& innerPath, bool create,
                          bool writable);
    // False when a writable file, or the new pack, could not be written whole.
    bool Close();
    bool IsOpen() const { return m_File != nullptr; }

private:
    Corvath::FsFile* OpenReadOnly(const std::string& packPath, const std::string& innerPath);
    Corvath::FsFile* OpenReplacing(const std::string& packPath, const std::string& innerPath, bool create);
    void MakeInnerFolder(const std::string& innerPath);
    Corvath::FsFile* OpenInner(const std::string& innerPath, bool writable);
    void Release();

    std::unique_ptr<Corvath::FsReplacingWriter> m_Writer;
    std::unique_ptr<Corvath::FsPackCommon> m_Pack;
    Corvath::FsFile* m_File = nullptr;
};

// Changes a pack as a whole new pack beside it that replaces it when the change and every write went through;
// false, with the old pack as it was, otherwise.
bool EditMapPack(const std::string& packPath, const std::function<bool(Corvath::FsPackCommon&)>& edit);
// Whether a plain or mounted file opens for reading at the path.
bool MapFileExists(const std::string& path);
// Copies the pack to its path followed by ".backup" through a replacing writer, so that an older copy is
// replaced only by a whole new one; true when there is no pack to copy yet.
bool BackupMapPack(const std::string& packPath);
// A whole copy of one pack file to a path where no file lies yet; false, writing nothing, otherwise.
bool CopyMapPack(const std::string& fromPath, const std::string& toPath);
