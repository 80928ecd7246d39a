#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class ICampaignRoster;

inline constexpr size_t kProfileIdSize = 16;
// The identifier that a player profile keeps wherever it is played.
using ProfileId = std::array<uint8_t, kProfileIdSize>;

// A player of a campaign, in one of its slots. The player implements it.
class ICampaignPlayer
{
public:
    virtual ~ICampaignPlayer() = default;

    // Played on this computer.
    virtual bool IsLocal() const = 0;
    // 0 to 3.
    virtual int32_t GetSlot() const = 0;
    // Nothing before the player has chosen a profile.
    virtual std::optional<ProfileId> GetProfileId() const = 0;
    // The campaign that made the player.
    virtual ICampaignRoster& GetCampaign() const = 0;
};
