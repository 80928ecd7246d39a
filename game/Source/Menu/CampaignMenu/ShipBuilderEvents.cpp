/*
 * Turns pointer, button and list events into actions on the builder. Static handlers get the
 * builder back through the user pointer and hand the sending frame to members that recognise it by
 * comparing addresses. Entering a frame writes the description line and, over a candidate row,
 * highlights it and previews its component; leaving puts the resting look and the stats of the
 * current component back. Clicks select sockets or switch panels, and a list choice goes on to
 * ChooseComponent.
 */
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Component/HullComponent.h"
#include "Menu/CampaignMenu/BuilderImages.h"
#include "Menu/MainMenu/MenuColours.h"
#include "PlayerShip/PlayerShip.h"

#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

namespace
{
constexpr int32_t kSecondaryButton = 1;

// The cast is sound because RegisterHandlers passes this, a CShipBuilder pointer, as the user
// pointer. A handler registered with another type there would break it.
CShipBuilder& BuilderOf(void* const user)
{
    return *static_cast<CShipBuilder*>(user);
}
} // namespace

void CShipBuilder::RegisterHandlers()
{
    AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnPointerEntered, this);
    AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnPointerLeft, this);
    AddHandler(Corvath::kPointerCode, Corvath::POINTER_CLICKED, OnPointerReleased, this);
    AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    AddHandler(Corvath::kListElementCode, 0, OnListChoice, this);
}

bool CShipBuilder::OnPointerEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    BuilderOf(user).OnEnter(sender);
    return false;
}

bool CShipBuilder::OnPointerLeft(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    // OnLeave resets the shared texts and badges for whatever frame was left. A candidate row also
    // needs its own images and the stat texts reset, which is done only while the selection is
    // open.
    CShipBuilder& builder = BuilderOf(user);
    builder.OnLeave();
    if (const SCandidate* const candidate = builder.CandidateOf(sender);
        candidate != nullptr && builder.m_Open)
    {
        builder.HoverCandidate(*candidate, false);
        // Previewing the component already in the socket replaces the left candidate's figures.
        // For the hull slot this call returns without doing anything.
        builder.PreviewComponent(builder.m_Current);
    }
    return false;
}

bool CShipBuilder::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    return BuilderOf(user).OnClick(sender);
}

bool CShipBuilder::OnListChoice(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    CShipBuilder& builder = BuilderOf(user);
    const SCandidate* const candidate = builder.CandidateOf(sender);
    if (candidate == nullptr)
    {
        return false;
    }
    builder.ChooseComponent(candidate->m_Component);
    return true;
}

// The secondary button closes an open selection as the back button does.
bool CShipBuilder::OnPointerReleased(Corvath::IFrame*, Corvath::SEvent, void* const parameter,
                                     void* const user)
{
    CShipBuilder& builder = BuilderOf(user);
    const auto* const event = static_cast<const Corvath::SPointerEvent*>(parameter);
    // Other buttons, and clicks while the selection is closed, are left unhandled by returning
    // false.
    if (!builder.m_Open || event == nullptr || event->m_Button != kSecondaryButton)
    {
        return false;
    }
    builder.GoBack();
    return true;
}

// Returns whether the sender was one of the builder's own buttons. The fixed buttons are tested
// first, then the socket buttons.
bool CShipBuilder::OnClick(const Corvath::IFrame* const sender)
{
    if (sender == m_BackButton)
    {
        GoBack();
    }
    else if (sender == m_ClearButton)
    {
        ClearSocket();
    }
    else if (sender == m_HullButton || sender == m_HullIconButton)
    {
        SelectSocket(-1, true);
    }
    else if (sender == m_Basic.m_Switch || sender == m_Advanced.m_Switch)
    {
        // Each panel's switch leads to the other panel: the Basic one asks for Advanced (true),
        // the Advanced one for Basic (false).
        ShowAdvanced(sender == m_Basic.m_Switch);
    }
    else
    {
        for (size_t entry = 0; entry < m_Entries.size(); ++entry)
        {
            if (sender == m_Entries[entry].m_Button)
            {
                // The index into m_Entries is passed, not the ship's socket number; SelectSocket
                // looks that up in the entry.
                SelectSocket(static_cast<int32_t>(entry), true);
                return true;
            }
        }
        return false;
    }
    return true;
}

// Matches the row element itself, not the images and texts on it. The result points into
// m_Candidates, so it is invalid once the list is rebuilt or cleared.
const CShipBuilder::SCandidate* CShipBuilder::CandidateOf(const Corvath::IFrame* const frame) const
{
    for (const SCandidate& candidate : m_Candidates)
    {
        if (frame == candidate.m_Element)
        {
            return &candidate;
        }
    }
    return nullptr;
}

// Changes textures and the caption colour but not the visibility of the overlays. The caption is
// kept as separate colour and text, so a greyed row goes back to grey after the highlight.
void CShipBuilder::HoverCandidate(const SCandidate& candidate, const bool hovered)
{
    const CComponent& component = *candidate.m_Component;
    candidate.m_Icon->SetTexture(Texture(BuilderKindIcon(component, hovered)));
    candidate.m_EquippedOverlay->SetTexture(
        Texture(hovered ? "Icons/overlay_equip_hover.png" : "Icons/overlay_equip.png"));
    candidate.m_NewOverlay->SetTexture(
        Texture(hovered ? "Icons/overlay_new_hover.png" : "Icons/overlay_new.png"));
    candidate.m_Name->SetString((hovered ? std::string(MenuColours::kHighlighted) : candidate.m_Colour) +
                                candidate.m_Text);
}

void CShipBuilder::OnEnter(const Corvath::IFrame* const frame)
{
    std::string description = "No Selection";
    const CPlayerShip* const ship = Ship();
    const CHullComponent* const hull = ship != nullptr ? ship->GetHull() : nullptr;
    for (SSocketEntry& entry : m_Entries)
    {
        // Socket buttons stand only over a hull.
        if (frame != entry.m_Button || ship == nullptr || hull == nullptr)
        {
            continue;
        }
        // An installed component gives its name; an empty socket is described by size, so a size
        // name of Large reads "Empty Large Socket".
        const CComponent* const installed = ship->GetSocketComponent(entry.m_Socket);
        description = installed != nullptr
                          ? installed->GetDesc().m_Name
                          : std::string("Empty ") + hull->GetSocketSizeName(entry.m_Socket) + " Socket";
        entry.m_SizeBadge->SetTexture(Texture(entry.m_SizeBadgeName + "_sel.png"));
    }
    if (frame == m_HullButton || frame == m_HullIconButton)
    {
        description = hull != nullptr ? hull->GetDesc().m_Name : "EMPTY";
        m_HullName->SetString(MenuColours::kHighlighted + description);
    }
    for (int32_t stat = 0; stat < kBuilderStatCount; ++stat)
    {
        for (const SStatPanel* const panel : {&m_Basic, &m_Advanced})
        {
            const size_t row = static_cast<size_t>(stat);
            // A stat missing from a panel has null controls, so a null frame is ruled out first or
            // it would match them.
            if (frame != nullptr && (frame == panel->m_Icons[row] || frame == panel->m_Values[row]))
            {
                description = BuilderStatRow(stat).m_Name;
            }
        }
    }
    if (const SCandidate* const candidate = CandidateOf(frame))
    {
        HoverCandidate(*candidate, true);
        PreviewComponent(candidate->m_Component);
    }
    else if (frame == m_ClearButton && frame != nullptr)
    {
        // Pointing at the clear button previews the socket empty, and at the back button the
        // component that stays if nothing is chosen.
        PreviewComponent(nullptr);
    }
    else if (frame == m_BackButton && frame != nullptr)
    {
        PreviewComponent(m_Current);
    }
    m_Description->SetString(MenuColours::kNormal + description);
}

void CShipBuilder::OnLeave()
{
    m_Description->SetString(std::string(MenuColours::kNormal) + "No Selection");
    const CPlayerShip* const ship = Ship();
    const CHullComponent* const hull = ship != nullptr ? ship->GetHull() : nullptr;
    m_HullName->SetString(MenuColours::kNormal + (hull != nullptr ? hull->GetDesc().m_Name : "EMPTY"));
    // The frame that was left is not passed in, so each entry goes back to its plain badge.
    for (SSocketEntry& entry : m_Entries)
    {
        entry.m_SizeBadge->SetTexture(Texture(entry.m_SizeBadgeName + ".png"));
    }
}
