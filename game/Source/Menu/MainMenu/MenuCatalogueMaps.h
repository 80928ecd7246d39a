#pragma once

#include "Menu/MainMenu/MenuMaps.h"

#include <map>
#include <memory>
#include <vector>

class CCampaignCatalogueEntry;
class CMapManager;
class CMissionCatalogueEntry;
struct SCampaignSaveEntry;

// A mission of the catalogue as the Editor page lists it: named by its file, "/Missions/<name>.xmap".
class CMenuCatalogueMission final : public IMenuMission
{
public:
    explicit CMenuCatalogueMission(CMissionCatalogueEntry& entry) : m_Entry(entry) {}

    std::string GetInnerPath() const override;
    std::string GetName() const override;
    std::string GetAuthor() const override;
    std::string GetDescription() const override;
    CMissionCatalogueEntry& GetEntry() const { return m_Entry; }

private:
    CMissionCatalogueEntry& m_Entry;
};

// A campaign of the catalogue as the menus list it. It keeps its entry alive past rescans, and lists the
// saved games the entry had when it was made.
class CMenuCatalogueCampaign final : public IMenuCampaign
{
public:
    explicit CMenuCatalogueCampaign(std::shared_ptr<CCampaignCatalogueEntry> entry);
    ~CMenuCatalogueCampaign() override;

    std::string GetName() const override;
    std::string GetAuthor() const override;
    std::string GetDescription() const override;
    std::string GetFileName() const override;
    uint32_t GetDifficultyMask() const override;
    std::string GetDifficultyName(int32_t difficulty) const override;

    size_t GetSaveCount() const override { return m_Saves.size(); }
    const SMenuSave& GetSave(size_t index) const override { return m_Saves.at(index).shown; }
    bool DeleteSave(size_t index) override;
    // The catalogue's saved game the menu's stands for; null for none of this campaign's.
    const SCampaignSaveEntry* FindSave(const SMenuSave* save) const;

    size_t GetMissionCount() const override;
    IMenuMission& GetMission(size_t index) override;
    // Takes the mission's listing away, as the catalogue has.
    void ForgetMission(const CMissionCatalogueEntry& mission) { m_Missions.erase(&mission); }

    CCampaignCatalogueEntry& GetEntry() const { return *m_Entry; }

private:
    struct SListedSave
    {
        const SCampaignSaveEntry* source = nullptr;
        SMenuSave shown;
    };

    std::shared_ptr<CCampaignCatalogueEntry> m_Entry;
    std::vector<SListedSave> m_Saves;
    std::map<const CMissionCatalogueEntry*, std::unique_ptr<CMenuCatalogueMission>> m_Missions;
};

// The map catalogue as the menus use it: the official list is the built-in campaigns, the user list the
// player's own; nothing fills the arcade list. A campaign's menu object stays the same for as long as the
// catalogue lists its entry.
class CMenuCatalogueMaps final : public IMenuMaps
{
public:
    // The catalogue must outlive this object.
    explicit CMenuCatalogueMaps(CMapManager& catalogue);
    ~CMenuCatalogueMaps() override;

    size_t GetCampaignCount(EList list) const override;
    IMenuCampaign& GetCampaign(EList list, size_t index) override;
    void Sort() override;

    int32_t NewCampaign(const std::string& name) override;
    bool NewMission(IMenuCampaign& campaign, const std::string& name) override;
    int32_t RenameCampaign(IMenuCampaign& campaign, const std::string& name) override;
    int32_t RenameMission(IMenuCampaign& campaign, IMenuMission& mission, const std::string& name) override;
    bool DeleteCampaign(IMenuCampaign& campaign) override;
    bool DeleteMission(IMenuCampaign& campaign, IMenuMission& mission) override;

private:
    CCampaignCatalogueEntry* EntryAt(EList list, size_t index) const;
    CMenuCatalogueCampaign& Listed(CCampaignCatalogueEntry& entry);

    CMapManager& m_Catalogue;
    std::map<const CCampaignCatalogueEntry*, std::unique_ptr<CMenuCatalogueCampaign>> m_Campaigns;
};
