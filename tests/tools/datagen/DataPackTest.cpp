/*
 * Rebuilds the data set twice and compares it with what the build left, then checks that pack
 * against the folder it was made from. The pack is read both by listing its entries and by opening
 * its files through the mount table. File names are compared in FilesBelow's sorted order, and
 * contents as raw bytes or digests.
 */
#include "DataSet.h"
#include "PackTool.h"
#include "TempFolder.h"

#include "File/FsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using DataSet::FilesBelow;

TEST(DataPackTest, TheGeneratorsAndThePackWriterGiveTheBuiltBytesAgain)
{
    const TempFolder work;
    std::vector<std::string> packs;
    for (const char* run : {"first", "second"})
    {
        ASSERT_TRUE(DataSet::Generate(work.Path(run)));
        const std::string pack = work.Path(std::string(run) + ".pak");
        std::string error;
        ASSERT_TRUE(PackTool::CreateFromFolder(pack, work.Path(run), error)) << error;
        packs.push_back(DataSet::ReadPlainFile(pack));
    }
    // Names alone suffice here, as the pack comparisons below cover the contents.
    EXPECT_EQ(FilesBelow(work.Path("first")), FilesBelow(DataSet::kBuiltFolder));
    // ReadPlainFile returns an empty string for a file it can't open, so two absent packs would
    // otherwise compare equal.
    EXPECT_FALSE(packs[0].empty());
    EXPECT_TRUE(packs[0] == packs[1]);
    EXPECT_TRUE(packs[0] == DataSet::ReadPlainFile(DataSet::kBuiltPack));
}

TEST(DataPackTest, ThePackListsEveryBuiltFile)
{
    std::vector<PackTool::ListedFile> listed;
    std::string error;
    ASSERT_TRUE(PackTool::List(DataSet::kBuiltPack.string(), listed, error)) << error;
    std::vector<std::string> names;
    for (const PackTool::ListedFile& file : listed)
    {
        names.push_back(file.m_Path);
        // file_size throws when the listed path has no file in the built folder.
        EXPECT_EQ(file.m_Size, std::filesystem::file_size(DataSet::kBuiltFolder / file.m_Path))
            << file.m_Path;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, FilesBelow(DataSet::kBuiltFolder));
}

TEST(DataPackTest, EveryFileReadsBackThroughTheDataMountWithItsBuiltDigest)
{
    DataSet::MountBuiltPack();
    const std::vector<std::string> files = FilesBelow(DataSet::kBuiltFolder);
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files)
    {
        const std::string built = DataSet::ReadPlainFile(DataSet::kBuiltFolder / name);
        Corvath::FsFile* const file = Corvath::FsOpenFile(DataSet::GamePath(name).c_str(), 0);
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(file->GetSize(), built.size()) << name;
        // The one spare byte exposes a file that reads too long: for 10 built bytes, up to 11 are
        // asked for and 10 must come back.
        std::string read(built.size() + 1, '\0');
        read.resize(file->Read(read.data(), static_cast<uint32_t>(read.size())));
        file->Close();
        EXPECT_EQ(read.size(), built.size()) << name;
        EXPECT_EQ(DataSet::Sha1Of(read), DataSet::Sha1Of(built)) << name;
    }
}

} // namespace
