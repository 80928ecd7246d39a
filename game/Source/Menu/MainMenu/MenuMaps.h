#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A saved game as the hosting lists show it: its file name without ".save", which is the game's name, and
// the summary stored in it.
struct SMenuSave
{
    std::string fileName;
    std::string gameName;
    int32_t difficulty = 1; // 1 (Very Easy) to 5 (Very Hard)
};

// A mission of a campaign as the Editor page lists it.
class IMenuMission
{
public:
    virtual ~IMenuMission() = default;

    // Its path inside the campaign's pack, such as "/Missions/Name.xmap".
    virtual std::string GetInnerPath() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetAuthor() const = 0;
    virtual std::string GetDescription() const = 0;
};

// A campaign of the map catalogue as the menus list it: its summary, its saved games and its missions.
class IMenuCampaign
{
public:
    virtual ~IMenuCampaign() = default;

    virtual std::string GetName() const = 0;
    virtual std::string GetAuthor() const = 0;
    virtual std::string GetDescription() const = 0;
    // The pack's file name, such as "Name.game".
    virtual std::string GetFileName() const = 0;
    // Bits 0 to 4 allow difficulties 1 to 5.
    virtual uint32_t GetDifficultyMask() const = 0;
    // The campaign's own name for a difficulty of 1 to 5.
    virtual std::string GetDifficultyName(int32_t difficulty) const = 0;

    virtual size_t GetSaveCount() const = 0;
    virtual const SMenuSave& GetSave(size_t index) const = 0;
    // Deletes the saved game's file and forgets it; false when the file could not be removed.
    virtual bool DeleteSave(size_t index) = 0;

    virtual size_t GetMissionCount() const = 0;
    virtual IMenuMission& GetMission(size_t index) = 0;
};

// The map catalogue as the menus use it. Names given here are safe leaf names the menu has checked.
class IMenuMaps
{
public:
    virtual ~IMenuMaps() = default;

    enum EList : uint32_t
    {
        LIST_OFFICIAL = 0, // the built-in campaigns
        LIST_USER,         // the player's own campaigns, which the Editor page manages
        LIST_ARCADE,
    };
    static constexpr size_t kListCount = 3;

    // What the catalogue answers to a rename or a new campaign.
    enum EResult : int32_t
    {
        RESULT_DONE = 0,
        RESULT_NOT_MOVED = 1, // the file could not be moved or made
        RESULT_NAME_TAKEN = 2,
        RESULT_NOT_CHANGED = 3, // a mission's name could not be changed
    };

    virtual size_t GetCampaignCount(EList list) const = 0;
    virtual IMenuCampaign& GetCampaign(EList list, size_t index) = 0;
    // The campaigns by file name, then each campaign's missions by name, both ignoring case.
    virtual void Sort() = 0;

    virtual int32_t NewCampaign(const std::string& name) = 0;
    // False when the campaign holds a mission of that name or the file cannot be made.
    virtual bool NewMission(IMenuCampaign& campaign, const std::string& name) = 0;
    virtual int32_t RenameCampaign(IMenuCampaign& campaign, const std::string& name) = 0;
    virtual int32_t RenameMission(IMenuCampaign& campaign, IMenuMission& mission,
                                  const std::string& name) = 0;
    // The campaign with its pack; the mission from its campaign's pack. The object is gone after success.
    virtual bool DeleteCampaign(IMenuCampaign& campaign) = 0;
    virtual bool DeleteMission(IMenuCampaign& campaign, IMenuMission& mission) = 0;
};

struct SNetSession;
class IJoinPageOutcomes;

// What the menus start outside themselves: hosting and joining.
class IMenuGames
{
public:
    virtual ~IMenuGames() = default;

    // Hosts the campaign, continuing the saved game or a new one (null).
    virtual void HostCampaign(IMenuCampaign& campaign, const SMenuSave* save) = 0;
    // Asks the network object to join a game of the Join list; false when it refuses.
    virtual bool JoinGame(const SNetSession& game) = 0;
    // Opens the connection to a typed address (network order) and port.
    virtual void JoinAddress(uint32_t address, uint16_t port) = 0;
    // The answer to the host's challenge of a protected game.
    virtual void AnswerPassword(const std::string& password) = 0;
    // Ends the connection of an abandoned join.
    virtual void Disconnect() = 0;
    // The Join page that hears how joins end and which games are found; null: none.
    virtual void AttachJoinPage(IJoinPageOutcomes* /*page*/) {}
    // The page is going: it hears nothing more, unless another page was attached since.
    virtual void DetachJoinPage(IJoinPageOutcomes* /*page*/) {}
    // Whether the Join page is shown, and so searches for games on the local network.
    virtual void SetJoinPageShown(bool /*shown*/) {}
};

// The level editors that the Editor page opens.
class IMenuEditors
{
public:
    virtual ~IMenuEditors() = default;

    // Opens the campaign, or one of its missions, in its editor; the menu waits until it is left.
    virtual void EditCampaign(IMenuCampaign& campaign) = 0;
    virtual void EditMission(IMenuCampaign& campaign, IMenuMission& mission) = 0;
};
