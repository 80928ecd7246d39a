#pragma once

#include "File/FsPackV1Key.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Writes version-1 packs the way the old program laid them out, for tests and fuzzing seeds: the program
// itself never makes one. Every field is written here byte by byte, not with the engine's encoders; only
// the keys come from the engine, whose key function has tests of its own.
// A pack holds a header, a file table, a directory table, an index root with every key that is not in the
// journal, the journal, the listfile and the files' data, in that order of blocks.
class PackV1Builder
{
public:
    static constexpr uint32_t kReservedWord = 0x5EEDF00D;

    explicit PackV1Builder(std::vector<uint32_t> classes = {1024, 2048, 4096}, uint32_t journalCapacity = 16)
        : m_Classes(std::move(classes)), m_JournalCapacity(journalCapacity)
    {
    }

    // A file whose content fills allocations of the run class in turn, four in its record and seven in each
    // continuation record after that.
    PackV1Builder& File(const std::string& path, const std::string& content, uint32_t runClass = 0,
                        bool inJournal = false)
    {
        m_Files.push_back(FileSpec{path, content, runClass, inJournal});
        return *this;
    }
    // A directory that exists, found by its path's key.
    PackV1Builder& Directory(const std::string& path)
    {
        m_Directories.push_back(path);
        return *this;
    }
    PackV1Builder& WithoutListFile()
    {
        m_ListFile = false;
        return *this;
    }
    // The file-id counter starts here, so that the next new file gets the id after it.
    PackV1Builder& LastFileId(uint32_t id)
    {
        m_LastFileId = id;
        return *this;
    }
    // The head page of the class's free-block list has the tag word 0 and lists blocks that are in use.
    PackV1Builder& OldStyleFreeList(uint32_t sizeClass)
    {
        m_OldStyleClass = static_cast<int>(sizeClass);
        return *this;
    }

    std::string Build() const
    {
        Layout layout(m_Classes);
        std::vector<std::pair<Corvath::FsPackV1Key, uint32_t>> tree;
        std::vector<std::pair<Corvath::FsPackV1Key, uint32_t>> journal;
        std::vector<FileSpec> files = m_Files;
        if (m_ListFile)
        {
            std::string listing;
            for (const FileSpec& file : m_Files)
            {
                listing += file.path + "\n";
            }
            files.insert(files.begin(), FileSpec{":87e463b585c4b6bfb3510c1ca07aba92", listing, 0, false});
        }

        // Ids first: files, then the continuation records they need.
        uint32_t counter = 0;
        std::vector<uint32_t> fileIds;
        for (const FileSpec& file : files)
        {
            fileIds.push_back(++counter);
            const auto key = *Corvath::FsPackV1KeyOfPath(file.path);
            (file.inJournal ? journal : tree).emplace_back(key, counter);
        }
        std::vector<std::vector<uint32_t>> chains(files.size());
        for (size_t f = 0; f < files.size(); ++f)
        {
            const size_t runs = RunCount(files[f]);
            for (size_t run = 4; run < runs; run += 7)
            {
                chains[f].push_back(++counter);
            }
        }
        counter = std::max(counter, m_LastFileId);
        const uint32_t directoryCounter = 0x80000000u + static_cast<uint32_t>(m_Directories.size());
        for (size_t d = 0; d < m_Directories.size(); ++d)
        {
            tree.emplace_back(*Corvath::FsPackV1KeyOfPath(m_Directories[d]),
                              0x80000001u + static_cast<uint32_t>(d));
        }
        std::sort(tree.begin(), tree.end());
        if (tree.size() > 42 || journal.size() >= m_JournalCapacity)
        {
            throw std::logic_error("the builder writes one index node and a journal that is not full");
        }

        const uint32_t tableClass = ClassFor(2048);
        const uint32_t recordsPerTable = m_Classes[tableClass] / 32;
        std::vector<uint32_t> fileTable;
        while (fileTable.size() * recordsPerTable <= counter)
        {
            fileTable.push_back(layout.Allocate(tableClass));
        }
        const uint32_t directoryTable = layout.Allocate(tableClass);
        const uint32_t root = layout.Allocate(ClassFor(1024));
        const uint32_t journalBlock = layout.Allocate(ClassFor(m_JournalCapacity * 20));

        const auto recordOffset = [&](uint32_t id)
        { return layout.OffsetOf(fileTable.at(id / recordsPerTable)) + (id % recordsPerTable) * 32; };
        for (size_t f = 0; f < files.size(); ++f)
        {
            const FileSpec& file = files[f];
            const uint32_t runSize = m_Classes[file.runClass];
            std::vector<uint32_t> runs;
            for (size_t at = 0; at < file.content.size(); at += runSize)
            {
                runs.push_back(layout.Allocate(file.runClass));
                layout.Put(layout.OffsetOf(runs.back()), file.content.substr(at, runSize));
            }
            const uint64_t record = recordOffset(fileIds[f]);
            layout.Put64(record, file.content.size());
            layout.Put32(record + 8, 1);
            for (size_t slot = 0; slot < 4; ++slot)
            {
                layout.Put32(record + 12 + 4 * slot, slot < runs.size() ? runs[slot] : 0);
            }
            layout.Put32(record + 28, chains[f].empty() ? 0xFFFFFFFF : chains[f][0]);
            for (size_t c = 0; c < chains[f].size(); ++c)
            {
                const uint64_t continuation = recordOffset(chains[f][c]);
                layout.Put32(continuation, c + 1 < chains[f].size() ? chains[f][c + 1] : 0xFFFFFFFF);
                for (size_t position = 0; position < 7; ++position)
                {
                    const size_t run = 4 + 7 * c + position;
                    layout.Put32(continuation + 4 + 4 * position, run < runs.size() ? runs[run] : 0);
                }
            }
        }
        for (size_t d = 0; d <= m_Directories.size(); ++d)
        {
            layout.Put32(layout.OffsetOf(directoryTable) + 32 * d, 1);
        }

        const uint64_t node = layout.OffsetOf(root);
        layout.Put32(node, static_cast<uint32_t>(tree.size()));
        layout.Put32(node + 4, 0xFEA1056A);
        for (size_t i = 0; i < tree.size(); ++i)
        {
            layout.Put(node + 16 + 24 * i, KeyText(tree[i].first));
            layout.Put32(node + 32 + 24 * i, tree[i].second);
        }
        for (size_t i = 0; i < journal.size(); ++i)
        {
            const uint64_t entry = layout.OffsetOf(journalBlock) + 20 * i;
            layout.Put(entry, KeyText(journal[i].first));
            layout.Put32(entry + 16, journal[i].second);
        }

        uint32_t oldStylePage = 0;
        if (m_OldStyleClass >= 0)
        {
            const auto sizeClass = static_cast<uint32_t>(m_OldStyleClass);
            oldStylePage = layout.Allocate(sizeClass);
            const uint64_t page = layout.OffsetOf(oldStylePage);
            layout.Put32(page + 4, 100);
            layout.Put32(page + 12, 2);
            // Items an old-style list must not hand out: the root node and the journal.
            layout.Put32(page + 16, root);
            layout.Put32(page + 20, journalBlock);
        }

        // The header.
        layout.Put(0, "CorvatPK");
        layout.Put32(8, 0x10000);
        layout.Put32(12, kReservedWord);
        layout.Put32(16, layout.BlockCount());
        layout.Put32(20, static_cast<uint32_t>(m_Classes.size()));
        for (size_t c = 0; c < m_Classes.size(); ++c)
        {
            layout.Put32(24 + 8 * c, m_Classes[c]);
            layout.Put32(28 + 8 * c, static_cast<int>(c) == m_OldStyleClass ? oldStylePage : 0);
        }
        layout.Put32(152, directoryTable);
        for (size_t k = 0; k < fileTable.size(); ++k)
        {
            layout.Put32(216 + 4 * k, fileTable[k]);
        }
        layout.Put32(280, root);
        layout.Put32(284, journalBlock);
        layout.Put32(288, m_JournalCapacity);
        layout.Put32(292, static_cast<uint32_t>(journal.size()));
        layout.Put32(296, counter);
        layout.Put32(300, directoryCounter);
        return layout.Bytes();
    }

private:
    struct FileSpec
    {
        std::string path;
        std::string content;
        uint32_t runClass = 0;
        bool inJournal = false;
    };

    // Blocks appended at the end of the bytes, in order.
    class Layout
    {
    public:
        explicit Layout(const std::vector<uint32_t>& classes) : m_Classes(classes), m_Bytes(1024, '\0') {}

        uint32_t Allocate(uint32_t sizeClass)
        {
            const uint32_t value = sizeClass << 28 | m_NextBlock;
            m_NextBlock += m_Classes.at(sizeClass) / 1024;
            m_Bytes.resize(uint64_t{m_NextBlock} * 1024, '\0');
            return value;
        }
        uint32_t BlockCount() const { return m_NextBlock; }
        static uint64_t OffsetOf(uint32_t value) { return uint64_t{value & 0x0FFFFFFF} * 1024; }

        void Put(uint64_t offset, const std::string& text) { m_Bytes.replace(offset, text.size(), text); }
        void Put32(uint64_t offset, uint64_t value)
        {
            for (int i = 0; i < 4; ++i)
            {
                m_Bytes[offset + i] = static_cast<char>(value >> (8 * i));
            }
        }
        void Put64(uint64_t offset, uint64_t value)
        {
            Put32(offset, value & 0xFFFFFFFF);
            Put32(offset + 4, value >> 32);
        }
        const std::string& Bytes() const { return m_Bytes; }

    private:
        const std::vector<uint32_t>& m_Classes;
        std::string m_Bytes;
        uint32_t m_NextBlock = 1;
    };

    static std::string KeyText(const Corvath::FsPackV1Key& key)
    {
        return std::string(key.begin(), key.end());
    }

    size_t RunCount(const FileSpec& file) const
    {
        const uint32_t runSize = m_Classes[file.runClass];
        return (file.content.size() + runSize - 1) / runSize;
    }
    uint32_t ClassFor(uint64_t bytes) const
    {
        for (uint32_t c = 0; c < m_Classes.size(); ++c)
        {
            if (m_Classes[c] >= bytes)
            {
                return c;
            }
        }
        return static_cast<uint32_t>(m_Classes.size() - 1);
    }

    std::vector<uint32_t> m_Classes;
    uint32_t m_JournalCapacity;
    std::vector<FileSpec> m_Files;
    std::vector<std::string> m_Directories;
    bool m_ListFile = true;
    uint32_t m_LastFileId = 0;
    int m_OldStyleClass = -1;
};
