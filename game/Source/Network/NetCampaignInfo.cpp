/*
 * Writes a campaign's pack file name and digest to a packet, name first, and reads them back in
 * the same order, giving nullopt unless the whole payload holds up.
 */
#include "Network/NetCampaignInfo.h"

#include "Campaign/CampaignSearch.h"
#include "Network/NetPayloadReader.h"

#include <algorithm>
#include <vector>

void WriteCampaignInfo(Corvath::NetPacket& packet, const SNetCampaignInfo& info)
{
    packet.WriteString(info.m_FileName);
    packet.WriteBytes(info.m_Digest);
}

std::optional<SNetCampaignInfo> ReadCampaignInfo(Corvath::NetPacket& packet)
{
    CNetPayloadReader reader(packet);
    SNetCampaignInfo info;
    info.m_FileName = reader.String(SNetCampaignInfo::kMaxFileName);
    const std::vector<uint8_t> digest = reader.Bytes(kCampaignDigestSize);
    // The name becomes a path of the downloads folder: only a safe leaf is taken.
    reader.Require(!info.m_FileName.empty() && IsAcceptableCampaignName(info.m_FileName));
    // Covers the name requirement as well as the reads. The digest's length is checked before the
    // copy, because m_Digest has a fixed size.
    if (!reader.Complete() || digest.size() != kCampaignDigestSize)
    {
        return std::nullopt;
    }
    std::copy(digest.begin(), digest.end(), info.m_Digest.begin());
    return info;
}
