#pragma once

#include <array>
#include <cstdint>

// The forms of the Info section: the three texts; then the difficulties; then also the matching-save flag
// before them.
enum class ECampaignInfoForm
{
    Texts,
    Difficulties,
    MatchingSave,
};

// What a campaign file of one version holds. The campaign file grew field by field; each version is one
// generation of the layout, and the one reader reads every generation by these differences. Only the
// current version is written, so an older file saved again is upgraded.
struct SCampaignLayout
{
    uint32_t m_Version;
    // Offsets in the header: 10, 13 or 14. The sections of the slots beyond are absent.
    uint32_t m_SectionCount;
    ECampaignInfoForm m_Info;
    // Without it a level is Visible.
    bool m_LevelState;
    // Without it a path keeps the default disabled colour.
    bool m_PathDisabledColour;
    // Without it the backdrop stands still at speed 1.
    bool m_MapBackdrop;
    // Without it the default object set is loaded into slot 1.
    bool m_ObjectSets;
    // Without it the Objects section is not read.
    bool m_Objects;
    // Without it the Settings hold no starting components.
    bool m_StartingComponents;
    // A campaign without definitions of its own gets a copy of the game's.
    bool m_GameDefinitions;
    // Without it a cannon keeps gravity on.
    bool m_CannonGravity;
    // Without it a component's gravity spring is kDefaultGravitySpring.
    bool m_GravitySpring;
    // The reader logs a line before the table and each section.
    bool m_Logged;
};

inline constexpr const char* kDefaultObjectSet = "Objects/Mendrel.pak";
inline constexpr uint32_t kDefaultObjectSetSlot = 1;
inline constexpr float kDefaultGravitySpring = 4.0f;

// By version, 1 to 12.
inline constexpr std::array<SCampaignLayout, 12> kCampaignLayouts = {{
    // clang-format off
    //  version, slots, info, state, colour, backdrop, sets, objects, starting, definitions, gravity, spring, logged
    {1,  10, ECampaignInfoForm::Texts,        false, false, false, false, false, false, false, false, false, false},
    {2,  13, ECampaignInfoForm::Texts,        false, true,  false, false, false, false, true,  false, false, false},
    {3,  13, ECampaignInfoForm::Texts,        true,  true,  false, false, false, false, true,  false, false, false},
    {4,  13, ECampaignInfoForm::Texts,        true,  true,  false, false, false, true,  true,  false, false, true},
    {5,  13, ECampaignInfoForm::Difficulties, true,  true,  false, false, false, true,  true,  false, false, true},
    {6,  13, ECampaignInfoForm::MatchingSave, true,  true,  false, false, false, true,  true,  false, false, true},
    {7,  13, ECampaignInfoForm::MatchingSave, true,  true,  false, false, true,  true,  true,  false, false, true},
    {8,  14, ECampaignInfoForm::MatchingSave, true,  true,  false, false, true,  true,  true,  false, false, true},
    {9,  14, ECampaignInfoForm::MatchingSave, true,  true,  false, true,  true,  true,  true,  false, false, true},
    {10, 14, ECampaignInfoForm::MatchingSave, true,  true,  false, true,  true,  true,  true,  true,  false, true},
    {11, 14, ECampaignInfoForm::MatchingSave, true,  true,  false, true,  true,  true,  true,  true,  true,  true},
    {12, 14, ECampaignInfoForm::MatchingSave, true,  true,  true,  true,  true,  true,  true,  true,  true,  true},
    // clang-format on
}};

// The layout of the version; null for a version no file has.
inline const SCampaignLayout* FindCampaignLayout(const uint32_t version)
{
    return version >= 1 && version <= kCampaignLayouts.size() ? &kCampaignLayouts[version - 1] : nullptr;
}

// The summary reads any version from 6 on in the form of version 6.
inline ECampaignInfoForm CampaignInfoForm(const uint32_t version)
{
    constexpr uint32_t kDifficultiesVersion = 5;
    constexpr uint32_t kMatchingSaveVersion = 6;
    return version >= kMatchingSaveVersion   ? ECampaignInfoForm::MatchingSave
           : version >= kDifficultiesVersion ? ECampaignInfoForm::Difficulties
                                             : ECampaignInfoForm::Texts;
}
