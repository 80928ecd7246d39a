#pragma once

#include "Network/NetSession.h"

#include <optional>
#include <string>

struct SGameConfig;

// What hosting needs to know of a campaign: its summary and the pack file that joining computers get.
struct SHostedCampaign
{
    std::string name;
    std::string fileName;
    std::string description;
    std::string author;
    std::string packPath;
};

// The record of the hosted game: the campaign's summary, the configured host name and port, the password
// flag when a host password is set, the start time from the clock and the digest of the pack file.
// Nothing, with a logged error, when the pack file does not open.
std::optional<SNetSession> MakeHostedSession(const SHostedCampaign& campaign, const SGameConfig& config,
                                             double clockSeconds);
