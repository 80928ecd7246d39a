/*
 * Lets version-1 tests look at a pack both through its interface and as raw bytes. The bytes live
 * in a shared string that outlasts the pack object, so closing the pack and opening it again over
 * the same string shows what was really stored.
 */
#pragma once

#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/FsPackV1.h"
#include "File/IoFile.h"
#include "File/OpenFlags.h"
#include "System/System.h"
#include "Toolbox/CountedPtr.h"
#include "Toolbox/Log.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/LogText.h"

#include "MemoryIoFile.h"
#include "PackFixture.h"
#include "PackV1Builder.h"
#include "PackV1Image.h"
#include "TextLogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

inline std::string Hex8(uint32_t value)
{
    // Eight digits and the terminating zero: 0x1A gives "0000001A".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// Opens bytes in memory through the pack opener, as the game opens a campaign file.
inline std::unique_ptr<Corvath::FsPackCommon> OpenPackV1Over(const std::shared_ptr<std::string>& bytes,
                                                             bool readOnly, MemoryFileOptions options = {})
{
    const auto file = Corvath::CountedPtr<Corvath::IoFile>::Share(MemoryIoFile::Create(bytes, options));
    return Corvath::FsOpenPack(file.Get(), readOnly, false);
}

// A writable version-1 pack in memory that tests can close, open again and read as raw bytes.
class PackV1Test : public testing::Test
{
protected:
    void OpenPack(const std::string& bytes)
    {
        *m_Bytes = bytes;
        Reopen();
    }
    void Reopen()
    {
        // The old pack must be gone before the new one opens. Assigning directly would open the
        // second while the first still had changes to write back to the same bytes.
        m_Pack.reset();
        m_Pack = OpenPackV1Over(m_Bytes, false);
        // A failed ASSERT leaves only this function, so the calling test goes on unless it checks
        // for itself.
        ASSERT_NE(m_Pack, nullptr);
        ASSERT_NE(m_Pack->AsPackV1(), nullptr);
    }
    Corvath::FsPack& Pack() const { return *m_Pack->AsPackV1(); }
    // The bytes once everything is written back; the pack opens again afterwards.
    PackV1Image Image()
    {
        m_Pack.reset();
        PackV1Image image(*m_Bytes);
        Reopen();
        return image;
    }

    bool WriteFile(const char* path, const std::string& content, uint32_t flags = Corvath::FS_OPEN_CREATE)
    {
        const HeldFile file(m_Pack->OpenFile(path, flags));
        return file && file.Write(content, 0) == content.size();
    }
    bool AppendFile(const char* path, const std::string& content)
    {
        const HeldFile file(m_Pack->OpenFile(path, Corvath::FS_OPEN_CREATE));
        return file && file.Write(content, file->GetSize()) == content.size();
    }
    std::optional<std::string> ReadFile(const char* path)
    {
        const HeldFile file(m_Pack->OpenFile(path, 0));
        // An empty optional means the file did not open, which differs from an empty string for a
        // file without content.
        return file ? std::optional<std::string>(file.ReadAll()) : std::nullopt;
    }

    std::shared_ptr<std::string> m_Bytes = std::make_shared<std::string>();
    std::unique_ptr<Corvath::FsPackCommon> m_Pack;
};
