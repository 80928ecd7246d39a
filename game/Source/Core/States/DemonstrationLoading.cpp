/*
 * Builds the game that plays under the main menu, one piece per call, so that the caller can
 * spread the work out. The menu state owns the campaign and the mission; each step fetches them
 * from there again, and a failure clears them there, so the later steps find null and skip their
 * work. The steps have to run in rising order, because each works on what the earlier ones left.
 */
#include "Core/States/DemonstrationLoading.h"

#include "Core/Core.h"
#include "Core/States/DemonstrationSource.h"
#include "Core/States/MainMenuState.h"
#include "Mission/Mission.h"

#include "Toolbox/Log.h"
#include "Toolbox/RandGen.h"

#include <memory>

namespace
{
const Corvath::LogSource kLog{0x113, "Source/Core/States/DemonstrationLoading"};

// The values rise by one from 2, so kSetRunning is 9. A step inserted in the middle shifts those
// after it, and the numbers passed to PerformStep must follow.
enum EStep : int32_t
{
    kMakeCampaign = 2,
    kGiveEntry,
    kLoadCampaign,
    kPickMission,
    kLoadMission,
    kInitialiseMission,
    kStartMission,
    kSetRunning,
};
} // namespace

CDemonstrationLoading::CDemonstrationLoading(CCore* const core, CMainMenuState& mainMenu,
                                             IDemonstrationSource* const source, RandGen& generator)
    : m_Core(core), m_MainMenu(mainMenu), m_Source(source), m_Generator(generator)
{
}

void CDemonstrationLoading::PerformStep(const int32_t step)
{
    switch (step)
    {
    case kMakeCampaign:
        MakeCampaign();
        break;
    case kGiveEntry:
        GiveEntry();
        break;
    case kLoadCampaign:
        LoadCampaign();
        break;
    case kPickMission:
        PickMission();
        break;
    case kLoadMission:
        LoadMission();
        break;
    case kInitialiseMission:
        InitialiseMission();
        break;
    case kStartMission:
        StartMission();
        break;
    case kSetRunning:
        SetRunning();
        break;
    default:
        break;
    }
}

void CDemonstrationLoading::MakeCampaign()
{
    // Setting the campaign also deletes the mission and campaign held before, so repeating this
    // step starts afresh.
    m_MainMenu.SetDemonstrationCampaign(m_Source != nullptr ? m_Source->MakeCampaign() : nullptr);
}

void CDemonstrationLoading::GiveEntry()
{
    if (CGame* const campaign = m_MainMenu.GetDemonstrationCampaign())
    {
        // After step 2 there is a campaign only if m_Source made one, which is why the source is
        // used here without a null check.
        m_Source->GiveMainMenuEntry(*campaign);
    }
}

void CDemonstrationLoading::LoadCampaign()
{
    CGame* const campaign = m_MainMenu.GetDemonstrationCampaign();
    if (campaign != nullptr && !campaign->Load(false))
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The main menu's campaign does not load: it shows no mission");
        m_MainMenu.SetDemonstrationCampaign(nullptr);
    }
}

void CDemonstrationLoading::PickMission()
{
    CGame* const campaign = m_MainMenu.GetDemonstrationCampaign();
    if (campaign == nullptr)
    {
        return;
    }
    const uint32_t count = m_Source->GetMissionCount(*campaign);
    // Besides having nothing to pick, a count of zero would make the remainder below a division by
    // zero.
    if (count == 0)
    {
        return;
    }
    m_Generator.Next();
    // The remainder keeps the index below count: a seed of 17 with 5 missions picks index 2. If
    // the source returns null, the menu simply has no mission.
    m_MainMenu.SetDemonstrationMission(m_Source->MakeMission(*campaign, m_Generator.GetSeed() % count));
}

void CDemonstrationLoading::LoadMission()
{
    CMission* const mission = m_MainMenu.GetDemonstrationMission();
    if (mission != nullptr && !mission->Load(false))
    {
        DropMission("does not load");
    }
}

void CDemonstrationLoading::InitialiseMission()
{
    CMission* const mission = m_MainMenu.GetDemonstrationMission();
    if (mission != nullptr && !mission->Initialize())
    {
        DropMission("cannot be initialised");
    }
}

void CDemonstrationLoading::StartMission()
{
    CMission* const mission = m_MainMenu.GetDemonstrationMission();
    if (mission != nullptr && !mission->Start())
    {
        DropMission("does not start");
    }
}

// Straight into play: the demonstration has no ready and go phases.
void CDemonstrationLoading::SetRunning()
{
    CMission* const mission = m_MainMenu.GetDemonstrationMission();
    if (mission != nullptr)
    {
        mission->SetRunning();
    }
    if (m_Core != nullptr)
    {
        // This comes last, so the core is not given a game that is still being loaded. It also
        // runs when nothing was made, and the core's current games are then set to null.
        m_Core->SetCurrentCampaign(m_MainMenu.GetDemonstrationCampaign());
        m_Core->SetCurrentMission(mission);
    }
}

// The text completes the sentence in the log line, so it has to read on from "mission". The
// mission is deleted here, and the caller's own pointer to it must not be used afterwards.
void CDemonstrationLoading::DropMission(const char* const failure)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "The main menu's mission %s: it shows none", failure);
    m_MainMenu.SetDemonstrationMission(nullptr);
}
