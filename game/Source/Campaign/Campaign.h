#pragma once

#include "AdventureCamera/CameraSettings.h"
#include "Campaign/CampaignCursor.h"
#include "Campaign/CampaignDigest.h"
#include "Campaign/CampaignHub.h"
#include "Campaign/CampaignMember.h"
#include "Campaign/CampaignMissionOwner.h"
#include "Campaign/CampaignMissions.h"
#include "Campaign/CampaignRoster.h"
#include "Campaign/CampaignShop.h"
#include "Component/ComponentFile.h"
#include "Core/Game.h"
#include "Player/PlayerCampaign.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCampaignLook;
class CMission;
class CPlayerShip;
class ICampaignEntry;
class IBackdropSource;
class ICampaignNetwork;
class IMissionSounds;
class IObjectSets;
class ITilesetSource;
struct SCampaignLevel;
struct SCampaignPath;

// The host settings a campaign copies at construction.
struct SCampaignHostSettings
{
    static constexpr int32_t kMostPlayers = 4;

    std::string m_Name = "QuarnTessel";
    int32_t m_Difficulty = 2;
    // 0 to 4 players join.
    int32_t m_MaxPlayers = kMostPlayers;
    int32_t m_Computers = 4;
    bool m_Networked = true;
};

// The campaign's neighbours; each may be null, and the campaign goes without it (no network: played alone
// and hosted here; no hub maker: a hub without menus).
struct SCampaignServices
{
    using HubMaker = std::function<std::unique_ptr<ICampaignHub>(CCampaign&)>;
    using MissionStarter = std::function<void(ICampaignMissions&, const IMissionEntry&, int32_t levelId,
                                              int32_t missionId, SCampaignLevelMission&)>;
    // Gets the mission's services with the campaign as their owner.
    using MissionMaker = std::function<std::unique_ptr<CMission>(const SMissionServices&)>;

    HubMaker m_MakeHub;
    ICampaignNetwork* m_Network = nullptr;
    ICampaignMemberMaker* m_Players = nullptr;
    IMissionSounds* m_Sounds = nullptr;
    // The definitions a new campaign copies; null takes the core's.
    const ComponentList* m_Components = nullptr;
    IObjectSets* m_ObjectSets = nullptr;
    ITilesetSource* m_Tilesets = nullptr;
    const IBackdropSource* m_Backdrops = nullptr;
    // Null takes the core's mission start.
    MissionStarter m_StartMission;
    MissionMaker m_MakeMission;
    // Null takes the core's configuration.
    const SCampaignHostSettings* m_Host = nullptr;
};

// A player's progress through the campaign, kept by profile: money, inventory and fitted ship. The player
// it is given to changes it.
struct SCampaignPlayer final : public ICampaignPlayerRecord
{
    SCampaignPlayer();
    ~SCampaignPlayer() override;
    SCampaignPlayer(const SCampaignPlayer&) = delete;
    SCampaignPlayer& operator=(const SCampaignPlayer&) = delete;

    const ProfileId& GetKey() const override { return m_Profile; }
    void SetKey(const ProfileId& key) override { m_Profile = key; }
    // Money is kept at most at the campaign's maximum, so it fits the player's signed count.
    int32_t GetMoney() const override { return static_cast<int32_t>(m_Money); }
    void SetMoney(int32_t money) override { m_Money = money > 0 ? static_cast<uint32_t>(money) : 0; }
    ComponentList& GetInventory() override { return m_Inventory; }
    CPlayerShip& GetShip() const override { return *m_Ship; }

    ProfileId m_Profile{};
    uint32_t m_Money = 0;
    ComponentList m_Inventory;
    // Owned: one reference.
    CPlayerShip* m_Ship = nullptr;
};

// The game mode between missions: levels joined by paths on a map with the players' cursor, the shop
// settings, the campaign's own component definitions and the players' records; its triggers run on a fixed
// step of 0.1 s. It starts a level's mission through the core and takes the objectives' results back.
class CCampaign : public CGame, public ICampaignMissions, public ICampaignRoster, public IPlayerCampaign
{
public:
    static constexpr size_t kLevelLimit = 10000;
    static constexpr size_t kPathLimit = 20000;
    static constexpr double kTriggerStep = 0.1;
    static constexpr int32_t kDifficultyCount = 5;
    static constexpr float kZoomOut = -20.0f;
    static constexpr float kZoomIn = -5.0f;
    static constexpr uint32_t kSoundTravel = 3011;
    static constexpr uint32_t kSoundOpenChoice = 3012;
    static constexpr uint32_t kSoundCloseChoice = 3013;

    // Cursor directions: 0-3 travel toward that side, then the mission choice.
    enum EDirection : int32_t
    {
        kEast = 0,
        kNorth = 1,
        kWest = 2,
        kSouth = 3,
        kOpenChoice = 4,
        kCloseChoice = 5,
    };

    CCampaign(const SGameSetup& setup, SCampaignServices services);
    ~CCampaign() override;

    // The contents of a new campaign: one level, the music trigger, the map's first layer and the starting
    // components from a copy of the definitions.
    bool New() override;
    // Campaign files are read and written by the campaign file's reader and writer.
    bool ReadFrom(Corvath::FsFile& file) override;
    bool Load(bool allowCreate) override;
    bool WriteTo(Corvath::FsFile& file) override;
    bool Save() override;
    void SetEntry(ICampaignEntry* entry) { m_Entry = entry; }

    bool Initialize() override;
    bool Start() override;
    bool SaveState() override;
    // The saved game (CampaignSave/): SaveState writes the game's file whole through a replacing writer;
    // LoadOrCreateState reads the chosen saved game (its name without ".save"; null for a new game) over
    // the loaded campaign, or writes the first one. A chosen file that does not read is set aside as
    // "<name>.save.bad" before the next save point could write over it.
    bool WriteState(Corvath::FsFile& file) const;
    bool ReadState(Corvath::FsFile& file);
    bool LoadOrCreateState(const std::string* chosenSave);
    // The campaign digest the saved game read was made from; zero without one.
    const CampaignDigest& GetSavedDigest() const { return m_SavedDigest; }
    void Quit() override;
    // One frame; true once the campaign is finished.
    bool Update() override;
    void Resize(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Draws the map, objects, paths, particles, level nodes and cursor, then the hub; an editor's camera
    // also shows what play hides (CampaignLook.cpp).
    void Draw(Corvath::IGraphics& graphics, Corvath::CCamera* camera);
    CCampaignLook& GetLook() { return *m_Look; }

    const std::string& GetName() const override { return m_Name; }
    void SetName(const std::string& name) override { m_Name = name; }
    const std::string& GetAuthor() const override { return m_Author; }
    void SetAuthor(const std::string& author) override { m_Author = author; }
    const std::string& GetDescription() const override { return m_Description; }
    void SetDescription(const std::string& description) override { m_Description = description; }

    // The objective summaries of every mission slot, level by level and slot by slot.
    int32_t GetObjectiveCount() const override;
    SObjective* GetObjective(int32_t index) const override;
    SObjective* FindObjective(int32_t id) const override;
    SObjective* FindObjectiveByName(const std::string& name) const override;

    int32_t GetPlayerCount() const override;
    int32_t GetActivePlayerCount() const override;
    IMatterObject* GetPlayerShip(int32_t slot) const override;
    bool IsCampaign() const override { return true; }

    // The core's seams. The missions made are owned by the campaign: their players are its players, and
    // their end calls OnMissionEnded.
    std::unique_ptr<CMission> CreateMission() override;
    void SetMissionEntry(CMission& mission, const IMissionEntry& entry,
                         SCampaignLevelMission& level) override;
    CGame& GetGame() override { return *this; }
    ICampaignMember* GetPlayer(int32_t slot) const override;
    void RemovePlayer(int32_t slot) override;
    Corvath::CGameController* GetSlotController(int32_t slot) override;
    void SetSlotRemote(int32_t slot, bool remote) override;

    // Levels and paths in id order.
    SCampaignLevel* CreateLevel();
    SCampaignLevel* InsertLevel(std::unique_ptr<SCampaignLevel> level);
    std::unique_ptr<SCampaignLevel> RemoveLevel(const SCampaignLevel* level);
    SCampaignLevel* FindLevel(uint32_t id) const;
    SCampaignLevel* GetLevel(size_t index) const;
    size_t GetLevelCount() const { return m_Levels.size(); }
    SCampaignPath* CreatePath();
    SCampaignPath* InsertPath(std::unique_ptr<SCampaignPath> path);
    std::unique_ptr<SCampaignPath> RemovePath(const SCampaignPath* path);
    SCampaignPath* FindPath(uint32_t id) const;
    SCampaignPath* GetPath(size_t index) const;
    size_t GetPathCount() const { return m_Paths.size(); }
    // Also puts the cursor on the level.
    void SetStartLevel(SCampaignLevel* level);
    SCampaignLevel* GetStartLevel() const { return m_StartLevel; }
    CCampaignCursor& GetCursor() { return m_Cursor; }

    // Cursor input: a direction from the controlling player (EDirection); the host sends it on.
    void MoveCursor(int32_t direction);
    // The move itself, as a computer follows the direction the host sent.
    void ApplyCursorMove(int32_t direction);
    bool IsMissionChoiceOpen() const { return m_MissionChoiceOpen; }
    // The hub starts the slot's mission; its results come back when the mission ends.
    void StartMission(SCampaignLevelMission& slot);
    void OnMissionEnded(const CMission& mission);
    const SCampaignLevelMission* GetMissionInPlay() const { return m_MissionInPlay; }

    // The lowest free slot below the host's player count, with the player made there from the record; -1
    // when none is free, while the mission choice is open, and on a client (which asks the host).
    int32_t JoinPlayer(IPlayerSlotRecord* record);
    void AddPlayer(int32_t slot, IPlayerSlotRecord& record);
    // The network layer sets a client's controlling player.
    void SetControllingPlayer(ICampaignMember* player) { m_ControllingPlayer = player; }
    ICampaignMember* GetControllingPlayer() const { return m_ControllingPlayer; }
    SCampaignPlayer& FindOrCreatePlayerRecord(const ProfileId& profile);
    size_t GetPlayerRecordCount() const { return m_PlayerRecords.size(); }
    // In the order they were made or read; index below the count.
    SCampaignPlayer& GetPlayerRecord(size_t index) const { return *m_PlayerRecords.at(index); }

    // Linear search of the campaign's definitions.
    CComponent* FindComponent(uint32_t id) const override;
    // The shop's maximum, within the players' signed count.
    int32_t GetMaxMoney() const override;
    const ComponentList& GetComponents() const { return m_Components; }
    CComponent* GetStartingComponent(size_t index) const;
    size_t GetStartingComponentCount() const { return m_StartingComponents.size(); }
    // In id order; null is ignored.
    void AddStartingComponent(CComponent* component);
    void RemoveStartingComponent(const CComponent* component);

    // Index 0-4 stands for difficulty 1-5; "NULL" outside.
    const std::string& GetDifficultyName(int32_t index) const;
    void SetDifficultyName(int32_t index, const std::string& name);
    void SetDifficultyAllowed(int32_t index, bool allowed);
    uint32_t GetDifficultyMask() const { return m_DifficultyMask; }

    SCampaignShop& GetShop() { return m_Shop; }
    const SCampaignHostSettings& GetHostSettings() const { return m_HostSettings; }
    // A client takes the host's.
    void SetHostSettings(const SCampaignHostSettings& settings) { m_HostSettings = settings; }
    ICampaignHub& GetHub() { return *m_Hub; }
    // The open shops show a change of what is offered; nothing before the hub is made.
    void RefreshShopLists();
    void SetFinished() { m_Finished = true; }
    const SCameraSettings& GetMapView() const { return m_MapView; }
    // The name label's text, as the frame set it: "<0x", the colour, ">" and the name.
    const std::string& GetNameLabel() const { return m_NameLabel; }

    // The campaign shows only saved games made from this very file.
    bool RequiresMatchingSave() const { return m_RequireMatchingSave; }
    void SetRequireMatchingSave(bool require) { m_RequireMatchingSave = require; }

private:
    friend class CCampaignLook;
    friend class CCampaignReader;
    friend class CCampaignWriter;
    friend class CSavedGameReader;
    friend class CSavedGameWriter;

    // An empty map in place of the one there is.
    CMap& ReplaceMap();
    // The core's definitions, or those the services give; null without either.
    const ComponentList* GameDefinitions() const;
    // A campaign file without definitions of its own offers a copy of every game definition.
    void CopyGameDefinitionsWhenNone();

    bool IsHosting() const;
    void PlaySound(uint32_t soundId) const;
    void UpdateListener();
    void UpdateReadyPlayers();
    void ChooseControllingPlayer();
    void ReadCursorInput();
    void OpenMissionChoice();
    void CloseMissionChoice(bool moveCamera);
    // The map view zooms to the distance and the camera moves between the two settings records.
    void Zoom(float distance, bool moveCamera);
    bool AddNewCampaignTrigger();
    void CopyStartingComponents();

    SCampaignServices m_Services;
    const Corvath::SystemClock* const m_SystemClock;
    ITilesetSource* m_Tilesets;
    uint32_t m_ScreenWidth;
    uint32_t m_ScreenHeight;
    Corvath::Vector3 m_LastCameraEye;
    std::unique_ptr<ICampaignHub> m_Hub;
    SCameraSettings m_MapView;
    SCameraSettings m_SecondView;
    ICampaignEntry* m_Entry = nullptr;
    std::string m_Name;
    std::string m_Author;
    std::string m_Description;
    std::array<std::string, kDifficultyCount> m_DifficultyNames;
    uint32_t m_DifficultyMask = 31;
    bool m_RequireMatchingSave = false;
    bool m_Finished = false;
    std::vector<std::unique_ptr<SCampaignLevel>> m_Levels;
    std::vector<std::unique_ptr<SCampaignPath>> m_Paths;
    SCampaignLevel* m_StartLevel = nullptr;
    SCampaignHostSettings m_HostSettings;
    CampaignDigest m_SavedDigest{};
    CCampaignCursor m_Cursor;
    std::string m_NameLabel;
    ICampaignMember* m_ControllingPlayer = nullptr;
    std::array<std::unique_ptr<ICampaignMember>, kPlayerSlots> m_Players;
    std::vector<std::unique_ptr<SCampaignPlayer>> m_PlayerRecords;
    SCampaignLevelMission* m_MissionInPlay = nullptr;
    bool m_MissionChoiceOpen = false;
    float m_ZoomOut = kZoomOut;
    float m_ZoomIn = kZoomIn;
    SCampaignShop m_Shop;
    std::vector<CComponent*> m_StartingComponents;
    ComponentList m_Components;
    std::unique_ptr<CCampaignLook> m_Look;
    CCampaignMissionOwner m_MissionOwner{*this};
};
