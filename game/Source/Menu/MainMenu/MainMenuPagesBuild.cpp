/*
 * Builds the title, options and results pages of the main menu, and the placeholder for pages
 * without content of their own. Buttons stand in a column whose rows come from ColumnY, and their
 * captions and targets come from small tables. Each finished page leaves its way back in
 * m_BackButtons, except the title page, which fills m_TitleButtons instead. The screens in m_Pages
 * must exist before these methods run.
 */
#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuResultsPage.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <array>
#include <cstdio>
#include <string>

namespace
{
// The column of buttons of the title and the options pages, in interface units.
constexpr float kColumnWidth = 10.0f;
constexpr float kColumnHeight = 1.25f;
constexpr float kColumnStep = 1.25f;
constexpr float kTitleColumnTop = -1.0f;
constexpr float kOptionsColumnTop = 2.5f;

// The logo across the top of the title page.
constexpr float kLogoWidth = 16.0f;
constexpr float kLogoHeight = 8.0f;

// This build's version, in the label at the title page's lower right corner.
constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 1;
constexpr int kVersionPatch = 0;
constexpr int kBuildNumber = 44;
constexpr float kVersionScale = 0.6666667f;
constexpr int32_t kTextBottom = 2;

struct SPageButton
{
    const char* caption;
    EMainMenuPage target;
};

// The order is both the order on screen and the order in m_TitleButtons. The profile pages pick
// their button by index, so a row added before "Profiles" shifts it.
constexpr std::array<SPageButton, 6> kTitlePages{{
    {"Host", PAGE_HOST},
    {"Join", PAGE_JOIN},
    {"Profiles", PAGE_PROFILES},
    {"Editor", PAGE_EDITOR},
    {"Download", PAGE_DOWNLOAD},
    {"Options", PAGE_OPTIONS},
}};

constexpr std::array<SPageButton, 4> kOptionsPages{{
    {"Graphics", PAGE_GRAPHICS},
    {"Sound", PAGE_SOUND},
    {"Network", PAGE_NETWORK},
    {"Controls", PAGE_CONTROLS},
}};

// Interface y grows upwards, so later rows get smaller values. The title's row 6, the Exit button,
// lies at -1 - 1.25 * 6 = -8.5.
float ColumnY(const float top, const size_t row)
{
    return top - kColumnStep * static_cast<float>(row);
}

std::string VersionText()
{
    char text[96];
    // Gives "v0.1.0 (44)" with one colour string before the v and another before the bracket. A
    // longer text would be cut to 95 characters, still terminated.
    std::snprintf(text, sizeof(text), "%sv%d.%d.%d %s(%d)", MenuColours::kHighlighted, kVersionMajor,
                  kVersionMinor, kVersionPatch, MenuColours::kDisabled, kBuildNumber);
    return text;
}
} // namespace

void CMainMenu::BuildTitlePage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages[PAGE_TITLE];
    builder.AddImage(page, "Data/quarn.png", 0.0f, kScale, kLogoWidth, kLogoHeight, Corvath::ANCHOR_NORTH);
    for (size_t row = 0; row < kTitlePages.size(); ++row)
    {
        m_TitleButtons.push_back(AddPageButton(builder, PAGE_TITLE, kTitlePages[row].caption,
                                               kTitlePages[row].target, 0.0f, ColumnY(kTitleColumnTop, row),
                                               kColumnWidth, kColumnHeight));
    }
    // Exit leads to no page, so it takes the row after the table and its own handler instead of a
    // page target.
    Corvath::IFrame* const exit = builder.AddButton(
        page, "Exit", 0.0f, ColumnY(kTitleColumnTop, kTitlePages.size()), kColumnWidth, kColumnHeight);
    if (exit != nullptr)
    {
        exit->AddHandler(Corvath::kButtonCode, 0, OnExitButton, this);
    }
    // Pushed even when null, as the page buttons are, so that an index into m_TitleButtons keeps
    // matching its row.
    m_TitleButtons.push_back(exit);

    // The interface reaches from -kScale to kScale in height, and the aspect stretches that to the
    // width. Anchored by its lower right corner, the label ends one unit in from both edges.
    const float halfWidth = kScale * m_Interface->GetAspect();
    Corvath::CStaticText* const version =
        builder.AddText(page, "", VersionText(), halfWidth - 1.0f, 1.0f - kScale, kColumnWidth, 1.0f,
                        Corvath::ANCHOR_SOUTH_EAST);
    if (version != nullptr)
    {
        version->SetAlignX(Corvath::kAlignRight);
        version->SetAlignY(kTextBottom);
        version->SetTextScale(kVersionScale);
    }
}

void CMainMenu::BuildOptionsPage(const CMenuPageBuilder& builder)
{
    builder.AddHeader(m_Pages[PAGE_OPTIONS], PageFrameOf(PAGE_OPTIONS).header);
    for (size_t row = 0; row < kOptionsPages.size(); ++row)
    {
        AddPageButton(builder, PAGE_OPTIONS, kOptionsPages[row].caption, kOptionsPages[row].target, 0.0f,
                      ColumnY(kOptionsColumnTop, row), kColumnWidth, kColumnHeight);
    }
    // Back takes the row below the last option: 2.5 - 1.25 * 4 = -2.5.
    m_BackButtons[PAGE_OPTIONS] =
        AddPageButton(builder, PAGE_OPTIONS, "Back", PageFrameOf(PAGE_OPTIONS).back, 0.0f,
                      ColumnY(kOptionsColumnTop, kOptionsPages.size()), kColumnWidth, kColumnHeight);
}

void CMainMenu::BuildResultsPage(const CMenuPageBuilder& builder)
{
    // The leading :: is needed: inside the class the plain name finds this method and hides the
    // free function.
    const SResultsPage results = ::BuildResultsPage(builder, m_Pages[PAGE_RESULTS]);
    m_BackButtons[PAGE_RESULTS] = results.m_Continue;
    if (results.m_Continue != nullptr)
    {
        // Continue stands in for Back, so it carries the page table's target, PAGE_PROFILES, as
        // its user value.
        results.m_Continue->SetUserInt(static_cast<int32_t>(PageFrameOf(PAGE_RESULTS).back));
        results.m_Continue->AddHandler(Corvath::kButtonCode, 0, OnPageButton, this);
    }
}

// The header is skipped when the table has none. Back is fixed at row 4 of the title's column, y =
// -1 - 1.25 * 4 = -6, well below the centred notice.
void CMainMenu::BuildUnfilledPage(const CMenuPageBuilder& builder, const EMainMenuPage page)
{
    const SPageFrame& frame = PageFrameOf(page);
    if (frame.header != nullptr)
    {
        builder.AddHeader(m_Pages[page], frame.header);
    }
    builder.AddText(m_Pages[page], MenuColours::kDisabled, "Not available yet", 0.0f, 0.0f, kLogoWidth,
                    kColumnHeight);
    m_BackButtons[page] = AddPageButton(builder, page, "Back", frame.back, 0.0f, ColumnY(kTitleColumnTop, 4),
                                        kColumnWidth, kColumnHeight);
}
