/*
 * Builds a campaign around the real hub for each test and lets the test play it without a window.
 * SetUp makes profiles, controllers and services, then the campaign, whose hub factory leaves a
 * raw pointer in m_Hub for the helpers. Keys travel from the fake keyboard through the controllers
 * into the hub's Update, while clicks, popup answers and profile choices are fired straight at the
 * controls. What the hub asks of the outside is recorded in members such as m_Net.m_Sent, m_Stored
 * and m_Exits. Services the hub receives must be configured before the campaign is made.
 */
#pragma once

#include "../../NamedTexture.h"
#include "CampaignDoubles.h"
#include "FakeInputDevice.h"
#include "GameStartDoubles.h"
#include "TempFolder.h"

#include "Campaign/Campaign.h"
#include "Core/HubDeals.h"
#include "Core/HubMenuMirror.h"
#include "Core/HubNetwork.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubCaptions.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "Input/GameController.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HubTesting
{

// A missing control gives "(none)", so a comparison fails with a readable message instead of
// crashing. Colour tags are part of the returned text.
inline std::string TextOf(const Corvath::CStaticText* text)
{
    return text != nullptr ? text->GetText() : "(none)";
}

// The network layer as the hub tells it what happens and asks it about the host's connections.
class CHubNetworkDouble final : public IHubNetwork
{
public:
    void SendPlayerReady(const int32_t slot) override { m_Sent.push_back("ready " + std::to_string(slot)); }
    void SendPlayerUnready(const int32_t slot) override
    {
        m_Sent.push_back("unready " + std::to_string(slot));
    }
    void SendCampaignPlayers() override { m_Sent.push_back("players"); }
    void SendCampaignSettings() override { m_Sent.push_back("settings"); }
    size_t GetConnectionCount() const override { return m_Connections.size(); }
    SHubConnection GetConnection(const size_t index) const override
    {
        // An index past the end gives a default connection, so a reader that runs too far gets no
        // invalid memory.
        return index < m_Connections.size() ? m_Connections[index] : SHubConnection{};
    }
    int32_t GetPlayerConnection(const int32_t slot) const override
    {
        // A slot outside 0 to 3 answers -1, the same as a slot that was given no connection.
        return slot >= 0 && slot < 4 ? m_SlotConnections[static_cast<size_t>(slot)] : -1;
    }
    void CloseConnectionBySerial(const uint32_t serial) override
    {
        // The request is written down and nothing else: m_Connections keeps its entry, so a test
        // that wants the computer gone has to remove it.
        m_Sent.push_back("close " + std::to_string(serial));
    }
    void RefuseAddress(const uint32_t address) override
    {
        m_Sent.push_back("refuse " + std::to_string(address));
    }
    void SetHubEvents(IHubEvents* const events) override { m_Events = events; }
    bool RequestTrade(const int32_t slot, const EHubTradeStep step, const uint32_t item,
                      const uint32_t value) override
    {
        // The step is used as an index, so its values must stay 0 to 2 in this order. Step 0 of
        // slot 1 with item 5 and value 100 is recorded as "trade 1 offer 5 100".
        constexpr const char* kSteps[] = {"offer", "pick", "cancel"};
        m_Sent.push_back(std::string("trade ") + std::to_string(slot) + " " + kSteps[static_cast<int>(step)] +
                         " " + std::to_string(item) + " " + std::to_string(value));
        return true;
    }

    // Every message in the order it was sent, as short text that tests compare whole or by its
    // first or last entry.
    std::vector<std::string> m_Sent;
    std::vector<SHubConnection> m_Connections;
    std::array<int32_t, 4> m_SlotConnections{-1, -1, -1, -1};
    IHubEvents* m_Events = nullptr;
};

// A campaign with the real hub and real players, three profiles in a working folder of its own, and four
// player controllers on one fake keyboard: action a of controller c is key 16 * c + a. The base is the
// test fixture it builds on.
template <typename Base> class HubRigOf : public Base
{
protected:
    static constexpr uint32_t kActions = 20;
    static constexpr uint32_t kStart = 10;
    static constexpr uint32_t kOk = 8;
    static constexpr uint32_t kBack = 9;

    void SetUp() override
    {
        // The path is relative and lands in the test's own folder, because m_InFiles was
        // constructed before SetUp runs.
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles = std::make_unique<CProfileManager>();
        m_Profiles->LoadAll();
        // New profiles get colours of chance; these keep theirs, whatever ran before.
        const std::pair<const char*, uint32_t> profiles[] = {
            {"Ana", 0xFFE05030u}, {"Bo", 0xFF30C0E0u}, {"Cy", 0xFFD040C0u}};
        for (const auto& [name, colour] : profiles)
        {
            SPlayerProfile* const profile = m_Profiles->CreateProfile(name);
            // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
            // profile missing.
            ASSERT_NE(profile, nullptr) << name;
            profile->m_Colour1 = colour;
            profile->m_Colour2 = 0xFFFFFFFFu;
        }
        for (size_t pad = 0; pad < m_Pads.size(); ++pad)
        {
            m_Pads[pad].SetControlCount(kActions);
            // All four controllers read the same keyboard; which of them reacts is decided by the
            // key bound below.
            m_Pads[pad].AddDevice(&m_Keys);
            for (uint32_t action = 0; action < kActions; ++action)
            {
                m_Pads[pad].AddBinding(action, 0, KeyOf(pad, action));
            }
        }
        m_CoreNet.m_Hosting = true;
        m_Fixture.m_Maker = &m_Makers;
        m_Fixture.m_MakeHub = [this](CCampaign& campaign)
        {
            auto hub = std::make_unique<CCampaignMenu>(campaign, Services());
            // The owning pointer is handed on to the campaign, so m_Hub is valid as long as that
            // owner keeps the hub. The factory runs again for every new campaign and replaces it.
            m_Hub = hub.get();
            return hub;
        };
        // The last chance for a derived fixture to change what the campaign is made from.
        ConfigureCampaign(m_Fixture);
        m_Campaign = m_Fixture.MakeCampaign();
        m_Campaign->New();
        m_Campaign->Initialize();
        // The same size as the display in the services.
        m_Hub->Resize(1280, 720, 0, 0);
        m_Hub->RefreshPlayerMenus();
    }

    void TearDown() override
    {
        ReleaseWorld();
        // The mount table is shared by the whole process, so it is emptied for the test that
        // follows.
        Corvath::FsMountTable::Global().Destroy();
    }
    void ReleaseWorld()
    {
        // The campaign goes first, because its hub was given a plain pointer to the profile
        // manager. Neither m_Hub nor a menu may be used afterwards.
        m_Campaign.reset();
        m_Profiles.reset();
    }

    // Before the campaign is made.
    virtual void ConfigureCampaign(CampaignTesting::SCampaignFixture&) {}
    // Images that carry their names, and no font, unless the test draws.
    virtual MenuTextureLoader Loader() { return LoadNamedTexture; }
    virtual Corvath::CountedPtr<Corvath::CFont> Font() { return {}; }
    // No coin model, unless the test draws.
    virtual std::function<Corvath::CountedPtr<Corvath::CModel>()> CoinMaker() { return {}; }
    // This computer joins another's game: the campaign and the hub see a client.
    void BecomeClient()
    {
        // Two doubles carry the role, one asked by the campaign and one by the hub. Both must
        // change together, or the two would disagree about who is host.
        m_Fixture.m_Network.m_Hosting = false;
        m_CoreNet.m_Hosting = false;
    }
    void SetNetworked(const bool networked, const int32_t computers)
    {
        // The campaign hands its settings out as read-only. Writing through the reference changes
        // the campaign's own object, where a copy would have no effect on it.
        auto& settings = const_cast<SCampaignHostSettings&>(m_Campaign->GetHostSettings());
        settings.m_Networked = networked;
        settings.m_Computers = computers;
    }

    SCampaignMenuServices Services()
    {
        SCampaignMenuServices services;
        // This and the other pointers lead to members of the fixture, which therefore have to
        // outlive the hub.
        services.m_Clock = &m_Fixture.m_Game.m_SystemClock;
        services.m_DisplayWidth = 1280;
        services.m_DisplayHeight = 720;
        services.m_Devices = {&m_Keys};
        for (size_t pad = 0; pad < m_Pads.size(); ++pad)
        {
            services.m_Controllers[pad] = &m_Pads[pad];
        }
        // Loader, Font and CoinMaker are virtual and are called from SetUp, after construction, so
        // the overrides of a derived fixture take effect.
        services.m_Load = Loader();
        services.m_Font = Font();
        services.m_MakeCoin = CoinMaker();
        services.m_PlaySound = [this](const uint32_t id) { m_Sounds.push_back(id); };
        services.m_Profiles = m_Profiles.get();
        services.m_Network = &m_CoreNet;
        services.m_HubNetwork = &m_Net;
        // Read once while the hub is being made, as is the mirror below; setting the member later
        // does not reach these services.
        services.m_HubDeals = m_Deals;
        services.m_MenuMirror = m_MenuMirror;
        services.m_ControllerConfigured = [this](const int32_t pad)
        { return m_Configured[static_cast<size_t>(pad)]; };
        services.m_ProfileChosen = [this](ICampaignPlayer& player)
        {
            // Records the slot and accepts the choice.
            m_Chosen.push_back(player.GetSlot());
            return true;
        };
        services.m_ReturnToMainMenu = [this]() { ++m_MainMenuReturns; };
        services.m_ExitGame = [this]() { ++m_Exits; };
        services.m_StoreHostSettings = [this](const SHubHostSettings& settings)
        { m_Stored.push_back(settings); };
        services.m_BanAddress = [this](const uint32_t address) { m_Banned.push_back(address); };
        services.m_ComputerName = "Desk";
        services.m_HostPassword = "abc";
        return services;
    }

    static int32_t KeyOf(const size_t pad, const uint32_t action)
    {
        // Start is action 10, so for controller 1 it is key 16 + 10 = 26.
        return static_cast<int32_t>(16 * pad + action);
    }

    // One frame: the controllers read the keyboard as the core's input does, then the hub runs.
    void Frame()
    {
        // The controllers go first, so the hub sees a changed key in the same frame.
        for (Corvath::CGameController& pad : m_Pads)
        {
            pad.Update(0.0f, 0.016f);
        }
        m_Hub->Update();
    }
    // The key keeps its state after the call, so further frames count as holding it until it is
    // set again.
    void Hold(const size_t pad, const uint32_t action, const bool down)
    {
        m_Keys.Set(KeyOf(pad, action), down ? 1.0f : 0.0f);
        Frame();
    }
    // Down for a frame, then up for a frame: the release is the gesture.
    void Tap(const size_t pad, const uint32_t action)
    {
        Hold(pad, action, true);
        Hold(pad, action, false);
    }

    CPlayerCampaignMenu& Menu(const int32_t slot) const { return m_Hub->GetPlayerMenu(slot); }
    CPlayer* PlayerIn(const int32_t slot) const
    {
        // Null for an empty slot, and also for a player that is not a CPlayer.
        return dynamic_cast<CPlayer*>(m_Campaign->GetPlayer(slot));
    }
    // The controller joins and the player of the slot it lands in picks the profile of that name.
    void JoinAs(const size_t pad, const std::string& profile)
    {
        Tap(pad, kStart);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            // The new player is recognised by having no profile yet. The lowest such slot is
            // taken, so nobody else may still be choosing when this is called.
            if (Menu(slot).GetPlayer() != nullptr && Menu(slot).GetProfile() == nullptr)
            {
                Choose(slot, profile);
                return;
            }
        }
        ADD_FAILURE() << "controller " << pad << " found no slot";
    }
    void Choose(const int32_t slot, const std::string& profile)
    {
        for (Corvath::CListElement* const entry : Menu(slot).GetProfileList()->GetItems())
        {
            const auto* const held = static_cast<const SPlayerProfile*>(entry->GetUserPointer());
            // Entries without a profile, such as the placeholder for remote players, are passed
            // over.
            if (held != nullptr && held->m_Name == profile)
            {
                // Sends what a click on the entry would send, then returns at once, so the list is
                // not walked any further after its handlers have run.
                entry->FireEvent(Corvath::kListElementCode, 0);
                return;
            }
        }
        ADD_FAILURE() << "no entry for " << profile;
    }
    void Click(Corvath::IFrame* button) const
    {
        // Ends this helper and not the calling test, which carries on with its next line.
        ASSERT_NE(button, nullptr);
        button->FireEvent(Corvath::kButtonCode, 0);
    }
    // Presses the popup's button of that id.
    void Answer(Corvath::CPopup& popup, const int32_t id) const
    {
        for (size_t index = 0; index < popup.GetItemCount(); ++index)
        {
            // Compares the id and not the position, so the order of the buttons in a popup does
            // not matter.
            if (popup.GetItem(index)->m_Id == id)
            {
                popup.GetItem(index)->m_Button->FireEvent(Corvath::kButtonCode, 0);
                return;
            }
        }
        ADD_FAILURE() << "no button " << id;
    }

    TempFolder m_Files;
    // Declared after m_Files because it is built from its root; being destroyed in reverse order,
    // it also goes before the folder does.
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::unique_ptr<CProfileManager> m_Profiles;
    FakeInputDevice m_Keys{"Keys"};
    std::array<Corvath::CGameController, 4> m_Pads;
    std::array<bool, 4> m_Configured{true, true, true, true};
    CHubNetworkDouble m_Net;
    // Unset: this computer decides its deals; a test sets it before the hub is made.
    IHubDeals* m_Deals = nullptr;
    IHubMenuMirror* m_MenuMirror = nullptr;
    GameStartTesting::Journal m_CoreJournal;
    // Refers to m_CoreJournal, which must be declared above it.
    GameStartTesting::CRecordingNetwork m_CoreNet{m_CoreJournal};
    CPlayerMaker m_Makers{nullptr, nullptr};
    CampaignTesting::SCampaignFixture m_Fixture;
    std::unique_ptr<CCampaign> m_Campaign;
    CCampaignMenu* m_Hub = nullptr;
    std::vector<uint32_t> m_Sounds;
    std::vector<int32_t> m_Chosen;
    std::vector<SHubHostSettings> m_Stored;
    std::vector<uint32_t> m_Banned;
    int32_t m_MainMenuReturns = 0;
    int32_t m_Exits = 0;
};

using HubRig = HubRigOf<testing::Test>;

} // namespace HubTesting
