#pragma once

// The session's side of a mission on this computer: the notices that it loaded and left the mission, and
// the other players' readiness with the host's start signal.
class IMissionPeers
{
public:
    virtual ~IMissionPeers() = default;
    virtual void MissionLoaded() = 0;
    virtual void LeaveMission() = 0;
    virtual bool AreAllPlayersReady() = 0;
    virtual bool IsHosting() const = 0;
    // The host's signal that the mission starts.
    virtual void SendStart() = 0;
};
