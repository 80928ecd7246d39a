#pragma once

#include "Campaign/CampaignDigest.h"

#include "Network/NetPacket.h"

#include <cstddef>
#include <optional>
#include <string>

// The campaign a host plays, as it tells each computer it has just admitted: the pack's file name and the
// SHA-1 digest of its file, by which the joiner finds the same campaign or copies it.
struct SNetCampaignInfo
{
    // A pack's file name is a leaf such as "Name.game"; longer names are refused.
    static constexpr size_t kMaxFileName = 255;

    std::string m_FileName;
    CampaignDigest m_Digest{};
};

// The name as a NUL-terminated string, then the digest's 20 bytes.
void WriteCampaignInfo(Corvath::NetPacket& packet, const SNetCampaignInfo& info);
// Nothing when the payload does not hold exactly that, or the name is empty or no safe pack name.
std::optional<SNetCampaignInfo> ReadCampaignInfo(Corvath::NetPacket& packet);
