/*
 * Puts a pack through its public calls in three steps, and their order matters. Run walks the tree
 * from the root, which fills m_Files, then dumps node 0 of a version-2 pack, and last, if asked,
 * changes the pack using paths the walk found. Results of reads and writes are not checked, since
 * damage may make them fail. The visited ids and the entry count are not reset between runs, so
 * use a new object for each walk.
 */
#pragma once

#include "File/FsPackCommon.h"
#include "File/FsPackV2.h"
#include "File/FsPackV2File.h"
#include "File/IoDir.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Does with a pack what the game does, within fixed bounds, so that damage anywhere in it is reached:
// lists every directory, reads every file, and on a writable pack creates, writes, renames and deletes.
// Used on damaged packs, where it must neither crash nor hang.
class PackWorkout
{
public:
    explicit PackWorkout(Corvath::FsPackCommon& pack) : m_Pack(pack) {}

    void Run(bool writable)
    {
        if (const OpenedDir root = OpenedDir::Share(m_Pack.OpenDir("")))
        {
            Visit(*root, "", 0);
        }
        DumpVersionTwoRoot();
        if (writable)
        {
            Change();
        }
    }

    // Paths in the order they were read, each starting with a slash. After a writable run the
    // first and last may be out of date, as Change renames one and deletes the other.
    const std::vector<std::string>& Files() const { return m_Files; }

private:
    using OpenedFile = Corvath::CountedPtr<Corvath::IoFile>;
    using OpenedDir = Corvath::CountedPtr<Corvath::IoDir>;

    static constexpr int kMaxDepth = 12;
    static constexpr size_t kMaxEntries = 2000;
    static constexpr uint64_t kMaxReadBytes = 1 << 20;

    void Visit(Corvath::IoDir& directory, const std::string& path, int depth)
    {
        // Damaged entries can lead back to a directory above, so each id is listed once. The depth
        // test comes first: a directory refused as too deep is not marked, and a shorter path can
        // still reach it.
        if (depth > kMaxDepth || !m_Visited.insert(directory.GetId()).second)
        {
            return;
        }
        std::vector<Corvath::FsDirEntry> entries;
        directory.List(entries, "*.*");
        for (const Corvath::FsDirEntry& entry : entries)
        {
            // The count is shared by the whole recursion. Once it passes 2000, each caller also
            // stops at its next entry.
            if (++m_Entries > kMaxEntries)
            {
                return;
            }
            const std::string child = path + "/" + entry.m_Name;
            if ((entry.m_Kind & Corvath::FS_ENTRY_DIRECTORY) != 0)
            {
                if (const OpenedDir sub = OpenedDir::Share(directory.OpenDir(entry.m_Name.c_str(), 0)))
                {
                    Visit(*sub, child, depth + 1);
                }
            }
            else if (const OpenedFile file = OpenedFile::Share(directory.OpenFile(entry.m_Name.c_str(), 0)))
            {
                ReadToEnd(*file);
                m_Files.push_back(child);
            }
        }
    }

    // The dump walks every listing on its own, whatever the bounds above.
    void DumpVersionTwoRoot()
    {
        Corvath::FsPackV2* const pack = m_Pack.AsPackV2();
        Corvath::FsPackV2File* const root = pack != nullptr ? pack->GetNode(0) : nullptr;
        if (root != nullptr)
        {
            Corvath::FsPackV2File::NodesByPath nodes;
            root->Dump("", "", nodes);
        }
    }

    static void ReadToEnd(Corvath::IoFile& file)
    {
        std::vector<uint8_t> piece(65536);
        uint64_t offset = 0;
        // The size comes from the pack and may be absurd, so the cap also ends the loop: 16 full
        // pieces make 1 MiB.
        while (offset < kMaxReadBytes && offset < file.GetSize())
        {
            const uint32_t got = Corvath::IoRequest::ReadSync(&file, piece.data(),
                                                              static_cast<uint32_t>(piece.size()), offset);
            if (got == 0)
            {
                return;
            }
            offset += got;
        }
    }

    void Change()
    {
        const std::string content(5000, 'w');
        if (const OpenedFile file =
                OpenedFile::Share(m_Pack.OpenFile("workout/new.bin", Corvath::FS_OPEN_CREATE)))
        {
            Corvath::IoRequest::WriteSync(file.Get(), content.data(), static_cast<uint32_t>(content.size()),
                                          0);
            // Starts 35000 bytes after the end of the first write, leaving a gap from 5000 to
            // 40000.
            Corvath::IoRequest::WriteSync(file.Get(), content.data(), 100, 40000);
        }
        if (!m_Files.empty())
        {
            if (const OpenedFile file = OpenedFile::Share(m_Pack.OpenFile(m_Files.front().c_str(), 0)))
            {
                Corvath::IoRequest::WriteSync(file.Get(), content.data(), 300, file->GetSize());
            }
            // With a single listed file, front and back are the same path, so the delete then
            // names a path that was just renamed.
            m_Pack.Rename(m_Files.front().c_str(), "/workout/renamed.bin");
            m_Pack.Delete(m_Files.back().c_str());
        }
        m_Pack.Delete("workout/new.bin");
    }

    Corvath::FsPackCommon& m_Pack;
    std::set<uint64_t> m_Visited;
    std::vector<std::string> m_Files;
    size_t m_Entries = 0;
};
