/*
 * Checks that a profile cannot be created while its folder is missing, and that after
 * CreateProfileFolders the same call succeeds and leaves a file in Save/Profiles.
 */
#include "Vandek/PlayerFolders.h"

#include "ProfileManager/ProfileManager.h"

#include "../../engine/File/TempFolder.h"

#include "File/FsMountTable.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(PlayerFolders, TheStartUpMakesTheProfileFolderInWhichProfilesAreThenMade)
{
    const TempFolder player;
    // From here on, relative paths such as Save/Profiles lead into the temporary folder.
    const ScopedWorkingDirectory inPlayerFolder(player.Root());
    CProfileManager before;
    EXPECT_EQ(before.CreateProfile("early"), nullptr);

    CreateProfileFolders();
    EXPECT_TRUE(std::filesystem::is_directory(player.Path("Save/Profiles")));
    CProfileManager manager;
    manager.LoadAll();
    EXPECT_NE(manager.CreateProfile("pilot"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(player.Path("Save/Profiles/pilot.xprof")));
    Corvath::FsMountTable::Global().Destroy();
}
