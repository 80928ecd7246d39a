/*
 * Checks how a campaign file is found from its name and SHA-1 digest, which names are accepted,
 * and how a digest is written as text. Each search case writes small files into a temporary folder
 * and makes that the working directory, because the search uses relative paths. The content "abc"
 * has the wanted digest and "abd" does not. The cases fix the order as built-in file, cache,
 * campaigns copied from a host, then the player's own. They also look at the folder afterwards,
 * since a search can delete a file.
 */
#include "Campaign/CampaignSearch.h"

#include "../../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{

// The SHA-1 digest of "abc".
constexpr CampaignDigest kAbc = {0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
                                 0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D};
// The cache names a file after its digest in upper-case hexadecimal, without an extension. This is
// kAbc written out, so a file here whose content is not "abc" contradicts its own name and counts
// as stale.
constexpr char kCacheFile[] = "Campaigns/Downloads/Cache/A9993E364706816ABA3E25717850C26C9CD0D89D";
constexpr char kBuiltInFile[] = "Data/Campaigns/Drift.game";
constexpr char kPlayerFile[] = "Campaigns/Drift.game";
constexpr char kDownloadFile[] = "Campaigns/Downloads/Drift.game";

// A built-in file that exists with the wrong content rules out the cache as well: with "abd" there
// and "abc" in both the cache and the player's folder, the player's file is chosen. If the
// built-in file is absent, the cache is still tried.
TEST(CampaignSearch, TheFirstFileWithTheRequestedDigestIsChosenInSearchOrder)
{
    const CampaignDigest other = {1, 2, 3};
    const struct
    {
        const char* what;
        // Whether kAbc is in the list of built-in digests. When it is not, a file in the built-in
        // folder is ignored even if its content matches.
        bool builtInDigest;
        std::map<std::string, std::string> files; // path: content
        std::optional<SCampaignFileChoice> chosen;
        // A written file that is not listed here must be gone after the search. That happens only
        // in the row with the stale cache file; files with a wrong digest in the other folders
        // stay.
        std::vector<std::string> left; // files still there afterwards
    } cases[] = {
        {"a built-in digest takes the built-in file before the cache",
         true,
         {{kBuiltInFile, "abc"}, {kCacheFile, "abc"}},
         SCampaignFileChoice{kBuiltInFile, "Data/Campaigns/"},
         {kBuiltInFile, kCacheFile}},
        {"the cache comes before the player's campaigns",
         false,
         {{kCacheFile, "abc"}, {kPlayerFile, "abc"}},
         SCampaignFileChoice{kCacheFile, "Campaigns/Downloads/Cache/"},
         {kCacheFile, kPlayerFile}},
        {"a built-in digest without its file looks in the cache",
         true,
         {{kCacheFile, "abc"}},
         SCampaignFileChoice{kCacheFile, "Campaigns/Downloads/Cache/"},
         {kCacheFile}},
        {"a stale cache file is deleted and the player's campaign taken",
         false,
         {{kCacheFile, "abd"}, {kPlayerFile, "abc"}},
         SCampaignFileChoice{kPlayerFile, "Campaigns/"},
         {kPlayerFile}},
        {"a changed built-in file is left alone and the cache skipped",
         true,
         {{kBuiltInFile, "abd"}, {kCacheFile, "abc"}, {kPlayerFile, "abc"}},
         SCampaignFileChoice{kPlayerFile, "Campaigns/"},
         {kBuiltInFile, kCacheFile, kPlayerFile}},
        {"a built-in folder file counts only for a built-in digest",
         false,
         {{kBuiltInFile, "abc"}},
         std::nullopt,
         {kBuiltInFile}},
        {"a campaign copied from a host comes after the cache and before the player's",
         false,
         {{kDownloadFile, "abc"}, {kPlayerFile, "abc"}},
         SCampaignFileChoice{kDownloadFile, "Campaigns/Downloads/"},
         {kDownloadFile, kPlayerFile}},
        {"a copied campaign with another digest is passed over",
         false,
         {{kDownloadFile, "abd"}, {kPlayerFile, "abc"}},
         SCampaignFileChoice{kPlayerFile, "Campaigns/"},
         {kDownloadFile, kPlayerFile}},
        {"the cache comes before a copied campaign",
         false,
         {{kCacheFile, "abc"}, {kDownloadFile, "abc"}},
         SCampaignFileChoice{kCacheFile, "Campaigns/Downloads/Cache/"},
         {kCacheFile, kDownloadFile}},
        {"no file with the digest", false, {{kPlayerFile, "abd"}}, std::nullopt, {kPlayerFile}},
        {"no file at all", true, {}, std::nullopt, {}},
    };
    for (const auto& c : cases)
    {
        const TempFolder folder;
        for (const auto& [path, content] : c.files)
        {
            folder.WriteFile(path, content);
        }
        // Makes the cache folder exist in each case, also in those that put no file into it.
        folder.MakeFolder("Campaigns/Downloads/Cache");
        // Declared after the folder and so destroyed before it: the working directory is released
        // before the temporary folder goes.
        const ScopedWorkingDirectory inFolder(folder.Root());
        // The other digest stands first, so a match has to be found further down the list and not
        // just at its head.
        const std::vector<CampaignDigest> builtIn =
            c.builtInDigest ? std::vector{other, kAbc} : std::vector{other};
        EXPECT_EQ(FindCampaignFile("Drift.game", kAbc, builtIn), c.chosen) << c.what;
        for (const auto& [path, content] : c.files)
        {
            const bool kept = std::find(c.left.begin(), c.left.end(), path) != c.left.end();
            EXPECT_EQ(folder.ReadFile(path).has_value(), kept) << c.what << ": " << path;
            if (kept)
            {
                EXPECT_EQ(folder.ReadFile(path), content) << c.what << ": " << path;
            }
        }
    }
}

// The extension may be in either case but must come last and have a name before it. Separators of
// both kinds, a drive colon and control characters are refused. The longest accepted name has 255
// characters: 250 + 5 passes, 251 + 5 does not.
TEST(CampaignSearch, OnlyASafeLeafNameOfACampaignPackIsTaken)
{
    const struct
    {
        std::string name;
        bool accepted;
    } cases[] = {
        {"Drift.game", true},
        {"Drift Nebula.GAME", true},
        {".game", false},
        {"Drift.xmap", false},
        {"Drift.game.backup", false},
        {"../Drift.game", false},
        {"Cache/Drift.game", false},
        {"..\\Drift.game", false},
        {"C:Drift.game", false},
        {"Dr\nift.game", false},
        {"", false},
        {std::string(251, 'a') + ".game", false},
        {std::string(250, 'a') + ".game", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsAcceptableCampaignName(c.name), c.accepted) << c.name;
    }
}

// Both files exist with the wanted content, and "../Drift.game" seen from Campaigns would lead to
// the first. Only the refusal of the name can therefore make the result empty.
TEST(CampaignSearch, ANameThatLeavesTheCampaignFolderFindsNothing)
{
    const TempFolder folder;
    folder.WriteFile("Drift.game", "abc");
    folder.WriteFile("Campaigns/Other/Drift.game", "abc");
    const ScopedWorkingDirectory inFolder(folder.Root());
    EXPECT_EQ(FindCampaignFile("../Drift.game", kAbc, {}), std::nullopt);
    EXPECT_EQ(FindCampaignFile("Other/Drift.game", kAbc, {}), std::nullopt);
}

TEST(CampaignDigestText, IsTwoUpperCaseHexadecimalDigitsPerByte)
{
    CampaignDigest digest{};
    digest[0] = 0x0F;
    digest[1] = 0xA0;
    digest[19] = 0xFF;
    // Bytes 0, 1 and 19 give two digits each and the 17 zero bytes between them give 34, so 40 in
    // all. 0x0F shows that a leading zero is kept.
    EXPECT_EQ(DigestToHex(digest), "0FA0" + std::string(34, '0') + "FF");
}

} // namespace
