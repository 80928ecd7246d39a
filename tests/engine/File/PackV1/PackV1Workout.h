/*
 * Runs a pack through a fixed order of work: collect paths from its own listfile, read each of
 * them, then optionally change things. The paths come from the pack itself, so damage also decides
 * which files are opened. Results of single operations are ignored, because a failed open or write
 * is an acceptable outcome; the caps and the stop on an empty read keep the work finite.
 */
#pragma once

#include "File/FsPackCommon.h"
#include "File/FsPackV1.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Does with a version-1 pack what the game does, within fixed bounds, so that damage anywhere in it is
// reached: reads the listfile and every file it names, and on a writable pack creates, writes, renames and
// deletes. Used on damaged packs, where it must neither crash nor hang.
class PackV1Workout
{
public:
    // Only a reference is kept, so the pack must outlive the workout.
    explicit PackV1Workout(Corvath::FsPackCommon& pack) : m_Pack(pack) {}

    void Run(bool writable)
    {
        Corvath::FsPack* const pack = m_Pack.AsPackV1();
        if (pack == nullptr)
        {
            return;
        }
        if (Corvath::IoFile* const listFile = pack->GetListFile())
        {
            std::istringstream lines(ReadToEnd(*listFile));
            // The limit is tested after a line is read, so with 200 paths stored the next line is
            // read and dropped.
            for (std::string line; std::getline(lines, line) && m_Files.size() < kMaxFiles;)
            {
                m_Files.push_back(line);
            }
        }
        for (const std::string& path : m_Files)
        {
            // A failed open gives an empty pointer and the path is skipped. Otherwise the
            // reference is held just for this read.
            if (const OpenedFile file = OpenedFile::Share(m_Pack.OpenFile(path.c_str(), 0)))
            {
                ReadToEnd(*file);
            }
        }
        if (writable)
        {
            Change(*pack);
        }
    }

private:
    using OpenedFile = Corvath::CountedPtr<Corvath::IoFile>;

    static constexpr size_t kMaxFiles = 200;
    static constexpr uint64_t kMaxReadBytes = 1 << 20;

    static std::string ReadToEnd(Corvath::IoFile& file)
    {
        std::string content;
        std::vector<char> piece(65536);
        // A damaged size can be huge, so the cap of 1 MiB counts as well. It is tested before each
        // read, so the content can pass it by less than one piece.
        while (content.size() < kMaxReadBytes && content.size() < file.GetSize())
        {
            const uint32_t got = Corvath::IoRequest::ReadSync(
                &file, piece.data(), static_cast<uint32_t>(piece.size()), content.size());
            // Without this stop, a size larger than the readable data would loop forever.
            if (got == 0)
            {
                break;
            }
            content.append(piece.data(), got);
        }
        return content;
    }

    static void Write(Corvath::IoFile* file, const std::string& data, uint64_t offset)
    {
        if (const OpenedFile held = OpenedFile::Share(file))
        {
            Corvath::IoRequest::WriteSync(held.Get(), data.data(), static_cast<uint32_t>(data.size()),
                                          offset);
        }
    }

    void Change(Corvath::FsPack& pack)
    {
        const std::string content(5000, 'w');
        Write(m_Pack.OpenFile("/workout/new.bin", Corvath::FS_OPEN_CREATE), content, 0);
        // The file ends at 5000, so this write leaves a gap of 35000 bytes that the pack has to
        // provide for.
        Write(m_Pack.OpenFile("/workout/new.bin", 0), content.substr(0, 100), 40000);
        Write(m_Pack.OpenFile("::workout-raw-key!", Corvath::FS_OPEN_REPLACE), content.substr(0, 30), 0);
        if (!m_Files.empty())
        {
            if (Corvath::IoFile* const file = m_Pack.OpenFile(m_Files.front().c_str(), 0))
            {
                // Writing at the current size appends, which takes the growing path on a file
                // whose record may be damaged.
                Write(file, content.substr(0, 300), file->GetSize());
            }
            m_Pack.Rename(m_Files.front().c_str(), "/workout/renamed.bin");
            // With one listed path, front and back are the same, so this deletes a name that the
            // rename may just have moved away.
            m_Pack.Delete(m_Files.back().c_str());
        }
        m_Pack.Delete("/workout/new.bin");
        // Comes last, so that the listfile is brought up to date after the creates, renames and
        // deletes.
        pack.EnsureListFile();
    }

    Corvath::FsPackCommon& m_Pack;
    std::vector<std::string> m_Files;
};
