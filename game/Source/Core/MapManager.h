#pragma once

#include <memory>
#include <string>

class ICampaignEntry;

// The map catalogue as the core uses it to join a campaign found on this computer. The catalogue implements
// it.
class IMapManager
{
public:
    virtual ~IMapManager() = default;

    // A closed entry for the campaign pack with its missions; null when the pack or its summary does not
    // read.
    virtual std::unique_ptr<ICampaignEntry> ReadCampaignEntry(const std::string& fileName,
                                                              const std::string& folder) = 0;
};
