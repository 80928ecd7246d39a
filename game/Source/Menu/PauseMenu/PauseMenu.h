#pragma once

#include "Menu/MainMenu/MenuSkin.h"
#include "Menu/MainMenu/MenuViewport.h"
#include "Menu/PauseMenu/PauseMenuServices.h"
#include "Mission/MissionDrawing.h"
#include "Mission/MissionServices.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{
class CCheckBox;
class CGameController;
class CGamePointer;
class CInterface;
class CScreen;
class CStaticText;
class IFrame;
struct SEvent;
} // namespace Corvath

class CMenuPageBuilder;
class CMenuPopups;
class CMission;
class CPauseControlsPage;
class CPauseProfilePage;
class CSoundPage;

enum EPausePage : size_t
{
    PAUSE_TITLE = 0,
    PAUSE_OBJECTIVES,
    PAUSE_SOUND,
    PAUSE_CONTROLS,
    PAUSE_PROFILE,
    PAUSE_RESTART,
    PAUSE_QUIT,
    PAUSE_CONFIRM,
};
inline constexpr size_t kPausePageCount = 8;

// The menu a local player opens with Start during a mission: the title page (Resume, Mission, Sound,
// Controls, Profile, Restart, Quit) over the game in the largest centred 4:3 rectangle, at scale 12. It is
// open for one player at a time (or for no player), shows that player's name and is steered only with that
// player's controller through its own pointer. The Sound and Controls pages store their settings when they
// are left, when the menu closes and when it goes; Controls and Profile need an owner. Leaving ends the
// mission (Quit, Mission on the host), the campaign (back to the main menu on a client) or the program.
class CPauseMenu final : public IPauseMenu, public IScreenLayer
{
public:
    static constexpr uint32_t kInterfaceId = 0x1001;
    static constexpr float kScale = 12.0f;
    static constexpr size_t kObjectiveRows = 8;
    // The pointer's seven buttons: 0 clicks, 1 goes back.
    static constexpr uint32_t kPointerButtons = 7;

    // The loader reads the menu's images; the font is the menu font. The mission is given once it exists.
    CPauseMenu(SPauseMenuServices services, const MenuTextureLoader& load,
               Corvath::CountedPtr<Corvath::CFont> font);
    ~CPauseMenu() override;
    CPauseMenu(const CPauseMenu&) = delete;
    CPauseMenu& operator=(const CPauseMenu&) = delete;

    void SetMission(CMission* mission) { m_Mission = mission; }

    // IPauseMenu. Open does nothing while the menu is open; controller is the player-controller slot.
    void Open(IMissionPlayer* player, int32_t controller) override;
    // False while a binding capture waits for its input.
    bool CanClose() const override;
    bool Close(IMissionPlayer* player) override;
    bool IsOpen() const override { return m_Open; }
    void Update() override;
    void Resize(int32_t width, int32_t height) override;
    // Only while open.
    void Render(Corvath::IGraphics& graphics) override;

    // Borders, buttons, sliders and boxes in the colour, backgrounds and marks untinted; the objectives'
    // boxes keep their look.
    void SetColor(uint32_t colour);

    void ShowPage(EPausePage page);
    // The visible page, the title when none is.
    EPausePage GetVisiblePage() const;
    void RefreshObjectives();

    Corvath::CInterface& GetInterface() const { return *m_Interface; }
    Corvath::CGamePointer& GetPointer() const { return *m_Pointer; }
    const SMenuViewport& GetViewport() const { return m_Viewport; }
    IMissionPlayer* GetOwner() const { return m_Owner; }
    Corvath::CGameController* GetController() const { return m_Controller; }
    Corvath::CScreen* GetPage(EPausePage page) const { return m_Pages[page]; }
    // The title page's buttons, Resume to Quit.
    const std::vector<Corvath::IFrame*>& GetTitleButtons() const { return m_TitleButtons; }
    // The page's Back; null on the title page.
    Corvath::IFrame* GetBackButton(EPausePage page) const { return m_BackButtons[page]; }
    Corvath::CStaticText* GetNameLabel() const { return m_Name; }
    Corvath::CStaticText* GetObjectiveText(size_t row) const { return m_ObjectiveTexts[row]; }
    Corvath::CCheckBox* GetObjectiveCheck(size_t row) const { return m_ObjectiveChecks[row]; }
    Corvath::IFrame* GetNoObjectives() const { return m_NoObjectives; }
    Corvath::IFrame* GetRestartConfirm() const { return m_RestartConfirm; }
    // Mission, Campaign, Game, Back.
    Corvath::IFrame* GetQuitButton(size_t index) const { return m_QuitButtons[index]; }
    Corvath::IFrame* GetConfirmPicture(size_t index) const { return m_ConfirmPictures[index]; }
    Corvath::IFrame* GetConfirmButton() const { return m_ConfirmButton; }
    CSoundPage& GetSoundPage() const { return *m_SoundPage; }
    CPauseControlsPage& GetControlsPage() const { return *m_ControlsPage; }
    CPauseProfilePage& GetProfilePage() const { return *m_ProfilePage; }
    CMenuPopups& GetPopups() const { return *m_Popups; }

private:
    void BuildPointer();
    void Build(const MenuTextureLoader& load);
    void BuildTitlePage(const CMenuPageBuilder& builder);
    void BuildObjectivesPage(const CMenuPageBuilder& builder);
    void BuildRestartPage(const CMenuPageBuilder& builder);
    void BuildQuitPages(const CMenuPageBuilder& builder);
    void BuildSettingsPages(const CMenuPageBuilder& builder);
    Corvath::IFrame* AddPageButton(const CMenuPageBuilder& builder, EPausePage on, const char* caption,
                                   EPausePage target, float y);
    void TintTree(Corvath::IFrame& frame, uint32_t colour) const;
    void EnableOwnerButtons(bool enabled);
    void EnableHostButtons(bool hosting);
    // The settings of a page that shows now, as leaving it would store them.
    void StoreVisibleSettings();
    void StoreControllerSettings();
    // A binding capture takes the pointer off the interface and puts it back where it was when it ends.
    void HoldPointerForCapture();
    void FinishCapture();
    void LeaveControls();
    void ChooseQuit(size_t choice);
    void ConfirmQuit();

    static bool OnPageButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnResume(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnObjectivesShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                  void* user);
    static bool OnQuitChoice(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnConfirmQuit(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnControlsBack(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnControlsHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnRightClickBack(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    SPauseMenuServices m_Services;
    MenuSoundPlayer m_PlaySound;
    CMission* m_Mission = nullptr;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, 3> m_Icons; // mouse, keyboard, controller
    std::unique_ptr<Corvath::CGamePointer> m_Pointer;
    // Before the interface, so that its frames go first.
    std::unique_ptr<CMenuPopups> m_Popups;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    std::unique_ptr<CSoundPage> m_SoundPage;
    std::unique_ptr<CPauseControlsPage> m_ControlsPage;
    std::unique_ptr<CPauseProfilePage> m_ProfilePage;
    SMenuViewport m_Viewport;

    bool m_Open = false;
    IMissionPlayer* m_Owner = nullptr;
    Corvath::CGameController* m_Controller = nullptr;
    int32_t m_ControllerSlot = -1;
    Corvath::Vector3 m_CapturedPointerAt{};
    bool m_PointerTakenByCapture = false;

    std::array<Corvath::CScreen*, kPausePageCount> m_Pages{};
    std::array<Corvath::IFrame*, kPausePageCount> m_BackButtons{};
    std::vector<Corvath::IFrame*> m_TitleButtons;
    Corvath::CStaticText* m_Name = nullptr;
    std::array<Corvath::CStaticText*, kObjectiveRows> m_ObjectiveTexts{};
    std::array<Corvath::CCheckBox*, kObjectiveRows> m_ObjectiveChecks{};
    Corvath::IFrame* m_NoObjectives = nullptr;
    Corvath::IFrame* m_RestartConfirm = nullptr;
    std::array<Corvath::IFrame*, 4> m_QuitButtons{};
    std::array<Corvath::IFrame*, 3> m_ConfirmPictures{};
    Corvath::IFrame* m_ConfirmButton = nullptr;
    size_t m_QuitChoice = 0;
};
