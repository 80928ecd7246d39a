/*
 * Builds the in-mission menu and runs its life: who owns it, which page shows, how it is tinted
 * and when settings are stored. The constructor makes the pointer and the pages once; Open then
 * fits them to one player and Close undoes that. In between, Update drives the controls page and
 * the interface, and Render draws. These steps share m_Controller and m_ControllerSlot, which pick
 * the bindings the pointer follows and the record that is stored, so a settings page has to be
 * left before they are reset.
 */
#include "Menu/PauseMenu/PauseMenu.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPages.h"
#include "Menu/MainMenu/MenuPointer.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSettings.h"
#include "Menu/MainMenu/MenuSoundPage.h"
#include "Menu/PauseMenu/PauseControlsPage.h"
#include "Menu/PauseMenu/PauseMenuPointer.h"
#include "Menu/PauseMenu/PauseProfilePage.h"
#include "Mission/Mission.h"
#include "ProfileManager/PlayerProfile.h"

#include "Input/GamePointer.h"
#include "Input/InputDevice.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <algorithm>
#include <utility>

namespace
{
// The kinds whose textured look the menu uses.
constexpr size_t kTexturedSlots[] = {
    Corvath::SLOT_BUTTON,          Corvath::SLOT_CHECK_BOX,
    Corvath::SLOT_RADIO_BUTTON,    Corvath::SLOT_SLIDER,
    Corvath::SLOT_GROUP_BOX,       Corvath::SLOT_DIALOG,
    Corvath::SLOT_POPUP,           Corvath::SLOT_SCROLL_BOX,
    Corvath::SLOT_SCROLLBAR,       Corvath::SLOT_SCROLLBAR_BUTTON,
    Corvath::SLOT_SCROLLBAR_THUMB, Corvath::SLOT_TITLE_BAR,
};

// In the order of m_Icons, which the constructor fills by index and BuildSettingsPages passes on
// as mouse, keyboard and controller. There must be a name for each of its entries.
constexpr const char* kIconImages[] = {
    "Data/Menus/icon_mouse.png",
    "Data/Menus/icon_keyboard.png",
    "Data/Menus/icon_controller.png",
};

// The pointer's speed until an owner's sensitivity sets it.
constexpr float kPointerStartSpeed = 2.25f;
// Where the pointer rests when the menu is made, in units under the centre: below the title page's
// buttons.
constexpr float kPointerRestY = 5.5f;
} // namespace

// Members start in the order the header declares them: m_Services takes the argument first, and
// m_PlaySound and m_Interface then read the member, since the argument has been moved from. The
// clock must be set, as it is dereferenced here.
CPauseMenu::CPauseMenu(SPauseMenuServices services, const MenuTextureLoader& load,
                       Corvath::CountedPtr<Corvath::CFont> font)
    : m_Services(std::move(services)), m_PlaySound(m_Services.playSound), m_Font(std::move(font)),
      m_Interface(std::make_unique<Corvath::CInterface>(*m_Services.clock, kInterfaceId,
                                                        m_Services.displayWidth, m_Services.displayHeight))
{
    m_Interface->SetScale(kScale);
    Resize(m_Services.displayWidth, m_Services.displayHeight);
    Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    UseTexturedLooks(factory, kTexturedSlots, m_Font.Get());
    // Loaded before Build, which gives the settings pages bare pointers to these textures; m_Icons
    // keeps them alive.
    for (size_t icon = 0; icon < m_Icons.size(); ++icon)
    {
        m_Icons[icon] = load(kIconImages[icon]);
    }
    BuildPointer();
    Build(load);
    ShowPage(PAUSE_TITLE);
    AddMenuSoundHandlers(*m_Interface, &m_PlaySound);
    // The pointer's y grows downwards.
    m_Pointer->ResetNormalizedPosition(Corvath::Vector3{0.0f, kPointerRestY / kScale, 0.0f});
}

CPauseMenu::~CPauseMenu()
{
    // The pages still exist here, since members are destroyed after this body. A Sound or Controls
    // page still showing is stored directly, because nothing hides it first.
    StoreVisibleSettings();
}

// The player controllers all hold the input object's devices, so the pointer holds them too and reads
// the owner's bindings by the same device numbers.
void CPauseMenu::BuildPointer()
{
    m_Pointer = std::make_unique<Corvath::CGamePointer>();
    SetUpMenuPointer(*m_Pointer, m_Services.displayWidth, m_Services.displayHeight,
                     {.speed = kPointerStartSpeed, .clamp = false}, m_Services.devices);
    BindPausePointer(*m_Pointer, m_Controller, kPointerButtons);
    // The interface gets a bare pointer. m_Pointer is declared before m_Interface and so is
    // destroyed after it.
    m_Interface->AddPointer(m_Pointer.get());
}

// Without a player, or for one without a profile, the menu still opens: untinted, with an empty
// name and the speed of kOwnerlessSensitivity. The Controls and Profile buttons depend on the
// player alone, not on the profile.
void CPauseMenu::Open(IMissionPlayer* const player, const int32_t controller)
{
    if (m_Open)
    {
        return;
    }
    SPlayerProfile* const profile = player != nullptr && m_Services.program != nullptr
                                        ? m_Services.program->GetProfile(*player)
                                        : nullptr;
    SetColor(profile != nullptr ? profile->m_Colour1 : Corvath::kUntinted);
    EnableOwnerButtons(player != nullptr);
    // Asked at each opening, because SetMission comes after the constructor and m_Mission is null
    // until then.
    EnableHostButtons(m_Mission != nullptr && m_Mission->IsHosting());
    m_Open = true;
    m_Owner = player;
    m_ControllerSlot = controller;
    // Set before the controls page and BindPausePointer below, which both use it.
    m_Controller =
        m_Services.settings != nullptr ? m_Services.settings->PlayerController(controller) : nullptr;
    if (m_Name != nullptr)
    {
        m_Name->SetString(profile != nullptr ? MenuColours::kNormal + profile->m_Name : std::string());
    }
    // Without an owner the page gets no controller to edit, though m_Controller still steers the
    // pointer.
    m_ControlsPage->SetController(player != nullptr ? m_Controller : nullptr);
    m_ProfilePage->SetProfile(profile);
    BindPausePointer(*m_Pointer, m_Controller, kPointerButtons);
    m_Pointer->SetSensitivity(
        PausePointerSpeed(profile != nullptr ? profile->m_AimSensitivity : kOwnerlessSensitivity));
    ShowPage(PAUSE_TITLE);
}

bool CPauseMenu::CanClose() const
{
    // Close does not ask this itself, so a caller that must not interrupt a capture has to ask
    // first.
    return !m_ControlsPage->IsCapturing();
}

// Closing shows the title page, so that a settings page left open stores what it changed.
bool CPauseMenu::Close(IMissionPlayer* const player)
{
    // A null player closes the menu whoever owns it. A player who is not the owner is refused and
    // nothing changes.
    if (player != nullptr && player != m_Owner)
    {
        return false;
    }
    // Has to come before the resets: hiding the Controls page runs StoreControllerSettings, which
    // would store nothing once m_ControllerSlot is -1.
    ShowPage(PAUSE_TITLE);
    m_Open = false;
    m_Owner = nullptr;
    m_Controller = nullptr;
    m_ControllerSlot = -1;
    m_ControlsPage->SetController(nullptr);
    m_ProfilePage->SetProfile(nullptr);
    return true;
}

void CPauseMenu::Update()
{
    // Comes before the interface's update, so that an input meant for the capture does not also
    // click a button.
    HoldPointerForCapture();
    m_ControlsPage->Update();
    m_Interface->Update();
}

void CPauseMenu::HoldPointerForCapture()
{
    if (!m_ControlsPage->IsCapturing())
    {
        return;
    }
    // Met on the first update of a capture. Later ones find the count at 0 and so keep the saved
    // position.
    if (m_Interface->GetPointerCount() > 0)
    {
        m_CapturedPointerAt = m_Pointer->GetPointer().m_Normalized;
        m_Interface->RemovePointer();
        m_PointerTakenByCapture = true;
    }
    // The interface no longer has the pointer, so it is kept up to date here.
    m_Pointer->Update(static_cast<float>(m_Services.clock->m_Time),
                      static_cast<float>(m_Services.clock->m_FrameDelta));
}

// The captured press is read once more by every device and both controllers, so that it does not count as
// a new press in the menu or in the game.
void CPauseMenu::FinishCapture()
{
    // The capture can have changed the controller's bindings, so the pointer takes them afresh.
    BindPausePointer(*m_Pointer, m_Controller, kPointerButtons);
    // The flag says that a capture removed the pointer, the count that it is still absent;
    // together they keep it from being added twice.
    if (m_PointerTakenByCapture && m_Interface->GetPointerCount() == 0)
    {
        m_Interface->AddPointer(m_Pointer.get());
        m_Pointer->ResetNormalizedPosition(m_CapturedPointerAt);
    }
    m_PointerTakenByCapture = false;
    for (Corvath::IInputDevice* const device : m_Services.devices)
    {
        if (device != nullptr)
        {
            device->Poll();
        }
    }
    const auto now = static_cast<float>(m_Services.clock->m_Time);
    const auto frame = static_cast<float>(m_Services.clock->m_FrameDelta);
    m_Pointer->Update(now, frame);
    if (m_Controller != nullptr)
    {
        m_Controller->Update(now, frame);
    }
}

void CPauseMenu::Render(Corvath::IGraphics& graphics)
{
    if (m_Open)
    {
        m_Interface->Draw(graphics);
    }
}

void CPauseMenu::Resize(const int32_t width, const int32_t height)
{
    m_Viewport = MenuViewport(width, height);
    m_Interface->SetViewport(m_Viewport.left, m_Viewport.top, m_Viewport.right, m_Viewport.bottom);
}

void CPauseMenu::ShowPage(const EPausePage page)
{
    ShowMenuPage(m_Pages, page, false);
}

EPausePage CPauseMenu::GetVisiblePage() const
{
    return static_cast<EPausePage>(VisibleMenuPage(m_Pages).value_or(PAUSE_TITLE));
}

void CPauseMenu::SetColor(const uint32_t colour)
{
    // The popups get walks of their own after the interface's. They are made in Build, so this
    // cannot run earlier.
    TintTree(*m_Interface, colour);
    for (size_t kind = 0; kind < kMenuPopupCount; ++kind)
    {
        if (Corvath::CPopup* const popup = m_Popups->Get(static_cast<EMenuPopup>(kind)))
        {
            TintTree(*popup, colour);
        }
    }
}

void CPauseMenu::TintTree(Corvath::IFrame& frame, const uint32_t colour) const
{
    // The cast gives null for other kinds of frame, and m_ObjectiveChecks can hold null for a box
    // that was not made. Without the null test such an entry would match every other frame and
    // leave it untinted.
    const auto* const box = dynamic_cast<const Corvath::CCheckBox*>(&frame);
    if (box != nullptr &&
        std::find(m_ObjectiveChecks.begin(), m_ObjectiveChecks.end(), box) != m_ObjectiveChecks.end())
    {
        return;
    }
    Corvath::TintControl(frame, colour);
    for (size_t child = 0; child < frame.GetChildCount(); ++child)
    {
        if (Corvath::IFrame* const inner = frame.GetChild(child))
        {
            TintTree(*inner, colour);
        }
    }
}

void CPauseMenu::EnableOwnerButtons(const bool enabled)
{
    for (const EPausePage page : {PAUSE_CONTROLS, PAUSE_PROFILE})
    {
        // The title buttons are stored by page number, so the page is the index: 3 for Controls, 4
        // for Profile.
        Corvath::IFrame* const button = m_TitleButtons[page];
        if (button != nullptr)
        {
            button->SetEnabled(enabled);
            // The colour is a code in front of the word, so the whole caption is written anew.
            button->SetText((enabled ? MenuColours::kNormal : MenuColours::kDisabled) +
                            std::string(page == PAUSE_CONTROLS ? "Controls" : "Profile"));
        }
    }
}

// Only the host ends the mission for everyone.
void CPauseMenu::EnableHostButtons(const bool hosting)
{
    // The Quit page's Mission.
    if (Corvath::IFrame* const mission = m_QuitButtons[0])
    {
        mission->SetEnabled(hosting);
        mission->SetText((hosting ? MenuColours::kNormal : MenuColours::kDisabled) + std::string("Mission"));
    }
}

void CPauseMenu::StoreVisibleSettings()
{
    const EPausePage visible = GetVisiblePage();
    if (visible == PAUSE_SOUND)
    {
        m_SoundPage->Store();
    }
    else if (visible == PAUSE_CONTROLS)
    {
        StoreControllerSettings();
    }
}

// The owner's controller into the record under its slot, then the file.
void CPauseMenu::StoreControllerSettings()
{
    // The slot is -1 before the first Open and after Close; hiding the Controls page then writes
    // no file.
    if (m_ControllerSlot >= 0 && m_Services.settings != nullptr)
    {
        m_Services.settings->StoreControllerBindings(m_ControllerSlot);
        m_Services.settings->WriteConfig();
    }
}
