#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class CMission;

// One player's lines on the results page: the name in the player's colour and five of the mission's
// statistics, each "caption: value".
struct SPlayerResults
{
    static constexpr size_t kRows = 5;

    std::string m_Name;
    uint32_t m_Colour = 0;
    std::array<std::string, kRows> m_Rows{};
};

// What a mission's end shows: its result (CMission::kResult...) and a panel per player slot that flew.
struct SMissionResults
{
    int32_t m_Result = 0;
    std::array<std::optional<SPlayerResults>, 4> m_Players{};
};

// "Success", "Failure" or "Quit".
const char* MissionOutcomeText(int32_t result);

// Read while the mission ends, before its players leave it and hand their statistics to their profiles.
// A slot whose player is not a pilot of this game (a double, an empty seat) has no panel.
SMissionResults MissionResultsOf(const CMission& mission);
