#pragma once

#include "Core/CoreStateStack.h"
#include "Core/Curtain.h"
#include "Core/PostProcessing.h"

#include "Graphics/Camera.h"
#include "Input/GameController.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvath
{
class CSystem;
class IGraphics;
class IInput;
class ISound;
} // namespace Corvath

class CCore;
struct SGameConfig;

// Where the core gets what it stands on. The defaults are the game's own: the OpenGL graphics device, OpenAL
// sound and the four start-up states; tests hand in others.
struct SCorePlatform
{
    std::function<std::unique_ptr<Corvath::IGraphics>()> makeGraphics;
    std::function<std::unique_ptr<Corvath::ISound>()> makeSound;
    // Places the first states on the stack once the core has its devices and its curtain.
    std::function<void(CCore& core)> placeStartStates;

    static SCorePlatform Default();
};

// The application's one core object: it owns the system, graphics, input and sound objects, the player
// controllers, the curtain, the stack of core states and the frame's post-processing, and runs the main
// loop. Game code reaches it through Instance.
class CCore
{
public:
    static constexpr int kPlayerControllers = 4;
    static constexpr uint32_t kPlayerActions = 20;

    // Created on first use; deleted by Shutdown.
    static CCore* Instance();

    virtual ~CCore();
    CCore(const CCore&) = delete;
    CCore& operator=(const CCore&) = delete;

    // Start-up up to the first frame; false stops the program before the main loop. The configuration
    // stays the caller's and must outlive the core.
    bool Init(SGameConfig& config, SCorePlatform platform = SCorePlatform::Default());
    // The main loop: until the state stack is empty, a quit message arrives or the running flag is cleared.
    void Run();
    // Releases everything and deletes the core; also after a failed Init.
    void Shutdown();
    // The first loading step at start-up: render targets, shaders and sound. Always true.
    bool LoadResources();

    // Appends a state and makes a switch pending; a null state is ignored.
    void PushState(std::unique_ptr<ICoreState> state);
    // Enters the state at once as the current bottom state of the stack, without a switch.
    void PlaceBottomState(std::unique_ptr<ICoreState> state);
    // From the top down, finishes every state of another kind until one of that kind is met.
    void PopStatesTo(int32_t kind);
    // The screen camera's viewport and every state (bottom first) take the configured size.
    void ResizeStates();

    // Player i's controller for i 0-3, else null.
    Corvath::CGameController* GetPlayerController(int i);
    Corvath::CGameController& GetSharedController() { return m_SharedController; }
    // Every device of the input system, in its order; none before Init.
    std::vector<Corvath::IInputDevice*> GetInputDevices() const;
    // The system clock's last frame time and total time, in seconds.
    double GetFrameTime() const;
    double GetTime() const;

    SGameConfig& GetConfig() const { return *m_Config; }
    Corvath::IGraphics* GetGraphics() const { return m_Graphics.get(); }
    Corvath::ISound* GetSound() const { return m_Sound.get(); }
    CCurtain* GetCurtain() const { return m_Curtain.get(); }
    const CCoreStateStack& GetStates() const { return m_States; }
    CPostProcessing& GetPostProcessing() { return m_PostProcessing; }
    bool IsPostProcessing() const { return m_PostProcess; }
    // A running mission switches the outline passes off; every switch of state switches them on again.
    void SetPostProcessing(bool on) { m_PostProcess = on; }

private:
    CCore() = default;

    void PumpMessages() const;
    bool CreateDevice();
    bool CreateInput();
    void SetUpControllers();
    void UpdateControllers(float dt);
    void CentreCursor() const;
    void FinishSwitch();
    // False when the device is lost; a device that can be reset is reset and its render targets made again.
    bool IsDeviceReady();
    void DrawFrame();

    SGameConfig* m_Config = nullptr;
    SCorePlatform m_Platform;
    Corvath::CSystem* m_System = nullptr;
    std::unique_ptr<Corvath::IGraphics> m_Graphics;
    Corvath::IInput* m_Input = nullptr;
    std::unique_ptr<Corvath::ISound> m_Sound;
    CCoreStateStack m_States;
    Corvath::CCamera m_ScreenCamera;
    std::unique_ptr<CCurtain> m_Curtain;
    std::array<Corvath::CGameController, kPlayerControllers> m_PlayerControllers;
    Corvath::CGameController m_SharedController;
    bool m_PostProcess = true;
    CPostProcessing m_PostProcessing;
};
