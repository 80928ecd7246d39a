/*
 * Lets tests write missions to memory and read them back, with small doubles for the services a
 * mission asks for. WrittenBytes and ReadBytes wrap a string in a memory file and hand it to the
 * mission, while ByteTable builds by hand the bytes such a file should hold. CMemoryMapEntry
 * offers the same kind of file through the catalogue interface, with switches for failures and
 * counts of its use. SMissionFileFixture owns the doubles and gives missions only their addresses,
 * so a mission must not be used after its fixture is gone.
 */
#pragma once

#include "Campaign/CampaignEntry.h"
#include "Core/MapEntry.h"
#include "Core/ObjectSets.h"
#include "EchoedLog.h"
#include "File/FsFile.h"
#include "Mission/Mission.h"
#include "MissionDoubles.h"
#include "TextTilesetSource.h"

#include "MemoryIoFile.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MissionFileTesting
{

// Little-endian words, floats and strings appended in order: the bytes a test expects a file to hold.
class ByteTable
{
public:
    // The lowest byte goes first whatever the machine's own byte order: 25 becomes 19 00 00 00 in
    // hex.
    ByteTable& Word(const uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_Bytes.push_back(static_cast<char>((value >> shift) & 0xFFu));
        }
        return *this;
    }
    // Stores the bit pattern, not a converted number: 1.0f is 0x3F800000 and is appended as 00 00
    // 80 3F.
    ByteTable& Float(const float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Word(bits);
    }
    // The closing NUL is part of the format, so an empty text still takes one byte.
    ByteTable& Text(const std::string& text)
    {
        m_Bytes += text;
        m_Bytes.push_back('\0');
        return *this;
    }
    // Takes exactly four characters and adds no NUL; the text must have at least four, as the
    // count is not checked against it.
    ByteTable& Magic(const char* text)
    {
        m_Bytes.append(text, 4);
        return *this;
    }
    size_t Size() const { return m_Bytes.size(); }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

using EchoedLog = CEchoedLog;

// The bytes a write left, or the mission read from bytes.
inline std::string WrittenBytes(CMission& mission, bool* written = nullptr,
                                const size_t capacity = std::string::npos)
{
    // Shared with the memory file, so the bytes can still be returned once that file is closed.
    auto bytes = std::make_shared<std::string>();
    MemoryFileOptions options;
    // The default, npos, sets no practical limit; a small capacity makes the write run out of
    // room.
    options.capacity = capacity;
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes, options));
    const bool result = mission.WriteTo(*file);
    // Closed even after a failed write, and its own result counts: a write is reported as good
    // only when both steps succeed.
    const bool closed = file->Close();
    if (written != nullptr)
    {
        *written = result && closed;
    }
    // Returned after a failure too, so a test can look at what a broken write left behind.
    return *bytes;
}

inline bool ReadBytes(CMission& mission, const std::string& bytes)
{
    // The file gets a copy, so the caller's bytes stay as they were and can be read again.
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = mission.ReadFrom(*file);
    file->Close();
    return read;
}

// A catalogue entry over bytes in memory; the file it opens may hold at most capacity bytes.
class CMemoryMapEntry final : public IMapEntry
{
public:
    std::string GetInnerPath() const override { return "/Missions/Test.xmap"; }
    Corvath::FsFile* Open(const EAccess access) override
    {
        // One file at a time: a second open gives null until Close has been called, as does an
        // entry that is set not to exist.
        if (!m_Exists || m_File != nullptr)
        {
            return nullptr;
        }
        // Replacing empties the shared bytes at once, before anything is written; any other access
        // finds the old contents.
        if (access == EAccess::Replace)
        {
            m_Bytes->clear();
        }
        MemoryFileOptions options;
        options.capacity = m_Capacity;
        m_File = new Corvath::FsFile(MemoryIoFile::Create(m_Bytes, options));
        // Refused opens return earlier and are not counted.
        ++m_Opens;
        return m_File;
    }
    bool Close() override
    {
        // Closing with nothing open reports false. The pointer is dropped whatever the file's own
        // close returns, so the entry can be opened again.
        const bool closed = m_File != nullptr && m_File->Close();
        m_File = nullptr;
        return closed;
    }
    // The copy is taken and counted even when the switch makes the call report failure.
    bool Backup() override
    {
        m_Backup = *m_Bytes;
        ++m_Backups;
        return m_BackupWorks;
    }

    // Each file opened here works on this same string, so a test can prepare the contents or
    // inspect them directly.
    std::shared_ptr<std::string> m_Bytes = std::make_shared<std::string>();
    std::string m_Backup;
    bool m_Exists = true;
    size_t m_Capacity = std::string::npos;
    int m_Opens = 0;
    int m_Backups = 0;
    bool m_BackupWorks = true;

private:
    Corvath::FsFile* m_File = nullptr;
};

// The object sets a mission asked for, in order.
class CRecordingObjectSets final : public IObjectSets
{
public:
    // Never fails and keeps repeated requests, so a test sees exactly what was asked and in which
    // order.
    bool LoadSet(const uint32_t slot, const std::string& packPath) override
    {
        m_Loaded.emplace_back(slot, packPath);
        return true;
    }
    // Records slot 1 each time, even when that slot is already in the list.
    bool LoadSetByName(const std::string& packPath) override { return LoadSet(kFirstFreeSlot, packPath); }
    uint32_t GetLoadedSetCount() const override { return static_cast<uint32_t>(m_Loaded.size()); }
    // Past the end the two outputs are left untouched.
    bool GetLoadedSet(const uint32_t index, uint32_t& slot, std::string& packPath) const override
    {
        if (index >= m_Loaded.size())
        {
            return false;
        }
        slot = m_Loaded[index].first;
        packPath = m_Loaded[index].second;
        return true;
    }

    static constexpr uint32_t kFirstFreeSlot = 1;
    std::vector<std::pair<uint32_t, std::string>> m_Loaded;
};

// Has nothing but a file name, which also serves as its name; it opens no file and knows no
// mission.
class CTestCampaignEntry final : public ICampaignEntry
{
public:
    explicit CTestCampaignEntry(std::string fileName) : m_FileName(std::move(fileName)) {}
    const std::string& GetName() const override { return m_FileName; }
    const std::string& GetAuthor() const override { return m_Empty; }
    const std::string& GetDescription() const override { return m_Empty; }
    const std::string& GetFileName() const override { return m_FileName; }
    std::string GetPackPath() const override { return "Campaigns/" + m_FileName; }
    Corvath::FsFile* Open(bool, bool) override { return nullptr; }
    bool Close() override { return false; }
    bool Backup() override { return false; }
    const IMissionEntry* FindMission(const std::string&) const override { return nullptr; }
    void SetBuiltIn(bool) override {}
    void SetFolder(const std::string&) override {}

private:
    std::string m_FileName;
    // A member because the getters return references, which need a string that lives as long as
    // the entry.
    std::string m_Empty;
};

// One campaign, "Story.game".
class COneCampaignFinder final : public ICampaignFinder
{
public:
    // Compares the whole name exactly. The result points into the finder and is valid only as long
    // as it.
    const ICampaignEntry* FindCampaign(const std::string& fileName) const override
    {
        return fileName == m_Entry.GetFileName() ? &m_Entry : nullptr;
    }
    CTestCampaignEntry m_Entry{"Story.game"};
};

// Missions with the file doubles as their services.
struct SMissionFileFixture : MissionTesting::SMissionFixture
{
    std::unique_ptr<CMission> MakeFileMission()
    {
        // Starts from the base fixture's services and replaces three of them; the rest stay as the
        // base set them.
        SMissionServices services = Services();
        services.m_ObjectSets = &m_Sets;
        services.m_Campaigns = &m_Campaigns;
        services.m_Tilesets = &m_Tilesets;
        return std::make_unique<CMission>(m_Game.Setup(), services);
    }

    CRecordingObjectSets m_Sets;
    COneCampaignFinder m_Campaigns;
    TextTilesetSource m_Tilesets;
};

} // namespace MissionFileTesting
