// The hub of a campaign the game's own writer wrote, played on this computer alone with a virtual SDL pad
// as player controller 1 and the keyboard as controller 0, through the engine's input object.

#include "CampaignBytes.h"
#include "HubPadRig.h"
#include "MemoryIoFile.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "Input/GamePointer.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr const char* kMissionPath = "/Missions/ice.xmap";

class CNamedEntry final : public IMissionEntry
{
public:
    std::string GetName() const override { return "Ice Fields"; }
};

// The campaign's pack as the catalogue would give it: the one mission it holds, and no file to write.
class CPackEntry final : public ICampaignEntry
{
public:
    const std::string& GetName() const override { return m_Name; }
    const std::string& GetAuthor() const override { return m_Name; }
    const std::string& GetDescription() const override { return m_Name; }
    const std::string& GetFileName() const override { return m_Name; }
    std::string GetPackPath() const override { return m_Name; }
    Corvath::FsFile* Open(bool, bool) override { return nullptr; }
    bool Close() override { return false; }
    bool Backup() override { return false; }
    const IMissionEntry* FindMission(const std::string& innerPath) const override
    {
        return innerPath == kMissionPath ? &m_Mission : nullptr;
    }
    void SetBuiltIn(bool) override {}
    void SetFolder(const std::string&) override {}

private:
    std::string m_Name = "Drift";
    CNamedEntry m_Mission;
};

class HubPadTest : public HubPadRig
{
protected:
    // Keyboard codes of the keys controller 0 uses, one per action from Q on; F11 is none of them.
    static constexpr int32_t kFirstKey = 16;
    static constexpr SDL_Scancode kSchemeKey = SDL_SCANCODE_Q;
    static constexpr SDL_Scancode kStrayKey = SDL_SCANCODE_F11;

    // The keyboard is controller 0 and the pad controller 1.
    void BindControllers() override
    {
        for (uint32_t action = 0; action < 20; ++action)
        {
            m_Controllers[0].AddBinding(action, kKeyboard, kFirstKey + static_cast<int32_t>(action));
        }
        BindPad(m_Controllers[1], kFirstPad);
    }

    // The campaign as the campaign writer wrote it, read back from its bytes.
    bool LoadCampaign(CCampaign& campaign) override
    {
        const std::string bytes = WrittenCampaignWithMission();
        campaign.SetEntry(&m_Entry);
        Corvath::FsFile* const file =
            new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
        const bool read = campaign.ReadFrom(*file);
        file->Close();
        return read;
    }

    // A new campaign whose start level plays one mission of the pack, as the campaign writer writes it.
    std::string WrittenCampaignWithMission()
    {
        // The source campaign gets no hub of its own: the test's hub stays the test campaign's.
        auto makeHub = std::move(m_Fixture.m_MakeHub);
        m_Fixture.m_MakeHub = nullptr;
        std::unique_ptr<CCampaign> source = m_Fixture.MakeCampaign();
        m_Fixture.m_MakeHub = std::move(makeHub);
        source->SetEntry(&m_Entry);
        EXPECT_TRUE(source->New());
        SCampaignLevelMission* const slot = source->GetStartLevel()->AddMission();
        slot->m_MissionPath = kMissionPath;
        bool written = false;
        const std::string bytes = CampaignTesting::WrittenCampaign(*source, &written);
        EXPECT_TRUE(written);
        return bytes;
    }

    CPackEntry m_Entry;
};

TEST_F(HubPadTest, StartJoinsFirePicksTheProfileReadyAndFireOpenAndStartTheMission)
{
    m_LoneHost.m_Hosting = true;
    PressPad(kStart);
    CPlayerCampaignMenu& menu = Menu(0);
    ASSERT_NE(menu.GetPlayer(), nullptr) << "Start joins";
    EXPECT_STREQ(menu.GetControlLabel()->GetText(), "<0xFFAAAAAA>Control 2");

    Corvath::CListElement& ana = *menu.GetProfileList()->GetItem(0);
    ASSERT_TRUE(SteerTo(ana));
    PressPad(kFire);
    ASSERT_NE(menu.GetProfile(), nullptr) << "Fire picks the profile";
    EXPECT_TRUE(menu.IsScreenVisible(HUB_MAIN));

    // A release of Back on the main screen is its Ready.
    PressPad(kBack);
    ASSERT_TRUE(menu.IsReady());
    EXPECT_TRUE(m_Hub->AllPlayersReady());

    PressPad(kFire);
    ASSERT_TRUE(m_Hub->IsMissionPanelVisible()) << "Fire opens the level";
    m_Fixture.m_Journal.clear();
    Frame();
    EXPECT_TRUE(IsHovered(m_Hub->GetInterface(), *m_Hub->GetMissionButton(0))) << "the pointer waits on it";
    PressPad(kFire);
    const SCampaignLevelMission& mission = *m_Campaign->GetStartLevel()->GetMission(0);
    ASSERT_NE(mission.m_Mission, nullptr) << "the written campaign names the pack's mission";
    EXPECT_NE(std::find(m_Fixture.m_Journal.begin(), m_Fixture.m_Journal.end(),
                        "start mission " + std::to_string(m_Campaign->GetStartLevel()->m_Id) + " " +
                            std::to_string(mission.m_Id)),
              m_Fixture.m_Journal.end())
        << "Fire on the mission starts it";
}

TEST_F(HubPadTest, OnlyAKeyOutsideEverySchemeShowsTheSchemeNotice)
{
    Press(kSchemeKey);
    Frame();
    Release(kSchemeKey);
    Frame();
    EXPECT_FALSE(m_Hub->IsNoticeOpen());
    Press(kStrayKey);
    Frame();
    Release(kStrayKey);
    Frame();
    ASSERT_TRUE(m_Hub->IsNoticeOpen());
    EXPECT_EQ(m_Hub->GetNoticeText(), "This key is not part of a Controller Scheme");
}
} // namespace
