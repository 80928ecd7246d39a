/*
 * Runs a version 1 pack on top of one IoFile. Load reads the header, builds the helpers for
 * blocks, free ids, the id table and the index on it, and looks up the list file; the other
 * methods need those helpers. Files and directories are found by id, and one open object stands
 * for each id while it is registered. m_IdLock guards the handing out of ids, m_OpenObjectLock the
 * maps of open objects and m_PackLock the list file. Close detaches open objects and then writes
 * back changed index nodes and the header.
 */
#include "File/FsPackV1.h"

#include "File/FsPackV1Dir.h"
#include "File/FsPackV1File.h"
#include "File/FsPackV2Format.h"
#include "File/IoFile.h"
#include "File/OpenFlags.h"
#include "FsPackV1Log.h"
#include "Toolbox/Log.h"

#include <set>

namespace Corvath
{

FsPack::FsPack(IoFile* file, bool readOnly)
    : m_File(CountedPtr<IoFile>::Share(file)), m_Channel(*file, readOnly, Damage())
{
}

FsPack::~FsPack()
{
    // Close uses the index, which does not exist if Load failed early, so only a loaded pack is
    // closed.
    if (m_Loaded)
    {
        Close();
    }
}

bool FsPack::Load()
{
    if (!ReadHeader())
    {
        return false;
    }
    FsPackV1BufferPool();
    m_Blocks = std::make_unique<FsPackV1Blocks>(m_Channel, m_Header);
    m_FreeFileIds = std::make_unique<FsPackV1FreeList>(m_Channel, m_Header, *m_Blocks);
    m_IdTable = std::make_unique<FsPackV1IdTable>(m_Channel, m_Header, *m_Blocks);
    m_Index = std::make_unique<FsPackV1Index>(m_Channel, m_Header, *m_Blocks);
    if (!m_Index->Load())
    {
        return false;
    }
    m_Loaded = true;
    FindListFile();
    return true;
}

// A wrong magic or version means another kind of file and returns false without a report. Only a
// header that is recognised but inconsistent is reported as damage.
bool FsPack::ReadHeader()
{
    const uint64_t fileSize = m_File->GetSize();
    if (fileSize < kPackV1BlockSize ||
        !m_Channel.Read(FsPackV1Place{}, m_HeaderBytes.data(), kPackV1HeaderSize) ||
        !FsPackV1Header::HasMagic(m_HeaderBytes.data()))
    {
        return false;
    }
    m_Header.Decode(m_HeaderBytes.data());
    if (m_Header.m_Version < kPackV1MinVersion || m_Header.m_Version > kPackV1MaxVersion)
    {
        return false;
    }
    if (const char* const damage = m_Header.FindDamage(fileSize))
    {
        m_Channel.ReportDamage(damage, m_Header.m_BlockCount);
        return false;
    }
    return true;
}

void FsPack::FindListFile()
{
    if (const std::optional<uint32_t> id = m_Index->FindKey(FsPackV1ListFileKey()))
    {
        IoFile* file = nullptr;
        if (OpenFileId(*id, FS_OPEN_APPEND, &file))
        {
            // The cast holds because OpenFileId hands out nothing but FsPackFile objects.
            m_ListFile = CountedPtr<FsPackFile>::Share(static_cast<FsPackFile*>(file));
        }
    }
}

bool FsPack::CheckFreeSpaceRecords()
{
    // Run before the return, so that both checks happen even if one finds damage.
    const bool blocks = m_Blocks->CheckFreeLists();
    return m_FreeFileIds->CheckHead() && blocks;
}

// The pointer returned is borrowed, as m_ListFile keeps the reference. A read-only pack without a
// list file gives null.
IoFile* FsPack::EnsureListFile()
{
    const platform::ScopedLock lock(m_PackLock);
    if (m_ListFile == nullptr)
    {
        FindListFile();
    }
    if (m_ListFile == nullptr && !IsReadOnly())
    {
        m_ListFile = CountedPtr<FsPackFile>::Share(CreateNewFile(FsPackV1ListFileKey(), 0));
    }
    return m_ListFile.Get();
}

IoFile* FsPack::GetListFile()
{
    const platform::ScopedLock lock(m_PackLock);
    if (m_ListFile == nullptr)
    {
        FindListFile();
    }
    return m_ListFile.Get();
}

uint32_t FsPack::AllocateNewFileId()
{
    const platform::ScopedLock lock(m_IdLock);
    if (const std::optional<uint32_t> id = m_FreeFileIds->Pop())
    {
        // A freed id must have been handed out before. With the counter at 40, a popped 12 is
        // reused, while 57 is reported, dropped from the list, and 41 is handed out instead.
        if (*id != 0 && *id <= m_Header.m_FileIdCounter)
        {
            LogPackV1(LOG_VERBOSE, "FsPack: AllocateNewFileDirID() returning old ID %08X", *id);
            m_Header.MarkChanged();
            return *id;
        }
        m_Channel.ReportDamage("free file id never handed out", *id);
    }
    // File ids stay below kPackV1FirstDirectoryId; the highest one possible is the value just
    // before it.
    if (m_Header.m_FileIdCounter + 1 >= kPackV1FirstDirectoryId)
    {
        LogPackV1(LOG_ERR, "FsPack: no file id is left");
        return kPackV1NoId;
    }
    ++m_Header.m_FileIdCounter;
    m_Header.MarkChanged();
    LogPackV1(LOG_VERBOSE, "FsPack: AllocateNewFileDirID() returning new ID %08X", m_Header.m_FileIdCounter);
    return m_Header.m_FileIdCounter;
}

void FsPack::ReturnFileId(uint32_t id)
{
    const platform::ScopedLock lock(m_IdLock);
    m_FreeFileIds->Push(id);
}

bool FsPack::OpenId(uint32_t id, uint32_t flags, IoFile** file, IoDir** directory)
{
    // OpenFileId takes this lock again on the same thread, so it has to be a recursive lock.
    // OpenDirectoryId takes none and relies on this one.
    const platform::ScopedLock lock(*m_OpenObjectLock);
    return IsPackV1DirectoryId(id) ? OpenDirectoryId(id, flags, directory) : OpenFileId(id, flags, file);
}

bool FsPack::OpenFileId(uint32_t id, uint32_t flags, IoFile** file)
{
    if (file == nullptr)
    {
        return false;
    }
    const platform::ScopedLock lock(*m_OpenObjectLock);
    // An id that is already open returns its existing object, so that two openers never work on
    // separate copies of one record.
    if (const auto open = m_OpenFiles.find(id); open != m_OpenFiles.end())
    {
        *file = open->second;
        return true;
    }
    const std::optional<FsPackV1FileRecord> record = ReadFileRecord(id);
    if (!record || !record->IsInUse())
    {
        return false;
    }
    auto* const opened = new FsPackFile(*this, id, *record);
    if ((flags & FS_OPEN_TRUNCATE) != 0 && !IsReadOnly())
    {
        opened->Truncate();
    }
    // This map holds plain pointers without a reference, unlike m_OpenDirectories. ForgetFile has
    // to remove the entry before the object goes, or a later open would return a dead pointer.
    m_OpenFiles.emplace(id, opened);
    *file = opened;
    return true;
}

bool FsPack::OpenDirectoryId(uint32_t id, uint32_t flags, IoDir** directory)
{
    if (directory == nullptr)
    {
        return false;
    }
    if (const auto open = m_OpenDirectories.find(id); open != m_OpenDirectories.end())
    {
        *directory = open->second.Get();
        return true;
    }
    const std::optional<FsPackV1Place> place = LocateRecord(id, false);
    std::array<uint8_t, 4> bytes{};
    if (!place || !m_Channel.Read(*place, bytes.data(), 4))
    {
        return false;
    }
    // The first four bytes carry the flag that says the directory exists. With FS_OPEN_CREATE a
    // missing one is opened all the same, and nothing is written for it here.
    if ((LoadPackU32(bytes.data()) & kPackV1DirectoryExists) == 0 && (flags & FS_OPEN_CREATE) == 0)
    {
        return false;
    }
    auto* const opened = new FsPackDir(*this);
    m_OpenDirectories.emplace(id, CountedPtr<FsPackDir>::Share(opened));
    *directory = opened;
    return true;
}

FsPackFile* FsPack::CreateNewFile(const FsPackV1Key& key, uint32_t flags)
{
    LogPackV1(LOG_INFO, "FsPack: CreateNewFile() hash %08X%08X%08X%08X flags %08X", LoadPackU32(key.data()),
              LoadPackU32(key.data() + 4), LoadPackU32(key.data() + 8), LoadPackU32(key.data() + 12), flags);
    const uint32_t id = AllocateNewFileId();
    if (id == kPackV1NoId)
    {
        return nullptr;
    }
    const platform::ScopedLock lock(*m_OpenObjectLock);
    // An id from the free list should have no open object; if it has one, the list is damaged and
    // the id is not used.
    if (m_OpenFiles.count(id) != 0)
    {
        m_Channel.ReportDamage("free file id still open", id);
        return nullptr;
    }
    const std::optional<FsPackV1Place> place = LocateRecord(id, true);
    FsPackV1FileRecord record;
    // Of the caller's flags only the read-only bit reaches the record.
    record.m_Flags = kPackV1FlagInUse | (flags & kPackV1FlagReadOnly);
    if (!place || !m_Channel.Write(*place, record.Encode().data(), kPackV1RecordSize))
    {
        return nullptr;
    }
    // The key is added after the record has been written, so the index never names an id whose
    // record failed to write.
    m_Index->AddKey(key, id);
    auto* const created = new FsPackFile(*this, id, record);
    m_OpenFiles.emplace(id, created);
    return created;
}

std::optional<FsPackV1FileRecord> FsPack::ReadFileRecord(uint32_t id)
{
    const std::optional<FsPackV1Place> place = LocateRecord(id, false);
    FsPackV1RecordBytes bytes{};
    if (!place || !m_Channel.Read(*place, bytes.data(), kPackV1RecordSize))
    {
        return std::nullopt;
    }
    return FsPackV1FileRecord::Decode(bytes);
}

// An open file answers for itself; otherwise the stored record does. An unreadable record gives 0,
// the same as an empty file.
uint64_t FsPack::SizeOfFile(uint32_t id)
{
    const platform::ScopedLock lock(*m_OpenObjectLock);
    if (const auto open = m_OpenFiles.find(id); open != m_OpenFiles.end())
    {
        return open->second->GetSize();
    }
    const std::optional<FsPackV1FileRecord> record = ReadFileRecord(id);
    return record ? record->m_Size : 0;
}

void FsPack::ReleaseFileData(uint32_t id, const FsPackV1FileRecord& record)
{
    for (const uint32_t block : record.m_Blocks)
    {
        m_Blocks->Release(PACK_V1_USE_FILE_DATA, block);
    }
    ReturnFileId(id);
    std::set<uint32_t> chain{id};
    // The set of visited ids ends a damaged chain that loops: from 5 to 9 and back to 5, the
    // second 5 cannot be inserted and the walk stops.
    for (uint32_t next = record.m_Continuation; !IsPackV1ChainEnd(next) && chain.insert(next).second;)
    {
        const std::optional<FsPackV1Place> place = LocateRecord(next, false);
        FsPackV1RecordBytes bytes{};
        if (!place || !m_Channel.Read(*place, bytes.data(), kPackV1RecordSize))
        {
            // Without this record the next link is unknown, so the rest of the chain stays
            // allocated.
            m_Channel.ReportDamage("continuation record missing in file", id);
            return;
        }
        const FsPackV1ContinuationRecord continuation = FsPackV1ContinuationRecord::Decode(bytes);
        for (const uint32_t block : continuation.m_Blocks)
        {
            m_Blocks->Release(PACK_V1_USE_FILE_DATA, block);
        }
        ReturnFileId(next);
        next = continuation.m_Next;
    }
}

void FsPack::ForgetFile(uint32_t id)
{
    const platform::ScopedLock lock(*m_OpenObjectLock);
    m_OpenFiles.erase(id);
}

void FsPack::Close()
{
    m_ListFile.Reset();
    // A directory's lock comes before the open objects' lock, so the directories are detached outside it.
    std::map<uint32_t, CountedPtr<FsPackDir>> directories;
    {
        const platform::ScopedLock lock(*m_OpenObjectLock);
        directories.swap(m_OpenDirectories);
    }
    for (const auto& [id, directory] : directories)
    {
        // Runs on the swapped-out map without m_OpenObjectLock, which keeps the lock order; the
        // map's references keep the directories alive meanwhile.
        directory->Detach();
    }
    directories.clear();
    {
        const platform::ScopedLock lock(*m_OpenObjectLock);
        for (const auto& [id, file] : m_OpenFiles)
        {
            file->Detach();
        }
        m_OpenFiles.clear();
    }
    // A read-only pack still detaches its open objects but writes nothing back.
    if (IsReadOnly())
    {
        return;
    }
    m_Index->WriteChangedNodes();
    // Asked only after the nodes are written, because the index was given the same header and may
    // change it.
    if (m_Header.HasChanged())
    {
        m_Header.Encode(m_HeaderBytes.data());
        m_Channel.Write(FsPackV1Place{}, m_HeaderBytes.data(), kPackV1HeaderSize);
    }
}

} // namespace Corvath
