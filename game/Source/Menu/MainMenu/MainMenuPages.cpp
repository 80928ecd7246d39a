/*
 * Holds, for each main menu page, the header image and the page its Back leads to, and says which
 * pages open with a control focused. The page builders take headers and Back targets from this
 * table, so a page's way back is written once.
 */
#include "Menu/MainMenu/MainMenuPages.h"

#include <array>

namespace
{
constexpr const char* kHost = "Data/Menus/Host.png";
constexpr const char* kProfiles = "Data/Menus/Profiles.png";
constexpr const char* kOptions = "Data/Menus/Options.png";
constexpr const char* kControls = "Data/Menus/Controls.png";

// Indexed by the page's own value, so the rows must stand in the enum's order. A missing last row
// would be zero-filled: no header, and Back to PAGE_TITLE.
constexpr std::array<SPageFrame, kMainMenuPageCount> kPages{{
    {PAGE_TITLE, nullptr, PAGE_TITLE},
    {PAGE_PROFILES, kProfiles, PAGE_TITLE},
    {PAGE_PROFILE_VIEW, kProfiles, PAGE_PROFILES},
    {PAGE_CUSTOMIZE, "Data/Menus/Customize.png", PAGE_PROFILES},
    {PAGE_AWARDS, "Data/Menus/Awards.png", PAGE_PROFILES},
    {PAGE_HOST, kHost, PAGE_TITLE},
    {PAGE_OFFICIAL, kHost, PAGE_HOST},
    {PAGE_CUSTOM, kHost, PAGE_HOST},
    {PAGE_ARCADE, kHost, PAGE_HOST},
    {PAGE_NETWORK_GAME, kHost, PAGE_HOST},
    {PAGE_JOIN, "Data/Menus/Join.png", PAGE_TITLE},
    {PAGE_DOWNLOAD, "Data/Menus/Download.png", PAGE_TITLE},
    {PAGE_EDITOR, "Data/Menus/Editor.png", PAGE_TITLE},
    {PAGE_OPTIONS, kOptions, PAGE_TITLE},
    {PAGE_GRAPHICS, "Data/Menus/Graphics.png", PAGE_OPTIONS},
    {PAGE_SOUND, "Data/Menus/Sound.png", PAGE_OPTIONS},
    {PAGE_NETWORK, "Data/Menus/Network.png", PAGE_OPTIONS},
    {PAGE_CONTROLS, kControls, PAGE_OPTIONS},
    {PAGE_CONTROLLER_SETUP, kControls, PAGE_CONTROLS},
    {PAGE_RESULTS, nullptr, PAGE_PROFILES},
}};
} // namespace

const SPageFrame& PageFrameOf(const EMainMenuPage page)
{
    // A value past the table gets the title's row, so the reference is valid for any input: 25
    // yields no header and PAGE_TITLE.
    return kPages[page < kPages.size() ? page : PAGE_TITLE];
}

bool FocusesFirstControl(const EMainMenuPage page)
{
    return page == PAGE_HOST || page == PAGE_JOIN || page == PAGE_DOWNLOAD || page == PAGE_RESULTS;
}
