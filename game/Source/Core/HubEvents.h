#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IPlayerSlotRecord;

// What the network layer tells the campaign hub while the hub is open, on the main thread.
class IHubEvents
{
public:
    static constexpr int32_t kNoComputer = -1;

    virtual ~IHubEvents() = default;

    // The host refused this computer's request for a slot for the record's player.
    virtual void OnAddPlayerRefused(const IPlayerSlotRecord& record) = 0;
    // A client: the host's list of computers, the host's own first, and per player slot the index of the
    // computer its player plays on (kNoComputer for an empty slot).
    virtual void OnHostComputers(const std::vector<std::string>& names,
                                 const std::array<int32_t, 4>& slotComputers) = 0;
    // The host: a joined computer's connection ended; its players have left their slots.
    virtual void OnComputerLeft(const std::string& name) = 0;
    // A player of another computer is ready, or withdrew.
    virtual void OnRemoteReady(int32_t slot, bool ready) = 0;
};
