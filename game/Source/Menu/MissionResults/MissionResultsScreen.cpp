/*
 * Runs the results page from construction until the players go on. The constructor builds the
 * interface, page, menu controller and pointer; Show then fills the page and restarts its timing,
 * and Update is called once a frame until it returns true. Two paths lead on, a click on Continue
 * through OnContinue and an accept or back press read in Update, and both set the same flag. The
 * services' clock drives the interface, the controller and the initial wait.
 */
#include "Menu/MissionResults/MissionResultsScreen.h"

#include "Core/Services/MenuController.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPointer.h"
#include "Menu/MainMenu/MenuProfileStats.h"
#include "Menu/MainMenu/MenuViewport.h"
#include "Menu/MissionResults/MissionResults.h"
#include "Menu/PauseMenu/PauseMenuPointer.h"

#include "Input/GameController.h"
#include "Input/GamePointer.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <utility>

namespace
{
// The kinds whose textured look the page uses.
constexpr size_t kTexturedSlots[] = {Corvath::SLOT_BUTTON, Corvath::SLOT_GROUP_BOX};

// The pointer moves as the main menu's does.
constexpr float kPointerSpeed = 2.25f;
constexpr uint32_t kPointerButtons = 7;
} // namespace

// The services are moved in first, and the interface is then built from the member, not from the
// emptied parameter; this relies on m_Services being declared before m_Interface. The clock must
// not be null, as it is dereferenced here and in every Update.
CMissionResultsScreen::CMissionResultsScreen(SMissionResultsServices services, const MenuTextureLoader& load,
                                             Corvath::CountedPtr<Corvath::CFont> font)
    : m_Services(std::move(services)), m_Font(std::move(font)),
      m_Interface(std::make_unique<Corvath::CInterface>(*m_Services.clock, kInterfaceId,
                                                        m_Services.displayWidth, m_Services.displayHeight)),
      m_MenuController(std::make_unique<Corvath::CGameController>())
{
    m_Interface->SetScale(kScale);
    Resize(m_Services.displayWidth, m_Services.displayHeight);
    Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    UseTexturedLooks(factory, kTexturedSlots, m_Font.Get());
    m_Screen = factory.CreateScreen(nullptr);
    const CMenuSkin skin(load, m_Font.Get());
    const CMenuPageBuilder builder(*m_Interface, skin, load);
    m_Page = BuildResultsPage(builder, m_Screen);
    if (m_Page.m_Continue != nullptr)
    {
        // The handler gets this object's address as its user pointer. The class cannot be copied
        // or moved, so the address holds for the object's whole life.
        m_Page.m_Continue->AddHandler(Corvath::kButtonCode, 0, OnContinue, this);
    }
    m_Screen->Show(false);
    SetUpMenuController(*m_MenuController, m_Services.devices, m_Services.players);
    BuildPointer();
    // Starts the wait here too, so it is measured from construction if Update runs before Show.
    m_ShownAt = m_Services.clock->m_Elapsed;
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
CMissionResultsScreen::~CMissionResultsScreen() = default;

void CMissionResultsScreen::BuildPointer()
{
    m_Pointer = std::make_unique<Corvath::CGamePointer>();
    SetUpMenuPointer(*m_Pointer, m_Services.displayWidth, m_Services.displayHeight,
                     {.speed = kPointerSpeed, .clamp = true}, m_Services.devices);
    BindPausePointer(*m_Pointer, nullptr, kPointerButtons);
    // The interface receives a plain pointer; ownership stays with m_Pointer. The interface must
    // therefore exist before this method runs.
    m_Interface->AddPointer(m_Pointer.get());
}

// Can be called again for another mission: every panel is set afresh, the wait restarts and the
// earlier decision to go on is dropped.
void CMissionResultsScreen::Show(const SMissionResults& results)
{
    if (m_Page.m_Outcome != nullptr)
    {
        m_Page.m_Outcome->SetString(MenuColours::kHighlighted +
                                    std::string(MissionOutcomeText(results.m_Result)));
    }
    // A panel and its player share the slot index, so an empty slot leaves a gap and later players
    // do not move up.
    for (size_t slot = 0; slot < m_Page.m_Panels.size(); ++slot)
    {
        const SResultsPanel& panel = m_Page.m_Panels[slot];
        const std::optional<SPlayerResults>& player = results.m_Players[slot];
        if (panel.m_Box == nullptr)
        {
            continue;
        }
        // Set in both cases, so a panel hidden by an earlier call comes back when its slot has a
        // player again.
        panel.m_Box->SetVisible(player.has_value());
        if (!player.has_value())
        {
            continue;
        }
        panel.m_Box->SetText(ColourTag(player->m_Colour) + player->m_Name);
        for (size_t row = 0; row < panel.m_Rows.size(); ++row)
        {
            if (panel.m_Rows[row] != nullptr)
            {
                panel.m_Rows[row]->SetString(MenuColours::kNormal + player->m_Rows[row]);
            }
        }
    }
    m_ShownAt = m_Services.clock->m_Elapsed;
    m_Continued = false;
}

bool CMissionResultsScreen::Update()
{
    const Corvath::SystemClock& clock = *m_Services.clock;
    // Runs even while input is still ignored, so that the controller follows the buttons during
    // the wait and a press made then has its transition in that time.
    m_MenuController->Update(static_cast<float>(clock.m_Elapsed), static_cast<float>(clock.m_FrameDelta));
    // For a page shown at 10.0 s, input at 10.4 s is ignored and input from 10.5 s on counts.
    const bool settled = clock.m_Elapsed - m_ShownAt >= kIgnoredInputSeconds;
    const bool pressed = m_MenuController->GetTransition(MENU_ACCEPT) > 0.0f ||
                         m_MenuController->GetTransition(MENU_BACK) > 0.0f;
    if (settled)
    {
        // Held back during the wait as well, since a click on Continue reaches OnContinue through
        // the interface. It runs before the flag is returned, so a click counts in the same frame.
        m_Interface->Update();
        // The flag latches: once set, it stays set until the next Show.
        m_Continued = m_Continued || pressed;
    }
    return m_Continued;
}

void CMissionResultsScreen::Render(Corvath::IGraphics& graphics)
{
    m_Interface->Draw(graphics);
}

void CMissionResultsScreen::Resize(const int32_t width, const int32_t height)
{
    const SMenuViewport viewport = MenuViewport(width, height);
    m_Interface->SetViewport(viewport.left, viewport.top, viewport.right, viewport.bottom);
}

// Only sets the flag. The owner acts on it after Update returns, so the page is not torn down
// while its interface is still delivering the event.
bool CMissionResultsScreen::OnContinue(Corvath::IFrame* /*sender*/, Corvath::SEvent /*event*/,
                                       void* /*parameter*/, void* user)
{
    static_cast<CMissionResultsScreen*>(user)->m_Continued = true;
    return false;
}
