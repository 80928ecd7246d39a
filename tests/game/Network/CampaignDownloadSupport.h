#pragma once

#include "Campaign/CampaignDigest.h"
#include "Network/MainMenuNetwork.h"
#include "Network/RemoteCampaignDownload.h"
#include "Network/Sha1.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// The main menu as a download sees it: the last progress shown and how the join ended.
class DownloadMenu final : public IMainMenuNetwork
{
public:
    void OnJoinFailed(int code) override { m_Failed = code; }
    void OnHostLeft() override {}
    void ShowDownloadProgress(float fraction, float kilobytesPerSecond) override
    {
        ++m_ProgressCalls;
        m_Fraction = fraction;
        m_Rate = kilobytesPerSecond;
    }
    void NumberGameEntry(const std::shared_ptr<SNetSession>&) override {}
    void AddGameEntry(const std::shared_ptr<SNetSession>&) override {}
    void OnGameInfo(const std::shared_ptr<SNetSession>&) override {}
    void OnGameLost(const std::shared_ptr<SNetSession>&) override {}

    std::optional<int> m_Failed;
    int m_ProgressCalls = 0;
    float m_Fraction = 0.0f;
    float m_Rate = 0.0f;
};

// Limits for copies in tests, whose clock runs apart from real time: a host starved by a loaded machine is
// still waited for. The time limits themselves are tested on the download with a clock of the test's.
inline CRemoteCampaignDownload::SLimits PatientLimits(uint64_t maxBytes = uint64_t{256} * 1024 * 1024)
{
    CRemoteCampaignDownload::SLimits limits;
    limits.m_MaxBytes = maxBytes;
    limits.m_ReplySeconds = 3600.0;
    limits.m_StallSeconds = 3600.0;
    return limits;
}

inline CampaignDigest DigestOf(const std::vector<uint8_t>& bytes)
{
    Corvath::Sha1Context context;
    Corvath::Sha1Input(context, bytes.data(), bytes.size());
    CampaignDigest digest{};
    Corvath::Sha1Result(context, digest.data());
    return digest;
}

// The file's bytes; nothing when it does not open.
inline std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
