#pragma once

// The campaign a fuzzed saved game is laid over: the new campaign of a two-socket hull, an engine and a
// shield, with a second level joined by a path and an objective in each level's first slot.

#include "Campaign/Campaign.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignPath.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "File/FsFile.h"

#include "MemoryIoFile.h"
#include "TestGame.h"

#include <memory>
#include <string>

namespace SavedGameFuzzing
{

inline ComponentList Definitions()
{
    ComponentList components;
    const auto desc = [](const int32_t id, const uint32_t kind)
    {
        SComponentDesc made;
        made.m_Id = id;
        made.m_Kind = kind;
        return made;
    };
    SSocketDesc second;
    second.m_PreviewX = 1.0f;
    components.push_back(
        std::make_unique<CHullComponent>(desc(10, kComponentHull), std::vector<SSocketDesc>{{}, second}));
    components.push_back(std::make_unique<CEngineComponent>(desc(20, kComponentEngine)));
    components.push_back(std::make_unique<CShieldComponent>(desc(30, kComponentShield)));
    return components;
}

inline SCampaignServices ServicesOf(const ComponentList& definitions)
{
    SCampaignServices services;
    services.m_Components = &definitions;
    return services;
}

struct SFuzzCampaign
{
    SFuzzCampaign() : campaign(game.Setup(), ServicesOf(definitions))
    {
        campaign.New();
        SCampaignLevel& second = *campaign.CreateLevel();
        SCampaignPath& path = *campaign.CreatePath();
        path.Connect(0, campaign.GetLevel(0), 0);
        path.Connect(1, &second, 2);
        for (size_t i = 0; i < campaign.GetLevelCount(); ++i)
        {
            SCampaignLevel& level = *campaign.GetLevel(i);
            auto objective = std::make_unique<SObjective>();
            objective->m_Id = static_cast<int32_t>(SCampaignLevelMission::SummaryId(level.m_Id, 1, 1));
            level.AddMission()->m_Objectives.push_back(std::move(objective));
        }
    }

    GameTesting::SGameFixture game;
    ComponentList definitions = Definitions();
    CCampaign campaign;
};

// False when the campaign's saved game could not be written to memory.
inline bool WriteState(const CCampaign& campaign, std::string& bytes)
{
    auto written = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(written));
    const bool result = campaign.WriteState(*file);
    const bool closed = file->Close();
    bytes = *written;
    return result && closed;
}

inline bool ReadState(CCampaign& campaign, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = campaign.ReadState(*file);
    file->Close();
    return read;
}

} // namespace SavedGameFuzzing
