// The profile screen: the profiles of this computer, which of them are in use, and the choice of one.

#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Campaign/Campaign.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubButtons.h"
#include "Menu/CampaignMenu/HubCustomize.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuListRows.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Player/Player.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/TextLayout.h"
#include "Input/GamePointer.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "Toolbox/Log.h"

#include <cstdio>

namespace
{
const Corvath::LogSource kLog{0x383, "Source/Menu/CampaignMenu/PlayerCampaignMenuProfile"};

// These lengths share the menu's interface units with the positions below; kUsedInset is a quarter
// of kUsedWidth and shifts the check mark within its column.
constexpr float kEntryHeight = 1.25f;
constexpr float kUsedWidth = 2.75f;
constexpr float kUsedInset = 0.6875f;
constexpr float kEdge = 0.25f;

// The tag goes in front of a text to colour it. Eight padded digits make it 12 characters long,
// such as "<0xFF00FF00>", so with the terminator it fits the 16 bytes of the buffer.
std::string ColourTag(const uint32_t colour)
{
    char tag[16];
    std::snprintf(tag, sizeof(tag), "<0x%08X>", colour);
    return tag;
}

// Only looks through the records and makes none, so a caller can ask whether a profile has played
// this campaign before FindOrCreatePlayerRecord adds it.
bool HasProfileRecord(const CCampaign& campaign, const ProfileId& id)
{
    for (size_t index = 0; index < campaign.GetPlayerRecordCount(); ++index)
    {
        if (campaign.GetPlayerRecord(index).GetKey() == id)
        {
            return true;
        }
    }
    return false;
}
} // namespace

// Expects m_Screens[HUB_PROFILE] to exist. The control label and the list are left empty here;
// SetPlayer writes the one and has RefreshProfileList fill the other.
void CPlayerCampaignMenu::BuildProfileScreen(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const screen = m_Screens[HUB_PROFILE];
    const float width = kWidth;
    // Positions count from the screen's centre with y upwards, so the lower edge is -top.
    const float top = kHeight / 2.0f;
    builder.AddImage(screen, "Data/Menus/Profile.png", 0.0f, top, width / 2.0f, kHeight / 5.0f,
                     Corvath::ANCHOR_NORTH);
    m_ControlLabel = builder.AddText(screen, "", "", -width / 2.0f + kEdge, top - kEdge, 7.0f, 1.0f,
                                     Corvath::ANCHOR_NORTH_WEST);
    m_ProfileCancel =
        builder.AddPictureButton(screen, "", {"Data/Menus/button_cancel.png", "", "", "", ""},
                                 width / 2.0f - kEdge, top - kEdge, 2.0f, 2.0f, Corvath::ANCHOR_NORTH_EAST);
    // Both buttons of this screen register the same OnButton handler, so the number stored here is
    // what tells them apart.
    m_ProfileCancel->SetUserInt(HUB_BUTTON_PROFILE_CANCEL);
    m_ProfileCancel->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    AddBackOnSecondary(HUB_PROFILE, m_ProfileCancel);
    // Profiles are made on the main menu's profile pages; the hub keeps its way to make one out of sight.
    m_NewProfile =
        builder.AddButton(screen, "@", width / 2.0f - kEdge - 3.0f, top - kEdge - 1.0f, 2.0f, 2.0f);
    m_NewProfile->SetUserInt(HUB_BUTTON_NEW_PROFILE);
    m_NewProfile->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    m_NewProfile->SetVisible(false);
    const float listWidth = width - 0.5f;
    const float listHeight = 0.8f * kHeight - 1.25f;
    // The column header sits on the list's top edge.
    const float headerY = -top + kEdge + listHeight + 0.5f;
    builder.AddText(screen, MenuColours::kNormal, "Used", -listWidth / 2.0f, headerY, kUsedWidth, 1.0f,
                    Corvath::ANCHOR_WEST);
    // Rows shift their labels by the same kUsedWidth in AddProfileEntry, which keeps the names
    // under this header.
    builder.AddText(screen, MenuColours::kNormal, "Name", -listWidth / 2.0f + kUsedWidth, headerY,
                    listWidth - kUsedWidth, 1.0f, Corvath::ANCHOR_WEST);
    // The list is placed by its centre: half its height above -top + kEdge leaves a gap of kEdge
    // below it, and the 0.5 taken off the width leaves the same 0.25 at either side.
    m_ProfileList = builder.AddListBox(screen, 0.0f, -top + kEdge + listHeight / 2.0f, listWidth, listHeight);
    // The textures are loaded once and held by the menu, because the rows made later receive only
    // plain pointers to them.
    for (const std::string& image : MenuStateImages("listelement"))
    {
        m_ListTextures.push_back(m_Hub.GetServices().m_Load(image));
    }
}

// Throws away all rows and makes them anew from the profile manager. Before the screen is built
// there is no list and the call does nothing.
void CPlayerCampaignMenu::RefreshProfileList()
{
    if (m_ProfileList == nullptr)
    {
        return;
    }
    m_ProfileList->DeleteAllItems();
    // The marks are children of the rows just deleted, so their pointers must be dropped in the
    // same step.
    m_UsedMarks.clear();
    const float width = m_ProfileList->GetClientFrame()->GetWidth();
    const CProfileManager* const profiles = m_Hub.GetServices().m_Profiles;
    // A remote player chooses on another computer, so the list shows one row without a profile in
    // place of the local ones.
    if (m_Player != nullptr && !m_Player->IsLocal())
    {
        AddProfileEntry(nullptr, width);
    }
    else if (profiles != nullptr)
    {
        for (size_t index = 0; index < profiles->GetProfileCount(); ++index)
        {
            AddProfileEntry(profiles->GetProfile(index), width);
        }
    }
    m_ProfileList->LayoutItems();
}

// Adds one row to the list. A null profile gives a row that only informs: it has no profile
// pointer, no handler and no mark.
void CPlayerCampaignMenu::AddProfileEntry(SPlayerProfile* const profile, const float width)
{
    Corvath::SListElementDesc desc;
    // Both sizes bound the loop, so a shorter set of images leaves the remaining states at the
    // description's defaults.
    for (size_t state = 0; state < m_ListTextures.size() && state < desc.m_Textures.size(); ++state)
    {
        desc.m_Textures[state] = m_ListTextures[state].Get();
    }
    desc.m_Label.m_AlignX = Corvath::kAlignLeft;
    desc.m_HighlightLabel.m_AlignX = Corvath::kAlignLeft;
    const std::string name = profile != nullptr ? profile->m_Name : "Remote Profile Selection";
    // The resting label takes the profile's own colour, the highlighted one the menu's common
    // colour. A profile "Ace" with colour 0xFF00FF00 reads "<0xFF00FF00>Ace" at rest.
    desc.m_Label.m_Text = (profile != nullptr ? ColourTag(profile->m_Colour1) : MenuColours::kNormal) + name;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + name;
    auto* const entry = static_cast<Corvath::CListElement*>(
        m_Interface->GetFactory()->CreateListElement(&desc, m_ProfileList, width, kEntryHeight));
    if (entry == nullptr)
    {
        return;
    }
    ShiftRowLabels(*entry, kUsedWidth);
    if (profile == nullptr)
    {
        return;
    }
    // The row borrows the profile. OnProfileChosen and RecolourProfileEntries read this pointer
    // back, so the list has to be rebuilt before a profile is destroyed.
    entry->SetUserPointer(profile);
    entry->AddHandler(Corvath::kListElementCode, 0, OnProfileEntry, this);
    const CMenuPageBuilder builder(*m_Interface, m_Hub.GetSkin(), m_Hub.GetServices().m_Load);
    // Row positions count from the row's centre. In a row 10 wide the mark's centre lies at 0.6875
    // - 5 + 1.375 = -2.9375, inside the "Used" column.
    Corvath::CCheckBox* const mark =
        builder.AddCheckBox(entry, "", kUsedInset - width / 2.0f + kUsedWidth / 2.0f, 0.0f, kUsedWidth, 1.0f);
    if (mark != nullptr)
    {
        mark->SetState(profile->m_InUse ? 1 : 0);
        // The mark only shows the state; disabled, it cannot be toggled by the player.
        mark->SetEnabled(false);
        // RefreshUsedMarks pairs marks with profiles by index, so they are appended in the
        // manager's order.
        m_UsedMarks.push_back(mark);
    }
}

// Rewrites the labels in place, which keeps the rows and their marks. The name is read again along
// with the colour, and the remote row, having no profile pointer, keeps its text.
void CPlayerCampaignMenu::RecolourProfileEntries()
{
    if (m_ProfileList == nullptr)
    {
        return;
    }
    for (Corvath::CListElement* const entry : m_ProfileList->GetItems())
    {
        if (const auto* const profile = static_cast<const SPlayerProfile*>(entry->GetUserPointer()))
        {
            entry->SetText(ColourTag(profile->m_Colour1) + profile->m_Name);
        }
    }
}

// Updates the check marks without rebuilding the list. For a remote player the list has no marks,
// so there is nothing to do.
void CPlayerCampaignMenu::RefreshUsedMarks()
{
    const CProfileManager* const profiles = m_Hub.GetServices().m_Profiles;
    if (profiles == nullptr || m_Player == nullptr || !m_Player->IsLocal())
    {
        return;
    }
    // The profile count may have changed since the rows were made, so the loop stops at the
    // shorter of the two.
    for (size_t index = 0; index < m_UsedMarks.size() && index < profiles->GetProfileCount(); ++index)
    {
        m_UsedMarks[index]->SetState(profiles->GetProfile(index)->m_InUse ? 1 : 0);
    }
}

// The user pointer is the menu that AddProfileEntry registered together with the handler.
bool CPlayerCampaignMenu::OnProfileEntry(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                         void* const user)
{
    static_cast<CPlayerCampaignMenu*>(user)->OnProfileChosen(static_cast<Corvath::CListElement*>(sender));
    return false;
}

// Gives the player the profile and brings everything that depends on it into line: pointer speed,
// campaign record, colours, labels and screen.
void CPlayerCampaignMenu::OnProfileChosen(const Corvath::CListElement* const entry)
{
    CPlayer* const player = GetGamePlayer();
    if (player == nullptr)
    {
        return;
    }
    // Without an entry the player keeps the profile it has; before a first choice there is none to keep.
    SPlayerProfile* const profile =
        entry != nullptr ? static_cast<SPlayerProfile*>(entry->GetUserPointer()) : player->GetProfile();
    // A profile used by somebody else is refused, while the player's own one passes although it is
    // marked in use, so choosing it again still leads on to the main screen.
    if (profile == nullptr || (profile->m_InUse && profile != player->GetProfile()))
    {
        return;
    }
    // This comes before the labels are written, since GetPlayerLabel reads the profile back from
    // the player.
    player->SetProfile(profile);
    if (m_Pointer != nullptr)
    {
        m_Pointer->SetSensitivity(profile->m_AimSensitivity * kSensitivityFactor);
    }
    // Must be asked before the next line, which creates a missing record and would make the answer
    // true every time.
    const bool hadProgress = HasProfileRecord(m_Campaign, profile->m_Id);
    player->SetCampaignRecord(&m_Campaign.FindOrCreatePlayerRecord(profile->m_Id));
    SetPrimaryColour(profile->m_Colour1);
    SetSecondaryColour(profile->m_Colour2);
    m_Hub.RefreshPlayerColours();
    m_Customize->BindProfile(profile);
    m_PlayerName->SetString(MenuColours::kNormal + profile->m_Name);
    m_ComputerName->SetString(std::string(MenuColours::kNormal) + "(" + player->GetName() + ")");
    m_Hub.OnPlayerChanged(true, GetPlayerLabel(), m_Slot, false, true);
    // Only a profile new to this campaign is equipped automatically; one with a record keeps what
    // it has. The money is shown afterwards, so it includes whatever equipping changed.
    if (!hadProgress)
    {
        player->AutoEquipShip();
    }
    ShowPlayerMoney();
    ShowScreen(HUB_MAIN);
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "Slot %d plays as profile \"%s\"", m_Slot, profile->m_Name.c_str());
    const SCampaignMenuServices& services = m_Hub.GetServices();
    // The callback is optional. When it returns false, the profile and the main screen stay as set
    // above, but mirroring is not started.
    if (services.m_ProfileChosen && !services.m_ProfileChosen(*player))
    {
        return;
    }
    m_Remote = !player->IsLocal();
    if (!m_Remote)
    {
        StartMirroring();
    }
}
