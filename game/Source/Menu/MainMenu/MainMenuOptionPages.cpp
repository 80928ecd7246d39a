#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSoundPage.h"

#include "Interface/Interface.h"
#include "Interface/Screen.h"

namespace
{
constexpr float kBackY = -9.0f;
constexpr float kBackWidth = 10.0f;
constexpr float kBackHeight = 1.25f;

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
    const SBindingIcons icons{m_ListTextures[kMouseIcon].Get(), m_ListTextures[kKeyboardIcon].Get(),
                              m_ListTextures[kControllerIcon].Get()};
    builder.AddHeader(m_Pages[PAGE_SOUND], PageFrameOf(PAGE_SOUND).header);
    m_SoundPage = std::make_unique<CSoundPage>(builder, m_Pages[PAGE_SOUND], *m_Services.settings,
                                               m_Services.talk, icons, [this]() { TellWriteFailed(); });
    m_BackButtons[PAGE_SOUND] = AddPageButton(builder, PAGE_SOUND, "Back", PageFrameOf(PAGE_SOUND).back, 0.0f,
                                              kBackY, kBackWidth, kBackHeight);
}

void CMainMenu::TellWriteFailed()
{
    // Pages store while they are being hidden, before the next shows: the notice waits for the update.
    m_WriteFailed = true;
}

void CMainMenu::ShowWriteFailed()
{
    if (m_WriteFailed && m_Popups != nullptr)
    {
        m_WriteFailed = false;
        m_Popups->Open(MENU_POPUP_NOTICE, m_Pages[GetVisiblePage()], "Settings could not be saved.", nullptr);
    }
}
