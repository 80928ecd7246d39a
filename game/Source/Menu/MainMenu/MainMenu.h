#pragma once

#include "Core/States/MainMenu.h"
#include "Menu/MainMenu/MainMenuPages.h"
#include "Menu/MainMenu/MainMenuServices.h"
#include "Menu/MainMenu/MenuSkin.h"
#include "Menu/MainMenu/MenuSounds.h"
#include "Menu/MainMenu/MenuViewport.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "Interface/ListBoxDesc.h"
#include "Math/Vector3.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{
class CFont;
class CGamePointer;
class CInterface;
class CListElement;
class CScreen;
class IFrame;
class ITexture;
struct SEvent;
} // namespace Corvath

class CMenuPopups;
class CControllerPages;
class CEditorPage;
class CHostPages;
class CJoinPage;
class CNetworkGamePage;
class CGraphicsPage;
class CNetworkPage;
class CSoundPage;
class CProfilePages;
class CCustomizePage;
struct SPlayerProfile;

// The title screen and every page reached from it, in one interface of scale 12 that keeps to the largest
// centred 4:3 rectangle of the window; one page shows at a time, and six popups serve them all. Its pointer
// moves with the mouse, the arrow keys and the players' pads. Pages that are not filled yet show their
// header, the line "Not available yet" and their "Back".
class CMainMenu : public IMainMenu
{
public:
    static constexpr uint32_t kInterfaceId = 0xE000;
    static constexpr float kScale = 12.0f;
    // Pointer motion over the pointer's own speed.
    static constexpr float kPointerSpeed = 2.25f;

    // The loader reads the menu's images ("Data/Menus/..." and the logo); the font is the menu font.
    CMainMenu(SMainMenuServices services, const MenuTextureLoader& load,
              Corvath::CountedPtr<Corvath::CFont> font);
    ~CMainMenu() override;
    CMainMenu(const CMainMenu&) = delete;
    CMainMenu& operator=(const CMainMenu&) = delete;

    void Update() override;
    void Render(Corvath::IGraphics& graphics) override;
    void Resize(int32_t width, int32_t height) override;
    // The Editor page's map list; the hosting lists; both of the Editor page's lists.
    void RefreshMapList() override;
    void RefreshCampaignLists() override;
    void FillEditorLists() override;
    void ReleasePointer() override;
    void AttachPointer() override;
    // Back from the Network Game page to its category page after a hosted game.
    void ShowCurrentPage() override;

    // Hides the other pages and shows this one.
    void ShowPage(EMainMenuPage page);
    // The visible page, the title when none is.
    EMainMenuPage GetVisiblePage() const;
    // Binds the pointer anew from the players' controllers; Return clicks only while no popup is open.
    void BindMenuControls();

    Corvath::CInterface& GetInterface() const { return *m_Interface; }
    Corvath::CScreen* GetPage(EMainMenuPage page) const { return m_Pages[page]; }
    // The page's Back (the results page's Continue); null on the title page.
    Corvath::IFrame* GetBackButton(EMainMenuPage page) const { return m_BackButtons[page]; }
    // The title page's buttons, from Host to Exit.
    const std::vector<Corvath::IFrame*>& GetTitleButtons() const { return m_TitleButtons; }
    Corvath::CGamePointer& GetPointer() const { return *m_Pointer; }
    CMenuPopups& GetPopups() const { return *m_Popups; }
    const SMenuViewport& GetViewport() const { return m_Viewport; }
    // Null while the menu has no settings to change.
    CSoundPage* GetSoundPage() const { return m_SoundPage.get(); }
    CNetworkPage* GetNetworkPage() const { return m_NetworkPage.get(); }
    CGraphicsPage* GetGraphicsPage() const { return m_GraphicsPage.get(); }
    CControllerPages* GetControllerPages() const { return m_ControllerPages.get(); }
    CHostPages& GetHostPages() const { return *m_HostPages; }
    CNetworkGamePage& GetNetworkGamePage() const { return *m_NetworkGamePage; }
    // What the network object tells the menu about joins and the games it finds.
    CJoinPage& GetJoinPage() const { return *m_JoinPage; }
    CEditorPage& GetEditorPage() const { return *m_EditorPage; }
    CProfilePages& GetProfilePages() const { return *m_ProfilePages; }
    CCustomizePage& GetCustomizePage() const { return *m_CustomizePage; }

private:
    void Build(const MenuTextureLoader& load);
    void BuildTitlePage(const class CMenuPageBuilder& builder);
    void BuildOptionsPage(const class CMenuPageBuilder& builder);
    void BuildResultsPage(const class CMenuPageBuilder& builder);
    void BuildOptionPages(const class CMenuPageBuilder& builder);
    void BuildGamePages(const class CMenuPageBuilder& builder);
    void BuildProfilePages(const class CMenuPageBuilder& builder);
    // Opens the Customize page for the profile of a Profiles list row.
    void CustomizeProfile(SPlayerProfile& profile, Corvath::CListElement& row);
    void ShowPage(EMainMenuPage page, bool restoreFocus);
    // The notice that a settings file could not be written, over the visible page.
    void TellWriteFailed();
    void ShowWriteFailed();
    // A binding capture takes the pointer off the interface and puts it back where it was when it ends.
    void HoldPointerForCapture();
    // The look of the menu's list rows.
    Corvath::SListElementDesc ListRowLook() const;
    void BuildUnfilledPage(const class CMenuPageBuilder& builder, EMainMenuPage page);
    // A button that shows a page when clicked.
    Corvath::IFrame* AddPageButton(const class CMenuPageBuilder& builder, EMainMenuPage on,
                                   const char* caption, EMainMenuPage target, float x, float y, float width,
                                   float height);
    void PressBack();
    // Opens the new-profile popup over the title page when no profile exists yet.
    void AskForFirstProfile();

    static bool OnPageButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnExitButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnNewProfileClosed(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                   void* user);
    static bool OnProfilesButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSecondaryClick(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    SMainMenuServices m_Services;
    MenuSoundPlayer m_PlaySound;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    std::vector<Corvath::CountedPtr<Corvath::ITexture>> m_ListTextures;
    std::unique_ptr<Corvath::CGamePointer> m_Pointer;
    // Before the interface, so that its frames go first.
    std::unique_ptr<CMenuPopups> m_Popups;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    std::unique_ptr<CSoundPage> m_SoundPage;
    std::unique_ptr<CNetworkPage> m_NetworkPage;
    std::unique_ptr<CGraphicsPage> m_GraphicsPage;
    std::unique_ptr<CControllerPages> m_ControllerPages;
    std::unique_ptr<CHostPages> m_HostPages;
    std::unique_ptr<CNetworkGamePage> m_NetworkGamePage;
    std::unique_ptr<CJoinPage> m_JoinPage;
    std::unique_ptr<CEditorPage> m_EditorPage;
    std::unique_ptr<CProfilePages> m_ProfilePages;
    std::unique_ptr<CCustomizePage> m_CustomizePage;
    // Where the pointer was when a binding capture took it off the interface.
    Corvath::Vector3 m_CapturedPointerAt{};
    bool m_PointerTakenByCapture = false;
    std::array<Corvath::CScreen*, kMainMenuPageCount> m_Pages{};
    std::array<Corvath::IFrame*, kMainMenuPageCount> m_BackButtons{};
    std::vector<Corvath::IFrame*> m_TitleButtons;
    SMenuViewport m_Viewport;
    bool m_BoundForPopup = false;
    bool m_WriteFailed = false;
    // The first profile could not be saved: its popup opens again once the notice is gone.
    bool m_AskForFirstProfileAgain = false;
};

// The menu of the core: its services, the device's images and the menu font.
std::unique_ptr<CMainMenu> MakeMainMenu(CCore& core);
