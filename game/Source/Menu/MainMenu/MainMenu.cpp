/*
 * Builds the whole menu once, as one screen for each page in a single interface, and then drives
 * it frame by frame. The constructor loads the images, builds the pages, binds the pointer and
 * shows the title. Each Update handles pending notices, bindings and page objects before it
 * updates the interface. The current page is not stored but worked out from the screens, and
 * button handlers are static functions that receive the menu as their user pointer.
 */
#include "Menu/MainMenu/MainMenu.h"

#include "Core/Services/FontLoading.h"
#include "Menu/MainMenu/MenuControllerPages.h"
#include "Menu/MainMenu/MenuControls.h"
#include "Menu/MainMenu/MenuCustomizePage.h"
#include "Menu/MainMenu/MenuEditorPage.h"
#include "Menu/MainMenu/MenuGraphicsPage.h"
#include "Menu/MainMenu/MenuHostPages.h"
#include "Menu/MainMenu/MenuJoinPage.h"
#include "Menu/MainMenu/MenuNetworkGamePage.h"
#include "Menu/MainMenu/MenuNetworkPage.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPages.h"
#include "Menu/MainMenu/MenuPointer.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuProfilePages.h"
#include "Menu/MainMenu/MenuSoundPage.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "Input/GamePointer.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"
#include "Toolbox/Log.h"

#include <utility>

namespace
{
const Corvath::LogSource kLog{0x860, "Source/Menu/MainMenu/MainMenu"};

constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
constexpr const char* kFontPage = "Data/Fonts/lithos.png";

// The kinds whose textured look the menu uses; the others keep the factory's defaults.
constexpr size_t kTexturedSlots[] = {
    Corvath::SLOT_BUTTON,     Corvath::SLOT_CHECK_BOX,        Corvath::SLOT_EDITABLE_TEXT,
    Corvath::SLOT_GROUP_BOX,  Corvath::SLOT_LIST_BOX,         Corvath::SLOT_LIST_ELEMENT,
    Corvath::SLOT_SCROLLBAR,  Corvath::SLOT_SCROLLBAR_BUTTON, Corvath::SLOT_SCROLLBAR_THUMB,
    Corvath::SLOT_SCROLL_BOX, Corvath::SLOT_SLIDER,           Corvath::SLOT_DIALOG,
    Corvath::SLOT_POPUP,      Corvath::SLOT_RADIO_BUTTON,     Corvath::SLOT_TITLE_BAR,
};

// The images that the lists and the controller pages show at run time.
constexpr const char* kListImages[] = {
    "Data/Menus/listelement_normal.png",
    "Data/Menus/listelement_focus.png",
    "Data/Menus/listelement_pressed.png",
    "Data/Menus/listelement_disabled.png",
    "Data/Menus/listelement_hover.png",
    "Data/Menus/icon_mouse.png",
    "Data/Menus/icon_keyboard.png",
    "Data/Menus/icon_controller.png",
    "Data/Menus/icon_lan.png",
};

constexpr int32_t kSecondaryButton = 1;
} // namespace

// Members are initialised in the order the class declares them, with m_Services first. The later
// initialisers therefore read m_Services and not the parameter, which has been moved from by then.
CMainMenu::CMainMenu(SMainMenuServices services, const MenuTextureLoader& load,
                     Corvath::CountedPtr<Corvath::CFont> font)
    : m_Services(std::move(services)), m_PlaySound(m_Services.playSound), m_Font(std::move(font)),
      m_Pointer(std::make_unique<Corvath::CGamePointer>()),
      m_Interface(std::make_unique<Corvath::CInterface>(*m_Services.clock, kInterfaceId,
                                                        m_Services.displayWidth, m_Services.displayHeight))
{
    m_Interface->SetScale(kScale);
    Resize(m_Services.displayWidth, m_Services.displayHeight);
    Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // Set before Build, which takes its screens from this same factory.
    UseTexturedLooks(factory, kTexturedSlots, m_Font.Get());
    // A held key or a long mouse move stops the pointer at the edge rather than carrying it off the screen,
    // from where it would take as long to come back.
    SetUpMenuPointer(*m_Pointer, m_Services.displayWidth, m_Services.displayHeight,
                     {.speed = kPointerSpeed, .clamp = true}, m_Services.devices);
    // Must run before Build, since pages fetch these images by position: the row states come
    // first, and 5 to 8 are the mouse, keyboard, controller and LAN icons. An entry is pushed
    // whatever the loader returns, so the positions hold even for a null texture. A change of
    // order in kListImages needs the same change in the index constants of the page files.
    for (const char* const image : kListImages)
    {
        m_ListTextures.push_back(load(image));
    }
    Build(load);
    BindMenuControls();
    ShowPage(PAGE_TITLE);
    // Comes after the title page is shown because its popup opens over that page. The binding
    // above was made with no popup open, so the first Update sees the difference and binds again.
    AskForFirstProfile();
}

CMainMenu::~CMainMenu()
{
    // The games service was given a bare pointer to the join page, so it is detached while that
    // page still exists. The members are destroyed only after this body, which is also why the
    // pages can still store below.
    if (m_Services.games != nullptr)
    {
        m_Services.games->DetachJoinPage(m_JoinPage.get());
    }
    // Closing the window on a settings page leaves it unhidden: what it changed is stored now.
    const EMainMenuPage visible = GetVisiblePage();
    if (m_SoundPage != nullptr && visible == PAGE_SOUND)
    {
        m_SoundPage->Store();
    }
    if (m_NetworkPage != nullptr && visible == PAGE_NETWORK)
    {
        m_NetworkPage->Store();
    }
    if (m_ControllerPages != nullptr && visible == PAGE_CONTROLLER_SETUP)
    {
        m_ControllerPages->Store();
    }
}

void CMainMenu::Build(const MenuTextureLoader& load)
{
    const CMenuSkin skin(load, m_Font.Get());
    const CMenuPageBuilder builder(*m_Interface, skin, load);
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    for (size_t page = 0; page < kMainMenuPageCount; ++page)
    {
        m_Pages[page] = factory.CreateScreen(nullptr);
        // Making the screen its own default focus keeps the focus off the page's first control.
        if (!FocusesFirstControl(static_cast<EMainMenuPage>(page)))
        {
            m_Pages[page]->SetDefaultFocus(m_Pages[page]);
        }
    }
    BuildResultsPage(builder);
    BuildTitlePage(builder);
    BuildOptionsPage(builder);
    // Created before the profile, option and game pages, because builders there take a reference
    // to the popups.
    m_Popups = std::make_unique<CMenuPopups>(
        *m_Interface, skin, [this]() { BindMenuControls(); },
        [this]() { return m_Services.clock->m_Elapsed; });
    BuildProfilePages(builder);
    BuildOptionPages(builder);
    BuildGamePages(builder);
    for (size_t page = 0; page < kMainMenuPageCount; ++page)
    {
        // A missing Back marks a page that no builder has filled; the title page never has one and
        // is left out. With no settings service, for example, BuildOptionPages returns at once,
        // and Sound, Network, Graphics, Controls and the controller setup each get the unfilled
        // page here.
        if (m_BackButtons[page] == nullptr && page != PAGE_TITLE)
        {
            BuildUnfilledPage(builder, static_cast<EMainMenuPage>(page));
        }
    }
    if (Corvath::CPopup* const newProfile = m_Popups->Get(MENU_POPUP_NEW_PROFILE))
    {
        newProfile->AddHandler(Corvath::kPopupCode, Corvath::POPUP_CLOSED, OnNewProfileClosed, this);
    }
    m_Interface->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnSecondaryClick, this);
    // The handlers get the address of m_PlaySound. That member is declared before m_Interface and
    // so is destroyed after it; keep that order.
    AddMenuSoundHandlers(*m_Interface, &m_PlaySound);
}

// The target page travels in the button's user integer, from which OnPageButton reads it back, so
// one handler serves every such button. Nothing else may use that integer. The result is null when
// the builder makes no button.
Corvath::IFrame* CMainMenu::AddPageButton(const CMenuPageBuilder& builder, const EMainMenuPage on,
                                          const char* const caption, const EMainMenuPage target,
                                          const float x, const float y, const float width, const float height)
{
    Corvath::IFrame* const button = builder.AddButton(m_Pages[on], caption, x, y, width, height);
    if (button != nullptr)
    {
        button->SetUserInt(static_cast<int32_t>(target));
        button->AddHandler(Corvath::kButtonCode, 0, OnPageButton, this);
    }
    return button;
}

void CMainMenu::Update()
{
    // Runs first so that a notice it opens is already counted by the popup test below and the
    // pointer is bound for it in the same frame.
    ShowWriteFailed();
    const bool popupOpen = m_Popups->AnyOpen();
    // Binding is repeated only when the popup state differs from the one last bound for, not on
    // each frame.
    if (popupOpen != m_BoundForPopup)
    {
        BindMenuControls();
    }
    if (m_SoundPage != nullptr)
    {
        m_SoundPage->Update(m_Services.clock->m_FrameDelta);
    }
    if (m_NetworkPage != nullptr)
    {
        m_NetworkPage->Update();
    }
    if (m_Services.games != nullptr)
    {
        m_Services.games->SetJoinPageShown(GetVisiblePage() == PAGE_JOIN);
    }
    // After a failed save the notice is open and this is passed over; the first update after it
    // closes clears the flag and asks again. popupOpen was read earlier, so the popup opened here
    // is bound for on the next update.
    if (m_AskForFirstProfileAgain && !m_Popups->AnyOpen())
    {
        m_AskForFirstProfileAgain = false;
        AskForFirstProfile();
    }
    if (GetVisiblePage() == PAGE_CUSTOMIZE)
    {
        m_CustomizePage->Update(m_Services.clock->m_Time);
    }
    if (m_ControllerPages != nullptr)
    {
        // Called before the interface update below, so a pointer taken by a capture no longer acts
        // on the controls in this frame.
        HoldPointerForCapture();
        m_ControllerPages->Update(m_Services.clock->m_FrameDelta);
    }
    m_Interface->Update();
}

void CMainMenu::Render(Corvath::IGraphics& graphics)
{
    m_Interface->Draw(graphics);
}

void CMainMenu::Resize(const int32_t width, const int32_t height)
{
    m_Viewport = MenuViewport(width, height);
    m_Interface->SetViewport(m_Viewport.left, m_Viewport.top, m_Viewport.right, m_Viewport.bottom);
}

void CMainMenu::AttachPointer()
{
    // The count check keeps the pointer from being added twice. The position is reset even when
    // the pointer was already attached.
    if (m_Interface->GetPointerCount() == 0)
    {
        m_Interface->AddPointer(m_Pointer.get());
    }
    m_Pointer->ResetNormalizedPosition(Corvath::Vector3{0.0f, 0.0f, 0.0f});
}

void CMainMenu::HoldPointerForCapture()
{
    if (m_ControllerPages->IsCapturing())
    {
        if (m_Interface->GetPointerCount() > 0)
        {
            // The position is saved before removal, because the pointer goes on being updated
            // during the capture.
            m_CapturedPointerAt = m_Pointer->GetPointer().m_Normalized;
            m_Interface->RemovePointer();
            m_PointerTakenByCapture = true;
        }
        // Off the interface, the pointer is no longer reached by the interface's update, so it is
        // updated here. Movement made meanwhile is dropped when the saved position is put back.
        m_Pointer->Update(static_cast<float>(m_Services.clock->m_Time),
                          static_cast<float>(m_Services.clock->m_FrameDelta));
        return;
    }
    // The flag tells a pointer taken by a capture from one that ReleasePointer had already
    // removed, which must stay off. If AttachPointer has put it back in the meantime, the count is
    // not zero and its new position is kept.
    if (m_PointerTakenByCapture && m_Interface->GetPointerCount() == 0)
    {
        m_Interface->AddPointer(m_Pointer.get());
        m_Pointer->ResetNormalizedPosition(m_CapturedPointerAt);
    }
    m_PointerTakenByCapture = false;
}

void CMainMenu::ReleasePointer()
{
    if (m_Interface->GetPointerCount() > 0)
    {
        m_Interface->RemovePointer();
    }
}

void CMainMenu::ShowPage(const EMainMenuPage page)
{
    ShowPage(page, false);
}

void CMainMenu::ShowPage(const EMainMenuPage page, const bool restoreFocus)
{
    ShowMenuPage(m_Pages, page, restoreFocus);
    if (page < kMainMenuPageCount && m_Pages[page] != nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                           "Main menu page %d shown", static_cast<int>(page));
    }
}

EMainMenuPage CMainMenu::GetVisiblePage() const
{
    return static_cast<EMainMenuPage>(VisibleMenuPage(m_Pages).value_or(PAGE_TITLE));
}

void CMainMenu::BindMenuControls()
{
    // Recorded on each call, since Update compares against it to decide whether to bind again. The
    // null test covers a call made before Build has created the popups.
    m_BoundForPopup = m_Popups != nullptr && m_Popups->AnyOpen();
    ::BindMenuControls(*m_Pointer, m_Services.players, m_BoundForPopup);
}

void CMainMenu::PressBack()
{
    // The assign dialog's Cancel plays the part of the Editor page's Back while the dialog is open.
    if (GetVisiblePage() == PAGE_EDITOR && m_EditorPage->IsAssigning())
    {
        m_EditorPage->CancelAssign();
        return;
    }
    // An open colour or glow dialog takes the click as its Ok.
    if (GetVisiblePage() == PAGE_CUSTOMIZE && m_CustomizePage->CloseDialog())
    {
        return;
    }
    if (Corvath::IFrame* const back = m_BackButtons[GetVisiblePage()])
    {
        // Fires the button's own event instead of showing a page directly, so a secondary click
        // runs the same handlers as a press of Back. The title page has no entry and nothing
        // happens there.
        back->FireEvent(Corvath::kButtonCode, 0);
    }
}

bool CMainMenu::OnPageButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CMainMenu*>(user)->ShowPage(static_cast<EMainMenuPage>(sender->GetUserInt()));
    return false;
}

bool CMainMenu::OnExitButton(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    const auto* const menu = static_cast<CMainMenu*>(user);
    if (menu->m_Services.exitGame)
    {
        menu->m_Services.exitGame();
    }
    return false;
}

// A secondary click anywhere: an open popup takes it, else the page's Back is pressed; the results page
// has no Back of that kind.
bool CMainMenu::OnSecondaryClick(Corvath::IFrame*, Corvath::SEvent, void* const parameter, void* const user)
{
    auto* const menu = static_cast<CMainMenu*>(user);
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    if (pointer == nullptr || pointer->m_Button != kSecondaryButton)
    {
        return false;
    }
    if (menu->m_Popups->AnyOpen())
    {
        return menu->m_Popups->OnSecondaryClick();
    }
    const EMainMenuPage page = menu->GetVisiblePage();
    // The results page does have an entry in m_BackButtons, its Continue, so without this test a
    // secondary click would press it.
    if (page == PAGE_TITLE || page == PAGE_RESULTS)
    {
        return false;
    }
    menu->PressBack();
    return true;
}

std::unique_ptr<CMainMenu> MakeMainMenu(CCore& core)
{
    // The menu takes this loader by reference and it ends with this function, so nothing built in
    // the constructor may keep that reference.
    const MenuTextureLoader load = [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
    return std::make_unique<CMainMenu>(SMainMenuServices::OfCore(core), load,
                                       LoadFontWithPage(kFontFile, kFontPage));
}
