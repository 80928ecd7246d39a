/*
 * Builds and fills the view page and the Awards page. Their controls are made once by the Build
 * methods; ShowProfileStats and ShowAwards then only change texts, colours, visibility and sizes
 * before asking the show hook for the page. Both need the same order: set the texts, fit each box
 * to its rows, place the rows within it, and stack the boxes last, because every step uses the
 * height left by the one before. A null profile runs through the view methods as the request for
 * the top scores.
 */
#include "Menu/MainMenu/MenuProfilePages.h"

#include "Menu/MainMenu/MainMenuPages.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// The view and awards pages: a name line under the header, a scrolled column of boxes, Back below it.
constexpr float kNameY = 8.5f;
constexpr float kNameScale = 1.25f;
constexpr float kAreaY = -1.0f;
constexpr float kAreaWidth = 24.0f;
constexpr float kAreaHeight = 17.0f;
constexpr float kBoxWidth = 22.0f;
constexpr float kBoxInset = 0.5f;
constexpr float kBoxGap = 0.25f;
// A box is its rows, one unit each, a little room below them, and its title and edges.
constexpr float kBoxFrame = 3.0f;
// Added by FitBox beyond the rows; kBoxFrame is only the first estimate of title, edges and room
// when a box is created.
constexpr float kRowRoom = 0.5f;
// Row texts keep off the client's sides.
constexpr float kRowInset = 0.25f;
constexpr float kBackY = -10.5f;
constexpr float kBackWidth = 10.0f;
constexpr float kButtonHeight = 1.25f;

// The award mark of the menu font.
constexpr const char* kAwardMark = "\x8F";
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// "(holder) value" with the holder in its colour, or "(Top) value" on the holder's own view.
std::string Bracketed(const std::string& inside, const std::string& value)
{
    std::string text = "(";
    // The tag comes before the closing bracket, so the bracket and the value return to the
    // highlight colour after a holder's name in its own colour.
    text.append(inside).append(MenuColours::kHighlighted).append(") ").append(value);
    return text;
}
std::string HeldText(const SPlayerProfile& holder, const std::string& value)
{
    return Bracketed(ColourTag(holder.m_Colour1) + holder.m_Name, value);
}
std::string OwnTopText(const std::string& value)
{
    return Bracketed(std::string(MenuColours::kNormal) + "Top", value);
}

// Places a box's rows from its top, one unit apart.
void PlaceRow(Corvath::IFrame& box, Corvath::CStaticText* const text, const size_t row)
{
    if (text != nullptr)
    {
        // Positions are centres measured from the middle of the client, so half its height is the
        // top. In a client 4 high, rows 0 and 1 are centred at 1.5 and 0.5. Rows placed before the
        // box gets its final height would have to be placed again.
        const float top = box.GetClientFrame()->GetHeight() / 2.0f;
        text->SetPosition(text->GetX(), top - 0.5f - static_cast<float>(row));
    }
}

// As high as its title and edges and that many rows.
void FitBox(Corvath::IFrame& box, const float rows)
{
    // What the title and edges take is measured from the box as it stands, whatever its present
    // height. A box 5 high with a client of 3.5 has edges of 1.5, so four rows make it 4 + 1.5 +
    // 0.5 = 6.
    const float edges = box.GetHeight() - box.GetClientFrame()->GetHeight();
    box.SetSize(kBoxWidth, rows + edges + kRowRoom);
}

// Every textured control of the frame and below it.
void TintTree(Corvath::IFrame& frame, const uint32_t colour)
{
    Corvath::TintControl(frame, colour);
    for (size_t child = 0; child < frame.GetChildCount(); ++child)
    {
        if (Corvath::IFrame* const inner = frame.GetChild(child))
        {
            TintTree(*inner, colour);
        }
    }
}

// Stacks the visible boxes from the top of the area's content and refreshes its scroll range.
template <typename Boxes> void StackBoxes(Corvath::CListBox* const area, const Boxes& boxes)
{
    // The boxes are anchored at the top left, so y starts at 0 and falls. Boxes 6 and 3 high are
    // put at 0 and -6.25, and the next one at -9.5.
    float y = 0.0f;
    for (Corvath::IFrame* const box : boxes)
    {
        if (box != nullptr && box->IsVisible())
        {
            box->SetPosition(kBoxInset, y);
            y -= box->GetHeight() + kBoxGap;
        }
    }
    // Without a list box the boxes sit on the page itself; they are placed all the same, and there
    // is no scroll range to refresh.
    if (area != nullptr)
    {
        area->LayoutItems();
    }
}

// The profile at a holder's index; null for none (-1) or one no longer listed.
const SPlayerProfile* HolderOf(const CProfileManager* const profiles, const int32_t holder)
{
    return profiles != nullptr && holder >= 0 ? profiles->GetProfile(static_cast<size_t>(holder)) : nullptr;
}

// Returns -1 for a profile that is not in the list or when there is no manager. That equals the
// mark for "no holder", so callers check the holder before comparing the two.
int32_t IndexOf(const CProfileManager* const profiles, const SPlayerProfile* const profile)
{
    for (size_t index = 0; profiles != nullptr && index < profiles->GetProfileCount(); ++index)
    {
        if (profiles->GetProfile(index) == profile)
        {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}
} // namespace

// Caption and value cover the same full width and are told apart by their left and right
// alignment. Both start at the middle of the client; the caller moves them with PlaceRow. A null
// box gives a row with all members null.
CProfilePages::SRow CProfilePages::AddRow(const CMenuPageBuilder& builder, Corvath::IFrame* const box) const
{
    SRow row;
    row.box = box;
    if (box == nullptr)
    {
        return row;
    }
    Corvath::IFrame* const client = box->GetClientFrame();
    const float width = client->GetWidth() - 2.0f * kRowInset;
    row.caption = builder.AddText(client, MenuColours::kNormal, "", 0.0f, 0.0f, width, 1.0f);
    row.value = builder.AddText(client, MenuColours::kHighlighted, "", 0.0f, 0.0f, width, 1.0f);
    if (row.caption != nullptr)
    {
        row.caption->SetAlignX(Corvath::kAlignLeft);
    }
    if (row.value != nullptr)
    {
        row.value->SetAlignX(Corvath::kAlignRight);
    }
    return row;
}

void CProfilePages::BuildViewPage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages.view;
    // Both header pictures are made on the same page; ShowProfileStats shows one and hides the
    // other.
    m_ViewPicture = builder.AddHeader(page, "Data/Menus/View.png");
    m_TopScoresPicture = builder.AddHeader(page, "Data/Menus/TopScores.png");
    m_NameLine =
        builder.AddText(page, MenuColours::kNormal, "-", 0.0f, kNameY, kBackWidth * 2.0f, kNameScale);
    if (m_NameLine != nullptr)
    {
        m_NameLine->SetTextScale(kNameScale);
    }
    m_ViewBack = builder.AddButton(page, "Back", 0.0f, kBackY, kBackWidth, kButtonHeight);
    m_ViewArea = builder.AddListBox(page, 0.0f, kAreaY, kAreaWidth, kAreaHeight);
    // If the list box could not be made, the boxes go straight onto the page.
    Corvath::IFrame* const content = m_ViewArea != nullptr ? m_ViewArea->GetClientFrame() : page;
    // The rows are counted first, because a box needs its final height before rows can be placed
    // from its top.
    std::array<size_t, kStatisticPageCount> rows{};
    for (size_t statistic = 0; statistic < SPlayerProfile::kStatisticCount; ++statistic)
    {
        ++rows[StatisticPageOf(statistic)];
    }
    for (size_t box = 0; box < kStatisticPageCount; ++box)
    {
        m_StatBoxes[box] = builder.AddGroupBox(
            content, StatisticPageTitle(static_cast<EStatisticPage>(box)), kBoxInset, 0.0f, kBoxWidth,
            static_cast<float>(rows[box]) + kBoxFrame, Corvath::ANCHOR_NORTH_WEST);
        if (m_StatBoxes[box] != nullptr)
        {
            FitBox(*m_StatBoxes[box], static_cast<float>(rows[box]));
            // Stacking passes over a hidden box.
            m_StatBoxes[box]->SetVisible(box != STAT_PAGE_PREFERENCES);
        }
    }
    // The next free row of each box. Statistics of one page are not adjacent, so each box needs
    // its own counter: statistic 19 gets row 8 of General, after 0 to 7.
    std::array<size_t, kStatisticPageCount> placed{};
    for (size_t statistic = 0; statistic < SPlayerProfile::kStatisticCount; ++statistic)
    {
        const EStatisticPage box = StatisticPageOf(statistic);
        const SRow row = AddRow(builder, m_StatBoxes[box]);
        if (row.caption != nullptr)
        {
            row.caption->SetString(MenuColours::kNormal + std::string(StatisticCaption(statistic)));
        }
        // Stored by statistic and not by box or row, so that FillStatistics can write the values
        // in plain index order.
        m_StatValues[statistic] = row.value;
        if (row.box != nullptr)
        {
            PlaceRow(*row.box, row.caption, placed[box]);
            PlaceRow(*row.box, row.value, placed[box]);
        }
        ++placed[box];
    }
    m_AwardsBox = builder.AddGroupBox(content, "Awards", kBoxInset, 0.0f, kBoxWidth, 1.0f + kBoxFrame,
                                      Corvath::ANCHOR_NORTH_WEST);
    // All award rows are made up front in one box and left unplaced. FillAwardRows decides at each
    // showing which are used, and sizes the box to them.
    for (SRow& row : m_AwardRows)
    {
        row = AddRow(builder, m_AwardsBox);
    }
}

void CProfilePages::BuildAwardsPage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages.awards;
    builder.AddHeader(page, PageFrameOf(PAGE_AWARDS).header);
    m_AwardsBack = builder.AddButton(page, "Back", 0.0f, kBackY, kBackWidth, kButtonHeight);
    // This page has no name line, so the area grows upwards into that room: it spans -9.5 to 9.5,
    // where the view's spans -9.5 to 7.5. The lower edge, above Back, is the same.
    m_AwardsArea = builder.AddListBox(page, 0.0f, kAreaY + 1.0f, kAreaWidth, kAreaHeight + 2.0f);
    Corvath::IFrame* const content = m_AwardsArea != nullptr ? m_AwardsArea->GetClientFrame() : page;
    for (SAwardBox& award : m_AwardBoxes)
    {
        // The question marks stand for an award not shown so far; ShowAwards replaces them once
        // the award table marks it as shown.
        award.box = builder.AddGroupBox(content, "?", kBoxInset, 0.0f, kBoxWidth, 1.0f + kBoxFrame,
                                        Corvath::ANCHOR_NORTH_WEST);
        if (award.box != nullptr)
        {
            Corvath::IFrame* const client = award.box->GetClientFrame();
            award.text = builder.AddText(client, MenuColours::kNormal, "???", 0.0f, 0.0f,
                                         client->GetWidth() - 2.0f * kRowInset, 1.0f);
        }
        if (award.text != nullptr)
        {
            // Laid out in full, so that the box can be as high as its text.
            award.text->SetHeightLimited(false);
        }
    }
}

// The list area is tinted with everything in it, but of the page's other controls only Back is.
// The header pictures and the name line keep their look.
void CProfilePages::TintView(const uint32_t colour)
{
    if (m_ViewBack != nullptr)
    {
        Corvath::TintControl(*m_ViewBack, colour);
    }
    if (m_ViewArea != nullptr)
    {
        TintTree(*m_ViewArea, colour);
    }
}

void CProfilePages::ShowProfileStats(const SPlayerProfile* const profile)
{
    // Without a manager the holders are all 0 and not -1. That does no harm, because HolderOf then
    // returns null, IndexOf returns -1 and the award loop does not run.
    const SProfileHolders holders =
        m_Profiles != nullptr ? FindProfileHolders(*m_Profiles) : SProfileHolders{};
    TintView(profile != nullptr ? profile->m_Colour1 : kWhite);
    // If either picture is missing, neither is switched, so the page does not lose the only header
    // it has.
    if (m_ViewPicture != nullptr && m_TopScoresPicture != nullptr)
    {
        m_ViewPicture->SetVisible(profile != nullptr);
        m_TopScoresPicture->SetVisible(profile == nullptr);
    }
    if (m_NameLine != nullptr)
    {
        m_NameLine->SetString(MenuColours::kNormal +
                              (profile != nullptr ? profile->m_Name : std::string("-")));
    }
    // Stacking comes last because FillAwardRows changes the height of the awards box.
    FillStatistics(profile, holders);
    FillAwardRows(profile, holders);
    StackViewBoxes();
    if (m_Hooks.show)
    {
        m_Hooks.show(m_Pages.view);
    }
}

void CProfilePages::FillStatistics(const SPlayerProfile* const profile, const SProfileHolders& holders)
{
    const int32_t own = IndexOf(m_Profiles, profile);
    for (size_t statistic = 0; statistic < SPlayerProfile::kStatisticCount; ++statistic)
    {
        const int32_t holder = holders.statistics[statistic];
        // Looked up only for the top scores; on a profile's own view the holder's index is enough.
        const SPlayerProfile* const top = profile == nullptr ? HolderOf(m_Profiles, holder) : nullptr;
        // Stays for a top score that no profile holds.
        std::string text = "-";
        if (profile != nullptr)
        {
            text = StatValueText(profile->m_Statistics[statistic]);
            // The check for >= 0 matters: a profile missing from the list has own = -1, which
            // would otherwise match a statistic without a holder and mark it "Top".
            text = holder >= 0 && holder == own ? OwnTopText(text) : text;
        }
        else if (top != nullptr)
        {
            text = HeldText(*top, StatValueText(top->m_Statistics[statistic]));
        }
        if (m_StatValues[statistic] != nullptr)
        {
            m_StatValues[statistic]->SetString(MenuColours::kHighlighted + text);
        }
    }
}

// Awards without a count, or without a holder in the top scores, take no row, so the used rows are
// packed from the top: if only awards 2 and 5 count, they fill rows 0 and 1. Without a manager
// there is no award table and the box says "No Awards".
void CProfilePages::FillAwardRows(const SPlayerProfile* const profile, const SProfileHolders& holders)
{
    const int32_t own = IndexOf(m_Profiles, profile);
    const ProfileAwardTable* const table = m_Profiles != nullptr ? &m_Profiles->GetAwards() : nullptr;
    size_t used = 0;
    for (size_t award = 0; table != nullptr && award < SPlayerProfile::kAwardCount; ++award)
    {
        const int32_t holder = holders.awards[award];
        std::string value;
        if (profile != nullptr && profile->m_Awards[award] != 0)
        {
            const std::string count = std::to_string(profile->m_Awards[award]);
            value = holder >= 0 && holder == own ? OwnTopText(count) : count;
        }
        else if (profile == nullptr && holder >= 0)
        {
            const SPlayerProfile* const top = HolderOf(m_Profiles, holder);
            // Skipped before a row is taken, so no gap is left.
            if (top == nullptr)
            {
                continue;
            }
            std::string text = top->m_Name;
            text += " - ";
            text += kAwardMark;
            text += std::to_string(top->m_Awards[award]);
            value = text;
        }
        else
        {
            continue;
        }
        // Each award takes at most one row and there are as many rows as awards, so the index
        // stays in range.
        SRow& row = m_AwardRows[used++];
        if (row.caption != nullptr && row.value != nullptr)
        {
            row.caption->SetString(MenuColours::kNormal + std::string((*table)[award].m_Name));
            row.value->SetString(MenuColours::kHighlighted + value);
        }
    }
    if (used == 0 && m_AwardRows[0].caption != nullptr && m_AwardRows[0].value != nullptr)
    {
        m_AwardRows[0].caption->SetString(MenuColours::kNormal + std::string("No Awards"));
        m_AwardRows[0].value->SetString("");
    }
    // The "No Awards" line needs a row too.
    const size_t shown = used > 0 ? used : 1;
    if (m_AwardsBox != nullptr)
    {
        // Fitted before the loop below, since PlaceRow measures from the client's new top.
        FitBox(*m_AwardsBox, static_cast<float>(shown));
    }
    for (size_t row = 0; row < m_AwardRows.size(); ++row)
    {
        for (Corvath::CStaticText* const text : {m_AwardRows[row].caption, m_AwardRows[row].value})
        {
            if (text != nullptr && m_AwardsBox != nullptr)
            {
                // An earlier showing may have filled more rows; those beyond the present ones keep
                // their old text and are hidden.
                text->SetVisible(row < shown);
                PlaceRow(*m_AwardsBox, text, row);
            }
        }
    }
}

// The awards box goes below the statistic boxes, which keep the order of their pages. Null and
// hidden boxes leave no gap.
void CProfilePages::StackViewBoxes()
{
    std::array<Corvath::IFrame*, kStatisticPageCount + 1> boxes{};
    std::copy(m_StatBoxes.begin(), m_StatBoxes.end(), boxes.begin());
    boxes.back() = m_AwardsBox;
    StackBoxes(m_ViewArea, boxes);
}

void CProfilePages::ShowAwards()
{
    const ProfileAwardTable* const table = m_Profiles != nullptr ? &m_Profiles->GetAwards() : nullptr;
    std::array<Corvath::IFrame*, SPlayerProfile::kAwardCount> boxes{};
    for (size_t award = 0; award < m_AwardBoxes.size(); ++award)
    {
        const SAwardBox& place = m_AwardBoxes[award];
        // Entered before the check, so a box without a text still gets its place in the stack.
        boxes[award] = place.box;
        if (place.box == nullptr || place.text == nullptr)
        {
            continue;
        }
        if (table != nullptr && (*table)[award].m_Shown)
        {
            place.box->SetText(MenuColours::kNormal + std::string((*table)[award].m_Name));
            place.text->SetString(MenuColours::kNormal + std::string((*table)[award].m_Description));
        }
        // As high as its text, at least one line.
        const float lines = std::max(1.0f, std::ceil(place.text->GetTextHeight()));
        place.text->SetSize(place.text->GetWidth(), lines);
        FitBox(*place.box, lines);
        const float top = place.box->GetClientFrame()->GetHeight() / 2.0f;
        // The text is one tall control, so its centre lies half its height below the top. With 3
        // lines in a client of 3.5, y is 1.75 - 1.5 = 0.25, and the spare room stays at the
        // bottom.
        place.text->SetPosition(place.text->GetX(), top - lines / 2.0f);
    }
    StackBoxes(m_AwardsArea, boxes);
    if (m_Hooks.show)
    {
        m_Hooks.show(m_Pages.awards);
    }
}
