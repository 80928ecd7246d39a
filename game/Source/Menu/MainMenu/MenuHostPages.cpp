/*
 * Builds the pages on which a player picks a campaign or a save to host, and handles their clicks.
 * A category button shows its page, whose SCREEN_SHOWN event leads to ShowCategory, which checks
 * for a controller, brings over the shared information panel and selects the start mode. A click
 * on a row is then handled by the category's mode: Choose passes the choice on and opens the
 * network game page, AskDelete asks before a save is removed. Showing a page does not fill its
 * list, so RefreshAll or Refresh must have run before. Row values are indexes into the category's
 * rows, and both are rebuilt together.
 */
#include "Menu/MainMenu/MenuHostPages.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuListRows.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"

#include "Graphics/TextLayout.h"
#include "Interface/Container.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace
{

// A row's text from its colour tags and pieces, in one string.
std::string Joined(const std::initializer_list<std::string_view> pieces)
{
    // The views may point into temporaries such as the result of std::to_string, which live until
    // the caller's full expression ends; the text is copied out of them before that.
    std::string text;
    for (const std::string_view piece : pieces)
    {
        text += piece;
    }
    return text;
}
// The Host page's category buttons, in interface units.
constexpr float kBigSide = 10.0f;
// The small button spans y from -7.5 to -2.5 around kSmallY, and the big pair ends at 2.75 - 5 =
// -2.25, which leaves 0.25 between them.
constexpr float kSmallSide = 5.0f;
// The big pair sits higher than at y = 1, where the Arcade button below would overlap it.
constexpr float kBigY = 2.75f;
// The pair is anchored by its facing edges at x = -0.5 and 0.5, so the visible gap is twice this
// value.
constexpr float kBigGap = 0.5f;
constexpr float kSmallY = -5.0f;
constexpr float kHostBackY = -8.5f;
constexpr float kColumnWidth = 10.0f;
constexpr float kButtonHeight = 1.25f;

// A category page: its controls inside a container, the mode column on the left, the list on the right
// and the information panel below it.
constexpr float kContainerY = -11.5f;
constexpr float kModeWidth = 8.5f;
// This and kInfoShare must add up to 1, so that the list's group and the information panel fill
// the container's height without overlapping.
constexpr float kListShare = 0.625f;
constexpr float kInfoShare = 0.375f;
constexpr float kRowHeight = 1.25f;
// Left-aligned captions keep this far from the row's edge.
constexpr float kLabelShift = 0.5f;
constexpr float kInfoLineHeight = 1.0f;
constexpr float kGroupInset = 1.0f;

// Ties a category to its button, its page and the list that IMenuMaps is asked for. The table
// below is indexed by ECategory.
struct SCategoryLook
{
    const char* caption;
    std::array<std::string_view, 3> images; // normal, hover, disabled
    EMainMenuPage page;
    IMenuMaps::EList list;
};

constexpr std::array<SCategoryLook, CHostPages::kCategoryCount> kCategories{{
    {"Orvanta",
     {"Data/Menus/official_normal.png", "Data/Menus/official_hover.png", ""},
     PAGE_OFFICIAL,
     IMenuMaps::LIST_OFFICIAL},
    {"Custom",
     {"Data/Menus/custom_normal.png", "Data/Menus/custom_hover.png", "Data/Menus/custom_disabled.png"},
     PAGE_CUSTOM,
     IMenuMaps::LIST_USER},
    {"Arcade",
     {"Data/Menus/arcade_normal.png", "Data/Menus/arcade_hover.png", "Data/Menus/arcade_disabled.png"},
     PAGE_ARCADE,
     IMenuMaps::LIST_ARCADE},
}};

// Indexed by mode button. The matching EMode value is the index plus 1, because MODE_NONE has no
// button.
constexpr std::array<const char*, CHostPages::kModeButtons> kModeCaptions{"Start Game", "Copy Save",
                                                                          "Delete Save"};
constexpr std::array<const char*, CHostPages::kModeButtons> kModeTitles{
    "Select Campaign", "Select Save to Copy", "Select Save to Delete"};
constexpr size_t kCopySave = 1;

constexpr std::array<const char*, CHostPages::kInfoLines> kInfoLabels{
    "Name: ", "Author: ", "Description: ", "Host: ", "Info: ", "Friends Playing: "};
// Offsets from the top of the panel's client area. Description and Host share -2 because they are
// not shown together here: the lines after Description are hidden.
constexpr std::array<float, CHostPages::kInfoLines> kInfoTops{0.0f, -1.0f, -2.0f, -2.0f, -3.0f, -4.0f};
constexpr size_t kDescriptionLine = 2;

constexpr const char* kNoMaps = "There are no Maps!";
constexpr const char* kNoSaves = "There are no Saves!";
constexpr const char* kNeedController = "At least one Controller must be properly configured to continue!";

// The form a line takes when there is no campaign to describe.
std::string Dash(const char* label)
{
    return std::string(MenuColours::kNormal) + label + MenuColours::kHighlighted + "-";
}
} // namespace

// The index is checked against the campaign's present save count, so a choice kept for a while
// gives null once its index is out of range. The -1 of a campaign row gives null too. The campaign
// itself must still exist.
const SMenuSave* SHostChoice::Save() const
{
    if (campaign == nullptr || save < 0 || static_cast<size_t>(save) >= campaign->GetSaveCount())
    {
        return nullptr;
    }
    return &campaign->GetSave(static_cast<size_t>(save));
}

// The maps may be null, which leaves the lists empty. Of the hooks, controllerConfigured and
// chosen may be empty, but showPage is called without a test and must be set.
CHostPages::CHostPages(const CMenuPageBuilder& builder,
                       const std::array<Corvath::CScreen*, kMainMenuPageCount>& pages,
                       const Corvath::SListElementDesc& rowLook, IMenuMaps* const maps, CMenuPopups& popups,
                       SHooks hooks)
    : m_Interface(builder.GetInterface()), m_RowLook(rowLook), m_Maps(maps), m_Popups(popups),
      m_Hooks(std::move(hooks)), m_TitlePage(pages[PAGE_TITLE]), m_NetworkGamePage(pages[PAGE_NETWORK_GAME])
{
    BuildHostPage(builder, pages[PAGE_HOST]);
    for (size_t category = 0; category < kCategoryCount; ++category)
    {
        // BuildCategory reads the page from here, so it is stored first.
        m_Categories[category].page = pages[kCategories[category].page];
        BuildCategory(builder, static_cast<ECategory>(category));
    }
    // The panel is created inside the first category's container and sized from it, so the
    // categories must be built before.
    BuildInfoPanel(builder);
}

// Positions, sides and anchors are parallel arrays in category order: the first two buttons form
// the big pair, the third is the small one below.
void CHostPages::BuildHostPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page)
{
    builder.AddHeader(page, PageFrameOf(PAGE_HOST).header);
    const std::array<float, kCategoryCount> xs{-kBigGap, kBigGap, 0.0f};
    const std::array<float, kCategoryCount> ys{kBigY, kBigY, kSmallY};
    const std::array<float, kCategoryCount> sides{kBigSide, kBigSide, kSmallSide};
    const std::array<uint32_t, kCategoryCount> anchors{Corvath::ANCHOR_EAST, Corvath::ANCHOR_WEST,
                                                       Corvath::ANCHOR_CENTRE};
    for (size_t category = 0; category < kCategoryCount; ++category)
    {
        const SCategoryLook& look = kCategories[category];
        // The normal picture also shows focused, the hover picture also pressed.
        const std::array<std::string, Corvath::kControlStateCount> images{
            std::string(look.images[0]), std::string(look.images[0]), std::string(look.images[1]),
            std::string(look.images[2]), std::string(look.images[1])};
        Corvath::IFrame* const button =
            builder.AddPictureButton(page, look.caption, images, xs[category], ys[category], sides[category],
                                     sides[category], anchors[category]);
        m_CategoryButtons[category] = button;
        if (button != nullptr)
        {
            // OnCategoryButton reads the category from this number; the Back buttons carry -1
            // instead.
            button->SetUserInt(static_cast<int32_t>(category));
            button->AddHandler(Corvath::kButtonCode, 0, OnCategoryButton, this);
        }
    }
    m_HostBack = builder.AddButton(page, "Back", 0.0f, kHostBackY, kColumnWidth, kButtonHeight);
    if (m_HostBack != nullptr)
    {
        m_HostBack->SetUserInt(-1);
        m_HostBack->AddHandler(Corvath::kButtonCode, 0, OnCategoryButton, this);
    }
}

// Lays out one category page in the container's own coordinates, with the origin at its centre. If
// no container could be created, the controls go straight onto the page.
void CHostPages::BuildCategory(const CMenuPageBuilder& builder, const ECategory index)
{
    SCategory& category = m_Categories[index];
    Corvath::CScreen* const page = category.page;
    builder.AddHeader(page, PageFrameOf(PAGE_HOST).header);
    // The layout follows the interface's scale and aspect. With a scale of 12 and an aspect of
    // 4:3, height is 24 and width 32, so w is 31 and h is 21.1.
    const float height = 2.0f * m_Interface.GetScale();
    const float width = height * m_Interface.GetAspect();
    const float w = width - 1.0f;
    const float h = 0.9f * height - 0.5f;
    category.container = m_Interface.GetFactory()->CreateContainer(page, 0.0f, kContainerY, w, h);
    Corvath::IFrame* const inside = category.container != nullptr ? category.container : page;
    if (category.container != nullptr)
    {
        category.container->SetAnchor(Corvath::ANCHOR_SOUTH);
    }
    // Buttons are placed by their centre, hence the halves. With w = 31 and h = 21.1, left is
    // -11.25 and the first y is 9.925.
    const float left = -w / 2.0f + kModeWidth / 2.0f;
    float y = h / 2.0f - kButtonHeight / 2.0f;
    for (size_t mode = 0; mode < kModeButtons; ++mode)
    {
        category.modes[mode] =
            builder.AddButton(inside, kModeCaptions[mode], left, y, kModeWidth, kButtonHeight);
        // A button that was not created takes no place in the column either.
        if (category.modes[mode] == nullptr)
        {
            continue;
        }
        category.modes[mode]->SetUserInt(static_cast<int32_t>(mode));
        category.modes[mode]->AddHandler(Corvath::kButtonCode, 0, OnModeButton, this);
        // Copying a save is not offered: its button stays hidden and takes no place in the column.
        category.modes[mode]->SetVisible(mode != kCopySave);
        y -= mode != kCopySave ? kButtonHeight : 0.0f;
    }
    // Follows the last visible mode button. From a first y of 9.925, Start Game is there, Delete
    // Save at 8.675 and Back at 7.425.
    category.back = builder.AddButton(inside, "Back", left, y, kModeWidth, kButtonHeight);
    if (category.back != nullptr)
    {
        category.back->SetUserInt(-1);
        category.back->AddHandler(Corvath::kButtonCode, 0, OnCategoryButton, this);
    }
    const float listWidth = w - kModeWidth;
    // Anchored by its top right corner, the group takes the width that the mode column leaves, 31
    // - 8.5 = 22.5 for w = 31.
    category.group = builder.AddGroupBox(inside, kModeTitles[0], w / 2.0f, h / 2.0f, listWidth,
                                         kListShare * h, Corvath::ANCHOR_NORTH_EAST);
    category.list =
        builder.AddListBox(category.group != nullptr ? category.group->GetClientFrame() : inside, 0.0f, 0.0f,
                           listWidth - kGroupInset, kListShare * h - 1.5f * kGroupInset);
    if (category.list != nullptr)
    {
        // A row knows only its owner, so OnRowChosen finds the category through this number on the
        // list.
        category.list->SetUserInt(static_cast<int32_t>(index));
        category.list->AddHandler(Corvath::kListElementCode, 0, OnRowChosen, this);
    }
    // OnCategoryShown gets the page as its sender and reads the category from it.
    page->SetUserInt(static_cast<int32_t>(index));
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnCategoryShown, this);
}

// Creates the single panel that the categories share. The containers are sized by the same
// formula, so a panel measured for the first also fits the others. If it cannot be built, m_Info
// stays null, and the methods that use it test for that.
void CHostPages::BuildInfoPanel(const CMenuPageBuilder& builder)
{
    const SCategory& first = m_Categories[CATEGORY_OFFICIAL];
    if (first.container == nullptr)
    {
        return;
    }
    const float w = first.container->GetWidth();
    const float h = first.container->GetHeight();
    m_Info = builder.AddGroupBox(first.container, "Information", -w / 2.0f, -h / 2.0f, w, kInfoShare * h,
                                 Corvath::ANCHOR_SOUTH_WEST);
    if (m_Info == nullptr)
    {
        return;
    }
    Corvath::IFrame* const client = m_Info->GetClientFrame();
    const float clientWidth = client->GetWidth();
    const float top = client->GetHeight() / 2.0f;
    for (size_t line = 0; line < kInfoLines; ++line)
    {
        // Name and Author take the top 2 units, and the description gets the rest of the client
        // area.
        const float lineHeight = line == kDescriptionLine ? client->GetHeight() - 2.0f : kInfoLineHeight;
        Corvath::CStaticText* const text =
            builder.AddText(client, "", Dash(kInfoLabels[line]), 0.0f, top + kInfoTops[line], clientWidth,
                            lineHeight, Corvath::ANCHOR_NORTH);
        m_InfoTexts[line] = text;
        if (text != nullptr)
        {
            text->SetAlignX(Corvath::kAlignLeft);
            text->SetAlignY(0);
            // Host, Info and Friends Playing describe a network game, which the hosting lists never show.
            text->SetVisible(line <= kDescriptionLine);
        }
    }
}

// A mode out of range gives null; the category is not checked.
Corvath::IFrame* CHostPages::GetModeButton(const ECategory category, const size_t mode) const
{
    return mode < kModeButtons ? m_Categories[category].modes[mode] : nullptr;
}

void CHostPages::RefreshAll()
{
    for (size_t category = 0; category < kCategoryCount; ++category)
    {
        Refresh(static_cast<ECategory>(category));
    }
}

// Rebuilds a list from the campaigns as they are now. A campaign with two saves gives rows with
// the values 0, 1 and 2; a following campaign without saves gets 3, and its "No Saves" row gets
// -1. Without maps or campaigns the list ends up empty.
void CHostPages::Refresh(const ECategory index)
{
    SCategory& category = m_Categories[index];
    if (category.list == nullptr)
    {
        return;
    }
    // Items and rows go together, since a row's value is an index into category.rows and would
    // otherwise point at an old choice.
    category.list->DeleteAllItems();
    category.rows.clear();
    const IMenuMaps::EList list = kCategories[index].list;
    const size_t count = m_Maps != nullptr ? m_Maps->GetCampaignCount(list) : 0;
    const std::string active = MenuColours::kActive;
    const std::string saveTag = MenuColours::kSaveRow;
    for (size_t n = 0; n < count; ++n)
    {
        IMenuCampaign& campaign = m_Maps->GetCampaign(list, n);
        const std::string number = Joined({active, std::to_string(n + 1), ". "});
        // A save index of -1 marks the campaign row itself, which stands for a new game.
        AddRow(category, Joined({number, MenuColours::kNormal, campaign.GetName()}),
               Joined({number, MenuColours::kHighlighted, campaign.GetName(), active, " <New Game>"}),
               &campaign, -1, true);
        for (size_t k = 0; k < campaign.GetSaveCount(); ++k)
        {
            const std::string label = Joined({saveTag, "    Save ", std::to_string(k + 1), ": "});
            const std::string& name = campaign.GetSave(k).fileName;
            AddRow(category, Joined({label, MenuColours::kNormal, name}),
                   Joined({label, MenuColours::kHighlighted, name, saveTag, " <Continue>"}), &campaign,
                   static_cast<int32_t>(k), true);
        }
        if (campaign.GetSaveCount() == 0)
        {
            // This row has no campaign, so it cannot be chosen, and pointing at it puts dashes
            // into the information panel.
            AddRow(category, std::string(MenuColours::kDisabled) + "    No Saves",
                   std::string(MenuColours::kHighlighted) + "    No Saves", nullptr, -1, false);
        }
    }
    if (m_Info != nullptr)
    {
        m_Info->SetText(std::string(MenuColours::kNormal) + "Information");
    }
    // Layout runs once, after the last row has been added.
    category.list->LayoutItems();
}

// Creates the list element and, for a choosable row, records its choice. The campaign is kept as a
// plain pointer in both places, so it must live until the next Refresh.
void CHostPages::AddRow(SCategory& category, const std::string& normal, const std::string& highlighted,
                        IMenuCampaign* const campaign, const int32_t save, const bool choosable)
{
    Corvath::SListElementDesc desc = m_RowLook;
    desc.m_Label.m_Text = normal;
    desc.m_HighlightLabel.m_Text = highlighted;
    desc.m_Label.m_AlignX = Corvath::kAlignLeft;
    desc.m_HighlightLabel.m_AlignX = Corvath::kAlignLeft;
    // The value is the index that the push_back below will fill, so the two must stay in step. A
    // row that cannot be chosen gets -1, which Choose and AskDelete reject.
    desc.m_Value = choosable ? static_cast<int32_t>(category.rows.size()) : -1;
    Corvath::IFrame* const row = m_Interface.GetFactory()->CreateListElement(
        &desc, category.list, category.list->GetClientFrame()->GetWidth(), kRowHeight);
    // Leaving before the push keeps the indexes right: the next row takes the value this one would
    // have had.
    if (row == nullptr)
    {
        return;
    }
    ShiftRowLabels(*static_cast<Corvath::CListElement*>(row), kLabelShift);
    row->SetUserPointer(campaign);
    row->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnRowEntered, this);
    if (choosable)
    {
        category.rows.push_back(SHostChoice{campaign, save});
    }
}

// Marks the button of the active mode and names the mode in the group's title. MODE_NONE marks no
// button and leaves the title as it was.
void CHostPages::SetMode(const ECategory index, const EMode mode)
{
    SCategory& category = m_Categories[index];
    category.mode = mode;
    for (size_t button = 0; button < kModeButtons; ++button)
    {
        if (category.modes[button] != nullptr)
        {
            const bool on = mode == static_cast<EMode>(button + 1);
            category.modes[button]->SetText((on ? MenuColours::kActive : MenuColours::kNormal) +
                                            std::string(kModeCaptions[button]));
        }
    }
    if (mode != MODE_NONE && category.group != nullptr)
    {
        // Past the MODE_NONE test the mode is at least 1, so mode - 1 is a valid title index.
        category.group->SetText(MenuColours::kNormal + std::string(kModeTitles[mode - 1]));
    }
}

// Runs at each show of a category page, so the page comes back in start mode whatever was selected
// before.
void CHostPages::ShowCategory(const ECategory index)
{
    if (m_Hooks.controllerConfigured)
    {
        bool any = false;
        // Slots 0 to 3 are asked until one is configured; a single one is enough.
        for (int slot = 0; slot < 4 && !any; ++slot)
        {
            any = m_Hooks.controllerConfigured(slot);
        }
        if (!any)
        {
            // The title page is put up before the notice, which opens on that page. The return
            // leaves the category's mode and the panel untouched.
            m_Hooks.showPage(PAGE_TITLE, false);
            m_Popups.Open(MENU_POPUP_NOTICE, m_TitlePage, kNeedController, nullptr);
            return;
        }
    }
    SCategory& category = m_Categories[index];
    // The panel exists once, so it is moved to the page being shown. The parent test avoids adding
    // it again to the container it is already in.
    if (m_Info != nullptr && category.container != nullptr && m_Info->GetParent() != category.container)
    {
        category.container->AddChild(m_Info);
    }
    SetMode(index, MODE_START_GAME);
}

// Turns a clicked row into a choice. The value is checked because rows such as "No Saves" carry
// -1.
void CHostPages::Choose(const ECategory index, const Corvath::CListElement& row)
{
    const SCategory& category = m_Categories[index];
    const int32_t value = row.GetValue();
    if (value < 0 || static_cast<size_t>(value) >= category.rows.size())
    {
        return;
    }
    // Remembered for ReturnToCategory, which leads back to the page the choice was made on.
    m_Current = index;
    // A copy, because a hook that refreshes the list would clear the rows and leave a reference
    // dangling.
    const SHostChoice choice = category.rows[static_cast<size_t>(value)];
    if (choice.campaign == nullptr)
    {
        return;
    }
    // The choice is reported before the page changes, so it is already known when the network game
    // page appears.
    if (m_Hooks.chosen)
    {
        m_Hooks.chosen(choice);
    }
    m_Hooks.showPage(PAGE_NETWORK_GAME, false);
}

// Asks before deleting the save of the clicked row. A campaign row has save -1, so Save returns
// null and no question appears.
void CHostPages::AskDelete(const ECategory index, Corvath::CListElement& row)
{
    const SCategory& category = m_Categories[index];
    const int32_t value = row.GetValue();
    if (value < 0 || static_cast<size_t>(value) >= category.rows.size())
    {
        return;
    }
    const SHostChoice choice = category.rows[static_cast<size_t>(value)];
    const SMenuSave* const save = choice.Save();
    if (save == nullptr)
    {
        return;
    }
    // Stored before the popup opens, because OnConfirmed has no arguments and reads both from
    // here.
    m_ToDelete = choice;
    m_DeleteFrom = index;
    m_Popups.Open(MENU_POPUP_CONFIRMATION, category.page,
                  "Delete Save " + std::string(MenuColours::kHighlighted) + save->gameName +
                      MenuColours::kNormal + "?",
                  &m_DeleteQuestion, &row);
}

void CHostPages::SDeleteQuestion::OnConfirmed()
{
    SHostChoice& chosen = pages.m_ToDelete;
    // Looked up again, since the save may have gone while the question was open.
    if (chosen.Save() != nullptr)
    {
        chosen.campaign->DeleteSave(static_cast<size_t>(chosen.save));
    }
    // The choice is cleared so that it cannot be used twice. The list is then rebuilt, because a
    // deletion can shift the save indexes held in the rows.
    chosen = SHostChoice{};
    pages.Refresh(pages.m_DeleteFrom);
}

// Fills the first three lines from the campaign, or with dashes for null.
void CHostPages::ShowInfo(const IMenuCampaign* const campaign)
{
    if (m_Info == nullptr)
    {
        return;
    }
    const std::array<std::string, 3> values =
        campaign != nullptr ? std::array<std::string, 3>{campaign->GetName(), campaign->GetAuthor(),
                                                         campaign->GetDescription()}
                            : std::array<std::string, 3>{};
    m_Info->SetVisible(true);
    for (size_t line = 0; line < kInfoLines; ++line)
    {
        if (m_InfoTexts[line] == nullptr)
        {
            continue;
        }
        // There are three values for six lines; the later lines keep their text and are only
        // hidden.
        if (line < values.size())
        {
            m_InfoTexts[line]->SetString(campaign != nullptr
                                             ? MenuColours::kNormal + std::string(kInfoLabels[line]) +
                                                   MenuColours::kHighlighted + values[line]
                                             : Dash(kInfoLabels[line]));
        }
        m_InfoTexts[line]->SetVisible(line <= kDescriptionLine);
    }
}

// Does nothing unless the network game page is on screen, so a call at another moment does not
// pull the player away from a different page.
void CHostPages::ReturnToCategory()
{
    if (m_NetworkGamePage != nullptr && m_NetworkGamePage->IsVisible())
    {
        m_Hooks.showPage(CurrentCategoryPage(), false);
    }
}

EMainMenuPage CHostPages::CurrentCategoryPage() const
{
    return kCategories[m_Current].page;
}

// A null frame counts as index 0, and a number outside the table falls back to CATEGORY_OFFICIAL,
// so the result can index the category arrays.
CHostPages::ECategory CHostPages::CategoryOf(const Corvath::IFrame* const frame) const
{
    const int32_t index = frame != nullptr ? frame->GetUserInt() : 0;
    return index >= 0 && static_cast<size_t>(index) < kCategoryCount ? static_cast<ECategory>(index)
                                                                     : CATEGORY_OFFICIAL;
}

bool CHostPages::OnCategoryButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const pages = static_cast<CHostPages*>(user);
    const int32_t category = sender->GetUserInt();
    if (category < 0)
    {
        // A Back: the category pages go to the Host page, the Host page to the title.
        const bool onHost = sender == pages->m_HostBack;
        pages->m_Hooks.showPage(onHost ? PAGE_TITLE : PAGE_HOST, false);
        return false;
    }
    pages->m_Hooks.showPage(kCategories[static_cast<size_t>(category)].page, false);
    return false;
}

bool CHostPages::OnCategoryShown(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const pages = static_cast<CHostPages*>(user);
    pages->ShowCategory(pages->CategoryOf(sender));
    return false;
}

// The buttons carry only their mode, not their category, so the loop looks for the category that
// holds the sender.
bool CHostPages::OnModeButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const pages = static_cast<CHostPages*>(user);
    for (size_t index = 0; index < kCategoryCount; ++index)
    {
        SCategory& category = pages->m_Categories[index];
        // A negative number becomes a very large size_t here and fails the range test with the
        // others.
        const size_t mode = static_cast<size_t>(sender->GetUserInt());
        if (mode >= kModeButtons || category.modes[mode] != sender)
        {
            continue;
        }
        // The mode is cleared first, so that with an empty list no button stays marked and the
        // notice is the only result.
        pages->SetMode(static_cast<ECategory>(index), MODE_NONE);
        if (category.list == nullptr || category.list->GetItemCount() == 0)
        {
            pages->m_Popups.Open(MENU_POPUP_NOTICE, category.page, mode == 0 ? kNoMaps : kNoSaves, nullptr);
            return false;
        }
        pages->SetMode(static_cast<ECategory>(index), static_cast<EMode>(mode + 1));
        // The rows are rebuilt, so the player picks from the campaigns and saves as they are at
        // this moment.
        pages->Refresh(static_cast<ECategory>(index));
        return false;
    }
    return false;
}

bool CHostPages::OnRowChosen(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const pages = static_cast<CHostPages*>(user);
    auto* const row = dynamic_cast<Corvath::CListElement*>(sender);
    // The category is read from the owning list, so a row without an owner cannot be handled.
    if (row == nullptr || row->GetOwner() == nullptr)
    {
        return false;
    }
    const ECategory category = pages->CategoryOf(row->GetOwner());
    switch (pages->m_Categories[category].mode)
    {
    case MODE_START_GAME:
        pages->Choose(category, *row);
        break;
    case MODE_DELETE_SAVE:
        pages->AskDelete(category, *row);
        break;
    case MODE_COPY_SAVE:
    case MODE_NONE:
        break;
    }
    return false;
}

// The pointer was set by AddRow and is null for a "No Saves" row, for which ShowInfo writes
// dashes.
bool CHostPages::OnRowEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CHostPages*>(user)->ShowInfo(static_cast<const IMenuCampaign*>(sender->GetUserPointer()));
    return false;
}
