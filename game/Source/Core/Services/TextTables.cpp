/*
 * Holds fixed texts in constant arrays and hands them out by index. The three lookup functions
 * differ in how they treat an index outside their table: LoadingTip wraps around, LoadingText
 * returns an empty text, and DifficultyName falls back on a name that is not in its array. All of
 * them return pointers to string literals, which stay valid for the whole run and must not be
 * freed or written to. Nothing here keeps state, so calls may come in any order.
 */
#include "Core/Services/TextTables.h"

#include <cstddef>

namespace
{
// The length is fixed by kLoadingTipCount in the header, which is also the divisor in LoadingTip.
// When adding or removing a tip, change the count too: an extra tip does not compile, but a
// missing one leaves a null pointer at the end that LoadingTip would hand out.
constexpr std::array<const char*, kLoadingTipCount> kLoadingTips = {
    "Customize your controls using the main menu or the pause menu.",
    "Use the FIRE button to select things in menus.",
    "Use the SWAP button to cancel things in menus.",
    "Use the START button to pause the game.",
    "Make your own profile in the main menu.",
    "Change your ship's color in the profile menu.",
    "Customize your ship's emblem in the profile menu.",
    "Change your aim sensitivity in the profile menu.",
    "Customize your action wheel in the profile menu.",
    "Select different control styles in the profile menu.",
    "Collect money to buy new ships and equipment.",
    "Trade items and money with other players.",
    "Buy new ships and equipment in the shop.",
    "In the shop, click the + to buy items quickly.",
    "In the shop, click the - to sell items quickly.",
    "Unused items sell for their full value.",
    "Unlock new equipment by finding blueprints in missions.",
    "When you buy new items, don't forget to equip them.",
    "Change your ship by clicking the hull icon on the equip screen.",
    "Equipment comes in three sizes: Small, medium, and large.",
    "Larger equipment can not be equipped to a smaller ship socket.",
    "Equip a variety of weapons to be ready for any challenge.",
    "View all your ship's stats by clicking the Advanced button on the equip screen.",
    "Use the auto equip button to make equipping faster.",
    "Every ship has a different strength.",
    "Shield and battery regenerate slowly over time.",
    "Battery regenerates much faster if you stop firing.",
    "Equip a better engine to fly faster.",
    "Equipping lots of weapons will slow you down.",
    "Equip artifacts to add a bonus to your ship's stats.",
    "Hold the fire button to fire continuously.",
    "Use special weapons strategically.",
    "Bullets don't cost battery to use.",
    "Missiles explode and damage all nearby objects.",
    "Missiles can be grabbed with the gravity beam.",
    "Fireballs bounce when they hit objects.",
    "Fireballs grow when they hit other fireballs.",
    "Fireballs block bullets.",
    "Fireballs can be grabbed with the gravity beam.",
    "Lasers can shoot through things.",
    "Shock weapons damage all nearby enemies.",
    "Wave beams get bigger as they move.",
    "Wave beams split into smaller waves when they hit something.",
    "Wave beams block lasers.",
    "Repair bots heal all nearby ships.",
    "Special weapons require battery power.",
    "The dash ability gives your ship a burst of speed.",
    "Check mission objectives before starting or in the options screen.",
    "Try missions again to complete all objectives.",
    "Complete all objectives to unlock secrets.",
    "Your progress saves automatically.",
    "Use the aim cursor to turn your ship and shoot anywhere.",
    "Hold the SWAP button to use the action wheel.",
    "Use the action wheel to change weapons.",
    "Tap SWAP to toggle to your last weapon.",
    "Aim at an enemy and fire to lock on.",
    "A colored outline will show what enemy you are locked on to.",
    "While locked on, you can adjust your aim to hit moving targets.",
    "If you fly offscreen, an arrow will show where you are.",
    "If you fly offscreen, get back on before the timer runs out.",
    "Enemies sometimes drop money and powerups.",
    "In adventure missions, you're free to explore at your own pace.",
    "White numbers show how much damage was dealt to enemies.",
    "Red numbers show how much damage you've taken.",
    "Green numbers show how much shield has been repaired.",
    "Blue numbers show how much battery has been recharged.",
    "Yellow numbers show how much money you've collected.",
    "Touch or shoot buttons to activate them.",
    "Touch or gravity levers to activate them.",
    "The gravity beam allows you to grab objects.",
    "A colored circle shows the gravity beam's range.",
    "Gravity beam objects and use them as a shield.",
    "Gravity beam enemies to get them to shoot their allies.",
    "Missile enemies follow you around.",
    "Shock enemies spawn smaller shock enemies when destroyed.",
    "Wave enemies regenerate their shields.",
    "Exploding mines stick to you if you touch them.",
    "Remove mines using the gravity beam.",
    "Upgrade your ship if you find a level too difficult.",
    "Team up with friends to conquer challenging levels.",
    "If you find a group of enemies hard, try different weapons.",
    "Make new levels using the editor.",
    "Check online for new levels made by other players.",
    "Visit www.quarntessel.invalid for news, updates and new levels.",
};

// The position is the step number, so the order of the rows is the order of the steps. Steps 0 to
// 13 have a text; the last two rows hold their own index as text, which keeps the array at the
// sixteen entries shared by all three screens.
constexpr std::array<const char*, kLoadingTextCount> kStartUpTexts = {
    "Connecting System",
    "Initializing Command Display",
    "Opening Galactic Rift",
    "Establishing NavLock_G+",
    "Warping to Galaxy",
    "Establishing NavLock_S+",
    "Warping to Sector",
    "Preparing Battle Craft",
    "Launching Fleet",
    "Alerting Command Core",
    "Performing SensorSweep_S+",
    "Performing SensorSweep_G+",
    "Syncing Battle Clocks",
    "Entering QuarnTessel",
    "14",
    "15",
};

// Seven steps have a text here, 0 to 6, and the rows from 7 on hold their own index.
constexpr std::array<const char*, kLoadingTextCount> kCampaignTexts = {
    "Opening Galactic Rift",
    "Establishing NavLock_G+",
    "Warping to Galaxy",
    "Scanning Sectors",
    "Awakening Stasis Pilots",
    "Deploying Fleet",
    "Entering QuarnTessel",
    "7",
    "8",
    "9",
    "10",
    "11",
    "12",
    "13",
    "14",
    "15",
};

// Steps 0 to 5 have a text, and so does the last one, 15, which stands apart from the rest. Rows 6
// to 14 hold their index and keep that last text in its place, so removing one of them would move
// it.
constexpr std::array<const char*, kLoadingTextCount> kMissionTexts = {
    "Opening Galactic Rift",
    "Establishing NavLock_S+",
    "Warping to Sector",
    "Scanning Sector",
    "Awaiting Fleet",
    "Entering QuarnTessel",
    "6",
    "7",
    "8",
    "9",
    "10",
    "11",
    "12",
    "13",
    "14",
    "Waiting for other players",
};

// The fifth name, "Very Hard", is not in this array because DifficultyName returns it for whatever
// the array does not cover. A name added here takes over its bit from that fallback.
constexpr std::array<const char*, 4> kDifficultyNames = {"Very Easy", "Easy", "Normal", "Hard"};
} // namespace

const char* LoadingTip(uint32_t i)
{
    // The remainder is computed unsigned, so any 32-bit value is a valid argument and a caller can
    // pass a running counter or a random number unreduced. For example, 84 gives the first tip
    // again, and 100 gives entry 16, the one about blueprints.
    return kLoadingTips[i % kLoadingTipCount];
}

const char* LoadingText(LoadingScreen screen, int i)
{
    // One check serves all three tables because they share the same length; the casts to size_t
    // below rely on it having ruled out negative values.
    if (i < 0 || i >= kLoadingTextCount)
    {
        return "";
    }
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a screen is added.
    switch (screen)
    {
    case LoadingScreen::StartUp:
        return kStartUpTexts[static_cast<size_t>(i)];
    case LoadingScreen::Campaign:
        return kCampaignTexts[static_cast<size_t>(i)];
    case LoadingScreen::Mission:
        return kMissionTexts[static_cast<size_t>(i)];
    }
    // Reached only when the argument holds a value that is none of the enumerators.
    return "";
}

const char* DifficultyName(int bit)
{
    // Negative bits are tested first, before the cast to size_t could turn them into huge indexes.
    // Bits -1 and 4 therefore both give "Very Hard", while 2 gives "Normal".
    return bit >= 0 && bit < static_cast<int>(kDifficultyNames.size())
               ? kDifficultyNames[static_cast<size_t>(bit)]
               : "Very Hard";
}
