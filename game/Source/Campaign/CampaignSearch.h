#pragma once

#include "Campaign/CampaignDigest.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Where a campaign a host offers was found on this computer.
struct SCampaignFileChoice
{
    std::string path;
    std::string folder;

    bool operator==(const SCampaignFileChoice&) const = default;
};

// A campaign name from a host is joined to folders: only a safe leaf name that ends in ".game" is taken.
bool IsAcceptableCampaignName(std::string_view name);

bool IsBuiltInDigest(const CampaignDigest& digest, std::span<const CampaignDigest> builtInDigests);

// The campaign file whose content has the digest, searched in order: the built-in campaign of that name
// when the digest is a built-in one; else the download cache file named by the digest; then the campaign of
// that name copied from a host into the downloads folder; then the player's own campaign of that name. A
// cached file with another digest is deleted; a built-in file with another digest is left alone and the cache
// is not tried. Nothing when no file matches or the name is not acceptable.
std::optional<SCampaignFileChoice> FindCampaignFile(std::string_view name, const CampaignDigest& digest,
                                                    std::span<const CampaignDigest> builtInDigests);
