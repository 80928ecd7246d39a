#pragma once

#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/FsPackV2.h"
#include "File/IoDir.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "Toolbox/CountedPtr.h"

#include "MemoryIoFile.h"
#include "PackImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Opens a pack over bytes in memory. The opener's reference is taken and dropped here, so that a file the
// opener refuses is freed as well.
inline std::unique_ptr<Corvath::FsPackCommon>
OpenPackOver(const std::shared_ptr<std::string>& bytes, bool readOnly, bool create, bool* created = nullptr)
{
    const auto file = Corvath::CountedPtr<Corvath::IoFile>::Share(MemoryIoFile::Create(bytes));
    return Corvath::FsOpenPack(file.Get(), readOnly, create, created);
}

// Holds an open file of a pack for the length of a scope.
class HeldFile
{
public:
    explicit HeldFile(Corvath::IoFile* file) : m_File(Corvath::CountedPtr<Corvath::IoFile>::Share(file)) {}

    explicit operator bool() const { return static_cast<bool>(m_File); }
    Corvath::IoFile* operator->() const { return m_File.Get(); }
    Corvath::IoFile* Get() const { return m_File.Get(); }

    uint32_t Write(const std::string& data, uint64_t offset) const
    {
        return Corvath::IoRequest::WriteSync(m_File.Get(), data.data(), static_cast<uint32_t>(data.size()),
                                             offset);
    }
    std::string Read(uint64_t offset, uint32_t count) const
    {
        std::string data(count, '\0');
        data.resize(Corvath::IoRequest::ReadSync(m_File.Get(), data.data(), count, offset));
        return data;
    }
    std::string ReadAll() const { return Read(0, static_cast<uint32_t>(m_File->GetSize())); }

private:
    const Corvath::CountedPtr<Corvath::IoFile> m_File;
};

// Holds an open directory of a pack for the length of a scope.
class HeldDir
{
public:
    explicit HeldDir(Corvath::IoDir* directory) : m_Dir(Corvath::CountedPtr<Corvath::IoDir>::Share(directory))
    {
    }

    explicit operator bool() const { return static_cast<bool>(m_Dir); }
    Corvath::IoDir* operator->() const { return m_Dir.Get(); }

    std::vector<std::string> Names(const char* pattern) const
    {
        std::vector<Corvath::FsDirEntry> entries;
        m_Dir->List(entries, pattern);
        std::vector<std::string> names;
        for (const Corvath::FsDirEntry& entry : entries)
        {
            names.push_back(entry.m_Name);
        }
        return names;
    }

private:
    const Corvath::CountedPtr<Corvath::IoDir> m_Dir;
};

// A writable pack in memory, created empty, that tests can close and open again and read as raw bytes.
class PackTest : public testing::Test
{
protected:
    PackTest() { Reopen(); }

    Corvath::FsPackV2& Pack() const { return *m_Pack->AsPackV2(); }

    void Reopen()
    {
        m_Pack.reset();
        m_Pack = OpenPackOver(m_Bytes, false, true);
        ASSERT_NE(m_Pack, nullptr);
    }
    // The bytes on disk once everything is written back; the pack opens again afterwards.
    PackImage Image()
    {
        m_Pack.reset();
        PackImage image(*m_Bytes);
        Reopen();
        return image;
    }

    // A whole file written in one transfer; its entry id, or nullopt when it could not be written.
    std::optional<uint32_t> WriteFile(const char* path, const std::string& content,
                                      uint32_t flags = Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_TRUNCATE)
    {
        const HeldFile file(m_Pack->OpenFile(path, flags));
        if (!file || file.Write(content, 0) != content.size())
        {
            return std::nullopt;
        }
        return static_cast<uint32_t>(file->GetId());
    }
    std::optional<std::string> ReadFile(const char* path)
    {
        const HeldFile file(m_Pack->OpenFile(path, 0));
        return file ? std::optional<std::string>(file.ReadAll()) : std::nullopt;
    }
    std::vector<std::string> Names(const char* directory, const char* pattern = "*.*")
    {
        const HeldDir dir(m_Pack->OpenDir(directory));
        return dir ? dir.Names(pattern) : std::vector<std::string>{};
    }

    std::shared_ptr<std::string> m_Bytes = std::make_shared<std::string>();
    std::unique_ptr<Corvath::FsPackCommon> m_Pack;
};
