/*
 * Builds the sound, network, graphics and controller pages over the settings service, and supplies
 * the list row look and the failed-save notice that other pages share. Each page gets a callback
 * that only sets a flag when a write fails; the next Update turns the flag into a popup. Without a
 * settings service none of these pages is made and their getters return null.
 */
#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuControllerPages.h"
#include "Menu/MainMenu/MenuGraphicsPage.h"
#include "Menu/MainMenu/MenuNetworkPage.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSoundPage.h"

#include "Graphics/TextLayout.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <utility>

namespace
{
constexpr float kBackY = -9.0f;
constexpr float kBackWidth = 10.0f;
constexpr float kBackHeight = 1.25f;
constexpr float kSetupBackX = 5.5f;
constexpr float kSetupButtonsY = -7.0f;
constexpr float kSetupBackWidth = 5.0f;

// Indexes into the images the menu takes at its start.
constexpr size_t kMouseIcon = 5;
constexpr size_t kKeyboardIcon = 6;
constexpr size_t kControllerIcon = 7;
} // namespace

void CMainMenu::BuildOptionPages(const CMenuPageBuilder& builder)
{
    if (m_Services.settings == nullptr)
    {
        return;
    }
    // These are bare pointers. m_ListTextures owns the images and is declared before the page
    // objects, so it outlives them.
    const SBindingIcons icons{m_ListTextures[kMouseIcon].Get(), m_ListTextures[kKeyboardIcon].Get(),
                              m_ListTextures[kControllerIcon].Get()};
    builder.AddHeader(m_Pages[PAGE_SOUND], PageFrameOf(PAGE_SOUND).header);
    m_SoundPage = std::make_unique<CSoundPage>(builder, m_Pages[PAGE_SOUND], *m_Services.settings,
                                               m_Services.talk, icons, [this]() { TellWriteFailed(); });
    builder.AddHeader(m_Pages[PAGE_NETWORK], PageFrameOf(PAGE_NETWORK).header);
    m_NetworkPage = std::make_unique<CNetworkPage>(
        builder, m_Pages[PAGE_NETWORK], ListRowLook(), *m_Services.settings, *m_Popups,
        [this]() { AskForFirstProfile(); }, [this]() { TellWriteFailed(); });
    builder.AddHeader(m_Pages[PAGE_GRAPHICS], PageFrameOf(PAGE_GRAPHICS).header);
    m_GraphicsPage = std::make_unique<CGraphicsPage>(builder, m_Pages[PAGE_GRAPHICS], *m_Services.settings,
                                                     *m_Popups, [this]() { TellWriteFailed(); });
    builder.AddHeader(m_Pages[PAGE_CONTROLS], PageFrameOf(PAGE_CONTROLS).header);
    CControllerPages::SHooks hooks;
    // The menu pointer is bound from the players' controllers, so a changed controller binding
    // reaches it only after binding again.
    hooks.rebindMenu = [this]() { BindMenuControls(); };
    hooks.writeFailed = [this]() { TellWriteFailed(); };
    // This hook reads m_Time, whereas the popups and the join page are given m_Elapsed; do not
    // exchange one for the other.
    hooks.now = [this]() { return m_Services.clock->m_Time; };
    m_ControllerPages =
        std::make_unique<CControllerPages>(builder, m_Pages[PAGE_CONTROLS], m_Pages[PAGE_CONTROLLER_SETUP],
                                           *m_Services.settings, icons, std::move(hooks));
    // These four pages share one place for Back, and each leads to the page named in its own page
    // frame.
    for (const EMainMenuPage page : {PAGE_GRAPHICS, PAGE_SOUND, PAGE_NETWORK, PAGE_CONTROLS})
    {
        m_BackButtons[page] = AddPageButton(builder, page, "Back", PageFrameOf(page).back, 0.0f, kBackY,
                                            kBackWidth, kBackHeight);
    }
    // The controller page's Back sits right of its own buttons.
    m_BackButtons[PAGE_CONTROLLER_SETUP] =
        AddPageButton(builder, PAGE_CONTROLLER_SETUP, "Back", PageFrameOf(PAGE_CONTROLLER_SETUP).back,
                      kSetupBackX, kSetupButtonsY, kSetupBackWidth, kBackHeight);
}

Corvath::SListElementDesc CMainMenu::ListRowLook() const
{
    Corvath::SListElementDesc desc;
    // The control state serves directly as the image index: state 0 takes listelement_normal.png
    // and state 1 listelement_focus.png. The row images must therefore stay at the front of
    // kListImages, in the order of the states.
    for (size_t state = 0; state < Corvath::kControlStateCount; ++state)
    {
        desc.m_Textures[state] = m_ListTextures[state].Get();
    }
    // Both labels get the same font and alignment, so a row's text stays in place when it is
    // highlighted.
    for (Corvath::SFrameDesc* const label : {&desc.m_Label, &desc.m_HighlightLabel})
    {
        label->m_Font = m_Font.Get();
        label->m_AlignX = Corvath::kAlignCentre;
        label->m_AlignY = Corvath::kBlockCentred;
    }
    return desc;
}

void CMainMenu::TellWriteFailed()
{
    // Pages store while they are being hidden, before the next shows: the notice waits for the update.
    m_WriteFailed = true;
}

// The page is looked up now and not when the write failed, so the notice opens over the page that
// replaced the one being hidden. Two failures between updates set the same flag and give one
// notice. While there are no popups the flag is kept.
void CMainMenu::ShowWriteFailed()
{
    if (m_WriteFailed && m_Popups != nullptr)
    {
        m_WriteFailed = false;
        m_Popups->Open(MENU_POPUP_NOTICE, m_Pages[GetVisiblePage()], "Settings could not be saved.", nullptr);
    }
}
