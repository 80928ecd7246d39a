#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr size_t kCampaignDigestSize = 20;
// The SHA-1 digest of a campaign pack's file, by which computers know a campaign.
using CampaignDigest = std::array<uint8_t, kCampaignDigestSize>;

// The digest as 40 upper-case hexadecimal digits: the name of its file in the download cache.
std::string DigestToHex(const CampaignDigest& digest);

// The digest of the file's whole content, opened through the mount table; nothing when it does not open.
std::optional<CampaignDigest> ComputeFileDigest(const char* path);
