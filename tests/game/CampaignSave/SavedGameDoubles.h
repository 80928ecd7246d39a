#pragma once

// A campaign to save and restore: definitions with a two-socket hull, and the campaign's saved game
// written into and read from memory.

#include "SavedGameBytes.h"

#include "Campaign/Campaign.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "PlayerShip/PlayerShip.h"

#include "CampaignDoubles.h"
#include "MemoryIoFile.h"

#include <memory>
#include <string>

namespace CampaignTesting
{

inline constexpr int32_t kTwoSocketHull = 10;
inline constexpr int32_t kBareHull = 11;
inline constexpr int32_t kEngine = 20;
inline constexpr int32_t kShield = 30;

// A hull of two sockets, a hull without sockets, an engine and a shield.
inline ComponentList SavedGameDefinitions()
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
    second.m_Number = 1;
    second.m_PreviewX = 1.0f;
    components.push_back(std::make_unique<CHullComponent>(desc(kTwoSocketHull, kComponentHull),
                                                          std::vector<SSocketDesc>{{}, second}));
    components.push_back(std::make_unique<CHullComponent>(desc(kBareHull, kComponentHull)));
    components.push_back(std::make_unique<CEngineComponent>(desc(kEngine, kComponentEngine)));
    components.push_back(std::make_unique<CShieldComponent>(desc(kShield, kComponentShield)));
    return components;
}

inline ProfileId KeyOf(const uint8_t first)
{
    ProfileId key{};
    for (size_t i = 0; i < key.size(); ++i)
    {
        key[i] = static_cast<uint8_t>(first + i);
    }
    return key;
}

// The smallest game with one player record: the key, then the words (money, inventory count and entries,
// hull, sockets). The record ends the file, after the other sections (131 bytes and the record's offset).
inline std::string GameWithPlayer(const ProfileId& key, const std::vector<uint32_t>& words)
{
    SavedGameSections sections = SmallestSavedSections();
    sections[2].clear();
    for (const uint32_t word : {0u, 1u, 131u + 4u})
    {
        PutU32(sections[2], word);
    }
    for (const uint8_t byte : key)
    {
        sections[7].push_back(static_cast<char>(byte));
    }
    for (const uint32_t word : words)
    {
        PutU32(sections[7], word);
    }
    return SavedGameFile(sections);
}

// A record of the profile holding clones of the campaign's definitions of the ids, in that order.
inline SCampaignPlayer& RecordHolding(CCampaign& campaign, const ProfileId& key,
                                      const std::vector<int32_t>& ids)
{
    SCampaignPlayer& record = campaign.FindOrCreatePlayerRecord(key);
    record.m_Ship->SetHull(nullptr);
    record.m_Inventory.clear();
    for (const int32_t id : ids)
    {
        record.m_Inventory.push_back(campaign.FindComponent(static_cast<uint32_t>(id))->Clone());
    }
    return record;
}

struct SSavedGameFixture : SCampaignFixture
{
    SSavedGameFixture()
    {
        m_Definitions = SavedGameDefinitions();
        m_Host.m_Name = "MyGame";
    }

    // A new campaign of the definitions, initialised.
    std::unique_ptr<CCampaign> MakeNewCampaign()
    {
        auto campaign = MakeCampaign();
        campaign->New();
        campaign->Initialize();
        return campaign;
    }
};

// What the campaign writes as its saved game into a file that holds at most capacity bytes.
inline std::string WrittenState(const CCampaign& campaign, bool* written = nullptr,
                                const size_t capacity = std::string::npos)
{
    auto bytes = std::make_shared<std::string>();
    MemoryFileOptions options;
    options.capacity = capacity;
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes, options));
    const bool result = campaign.WriteState(*file);
    const bool closed = file->Close();
    if (written != nullptr)
    {
        *written = result && closed;
    }
    return *bytes;
}

inline bool ReadStateBytes(CCampaign& campaign, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = campaign.ReadState(*file);
    file->Close();
    return read;
}

} // namespace CampaignTesting
