/*
 * Stands in for the menu's campaign catalogue and for its hosting, joining and editing, all in
 * memory. A test fills the lists through Add, Save and Mission, and sets beforehand what the
 * fallible calls answer. Changes write a line to calls first and then alter the lists, so a test
 * can check both what was asked and what came of it. Campaigns and missions are held by pointer,
 * so references to them outlast growth and sorting of the lists, but not their own deletion.
 */
#pragma once

#include "Menu/MainMenu/MenuMaps.h"
#include "Network/NetSession.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <list>
#include <memory>
#include <string>
#include <vector>

class FakeMenuMission final : public IMenuMission
{
public:
    explicit FakeMenuMission(std::string name) : name(std::move(name)) {}
    // Built from the current name, so a rename changes the path too: "A" gives "/Missions/A.xmap".
    std::string GetInnerPath() const override { return "/Missions/" + name + ".xmap"; }
    std::string GetName() const override { return name; }
    std::string GetAuthor() const override { return "Mission Author"; }
    std::string GetDescription() const override { return "Mission Text"; }

    std::string name;
};

// A campaign of a name, saves and missions that the test gives it; its difficulty names are "D1" to "D5".
class FakeMenuCampaign final : public IMenuCampaign
{
public:
    // The default mask 0x1F has the five lowest bits set. The parameters share the members' names;
    // inside the parentheses the parameter is meant.
    explicit FakeMenuCampaign(std::string name, uint32_t mask = 0x1F) : name(std::move(name)), mask(mask) {}

    std::string GetName() const override { return name; }
    std::string GetAuthor() const override { return "Author of " + name; }
    std::string GetDescription() const override { return "About " + name; }
    std::string GetFileName() const override { return name + ".game"; }
    uint32_t GetDifficultyMask() const override { return mask; }
    std::string GetDifficultyName(int32_t difficulty) const override
    {
        // This local hides the campaign's own name. Difficulty 3 gives "D3".
        std::string name = std::to_string(difficulty);
        name.insert(name.begin(), 'D');
        return name;
    }
    size_t GetSaveCount() const override { return saves.size(); }
    const SMenuSave& GetSave(size_t index) const override { return saves[index]; }
    // The index must be below GetSaveCount. The file name is noted before the erase destroys the
    // entry, and later saves move down by one, so indices and references taken earlier no longer
    // fit.
    bool DeleteSave(size_t index) override
    {
        deleted.push_back(saves[index].fileName);
        saves.erase(saves.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    size_t GetMissionCount() const override { return missions.size(); }
    IMenuMission& GetMission(size_t index) override { return *missions[index]; }

    // Returns the campaign, as Mission does, so that calls can be chained. Save("a") adds the file
    // "a" with the title "Game a" and difficulty 3.
    FakeMenuCampaign& Save(const std::string& file, int32_t difficulty = 3)
    {
        saves.push_back(SMenuSave{file, "Game " + file, difficulty});
        return *this;
    }
    FakeMenuCampaign& Mission(const std::string& mission)
    {
        missions.push_back(std::make_unique<FakeMenuMission>(mission));
        return *this;
    }

    std::string name;
    uint32_t mask;
    std::vector<SMenuSave> saves;
    std::vector<std::unique_ptr<FakeMenuMission>> missions;
    std::vector<std::string> deleted;
};

// Names that differ only in case count as equal, and a prefix comes before the longer name. The
// casts are needed because std::tolower is undefined for negative values, which a plain char can
// hold.
inline bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                        });
}

// Three lists of campaigns; the answers of the catalogue's changes are set by the test, and every call is
// noted.
class FakeMenuMaps final : public IMenuMaps
{
public:
    size_t GetCampaignCount(EList list) const override { return lists[list].size(); }
    IMenuCampaign& GetCampaign(EList list, size_t index) override { return *lists[list][index]; }
    // Campaigns go by file name, ending included: "a b.game" comes before "a.game", because a
    // space sorts before a dot. Missions go by name alone. Sorting moves only the pointers, so
    // references stay good while indices change.
    void Sort() override
    {
        for (auto& list : lists)
        {
            std::sort(list.begin(), list.end(),
                      [](const auto& a, const auto& b)
                      { return LessIgnoringCase(a->GetFileName(), b->GetFileName()); });
            for (auto& campaign : list)
            {
                std::sort(campaign->missions.begin(), campaign->missions.end(),
                          [](const auto& a, const auto& b) { return LessIgnoringCase(a->name, b->name); });
            }
        }
    }
    int32_t NewCampaign(const std::string& name) override
    {
        calls.push_back("new campaign " + name);
        // The call is noted even when it is refused, but only RESULT_DONE adds the campaign. It
        // goes to the end of the user list and stays there until Sort runs.
        if (newCampaignResult == RESULT_DONE)
        {
            Add(LIST_USER, name);
        }
        return newCampaignResult;
    }
    bool NewMission(IMenuCampaign& campaign, const std::string& name) override
    {
        calls.push_back("new mission " + campaign.GetName() + "/" + name);
        if (newMissionWorks)
        {
            // The downcast is unchecked: the campaign must be one of this fake's own, as it is
            // when it came from GetCampaign.
            static_cast<FakeMenuCampaign&>(campaign).Mission(name);
        }
        return newMissionWorks;
    }
    int32_t RenameCampaign(IMenuCampaign& campaign, const std::string& name) override
    {
        // Noted before the change, so the line holds the old name followed by the new one. The
        // file name follows the new name, but the list keeps its order until Sort.
        calls.push_back("rename campaign " + campaign.GetName() + " " + name);
        if (renameResult == RESULT_DONE)
        {
            static_cast<FakeMenuCampaign&>(campaign).name = name;
        }
        return renameResult;
    }
    int32_t RenameMission(IMenuCampaign& campaign, IMenuMission& mission, const std::string& name) override
    {
        calls.push_back("rename mission " + campaign.GetName() + "/" + mission.GetName() + " " + name);
        if (renameResult == RESULT_DONE)
        {
            static_cast<FakeMenuMission&>(mission).name = name;
        }
        return renameResult;
    }
    // Searches the user list only and compares addresses, so another campaign of the same name
    // stays. The name has to be noted first, because the erase destroys the campaign and leaves
    // the caller's reference dangling.
    bool DeleteCampaign(IMenuCampaign& campaign) override
    {
        calls.push_back("delete campaign " + campaign.GetName());
        auto& list = lists[LIST_USER];
        std::erase_if(list, [&campaign](const auto& entry) { return entry.get() == &campaign; });
        return true;
    }
    bool DeleteMission(IMenuCampaign& campaign, IMenuMission& mission) override
    {
        calls.push_back("delete mission " + campaign.GetName() + "/" + mission.GetName());
        // Destroys the mission itself, so the caller's reference to it ends here.
        std::erase_if(static_cast<FakeMenuCampaign&>(campaign).missions,
                      [&mission](const auto& entry) { return entry.get() == &mission; });
        return true;
    }

    // Returns the new campaign for chaining, as in Add(LIST_USER, "A").Save("s").Mission("m"). The
    // reference survives later calls to Add, since the vector holds pointers.
    FakeMenuCampaign& Add(EList list, const std::string& name, uint32_t mask = 0x1F)
    {
        lists[list].push_back(std::make_unique<FakeMenuCampaign>(name, mask));
        return *lists[list].back();
    }

    std::array<std::vector<std::unique_ptr<FakeMenuCampaign>>, kListCount> lists;
    int32_t newCampaignResult = RESULT_DONE;
    bool newMissionWorks = true;
    int32_t renameResult = RESULT_DONE;
    std::vector<std::string> calls;
};

// Notes what the menus start; joins are accepted unless the test refuses them.
class FakeMenuGames final : public IMenuGames, public IMenuEditors
{
public:
    void HostCampaign(IMenuCampaign& campaign, const SMenuSave* save) override
    {
        // Campaign "A" gives "host A" without a save, and "host A s" with the save file "s".
        calls.push_back("host " + campaign.GetName() +
                        (save != nullptr ? " " + save->fileName : std::string()));
    }
    bool JoinGame(const SNetSession& game) override
    {
        calls.push_back("join " + game.m_CampaignName);
        return acceptJoin;
    }
    void JoinAddress(uint32_t address, uint16_t port) override
    {
        // The address is written as one decimal number: 0x7F000001 with port 5 gives "join address
        // 2130706433:5".
        calls.push_back("join address " + std::to_string(address) + ":" + std::to_string(port));
    }
    void AnswerPassword(const std::string& password) override { calls.push_back("password " + password); }
    void Disconnect() override { calls.push_back("disconnect"); }
    void EditCampaign(IMenuCampaign& campaign) override { calls.push_back("edit " + campaign.GetName()); }
    void EditMission(IMenuCampaign& campaign, IMenuMission& mission) override
    {
        calls.push_back("edit " + campaign.GetName() + "/" + mission.GetName());
    }

    void AttachJoinPage(IJoinPageOutcomes* const page) override { attachedPage = page; }
    void DetachJoinPage(IJoinPageOutcomes* const page) override
    {
        // Only the page now attached can detach itself. If a new page attaches before the old one
        // detaches, the new one stays.
        if (page == attachedPage)
        {
            attachedPage = nullptr;
        }
    }
    void SetJoinPageShown(const bool shown) override
    {
        // The first call is stored even when it is false, and repeats are dropped: false, false,
        // true leaves {false, true}.
        if (shownChanges.empty() || shownChanges.back() != shown)
        {
            shownChanges.push_back(shown);
        }
    }

    bool acceptJoin = true;
    std::vector<std::string> calls;
    IJoinPageOutcomes* attachedPage = nullptr;
    // Whether the Join page was shown, each time that changed.
    std::vector<bool> shownChanges;
};
