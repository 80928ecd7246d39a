#pragma once

#include "Menu/MainMenu/MenuResultsPage.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/Font.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{
class CGameController;
class CGamePointer;
class CInterface;
class CScreen;
class IGraphics;
class IInputDevice;
class SystemClock;
struct SEvent;
} // namespace Corvath

struct SMissionResults;

struct SMissionResultsServices
{
    const Corvath::SystemClock* clock = nullptr;
    int32_t displayWidth = 800;
    int32_t displayHeight = 600;
    // The input object's devices: the mouse moves the page's pointer and clicks Continue.
    std::vector<Corvath::IInputDevice*> devices;
    // The four player controllers (null where there is none): their pads' Fire and Back go on, as Return,
    // keypad Enter and Escape do.
    std::array<const Corvath::CGameController*, 4> players{};
};

// The page shown over a mission that has ended, until the players go on: "Mission Status:" and the outcome,
// a panel per player who flew with the player's name and five of the mission's statistics, and "Continue".
// It lies in the largest centred 4:3 rectangle of the window, at scale 12, like the menus.
class CMissionResultsScreen
{
public:
    static constexpr uint32_t kInterfaceId = 0x1004;
    static constexpr float kScale = 12.0f;
    // A press this soon after the page shows is taken for the fire still held from the fight.
    static constexpr double kIgnoredInputSeconds = 0.5;

    CMissionResultsScreen(SMissionResultsServices services, const MenuTextureLoader& load,
                          Corvath::CountedPtr<Corvath::CFont> font);
    ~CMissionResultsScreen();
    CMissionResultsScreen(const CMissionResultsScreen&) = delete;
    CMissionResultsScreen& operator=(const CMissionResultsScreen&) = delete;

    // Fills the page; slots without a player hide their panel.
    void Show(const SMissionResults& results);
    // One frame of input; true once the players went on.
    bool Update();
    void Render(Corvath::IGraphics& graphics);
    void Resize(int32_t width, int32_t height);
    bool HasContinued() const { return m_Continued; }

    const SResultsPage& GetPage() const { return m_Page; }
    Corvath::CInterface& GetInterface() const { return *m_Interface; }
    Corvath::CGamePointer& GetPointer() const { return *m_Pointer; }

private:
    void BuildPointer();
    static bool OnContinue(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    SMissionResultsServices m_Services;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    std::unique_ptr<Corvath::CGamePointer> m_Pointer;
    std::unique_ptr<Corvath::CGameController> m_MenuController;
    Corvath::CScreen* m_Screen = nullptr;
    SResultsPage m_Page;
    double m_ShownAt = 0.0;
    bool m_Continued = false;
};
