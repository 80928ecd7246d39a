#pragma once

#include "Network/NetSession.h"

#include <memory>

class ICampaignEntry;
struct SCampaignSaveEntry;
struct SGameConfig;
struct SGameStarts;

// The record of a hosted game before its pack is read: the campaign's summary, the configured host name and
// port, the password flag when a host password is set and the start time from the clock.
SNetSession MakeHostedSession(const ICampaignEntry& campaign, const SGameConfig& config, double clockSeconds);

// Hosts the campaign: the record takes the digest of the campaign's pack file, which is offered to joining
// computers; the campaign's states are pushed and the network layer switched into host mode with the record.
// Null, having pushed and offered nothing, when the pack does not open, the entry is open already, or
// nothing can be played yet.
std::unique_ptr<SNetSession> HostCampaignStates(const SGameStarts& starts, const SGameConfig& config,
                                                double clockSeconds, ICampaignEntry& campaign,
                                                const SCampaignSaveEntry* save);
