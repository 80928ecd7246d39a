#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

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

// The results page: a panel per player in the four corners.
constexpr float kPanelWidth = 15.0f;
constexpr float kPanelHeight = 8.5f;
constexpr std::array<uint32_t, 4> kPanelAnchors{Corvath::ANCHOR_NORTH_WEST, Corvath::ANCHOR_NORTH_EAST,
                                                Corvath::ANCHOR_SOUTH_WEST, Corvath::ANCHOR_SOUTH_EAST};
// Where each panel's anchored corner lies.
constexpr std::array<std::pair<float, float>, 4> kPanelCorners{
    std::pair{-15.5f, 9.0f}, std::pair{15.5f, 9.0f}, std::pair{-15.5f, -10.0f}, std::pair{15.5f, -10.0f}};
constexpr int kResultRows = 5;

float ColumnY(const float top, const size_t row)
{
    return top - kColumnStep * static_cast<float>(row);
}

std::string VersionText()
{
    char text[96];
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
    Corvath::IFrame* const exit = builder.AddButton(
        page, "Exit", 0.0f, ColumnY(kTitleColumnTop, kTitlePages.size()), kColumnWidth, kColumnHeight);
    if (exit != nullptr)
    {
        exit->AddHandler(Corvath::kButtonCode, 0, OnExitButton, this);
    }
    m_TitleButtons.push_back(exit);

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
    m_BackButtons[PAGE_OPTIONS] =
        AddPageButton(builder, PAGE_OPTIONS, "Back", PageFrameOf(PAGE_OPTIONS).back, 0.0f,
                      ColumnY(kOptionsColumnTop, kOptionsPages.size()), kColumnWidth, kColumnHeight);
}

void CMainMenu::BuildResultsPage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages[PAGE_RESULTS];
    const float scale = 1.25f;
    Corvath::CStaticText* const status = builder.AddText(page, MenuColours::kNormal, "Mission Status:", 0.0f,
                                                         kScale, kLogoWidth, scale, Corvath::ANCHOR_NORTH);
    Corvath::CStaticText* const outcome =
        builder.AddText(page, MenuColours::kHighlighted, "Success", 0.0f, kScale - scale, kLogoWidth, scale,
                        Corvath::ANCHOR_NORTH);
    for (Corvath::CStaticText* const text : {status, outcome})
    {
        if (text != nullptr)
        {
            text->SetTextScale(scale);
        }
    }
    m_BackButtons[PAGE_RESULTS] =
        AddPageButton(builder, PAGE_RESULTS, "Continue", PageFrameOf(PAGE_RESULTS).back, 0.0f, -kScale + 1.0f,
                      kColumnWidth, 1.0f);
    for (size_t player = 0; player < kPanelCorners.size(); ++player)
    {
        Corvath::IFrame* const panel =
            builder.AddGroupBox(page, "Player", kPanelCorners[player].first, kPanelCorners[player].second,
                                kPanelWidth, kPanelHeight, kPanelAnchors[player]);
        builder.AddText(panel, MenuColours::kNormal, "Results", 0.0f, 2.5f, kPanelWidth - 3.0f, 1.0f);
        for (int row = 0; row < kResultRows; ++row)
        {
            builder.AddText(panel, MenuColours::kNormal, std::to_string(row + 1), 0.0f,
                            1.5f - static_cast<float>(row), kPanelWidth - 3.0f, 1.0f);
        }
    }
}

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
