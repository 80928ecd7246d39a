/*
 * Builds a CCampaign whose surroundings are recording doubles. The fixture fills the setup and the
 * services from its own members, and the hub, the network, the players and the mission start write
 * what the campaign asks of them as short texts into one shared journal, in the order of the
 * calls. Sounds go into a list of their own. A test sets the fixture's replaceable parts first,
 * then calls MakeCampaign or MakePlayedCampaign, acts, and compares the journal. The fixture has
 * to outlive the campaign, which is given pointers to its members.
 */
#pragma once

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignNetwork.h"
#include "Campaign/CampaignPath.h"
#include "Component/Component.h"
#include "Component/ComponentFile.h"
#include "Core/MissionEntry.h"
#include "Mission/MissionServices.h"
#include "Player/PlayerSlot.h"

#include "Input/GameControl.h"
#include "Input/GameController.h"
#include "System/SystemClock.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include "EchoedLog.h"
#include "TestGame.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The network layer's record of a slot; the campaign only passes it on.
class CFakeSlotRecord final : public IPlayerSlotRecord
{
public:
    Corvath::CGameController& GetGameController() override { return m_Controller; }
    bool IsLocal() const override { return true; }
    bool IsHosting() const override { return true; }
    std::string GetSlotName() const override { return "Desk"; }
    bool IsKilled() const override { return false; }
    void SendActionSelectorChange(int32_t) override {}

    Corvath::CGameController m_Controller;
};

namespace CampaignTesting
{

using Journal = std::vector<std::string>;

// A hub that notes what the campaign asks of it; a test decides whether the players are ready and whether
// the mission panel shows.
class CRecordingHub final : public ICampaignHub
{
public:
    // Keeps a reference, so the journal has to outlive the hub.
    explicit CRecordingHub(Journal& journal) : m_Journal(journal) {}

    // Counted and not journalled, so a test can run many frames without filling the journal.
    void Update() override { ++m_Updates; }
    bool AllPlayersReady() const override { return m_Ready; }
    void ShowMapHints() override { m_Journal.push_back("hub map hints"); }
    void ClearMapHints() override { m_Journal.push_back("hub clear map hints"); }
    void ShowJoinPrompts() override { m_Journal.push_back("hub join prompts"); }
    void SetInputLocked(const bool locked) override
    {
        m_Journal.push_back(locked ? "hub lock" : "hub unlock");
    }
    void RefreshPlayerMenus() override { m_Journal.push_back("hub refresh"); }
    void ResetPlayerMenu(const int32_t slot) override
    {
        m_Journal.push_back("hub reset " + std::to_string(slot));
    }
    void AttachPlayer(ICampaignPlayer& player) override
    {
        m_Journal.push_back("hub attach " + std::to_string(player.GetSlot()));
    }
    void ReleasePlayerMenu(const int32_t slot) override
    {
        m_Journal.push_back("hub release " + std::to_string(slot));
    }
    void ShowMissionPanel(const SCampaignLevel& level) override
    {
        m_Journal.push_back("hub mission panel " + level.m_Name);
    }
    bool IsMissionPanelVisible() const override { return m_PanelVisible; }
    void RefreshShopLists() override { m_Journal.push_back("hub refresh shops"); }
    void Render(Corvath::IGraphics&) override { m_Journal.push_back("hub render"); }
    void Resize(const int32_t width, const int32_t height, const int32_t x, const int32_t y) override
    {
        // A call with 800, 600, 0 and 10 is noted as "hub resize 800x600 at 0,10".
        m_Journal.push_back("hub resize " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                            std::to_string(x) + "," + std::to_string(y));
    }
    Corvath::CGameController* GetSlotController(const int32_t slot) override
    {
        // The at call throws std::out_of_range for a slot outside 0 to 3; a negative slot becomes
        // a huge index and throws too.
        return &m_Controllers.at(static_cast<size_t>(slot));
    }
    void SetSlotRemote(int32_t, bool) override {}

    bool m_Ready = true;
    bool m_PanelVisible = false;
    int32_t m_Updates = 0;

private:
    Journal& m_Journal;
    std::array<Corvath::CGameController, 4> m_Controllers;
};

// A player with a controller of its own whose actions a test presses.
class CFakeMember final : public ICampaignMember
{
public:
    static constexpr uint32_t kActionCount = 20;

    // The control count has to be set before Press reaches for the controls by index. The first
    // byte of the profile id is slot + 1, so slots 0 to 3 have different ids.
    CFakeMember(ICampaignRoster& campaign, const int32_t slot) : m_Campaign(campaign), m_Slot(slot)
    {
        m_Controller.SetControlCount(kActionCount);
        m_Profile = ProfileId{};
        m_Profile->at(0) = static_cast<uint8_t>(slot + 1);
    }

    bool IsLocal() const override { return true; }
    int32_t GetSlot() const override { return m_Slot; }
    std::optional<ProfileId> GetProfileId() const override { return m_Profile; }
    ICampaignRoster& GetCampaign() const override { return m_Campaign; }
    bool IsHostPlayer() const override { return m_HostPlayer; }
    // Slot 2 has network id 102, so a test notices when one number is used in place of the other.
    uint32_t GetNetworkId() const override { return 100 + static_cast<uint32_t>(m_Slot); }
    // The method is const but hands out a controller that can be changed, hence the mutable
    // member.
    Corvath::CGameController* GetGameController() const override { return &m_Controller; }
    uint32_t GetProfileColour(const int32_t index) const override
    {
        // An index other than 0 gives the second colour, even one that is out of range.
        return index == 0 ? m_Colour0 : m_Colour1;
    }
    std::string GetProfileName() const override { return m_Name; }
    IMatterObject* GetShip() const override { return m_Ship; }
    bool IsShipAlive() const override { return m_Alive; }
    void LeaveRunningMission() override { m_Journal->push_back("leave mission " + std::to_string(m_Slot)); }

    // The actions are down this frame, pressed since the last one; every other action is up.
    void Press(std::initializer_list<uint32_t> actions)
    {
        // Both values go to 0 first, so an action that was already down counts as newly pressed,
        // and not as held, when Press names it again. An empty list releases all actions. The
        // actions named have to be below kActionCount.
        for (uint32_t action = 0; action < kActionCount; ++action)
        {
            Corvath::SGameControl& control = *m_Controller.GetControl(action);
            control.m_PreviousValue = 0.0f;
            control.m_Value = 0.0f;
        }
        for (const uint32_t action : actions)
        {
            m_Controller.GetControl(action)->m_Value = 1.0f;
        }
    }

    std::optional<ProfileId> m_Profile;
    bool m_HostPlayer = true;
    bool m_Alive = true;
    uint32_t m_Colour0 = 0x00FF8000;
    uint32_t m_Colour1 = 0x000000FF;
    std::string m_Name = "Pilot";
    // Null until CFakeMemberMaker sets it, so a member made by hand needs a journal before
    // LeaveRunningMission is called.
    Journal* m_Journal = nullptr;
    IMatterObject* m_Ship = nullptr;

private:
    ICampaignRoster& m_Campaign;
    const int32_t m_Slot;
    mutable Corvath::CGameController m_Controller;
};

// Hands each new member to the campaign and remembers a bare pointer to it. The pointers in m_Made
// are not owned and hold good only as long as the member itself exists.
class CFakeMemberMaker final : public ICampaignMemberMaker
{
public:
    explicit CFakeMemberMaker(Journal& journal) : m_Journal(journal) {}

    std::unique_ptr<ICampaignMember> MakePlayer(CCampaign& campaign, const int32_t slot,
                                                IPlayerSlotRecord&) override
    {
        auto player = std::make_unique<CFakeMember>(campaign, slot);
        player->m_Journal = &m_Journal;
        // Taken before the return, which gives the member away.
        m_Made.push_back(player.get());
        return player;
    }

    std::vector<CFakeMember*> m_Made;

private:
    Journal& m_Journal;
};

// Notes the ids of sounds played at the listener in order, repeats included. PlayAt leaves no
// trace, so sounds with a position cannot be checked here.
class CRecordingSounds final : public IMissionSounds
{
public:
    void PlayAtListener(const uint32_t soundId) override { m_Played.push_back(soundId); }
    void PlayAt(uint32_t, const Corvath::Vector3&) override {}
    void SetListener(const SSoundListener& listener) override { m_Listener = listener; }

    std::vector<uint32_t> m_Played;
    SSoundListener m_Listener;
};

// Journals the calls and sends nothing. It counts as the host unless a test clears m_Hosting, and
// SetControllingPlayer is not noted.
class CFakeNetwork final : public ICampaignNetwork
{
public:
    explicit CFakeNetwork(Journal& journal) : m_Journal(journal) {}

    bool IsHosting() const override { return m_Hosting; }
    void SetControllingPlayer(const ICampaignMember*) override {}
    void SendCursorMove(const int32_t direction) override
    {
        m_Journal.push_back("net move " + std::to_string(direction));
    }
    void RequestPlayer(IPlayerSlotRecord& record) override
    {
        // An address and not a copy, so a test can use it only while the caller's record exists.
        m_Requested = &record;
        m_Journal.push_back("net request player");
    }
    void AddPlayer(ICampaignMember& player) override
    {
        m_Journal.push_back("net add " + std::to_string(player.GetSlot()));
    }
    void RemovePlayer(const int32_t slot, bool) override
    {
        m_Journal.push_back("net remove " + std::to_string(slot));
    }
    void CampaignLoaded(CCampaign&) override { m_Journal.push_back("net loaded"); }

    bool m_Hosting = true;
    // The record of the last slot request.
    IPlayerSlotRecord* m_Requested = nullptr;

private:
    Journal& m_Journal;
};

// A hull, an engine, two shields, a battery, a turret and a second hull, in that order.
inline ComponentList MakeDefinitions()
{
    ComponentList components;
    CComponentFile file;
    // The definitions are parsed from text by CComponentFile, so a test that uses them also
    // depends on its reader. Each entry gives a name and nothing else.
    file.LoadText("<components>\n"
                  "<engine>\nname = \"Engine A\"\n</engine>\n"
                  "<hull>\nname = \"Hull A\"\n</hull>\n"
                  "<shield>\nname = \"Shield A\"\n</shield>\n"
                  "<shield>\nname = \"Shield B\"\n</shield>\n"
                  "<passiveartifact>\nname = \"Charm\"\n</passiveartifact>\n"
                  "<battery>\nname = \"Battery A\"\n</battery>\n"
                  "<turret>\nname = \"Turret A\"\n</turret>\n"
                  "<hull>\nname = \"Hull B\"\n</hull>\n"
                  "</components>\n",
                  components);
    return components;
}

// A campaign with a recording hub, sounds, network and player maker, on a clock a test moves.
struct SCampaignFixture
{
    // Pointers to members and the this of the lambdas go into the services, so the fixture must
    // not be moved or destroyed while the campaign exists. m_Core, m_Maker, m_ObjectSets,
    // m_Tilesets and m_MakeMission are copied here; setting them later does not change the
    // services already handed over.
    std::unique_ptr<CCampaign> MakeCampaign()
    {
        SGameSetup setup = m_Game.Setup();
        setup.m_ScreenWidth = 1024;
        setup.m_ScreenHeight = 768;
        setup.m_Core = m_Core;
        SCampaignServices services;
        services.m_MakeHub = [this](CCampaign& campaign) -> std::unique_ptr<ICampaignHub>
        {
            // Looked up when the campaign asks for its hub, not when the services are filled. With
            // a hub of the test's own, m_Hub is not set and keeps its last value.
            if (m_MakeHub)
            {
                return m_MakeHub(campaign);
            }
            auto hub = std::make_unique<CRecordingHub>(m_Journal);
            // Taken before the hub is returned and its ownership passes on.
            m_Hub = hub.get();
            return hub;
        };
        services.m_Network = &m_Network;
        services.m_Players = m_Maker != nullptr ? m_Maker : &m_Players;
        services.m_Sounds = &m_Sounds;
        services.m_Components = &m_Definitions;
        services.m_ObjectSets = m_ObjectSets;
        services.m_Tilesets = m_Tilesets;
        services.m_Host = &m_Host;
        services.m_MakeMission = m_MakeMission;
        // Starts nothing and notes the ids: level 3 and mission 1 give "start mission 3 1".
        services.m_StartMission = [this](ICampaignMissions&, const IMissionEntry&, const int32_t levelId,
                                         const int32_t missionId, SCampaignLevelMission&) {
            m_Journal.push_back("start mission " + std::to_string(levelId) + " " + std::to_string(missionId));
        };
        return std::make_unique<CCampaign>(setup, std::move(services));
    }

    // A new campaign, initialised, with the players of the slots joined.
    std::unique_ptr<CCampaign> MakePlayedCampaign(std::initializer_list<int32_t> slots)
    {
        auto campaign = MakeCampaign();
        campaign->New();
        campaign->Initialize();
        for (const int32_t slot : slots)
        {
            // Lasts for one turn of the loop. CFakeMemberMaker ignores the record, but a maker set
            // in m_Maker must not keep its address.
            CFakeSlotRecord record;
            campaign->AddPlayer(slot, record);
        }
        // Drops what starting and joining have recorded, so a test compares just the effects of
        // its own actions. The hub's update count and m_Players.m_Made are not reset.
        m_Journal.clear();
        m_Sounds.m_Played.clear();
        return campaign;
    }

    // The cast is unchecked. It holds when the slot is taken and CFakeMemberMaker made the player,
    // but not when m_Maker supplied a member of another type.
    CFakeMember& Member(const CCampaign& campaign, const int32_t slot)
    {
        return static_cast<CFakeMember&>(*campaign.GetPlayer(slot));
    }

    // Frame time in seconds.
    void SetFrameTime(const double seconds)
    {
        // The delta is replaced while the elapsed time adds up: 0.5 and then 0.25 leave a delta of
        // 0.25 and 0.75 more elapsed.
        m_Game.m_SystemClock.m_FrameDelta = seconds;
        m_Game.m_SystemClock.m_Elapsed += seconds;
    }

    GameTesting::SGameFixture m_Game;
    // Declared before the network and the member maker, which bind to it as they are constructed.
    Journal m_Journal;
    // Points to a hub handed over to the campaign, so it must not be used once that hub is gone.
    CRecordingHub* m_Hub = nullptr;
    CFakeNetwork m_Network{m_Journal};
    CFakeMemberMaker m_Players{m_Journal};
    // Takes the place of the fake members when set.
    ICampaignMemberMaker* m_Maker = nullptr;
    // Takes the place of the recording hub when set.
    SCampaignServices::HubMaker m_MakeHub;
    // The campaign's core and its mission maker, when a test gives them.
    CCore* m_Core = nullptr;
    SCampaignServices::MissionMaker m_MakeMission;
    CRecordingSounds m_Sounds;
    ComponentList m_Definitions = MakeDefinitions();
    SCampaignHostSettings m_Host;
    // None unless a test sets them.
    IObjectSets* m_ObjectSets = nullptr;
    ITilesetSource* m_Tilesets = nullptr;
};

} // namespace CampaignTesting
