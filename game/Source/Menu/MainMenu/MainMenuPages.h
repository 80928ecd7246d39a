#pragma once

#include <cstddef>
#include <cstdint>

// The pages of the main menu, in the order they are made.
enum EMainMenuPage : uint32_t
{
    PAGE_TITLE = 0,
    PAGE_PROFILES,
    PAGE_PROFILE_VIEW,
    PAGE_CUSTOMIZE,
    PAGE_AWARDS,
    PAGE_HOST,
    PAGE_OFFICIAL,
    PAGE_CUSTOM,
    PAGE_ARCADE,
    PAGE_NETWORK_GAME,
    PAGE_JOIN,
    PAGE_DOWNLOAD,
    PAGE_EDITOR,
    PAGE_OPTIONS,
    PAGE_GRAPHICS,
    PAGE_SOUND,
    PAGE_NETWORK,
    PAGE_CONTROLS,
    PAGE_CONTROLLER_SETUP,
    PAGE_RESULTS,
};
inline constexpr size_t kMainMenuPageCount = 20;

// What a page shows at its top and where its Back leads.
struct SPageFrame
{
    EMainMenuPage page;
    const char* header; // the header image, null for none
    EMainMenuPage back; // the title page has none: itself
};

// Every page in page order.
const SPageFrame& PageFrameOf(EMainMenuPage page);

// Showing one of these focuses its first control; the others show with no control focused.
bool FocusesFirstControl(EMainMenuPage page);
