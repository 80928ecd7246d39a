#pragma once

#include "ProfileManager/PlayerProfile.h"

#include <array>

// An award a profile counts: its threshold (a rate, a fraction or -1 for an event), name and description.
struct SProfileAward
{
    float m_Threshold = 0.0f;
    const char* m_Name = "";
    const char* m_Description = "";
    // Whether the menus have shown it; clear at start.
    bool m_Shown = false;
};

using ProfileAwardTable = std::array<SProfileAward, SPlayerProfile::kAwardCount>;

// The 36 awards in the order of the profiles' counters.
ProfileAwardTable DefaultProfileAwards();
