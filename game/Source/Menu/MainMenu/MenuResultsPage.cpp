/*
 * Creates the controls of a results page and hands back their pointers, keeping no state of its
 * own. The status line, the outcome and the button are placed on the page itself, while each
 * panel's texts are placed inside its box. A slot number picks both the anchor and the corner of a
 * panel.
 */
#include "Menu/MainMenu/MenuResultsPage.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Interface/Control/StaticText.h"

#include <cstdint>
#include <string>
#include <utility>

namespace
{
// Half the interface's height, in units: the page's top edge.
constexpr float kTop = 12.0f;
constexpr float kTextWidth = 16.0f;
constexpr float kTextScale = 1.25f;
constexpr float kButtonWidth = 10.0f;

// Left panels start at x = -15.5 and right ones end at 15.5, so a width of 15 leaves the gap from
// -0.5 to 0.5 between them.
constexpr float kPanelWidth = 15.0f;
constexpr float kPanelHeight = 8.5f;
// Read with the same slot index as kPanelCorners, so both arrays must keep the same order.
constexpr std::array<uint32_t, 4> kPanelAnchors{Corvath::ANCHOR_NORTH_WEST, Corvath::ANCHOR_NORTH_EAST,
                                                Corvath::ANCHOR_SOUTH_WEST, Corvath::ANCHOR_SOUTH_EAST};
// Where each panel's anchored corner lies.
constexpr std::array<std::pair<float, float>, 4> kPanelCorners{
    std::pair{-15.5f, 9.0f}, std::pair{15.5f, 9.0f}, std::pair{-15.5f, -10.0f}, std::pair{15.5f, -10.0f}};
// Inside a panel, from its centre: the heading, then the rows one unit apart.
constexpr float kHeadingY = 2.5f;
constexpr float kFirstRowY = 1.5f;
constexpr float kPanelTextMargin = 3.0f;

SResultsPanel BuildPanel(const CMenuPageBuilder& builder, Corvath::IFrame* const page, const size_t slot)
{
    SResultsPanel panel;
    panel.m_Box = builder.AddGroupBox(page, "Player", kPanelCorners[slot].first, kPanelCorners[slot].second,
                                      kPanelWidth, kPanelHeight, kPanelAnchors[slot]);
    const float width = kPanelWidth - kPanelTextMargin;
    panel.m_Heading =
        builder.AddText(panel.m_Box, MenuColours::kNormal, "Results", 0.0f, kHeadingY, width, 1.0f);
    for (size_t row = 0; row < SResultsPanel::kRows; ++row)
    {
        // Row 0 reads "1" at y = 1.5 and row 4 reads "5" at y = -2.5, within the box's half height
        // of 4.25.
        panel.m_Rows[row] = builder.AddText(panel.m_Box, MenuColours::kNormal, std::to_string(row + 1), 0.0f,
                                            kFirstRowY - static_cast<float>(row), width, 1.0f);
    }
    return panel;
}
} // namespace

SResultsPage BuildResultsPage(const CMenuPageBuilder& builder, Corvath::IFrame* const page)
{
    SResultsPage results;
    results.m_Status = builder.AddText(page, MenuColours::kNormal, "Mission Status:", 0.0f, kTop, kTextWidth,
                                       kTextScale, Corvath::ANCHOR_NORTH);
    // One line height below the status, at y = 10.75; the upper panels start at 9.
    results.m_Outcome = builder.AddText(page, MenuColours::kHighlighted, "Success", 0.0f, kTop - kTextScale,
                                        kTextWidth, kTextScale, Corvath::ANCHOR_NORTH);
    for (Corvath::CStaticText* const text : {results.m_Status, results.m_Outcome})
    {
        // Either text is null when the skin could not make it.
        if (text != nullptr)
        {
            text->SetTextScale(kTextScale);
        }
    }
    results.m_Continue = builder.AddButton(page, "Continue", 0.0f, -kTop + 1.0f, kButtonWidth, 1.0f);
    for (size_t slot = 0; slot < results.m_Panels.size(); ++slot)
    {
        results.m_Panels[slot] = BuildPanel(builder, page, slot);
    }
    return results;
}
