#pragma once

// The session's side of a campaign on this computer: whether it hosts the game, and how it leaves it.
class ICampaignSession
{
public:
    virtual ~ICampaignSession() = default;
    virtual bool IsHosting() const = 0;
    // Drops every connection.
    virtual void StopHosting() = 0;
    virtual void Disconnect() = 0;
};
