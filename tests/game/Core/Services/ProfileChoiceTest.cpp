/*
 * Checks what AcceptPlayerProfile does when a player has picked a profile: refuse and remove a
 * local player whose profile is already in play, or announce the player and set up the slot. The
 * network and roster doubles write to one shared journal, so a row can state the expected calls of
 * both in a single ordered list. Each row also checks who is still in the roster afterwards.
 */
#include "GameStartDoubles.h"

#include "Core/Services/ProfileChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace GameStartTesting;

namespace
{

constexpr ProfileId kAna = {0xA1, 0x7E};
constexpr ProfileId kBo = {0xB0};

TEST(ProfileChoice, AProfileAlreadyPlayedHereRemovesThePlayerElseTheOtherComputersLearnOfIt)
{
    struct SPlayer
    {
        int32_t slot;
        bool local;
        // Empty means no profile was chosen; two empty ones do not count as equal, as the fourth
        // row shows.
        std::optional<ProfileId> profile;
    };
    const struct
    {
        const char* what;
        std::vector<SPlayer> others;
        SPlayer chooser;
        bool withNetwork;
        bool accepted;
        // Compared as a whole, so an extra call or a different order fails too. For slot 1 the
        // network must use the slot before it sends the profile, and the campaign's slot change
        // comes last.
        Journal journal;
    } cases[] = {
        {"a second local player with the same profile leaves",
         {{0, true, kAna}},
         {1, true, kAna},
         true,
         false,
         {"campaign remove player 1"}},
        {"the same profile on another computer's player also counts",
         {{3, false, kAna}},
         {1, true, kAna},
         true,
         false,
         {"campaign remove player 1"}},
        {"a profile of its own is sent and the slot put in use",
         {{0, true, kBo}},
         {1, true, kAna},
         true,
         true,
         {"network use slot 1", "network send profile of slot 1", "campaign slot 1 local"}},
        {"players without a profile do not share one",
         {{0, true, std::nullopt}},
         {2, true, std::nullopt},
         true,
         true,
         {"network use slot 2", "network send profile of slot 2", "campaign slot 2 local"}},
        {"another computer's player is never removed here and its menu is remote",
         {{0, true, kAna}},
         {2, false, kAna},
         true,
         true,
         {"campaign slot 2 remote"}},
        {"without a network object there is no one to tell",
         {},
         {0, true, kAna},
         false,
         true,
         {"campaign slot 0 local"}},
    };
    for (const auto& c : cases)
    {
        Journal journal;
        CRecordingNetwork network(journal);
        CFakeRoster campaign(journal);
        // The others join before the chooser, so their profiles are already in play when the
        // chooser is judged.
        for (const SPlayer& other : c.others)
        {
            campaign.Add(other.slot, other.local, other.profile);
        }
        CFakePlayer& chooser = campaign.Add(c.chooser.slot, c.chooser.local, c.chooser.profile);

        EXPECT_EQ(AcceptPlayerProfile(chooser, c.withNetwork ? &network : nullptr), c.accepted) << c.what;
        EXPECT_EQ(journal, c.journal) << c.what;
        // Looks the player up by slot instead of using the chooser reference, because a refused
        // player has been taken out of the roster by now.
        EXPECT_EQ(campaign.GetPlayer(c.chooser.slot) != nullptr, c.accepted) << c.what;
        for (const SPlayer& other : c.others)
        {
            EXPECT_NE(campaign.GetPlayer(other.slot), nullptr) << c.what << ": the first player stays";
        }
        if (c.accepted && c.chooser.local && c.withNetwork)
        {
            // Compares addresses: the network must hold the campaign's own controller for that
            // slot, not another one.
            EXPECT_EQ(network.m_SlotControllers.at(c.chooser.slot),
                      &campaign.m_Controllers[static_cast<size_t>(c.chooser.slot)])
                << c.what << ": the network drives the slot's hub controller";
        }
    }
}

} // namespace
