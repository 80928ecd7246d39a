/*
 * Runs the choice of a component for a socket or the hull slot, from listing the matching
 * inventory to installing one. SelectSocket sets m_Selected and m_Current, OpenSelection builds
 * the rows, and ChooseComponent branches to the socket or hull path, which closes the selection
 * unless the fit is refused. PreviewComponent makes a forced trial on the real ship and undoes it,
 * so m_Current must be what the selected socket holds. m_Selected indexes m_Entries, whose
 * m_Socket gives the ship's socket number; -1 means the hull slot or no selection.
 */
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Component/HullComponent.h"
#include "Menu/CampaignMenu/BuilderImages.h"
#include "Menu/CampaignMenu/HubFitting.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/ListBoxDesc.h"

namespace
{
// The position here is also the index into m_KindIcons and m_KindIconNames. The name becomes part
// of the image name: "turret" gives list_turret.png when the socket takes turrets and
// list_turretg.png when it does not.
constexpr std::array<std::pair<uint32_t, const char*>, 6> kListKinds{{
    {kComponentEngine, "engine"},
    {kComponentShield, "shield"},
    {kComponentBattery, "battery"},
    {kComponentTurret, "turret"},
    {kComponentActiveArtifact, "aartifact"},
    {kComponentPassiveArtifact, "partifact"},
}};

// The socket, with the component in it, that the ship holds besides the given socket; -1 when none.
int32_t SocketHolding(const CPlayerShip& ship, const CComponent* component, const int32_t except)
{
    // A null component ends the loop at once; otherwise it would match the first empty socket.
    for (int32_t socket = 0; component != nullptr && socket < ship.GetSocketCount(); ++socket)
    {
        if (socket != except && ship.GetSocketComponent(socket) == component)
        {
            return socket;
        }
    }
    return -1;
}

// What a forced trial installation changes on a component and must be given back.
struct SComponentState
{
    // Copies the state on construction, so it must be made before the first trial installation.
    // For a null component Restore does nothing.
    explicit SComponentState(CComponent* component) : m_Component(component)
    {
        if (component != nullptr)
        {
            m_Installed = component->IsInstalled();
            m_Used = component->IsUsed();
            m_MountX = component->GetMountX();
            m_MountY = component->GetMountY();
        }
    }
    void Restore() const
    {
        if (m_Component != nullptr)
        {
            m_Component->SetInstalled(m_Installed);
            m_Component->SetUsed(m_Used);
            m_Component->SetMount(m_MountX, m_MountY);
        }
    }
    CComponent* m_Component;
    bool m_Installed = false;
    bool m_Used = false;
    float m_MountX = 0.0f;
    float m_MountY = 0.0f;
};
} // namespace

void CShipBuilder::SelectSocket(const int32_t entry, const bool open)
{
    // Any index outside the entries becomes the hull slot: with five entries, 5 and -2 both give
    // -1.
    m_Selected = entry >= 0 && entry < static_cast<int32_t>(m_Entries.size()) ? entry : -1;
    CPlayerShip* const ship = Ship();
    if (m_Selected >= 0 && ship != nullptr && ship->GetHull() != nullptr)
    {
        m_Current = ship->GetSocketComponent(m_Entries[static_cast<size_t>(m_Selected)].m_Socket);
        // Previewing what is already installed compares the ship with itself, which sets
        // m_Reference and the stat texts for the new selection.
        PreviewComponent(m_Current);
    }
    else
    {
        m_Current = ship != nullptr ? ship->GetHull() : nullptr;
    }
    if (open)
    {
        OpenSelection();
    }
}

void CShipBuilder::OpenSelection()
{
    // m_Selected must be set before this, because the list is built from it. The event comes last,
    // when the panel is already visible.
    m_Open = true;
    BuildSelectionList();
    m_MainView->SetVisible(false);
    m_SelectionPanel->SetVisible(true);
    FireEvent(kEventCode, BUILDER_SELECTION_OPENED);
}

void CShipBuilder::CloseSelection()
{
    // Callers that still need the selected socket must read it before closing. m_Current is left
    // as it is.
    m_Selected = -1;
    m_Open = false;
    m_SelectionPanel->SetVisible(false);
    m_MainView->SetVisible(true);
    FireEvent(kEventCode, BUILDER_SELECTION_CLOSED);
}

void CShipBuilder::BuildSelectionList()
{
    if (m_List != nullptr)
    {
        m_List->DeleteAllItems();
    }
    m_Candidates.clear();
    const CPlayerShip* const ship = Ship();
    const CHullComponent* const hull = ship != nullptr ? ship->GetHull() : nullptr;
    const bool socket = m_Selected >= 0 && hull != nullptr;
    const int32_t socketIndex = socket ? m_Entries[static_cast<size_t>(m_Selected)].m_Socket : -1;
    // The hull bit is masked out of a socket's type, so a socket never lists hulls, while the hull
    // slot lists nothing else.
    const uint32_t mask =
        socket ? hull->GetSocketType(socketIndex) & ~uint32_t{kComponentHull} : kComponentHull;
    const int32_t size = socket ? hull->GetSocketSize(socketIndex) : kSizeLarge;
    if (m_Header != nullptr)
    {
        m_Header->SetString(MenuColours::kNormal + (socket
                                                        ? std::string(CComponent::SizeName(size)) + " Socket"
                                                        : std::string("Hull Slot")));
    }
    for (size_t kind = 0; kind < kListKinds.size(); ++kind)
    {
        const auto& [bit, name] = kListKinds[kind];
        m_KindIconNames[kind] =
            socket ? std::string("list_") + name + ((mask & bit) != 0 ? ".png" : "g.png") : std::string();
        if (m_KindIcons[kind] != nullptr)
        {
            m_KindIcons[kind]->SetTexture(m_KindIconNames[kind].empty() ? nullptr
                                                                        : Texture(m_KindIconNames[kind]));
        }
    }
    for (int32_t item = 0; m_Player != nullptr && item < m_Player->GetInventoryCount(); ++item)
    {
        CComponent* const component = m_Player->GetInventoryComponent(item);
        // One shared kind bit is enough to be listed. Size is not tested here: a component too
        // large for the socket still gets a row, in the disabled colour.
        if (component != nullptr && (component->GetKind() & mask) != 0)
        {
            AddCandidate(*component, size);
        }
    }
    if (m_NoMatching != nullptr)
    {
        m_NoMatching->SetVisible(m_Candidates.empty());
    }
    if (m_List != nullptr)
    {
        m_List->LayoutItems();
    }
}

void CShipBuilder::AddCandidate(CComponent& component, const int32_t socketSize)
{
    const float width = m_List->GetWidth() - 1.0f;
    Corvath::SListElementDesc desc;
    desc.m_Textures = m_Skin.Button().m_Textures;
    desc.m_Colours.fill(m_Colour);
    auto* const element = static_cast<Corvath::CListElement*>(
        m_Interface->GetFactory()->CreateListElement(&desc, m_List, width, kCandidateHeight));
    if (element == nullptr)
    {
        return;
    }
    const CPlayerShip& ship = *Ship();
    const int32_t socket = m_Selected >= 0 ? m_Entries[static_cast<size_t>(m_Selected)].m_Socket : -1;
    // Rows for components held by another socket or too large are only coloured as disabled. They
    // can still be chosen, and FitComponent then decides.
    const bool elsewhere = m_Selected >= 0 && SocketHolding(ship, &component, socket) >= 0;
    const bool tooLarge = m_Selected >= 0 && component.GetDesc().m_Size > socketSize;
    // Positions are measured from the row's centre. For a width of 12, left is -6, the icon sits
    // at -5.375, the new overlay at -4.125, the size letter at -2.75, and the name starts at -2
    // and is 7.5 wide, which leaves 0.5 free on the right.
    const float left = -width * 0.5f;
    const float side = kCandidateHeight;
    SCandidate candidate;
    candidate.m_Component = &component;
    candidate.m_Element = element;
    AddImage(element, BuilderBackdrop(component), left + side * 0.5f, 0.0f, side, side);
    candidate.m_Icon =
        AddImage(element, BuilderKindIcon(component, false), left + side * 0.5f, 0.0f, side, side);
    candidate.m_EquippedOverlay =
        AddImage(element, "Icons/overlay_equip.png", left + side * 0.5f, 0.0f, side, side);
    candidate.m_EquippedOverlay->SetVisible(component.IsInstalled());
    candidate.m_NewOverlay = AddImage(element, "Icons/overlay_new.png", left + side * 1.5f, 0.0f, side, side);
    candidate.m_NewOverlay->SetVisible(!component.IsUsed());
    AddText(element, MenuColours::kNormal + std::string(component.GetSizeLetter()), left + 3.25f, 0.0f, 1.5f,
            side);
    candidate.m_Colour = elsewhere || tooLarge ? MenuColours::kDisabled : MenuColours::kNormal;
    candidate.m_Text = component.GetDesc().m_Name;
    candidate.m_Name = AddText(element, candidate.m_Colour + candidate.m_Text, left + 4.0f, 0.0f,
                               width - 4.5f, side, Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
    element->SetUserPointer(&component);
    m_Candidates.push_back(candidate);
}

// The selection decides the path: a socket takes the component as a fitting, the hull slot accepts
// only a hull, and any other combination is ignored.
void CShipBuilder::ChooseComponent(CComponent* const component)
{
    CPlayerShip* const ship = Ship();
    if (component == nullptr || ship == nullptr)
    {
        return;
    }
    if (m_Selected >= 0 && ship->GetHull() != nullptr)
    {
        ChooseForSocket(*component);
    }
    else if (m_Selected < 0 && component->GetKind() == kComponentHull)
    {
        ChooseHull(*component);
    }
}

void CShipBuilder::ChooseForSocket(CComponent& component)
{
    CPlayerShip& ship = *Ship();
    // Read first, because CloseSelection resets m_Selected and Rebuild makes new entries.
    const int32_t socket = m_Entries[static_cast<size_t>(m_Selected)].m_Socket;
    // When the fitting is decided elsewhere, the panel closes with the ship unchanged here and no
    // BUILDER_INSTALLED event.
    if (m_FitElsewhere && m_FitElsewhere(socket, &component))
    {
        CloseSelection();
        return;
    }
    const EFitRefusal refusal = FitComponent(ship, socket, &component);
    if (refusal != EFitRefusal::kNone)
    {
        // The selection stays open after a refusal, so the player can pick another candidate; the
        // popup therefore opens over the selection panel.
        ShowMessage(FitRefusalNotice(refusal), m_SelectionPanel);
        FireEvent(kEventCode, BUILDER_REFUSED);
        return;
    }
    Rebuild();
    CloseSelection();
    FireEvent(kEventCode, BUILDER_INSTALLED);
    m_Current = &component;
}

void CShipBuilder::ChooseHull(CComponent& component)
{
    if (m_FitElsewhere && m_FitElsewhere(-1, &component))
    {
        CloseSelection();
        return;
    }
    const bool installed = EquipHull(*m_Player, component);
    // Another hull brings its own sockets, so the buttons are made anew before the main view is
    // shown again.
    Rebuild();
    CloseSelection();
    FireEvent(kEventCode, BUILDER_HULL_CHOSEN);
    if (installed)
    {
        ShowMessage("Hull is ready to be equipped", m_MainView);
    }
}

void CShipBuilder::ShowMessage(const std::string& text, Corvath::IFrame* const over)
{
    if (m_Popup == nullptr)
    {
        return;
    }
    // The one popup is reused, so a new message replaces the text of the last.
    m_Popup->SetText(MenuColours::kNormal + text);
    Corvath::CPopup::Open(over, m_Popup);
}

// A candidate that sits in another socket is tried as choosing it would leave the ship: taken out of that
// socket first, so that it is not counted twice. Everything is put back after.
void CShipBuilder::PreviewComponent(CComponent* const candidate)
{
    CPlayerShip* const ship = Ship();
    if (m_Selected < 0 || ship == nullptr || ship->GetHull() == nullptr)
    {
        return;
    }
    const int32_t socket = m_Entries[static_cast<size_t>(m_Selected)].m_Socket;
    // The reference reading and both component states are taken before anything is moved, or they
    // would record the trial instead of the real fitting.
    m_Reference = ReadShip(*ship);
    const SComponentState candidateState(candidate);
    const SComponentState currentState(m_Current);
    const int32_t elsewhere = SocketHolding(*ship, candidate, socket);
    if (elsewhere >= 0)
    {
        // If the candidate sits in socket 4 while socket 2 is selected, it leaves 4 here, is tried
        // in 2, and after the reading m_Current returns to 2 and the candidate to 4.
        ship->InstallComponent(elsewhere, nullptr, true);
    }
    ship->InstallComponent(socket, candidate, true);
    const SShipReading now = ReadShip(*ship);
    // The selected socket gets its own component back before the candidate returns to its old
    // socket, so the candidate is not in two sockets at once.
    ship->InstallComponent(socket, m_Current, true);
    if (elsewhere >= 0)
    {
        ship->InstallComponent(elsewhere, candidate, true);
    }
    // Done after the last installation, since those calls change the flags and mounts too. If
    // candidate and m_Current are the same component, both copies hold the same state.
    candidateState.Restore();
    currentState.Restore();
    WritePreviewTexts(now);
}

void CShipBuilder::WritePreviewTexts(const SShipReading& now)
{
    // Both panels are written, so the hidden one shows the same preview when switched to. Stats
    // without a text on a panel are skipped.
    for (SStatPanel* const panel : {&m_Basic, &m_Advanced})
    {
        for (int32_t stat = 0; stat < kBuilderStatCount; ++stat)
        {
            if (Corvath::CStaticText* const text = panel->m_Values[static_cast<size_t>(stat)])
            {
                text->SetString(StatCompareText(stat, now, m_Reference));
            }
        }
    }
}

void CShipBuilder::GoBack()
{
    // Hovering has left comparison texts in the stat panels, so the plain stats are written back
    // before the main view returns.
    RefreshStats();
    CloseSelection();
}

void CShipBuilder::ClearSocket()
{
    CPlayerShip* const ship = Ship();
    if (m_Selected >= 0 && ship != nullptr)
    {
        const int32_t socket = m_Entries[static_cast<size_t>(m_Selected)].m_Socket;
        // The order of the tests matters: an empty socket asks nobody, and FitComponent changes
        // the ship only after m_FitElsewhere has declined. The event is sent only if the socket
        // was really emptied here.
        if (ship->GetSocketComponent(socket) != nullptr &&
            !(m_FitElsewhere && m_FitElsewhere(socket, nullptr)) &&
            FitComponent(*ship, socket, nullptr) == EFitRefusal::kNone)
        {
            FireEvent(kEventCode, BUILDER_CLEARED);
        }
    }
    // Runs whether or not anything was cleared, so the button always leads back to the main view.
    RefreshSocketButtons();
    CloseSelection();
}

void CShipBuilder::ForgetComponents()
{
    CloseSelection();
    if (m_List != nullptr)
    {
        m_List->DeleteAllItems();
    }
    // The candidates and m_Current hold plain pointers to components that were replaced, so they
    // are dropped before Rebuild reads the ship again.
    m_Candidates.clear();
    m_Current = nullptr;
    Rebuild();
}
