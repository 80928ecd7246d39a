#pragma once

#include <array>
#include <cstddef>

namespace Corvath
{
class CStaticText;
class IFrame;
} // namespace Corvath

class CMenuPageBuilder;

// One player's panel of the results page: a group box titled "Player", its "Results" heading and five rows.
struct SResultsPanel
{
    static constexpr size_t kRows = 5;

    Corvath::IFrame* m_Box = nullptr;
    Corvath::CStaticText* m_Heading = nullptr;
    std::array<Corvath::CStaticText*, kRows> m_Rows{};
};

// The controls of a results page: "Mission Status:" over the outcome ("Success" as made), a "Continue"
// button at the foot and a panel per player slot in the four corners, in slot order NW, NE, SW, SE.
struct SResultsPage
{
    Corvath::CStaticText* m_Status = nullptr;
    Corvath::CStaticText* m_Outcome = nullptr;
    Corvath::IFrame* m_Continue = nullptr;
    std::array<SResultsPanel, 4> m_Panels{};
};

// Lays the results page out on the page (an interface of scale 12: 24 units high); what the skin cannot
// make is left null.
SResultsPage BuildResultsPage(const CMenuPageBuilder& builder, Corvath::IFrame* page);
