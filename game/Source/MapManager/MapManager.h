#pragma once

#include "Campaign/CampaignDigest.h"
#include "Core/MapEntry.h"
#include "Core/MapManager.h"
#include "MapManager/CampaignCatalogueEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class FsFile;
} // namespace Corvath

// A campaign of the game's own data, listed only while its pack is the released file.
struct SBuiltInCampaign
{
    std::string m_FileName;
    CampaignDigest m_Digest{};
};

// Writes a new campaign or mission file of that name; false when it could not.
using NewMapWriter = std::function<bool(Corvath::FsFile& file, const std::string& name)>;

// What the catalogue needs from the game: the built-in campaigns and the writers of new files.
struct SMapManagerSetup
{
    std::vector<SBuiltInCampaign> m_BuiltIns;
    NewMapWriter m_WriteNewCampaign;
    NewMapWriter m_WriteNewMission;
};

// The catalogue of campaign packs (".game" files holding "/Campaign.xcam" and "/Missions/*.xmap"), their
// missions and their saved games. The main-menu campaign is "Data/MainMenu.game"; built-in campaigns lie in
// "Data/Campaigns/"; the player's own in "Campaigns/" and "Campaigns/Downloads/". Saved games lie in
// "Save/Campaigns/Source|Custom/<pack file name>/<game name>.save". Names from outside (typed, downloaded,
// configured) become path parts only when they are safe leaf names.
//
// Entries belong to the catalogue. A rescan replaces the lists; an entry that is open, or that someone keeps
// through Share, outlives it until it is let go.
class CMapManager : public IMapManager, public ICampaignFinder
{
public:
    // Result codes of the creating and renaming operations.
    enum EResult : int
    {
        kDone = 0,
        kFailed = 1,
        kTaken = 2,
        kMissingName = 3,
    };
    static constexpr const char* kUserFolder = "Campaigns/";
    static constexpr const char* kDownloadFolder = "Campaigns/Downloads/";
    static constexpr const char* kBuiltInFolder = "Data/Campaigns/";
    static constexpr const char* kMainMenuFile = "Data/MainMenu.game";
    // Bound of the campaigns listed from one folder.
    static constexpr size_t kMaxCampaigns = 4096;

    explicit CMapManager(SMapManagerSetup setup);
    ~CMapManager() override;
    CMapManager(const CMapManager&) = delete;
    CMapManager& operator=(const CMapManager&) = delete;

    // Rebuilds the catalogue: the main-menu campaign, the built-in campaigns whose packs have their released
    // digests, the player's campaigns, and the saved games of each.
    void Scan();

    CCampaignCatalogueEntry* GetMainMenuCampaign() const { return m_MainMenu.get(); }
    size_t GetBuiltInCount() const { return m_BuiltIn.size(); }
    CCampaignCatalogueEntry* GetBuiltIn(size_t index) const;
    size_t GetUserCount() const { return m_User.size(); }
    CCampaignCatalogueEntry* GetUserCampaign(size_t index) const;
    // Keeps the entry alive past rescans for as long as the pointer is held; null for no entry of ours.
    std::shared_ptr<CCampaignCatalogueEntry> Share(const ICampaignEntry& entry) const;

    const ICampaignEntry* FindCampaign(const std::string& fileName) const override;
    std::unique_ptr<ICampaignEntry> ReadCampaignEntry(const std::string& fileName,
                                                      const std::string& folder) override;

    // A new pack "Campaigns/<name>.game" with a new campaign file; null with the code otherwise.
    CCampaignCatalogueEntry* NewCampaign(const std::string& name, int& code);
    // A new mission file "/Missions/<name>.xmap" in the campaign's pack; null with the code otherwise.
    CMissionCatalogueEntry* NewMission(CCampaignCatalogueEntry* campaign, const std::string& name, int& code);
    // A new campaign of that name holding a whole copy of the source's pack, missions included.
    CCampaignCatalogueEntry* CopyCampaign(const CCampaignCatalogueEntry* source, const std::string& name,
                                          int& code);
    int RenameCampaign(CCampaignCatalogueEntry& entry, const std::string& name);
    int RenameMission(CMissionCatalogueEntry& entry, const std::string& name);
    // Deletes the pack of one of the player's campaigns and its entry.
    bool DeleteCampaign(CCampaignCatalogueEntry& entry);
    // Takes the mission out of its campaign's list; true also when it was not there.
    bool RemoveMission(const CMissionCatalogueEntry& mission);
    void SortMissions();
    void SortCampaigns();

    // Opens "<saveName>.save" of the campaign's save folder, making the folders; null when a name is not a
    // safe leaf name or the file does not open.
    Corvath::FsFile* OpenSaveFile(const std::string& campaignFileName, bool builtIn,
                                  const std::string& saveName, bool create, bool write) const;

private:
    using EntryList = std::vector<std::shared_ptr<CCampaignCatalogueEntry>>;

    std::shared_ptr<CCampaignCatalogueEntry> ReadEntry(const std::string& fileName,
                                                       const std::string& folder);
    void RetireEntries();
    void ScanBuiltIns();
    void ScanUserFolder(const std::string& folder);
    void InsertUser(std::shared_ptr<CCampaignCatalogueEntry> entry);
    bool IsUserFileTaken(const std::string& fileName) const;
    // For a new user pack of the name: kDone, with the user folder made, when the name is safe and its
    // file not taken; otherwise kFailed or kTaken.
    int PrepareNewUserPack(const std::string& name) const;
    EntryList::const_iterator FindUser(const CCampaignCatalogueEntry& entry) const;

    SMapManagerSetup m_Setup;
    std::shared_ptr<CCampaignCatalogueEntry> m_MainMenu;
    EntryList m_BuiltIn;
    EntryList m_User;
    // Entries of earlier scans that are still open or shared.
    EntryList m_Retired;
};
