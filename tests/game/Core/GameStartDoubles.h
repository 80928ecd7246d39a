/*
 * Test doubles for the objects that take part in starting a campaign or a mission: network,
 * catalogue, campaign entry, makers, players and roster. Calls are written as lines to one shared
 * Journal held by reference, led by a word for their source, so a test can compare the order of
 * calls across objects as a single list. The journal must outlive the doubles, as destroying an
 * open entry still writes to it. Flags such as m_Makes and m_Reads make a step fail, and raw
 * pointers such as m_Made show what was handed out without owning it.
 */
#pragma once

#include "MissionDoubles.h"
#include "RecordingGame.h"

#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignLevelMission.h"
#include "Campaign/CampaignMaker.h"
#include "Campaign/CampaignMissions.h"
#include "Campaign/CampaignPlayer.h"
#include "Campaign/CampaignRoster.h"
#include "Core/CoreNetwork.h"
#include "Core/MapManager.h"
#include "Core/MissionEntry.h"
#include "MapManager/CampaignSaveEntry.h"
#include "Mission/Mission.h"
#include "Network/NetSession.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"
#include "Input/GameController.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace GameStartTesting
{

using Journal = std::vector<std::string>;

// The network object: notes each call in the journal, keeps what it was given and reads what it is
// offered.
class CRecordingNetwork final : public ICoreNetwork
{
public:
    explicit CRecordingNetwork(Journal& journal) : m_Journal(journal) {}

    bool IsHosting() const override { return m_Hosting; }
    void StopHosting() override { Note("stop hosting"); }
    void Disconnect() override { Note("disconnect"); }
    void MissionLoaded() override { Note("mission loaded"); }
    void LeaveMission() override { Note("leave mission"); }
    bool AreAllPlayersReady() override { return true; }
    void SendStart() override { Note("send start"); }
    bool IsAuthority() const override { return true; }
    void Update() override { Note("update"); }
    void LoadMission(const int32_t levelId, const int32_t missionId) override
    {
        Note("load mission " + std::to_string(levelId) + " " + std::to_string(missionId));
    }
    void OfferFile(const std::string& packPath) override
    {
        // Reads the whole pack at the moment of the offer, so a test sees the bytes as they were
        // then. If the file can't be opened, m_Offered keeps its former content and the call is
        // noted all the same.
        Corvath::FsFile* const file = Corvath::FsOpenFile(packPath.c_str(), Corvath::FS_OPEN_READ_ONLY);
        if (file != nullptr)
        {
            m_Offered.resize(file->GetSize());
            // Cuts the buffer to the count ReadAt returns, so a short read leaves no zero bytes at
            // the end.
            m_Offered.resize(file->ReadAt(m_Offered.data(), static_cast<uint32_t>(m_Offered.size()), 0));
            file->Close();
        }
        Note("offer file");
    }
    void BeginHosting(const SNetSession& session) override
    {
        m_Hosting = true;
        // Only the address is kept, so the session must still exist when a test looks at it.
        m_Session = &session;
        Note("begin hosting");
    }
    void UsePlayerSlot(const int32_t slot, Corvath::CGameController* const controller) override
    {
        m_SlotControllers[slot] = controller;
        Note("use slot " + std::to_string(slot));
    }
    void SendPlayerProfile(const ICampaignPlayer& player) override
    {
        Note("send profile of slot " + std::to_string(player.GetSlot()));
    }

    bool m_Hosting = false;
    const SNetSession* m_Session = nullptr;
    std::string m_Offered;
    std::map<int32_t, Corvath::CGameController*> m_SlotControllers;

private:
    void Note(const std::string& call) { m_Journal.push_back("network " + call); }

    Journal& m_Journal;
};

// A campaign entry over two files: the one its Open gives and the pack file it names.
class CFakeCampaignEntry final : public ICampaignEntry
{
public:
    CFakeCampaignEntry(Journal& journal, std::string campaignFile, std::string packPath)
        : m_Journal(journal), m_CampaignFile(std::move(campaignFile)), m_PackPath(std::move(packPath))
    {
    }
    // Closes a file still open, and so may add a last "entry close" line; after an explicit Close
    // it writes nothing.
    ~CFakeCampaignEntry() override { Close(); }

    const std::string& GetName() const override { return m_Name; }
    const std::string& GetAuthor() const override { return m_Author; }
    const std::string& GetDescription() const override { return m_Description; }
    const std::string& GetFileName() const override { return m_FileName; }
    std::string GetPackPath() const override { return m_PackPath; }
    // Ignores both flags and opens for reading. The entry keeps the file and the caller borrows it
    // until Close. A second Open before that gives null, though "entry open" is noted for it too.
    Corvath::FsFile* Open(bool /*create*/, bool /*writable*/) override
    {
        Note("open");
        if (m_File != nullptr)
        {
            return nullptr;
        }
        m_File = Corvath::FsOpenFile(m_CampaignFile.c_str(), Corvath::FS_OPEN_READ_ONLY);
        return m_File;
    }
    bool Close() override
    {
        // An entry that isn't open notes nothing, so the journal holds one close line for one real
        // close however often Close is called.
        if (m_File == nullptr)
        {
            return false;
        }
        Note("close");
        const bool closed = m_File->Close();
        m_File = nullptr;
        return closed;
    }
    bool Backup() override { return true; }
    const IMissionEntry* FindMission(const std::string&) const override { return nullptr; }
    void SetBuiltIn(const bool builtIn) override { m_BuiltIn = builtIn; }
    void SetFolder(const std::string& folder) override { m_Folder = folder; }

    bool IsOpen() const { return m_File != nullptr; }

    std::string m_Name = "Drift Nebula";
    std::string m_Author = "Ana";
    std::string m_Description = "Three sectors of ice";
    std::string m_FileName = "Drift.game";
    bool m_BuiltIn = false;
    std::string m_Folder = "unset";

private:
    void Note(const std::string& call) { m_Journal.push_back("entry " + call); }

    Journal& m_Journal;
    const std::string m_CampaignFile;
    const std::string m_PackPath;
    Corvath::FsFile* m_File = nullptr;
};

// The map catalogue: reads an entry for a path that names a file, opened as the catalogue leaves entries
// it has read when their pack is still mounted.
class CRecordingMapManager final : public IMapManager
{
public:
    explicit CRecordingMapManager(Journal& journal) : m_Journal(journal) {}

    std::unique_ptr<ICampaignEntry> ReadCampaignEntry(const std::string& fileName,
                                                      const std::string& folder) override
    {
        m_Journal.push_back("catalogue read " + fileName + " in '" + folder + "'");
        if (!m_Reads)
        {
            return nullptr;
        }
        // The one path serves as both campaign file and pack. The folder is only noted, not passed
        // on, so the entry's m_Folder stays as it was until someone calls SetFolder.
        auto entry = std::make_unique<CFakeCampaignEntry>(m_Journal, fileName, fileName);
        // Adds "entry open" right after the catalogue line. When the file opens, the caller gets
        // an entry whose Open gives null until Close has been called.
        entry->Open(false, false);
        m_Read = entry.get();
        return entry;
    }

    bool m_Reads = true;
    // The last entry read, owned by the caller of ReadCampaignEntry; it dangles once that caller
    // destroys the entry. A refused read leaves it unchanged.
    CFakeCampaignEntry* m_Read = nullptr;

private:
    Journal& m_Journal;
};

// A campaign that also notes its loading.
class CRecordingCampaign final : public GameTesting::RecordingGame
{
public:
    CRecordingCampaign(const SGameSetup& setup, Journal& journal)
        : RecordingGame(setup, journal, "campaign"), m_Journal(journal)
    {
    }

    // Loads nothing and reports success; the two wordings let a test see which value of
    // allowCreate came in.
    bool Load(const bool allowCreate) override
    {
        m_Journal.push_back(allowCreate ? "campaign load or create" : "campaign load");
        return true;
    }
    bool Initialize() override
    {
        m_Journal.push_back("campaign initialize");
        return true;
    }

private:
    Journal& m_Journal;
};

// Makes recording campaigns and notes what it is asked.
class CRecordingCampaignMaker final : public ICampaignMaker
{
public:
    CRecordingCampaignMaker(Journal& journal, GameTesting::SGameFixture& game)
        : m_Journal(journal), m_Game(game)
    {
    }

    std::unique_ptr<CGame> CreateCampaign() override
    {
        // Noted before the refusal, so a test with m_Makes off still sees that a campaign was
        // asked for.
        m_Journal.push_back("maker create campaign");
        if (!m_Makes)
        {
            return nullptr;
        }
        auto campaign = std::make_unique<CRecordingCampaign>(m_Game.Setup(), m_Journal);
        m_Made = campaign.get();
        return campaign;
    }
    // The default entry without a save gives "maker entry Drift Nebula new game". The ending " of
    // another campaign" appears only when the campaign isn't the last one made here, so a mix-up
    // shows as a changed journal line.
    void SetEntry(CGame& campaign, ICampaignEntry& entry, const SCampaignSaveEntry* const save) override
    {
        m_Journal.push_back("maker entry " + entry.GetName() +
                            (save != nullptr ? " save " + save->m_Name : " new game") +
                            (&campaign == m_Made ? "" : " of another campaign"));
    }
    void LoadSavedState(CGame& /*campaign*/) override { m_Journal.push_back("maker load saved state"); }

    bool m_Makes = true;
    CGame* m_Made = nullptr;

private:
    Journal& m_Journal;
    GameTesting::SGameFixture& m_Game;
};

class CNamedMissionEntry final : public IMissionEntry
{
public:
    explicit CNamedMissionEntry(std::string name) : m_Name(std::move(name)) {}
    std::string GetName() const override { return m_Name; }

private:
    const std::string m_Name;
};

// A campaign that makes the missions of the mission tests' fixture and notes what it is asked.
class CRecordingCampaignMissions final : public ICampaignMissions
{
public:
    CRecordingCampaignMissions(Journal& journal, MissionTesting::SMissionFixture& missions)
        : m_Journal(journal), m_Missions(missions)
    {
    }

    std::unique_ptr<CMission> CreateMission() override
    {
        m_Journal.push_back("campaign create mission");
        if (!m_Makes)
        {
            return nullptr;
        }
        auto mission = m_Missions.MakeMission();
        m_Made = mission.get();
        return mission;
    }
    // An entry named Reef and a level with id 3 give "campaign mission entry Reef level 3"; a
    // mission other than the last one made here adds " of another mission".
    void SetMissionEntry(CMission& mission, const IMissionEntry& entry, SCampaignLevelMission& level) override
    {
        m_Journal.push_back("campaign mission entry " + entry.GetName() + " level " +
                            std::to_string(level.m_Id) + (&mission == m_Made ? "" : " of another mission"));
    }
    CGame& GetGame() override { return m_Game; }

    bool m_Makes = true;
    CMission* m_Made = nullptr;

private:
    Journal& m_Journal;
    MissionTesting::SMissionFixture& m_Missions;
    GameTesting::SGameFixture m_GameFixture;
    // Must stay below m_Journal and m_GameFixture, since members are built in order of declaration
    // and this one uses both.
    CRecordingCampaign m_Game{m_GameFixture.Setup(), m_Journal};
};

// The players of a campaign by slot, with the hub's menus and their controllers.
class CFakeRoster;

class CFakePlayer final : public ICampaignPlayer
{
public:
    CFakePlayer(CFakeRoster& campaign, const int32_t slot, const bool local, std::optional<ProfileId> profile)
        : m_Campaign(campaign), m_Slot(slot), m_Local(local), m_Profile(profile)
    {
    }

    bool IsLocal() const override { return m_Local; }
    int32_t GetSlot() const override { return m_Slot; }
    std::optional<ProfileId> GetProfileId() const override { return m_Profile; }
    // Defined after CFakeRoster, as turning it into an ICampaignRoster needs the complete class.
    ICampaignRoster& GetCampaign() const override;

private:
    CFakeRoster& m_Campaign;
    const int32_t m_Slot;
    const bool m_Local;
    const std::optional<ProfileId> m_Profile;
};

class CFakeRoster final : public ICampaignRoster
{
public:
    explicit CFakeRoster(Journal& journal) : m_Journal(journal) {}

    // Fills the slot and destroys a player already there, so an earlier reference to that slot's
    // player goes stale. Writes no journal line, and the slot must lie from 0 to kSlots - 1.
    CFakePlayer& Add(const int32_t slot, const bool local, std::optional<ProfileId> profile)
    {
        m_Players[static_cast<size_t>(slot)] = std::make_unique<CFakePlayer>(*this, slot, local, profile);
        return *m_Players[static_cast<size_t>(slot)];
    }

    ICampaignPlayer* GetPlayer(const int32_t slot) const override
    {
        // Null means either a slot out of range or one without a player.
        return slot >= 0 && slot < kSlots ? m_Players[static_cast<size_t>(slot)].get() : nullptr;
    }
    void RemovePlayer(const int32_t slot) override
    {
        m_Journal.push_back("campaign remove player " + std::to_string(slot));
        // Destroys the player, so pointers from GetPlayer and the reference from Add are no longer
        // usable; for an empty slot this does nothing.
        m_Players[static_cast<size_t>(slot)].reset();
    }
    Corvath::CGameController* GetSlotController(const int32_t slot) override
    {
        // Gives the same address for a slot as long as the roster lives, so a test can compare it
        // with what the network double kept in m_SlotControllers.
        return &m_Controllers[static_cast<size_t>(slot)];
    }
    void SetSlotRemote(const int32_t slot, const bool remote) override
    {
        // Only noted: a player's IsLocal keeps the value given to Add.
        m_Journal.push_back("campaign slot " + std::to_string(slot) + (remote ? " remote" : " local"));
    }

    std::array<Corvath::CGameController, kSlots> m_Controllers;

private:
    Journal& m_Journal;
    std::array<std::unique_ptr<CFakePlayer>, kSlots> m_Players;
};

inline ICampaignRoster& CFakePlayer::GetCampaign() const
{
    return m_Campaign;
}

} // namespace GameStartTesting
