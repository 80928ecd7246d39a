/*
 * Opens, copies and edits pack files so that a pack on disk is replaced only by a finished new
 * one. Changes go into a copy beside the pack, which a replacing writer renames over it on Commit;
 * leaving before that keeps the old pack. CMapPackFile does the same for one inner file at a time:
 * Open prepares copy, pack and file, Close commits them, and Release abandons them.
 */
#include "MapManager/MapPackFile.h"

#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/FsReplacingWriter.h"
#include "File/IgnoreCase.h"
#include "File/IoDir.h"
#include "File/IoFile.h"
#include "File/OpenFlags.h"
#include "Toolbox/Log.h"

#include <array>
#include <string_view>

namespace
{

const Corvath::LogSource kLog{0x330, "Source/MapManager/MapPackFile"};

// First folders that mark a file name as a full path, which MapPackPath then leaves as it is.
constexpr std::array<std::string_view, 3> kPathFolders = {"Downloads", "Campaigns", "Data"};

bool IsSeparator(const char c)
{
    return c == '/' || c == '\\';
}

bool BeginsWithFolder(const std::string& fileName, const std::string_view folder)
{
    // The size test guards the index after it. "Data/MainMenu.game" has a separator at index 4 and
    // matches "Data"; "Database.game" has a "b" there and does not.
    return fileName.size() > folder.size() && IsSeparator(fileName[folder.size()]) &&
           Corvath::StartsWithIgnoringCase(fileName, folder);
}

Corvath::FsMountTable& Table()
{
    return Corvath::FsMountTable::Global();
}

// Copies the whole source file into a replacing writer's new file; false when anything fell short.
bool CopyThroughWriter(const std::string& fromPath, Corvath::FsReplacingWriter& writer)
{
    Corvath::FsFile* const source = Table().OpenFile(fromPath.c_str(), false, false);
    if (source == nullptr)
    {
        return false;
    }
    Corvath::FsFile* const target = writer.Begin();
    // The sync matters because EditMapPack and OpenReplacing next open the same new file through
    // another handle and must find all its bytes. The target is left to the writer; only the
    // source is closed here.
    const bool copied = target != nullptr && source->CopyTo(*target) && target->Sync();
    source->Close();
    return copied;
}

} // namespace

// With the folder "Campaigns/", "First.game" becomes "Campaigns/First.game", while
// "Data/MainMenu.game" comes back unchanged.
std::string MapPackPath(const std::string& folder, const std::string& fileName)
{
    for (const std::string_view pathFolder : kPathFolders)
    {
        if (BeginsWithFolder(fileName, pathFolder))
        {
            return fileName;
        }
    }
    return folder + fileName;
}

bool MapFileExists(const std::string& path)
{
    Corvath::FsFile* const file = Table().OpenFile(path.c_str(), false, false);
    if (file == nullptr)
    {
        return false;
    }
    file->Close();
    return true;
}

bool BackupMapPack(const std::string& packPath)
{
    // No pack means nothing to lose, so this counts as success.
    if (!MapFileExists(packPath))
    {
        return true;
    }
    // The replacing writer leaves an earlier backup in place until the new one is complete.
    Corvath::FsReplacingWriter writer(Table(), packPath + ".backup");
    if (!CopyThroughWriter(packPath, writer) || !writer.Commit())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The pack %s could not be backed up", packPath.c_str());
        return false;
    }
    return true;
}

bool CopyMapPack(const std::string& fromPath, const std::string& toPath)
{
    if (MapFileExists(toPath))
    {
        return false;
    }
    Corvath::FsReplacingWriter writer(Table(), toPath);
    return CopyThroughWriter(fromPath, writer) && writer.Commit();
}

bool EditMapPack(const std::string& packPath, const std::function<bool(Corvath::FsPackCommon&)>& edit)
{
    Corvath::FsReplacingWriter writer(Table(), packPath);
    if (!CopyThroughWriter(packPath, writer))
    {
        return false;
    }
    // Must match the name the replacing writer gives its new file.
    const std::string newPath = packPath + ".new";
    std::unique_ptr<Corvath::FsPackCommon> pack =
        Corvath::FsOpenPackFile(Table(), newPath.c_str(), false, false);
    // An edit that returns false leaves the pack untouched, as Commit is not reached.
    if (pack == nullptr || !edit(*pack))
    {
        return false;
    }
    // The pack writes itself back when it goes, so it has to be destroyed before the new file is
    // renamed into place.
    pack.reset();
    return writer.Commit();
}

CMapPackFile::CMapPackFile() = default;

// Destroying the object without Close abandons what was written.
CMapPackFile::~CMapPackFile()
{
    Release();
}

Corvath::FsFile* CMapPackFile::Open(const std::string& packPath, const std::string& innerPath,
                                    const bool create, const bool writable)
{
    // One file at a time: a second Open is refused until Close or Release has cleared both
    // members.
    if (m_File != nullptr || m_Pack != nullptr)
    {
        return nullptr;
    }
    m_File =
        writable || create ? OpenReplacing(packPath, innerPath, create) : OpenReadOnly(packPath, innerPath);
    if (m_File == nullptr)
    {
        // Clears a pack or writer left from a half-finished opening; a pack left behind would make
        // the next Open refuse.
        Release();
    }
    return m_File;
}

Corvath::FsFile* CMapPackFile::OpenReadOnly(const std::string& packPath, const std::string& innerPath)
{
    if (!MapFileExists(packPath))
    {
        return nullptr;
    }
    m_Pack = Corvath::FsOpenPackFile(Table(), packPath.c_str(), true, false);
    return m_Pack != nullptr ? OpenInner(innerPath, false) : nullptr;
}

Corvath::FsFile* CMapPackFile::OpenReplacing(const std::string& packPath, const std::string& innerPath,
                                             const bool create)
{
    const bool exists = MapFileExists(packPath);
    if (!exists && !create)
    {
        return nullptr;
    }
    m_Writer = std::make_unique<Corvath::FsReplacingWriter>(Table(), packPath);
    // An existing pack is copied whole first, so its other inner files survive the replacement; a
    // new one starts from an empty file.
    const bool begun = exists ? CopyThroughWriter(packPath, *m_Writer) : m_Writer->Begin() != nullptr;
    if (!begun)
    {
        return nullptr;
    }
    // The writer's new file lies beside the pack under ".new"; the pack writes into it through a handle of
    // its own, and the writer syncs and renames it once the pack has written itself back.
    const std::string newPath = packPath + ".new";
    m_Pack = Corvath::FsOpenPackFile(Table(), newPath.c_str(), false, true);
    return m_Pack != nullptr ? OpenInner(innerPath, true) : nullptr;
}

Corvath::FsFile* CMapPackFile::OpenInner(const std::string& innerPath, const bool writable)
{
    if (writable)
    {
        MakeInnerFolder(innerPath);
    }
    // Writing starts the inner file afresh, so its earlier content is not kept.
    const uint32_t flags = writable ? Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_WRITE |
                                          Corvath::FS_OPEN_REPLACE | Corvath::FS_OPEN_TRUNCATE
                                    : Corvath::FS_OPEN_READ_ONLY;
    Corvath::IoFile* const file = m_Pack->OpenFile(innerPath.c_str(), flags);
    return file != nullptr ? new Corvath::FsFile(file) : nullptr;
}

// A new mission's file needs the pack's "/Missions" folder.
void CMapPackFile::MakeInnerFolder(const std::string& innerPath)
{
    const size_t folderEnd = innerPath.find_last_of('/');
    // For "/Missions/First.xmap" the last slash is at 9, giving the folder "/Missions". For
    // "/Campaign.xcam" it is at 0, the root, and there is nothing to make.
    if (folderEnd == std::string::npos || folderEnd == 0)
    {
        return;
    }
    const std::string folder = innerPath.substr(0, folderEnd);
    Corvath::IoFile* file = nullptr;
    Corvath::IoDir* directory = nullptr;
    // The result is not examined; whether the file can be opened afterwards decides the outcome.
    m_Pack->Open(folder.c_str(), Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_DIRECTORY, &file, &directory);
    // Handles that come back are only let go: the folder stays in the pack.
    if (directory != nullptr)
    {
        const Corvath::FsDir held(directory);
    }
    if (file != nullptr)
    {
        (new Corvath::FsFile(file))->Close();
    }
}

bool CMapPackFile::Close()
{
    if (m_File == nullptr)
    {
        return false;
    }
    Corvath::FsFile* const file = m_File;
    m_File = nullptr;
    // The order is fixed: the inner file closes into the pack, the pack writes itself into the new
    // file, and only then may the writer commit.
    const bool closed = file->Close();
    m_Pack.reset();
    bool committed = true;
    if (m_Writer != nullptr)
    {
        // If the inner file did not close properly the writer is dropped uncommitted, and the old
        // pack stays.
        committed = closed && m_Writer->Commit();
        m_Writer.reset();
    }
    return closed && committed;
}

// Lets go in the same order as Close but without Commit. Calling it with nothing open does
// nothing.
void CMapPackFile::Release()
{
    if (m_File != nullptr)
    {
        m_File->Close();
        m_File = nullptr;
    }
    m_Pack.reset();
    m_Writer.reset();
}
