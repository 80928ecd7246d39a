/*
 * Mounts the Data folder of a temporary folder in a table and checks what can be reached through
 * it. Reads go through the table by path, where neither letter case nor the kind of slash matters.
 * Attempts to climb out or to change something must fail, and the folder on disk is then compared
 * directly.
 */
#include "File/FsFolderMount.h"
#include "File/FsDir.h"
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class FsFolderMountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder.WriteFile("Data/Menus/Title.txt", "title");
        // Lies beside the mounted folder, so a path that climbs out would find a real file.
        m_Folder.WriteFile("secret.txt", "outside");
        m_Table.Mount("Data", &m_Mount);
    }

    std::string Read(const char* path)
    {
        Corvath::FsFile* const file = m_Table.OpenFileWithFlags(path, 0);
        if (file == nullptr)
        {
            return "<none>";
        }
        std::string text(static_cast<size_t>(file->GetSize()), '\0');
        file->Read(text.data(), static_cast<uint32_t>(text.size()));
        file->Close();
        return text;
    }

    TempFolder m_Folder;
    // Must stand after the folder, whose path it needs, and before the table, which holds a
    // pointer to it and so is destroyed first.
    Corvath::FsFolderMount m_Mount{m_Folder.Path("Data")};
    Corvath::FsMountTable m_Table;
};

TEST_F(FsFolderMountTest, ReadsFilesOfItsFolderWhateverTheirCase)
{
    EXPECT_EQ(Read("Data/Menus/Title.txt"), "title");
    EXPECT_EQ(Read("data\\menus\\TITLE.TXT"), "title");
    EXPECT_NE(m_Table.OpenDir("Data/Menus"), nullptr);
    EXPECT_EQ(m_Table.OpenDir("Data/Missing"), nullptr) << "a read-only mount creates no folder";
}

TEST_F(FsFolderMountTest, NeitherLeavesItsFolderNorChangesIt)
{
    EXPECT_EQ(Read("Data/../secret.txt"), "<none>");
    // Two steps up with mixed slashes, so a check for "../" alone would miss it.
    EXPECT_EQ(Read("Data/Menus/..\\..\\secret.txt"), "<none>");
    for (const uint32_t flags : {Corvath::FS_OPEN_WRITE, Corvath::FS_OPEN_CREATE, Corvath::FS_OPEN_TRUNCATE,
                                 Corvath::FS_OPEN_APPEND, Corvath::FS_OPEN_REPLACE})
    {
        EXPECT_EQ(m_Table.OpenIoFile("Data/Menus/Title.txt", flags), nullptr) << flags;
        EXPECT_EQ(m_Table.OpenIoFile("Data/New.txt", flags), nullptr) << flags;
    }
    EXPECT_FALSE(m_Table.DeleteFile("Data/Menus/Title.txt"));
    EXPECT_FALSE(m_Table.RenameFile("Data/Menus/Title.txt", "Data/Menus/Other.txt"));
    EXPECT_EQ(m_Folder.ReadFile("Data/Menus/Title.txt"), "title");
    // A refused open could still have created the file, so the disk itself is asked.
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("Data/New.txt")));
}

} // namespace
