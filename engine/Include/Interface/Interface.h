#pragma once

#include "Graphics/Camera.h"
#include "Interface/Frame.h"
#include "Interface/InterfaceFactory.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{

class CGameController;
class CGamePointer;
class CPointerCursor;
class CCursorColour;
class NetPacket;
class SystemClock;

// The parameter of 'ctrl' events.
struct SControllerEvent
{
    uint32_t m_Action = 0;
    CGameController* m_Controller = nullptr;
};

// The parameter of 'pntr' events 1 to 8 and of pointer notifications to listeners. All but the button are
// filled once per pointer and update.
struct SPointerEvent
{
    float m_Scale = 1.0f;   // the interface scale
    int32_t m_Button = 0;   // 0 primary, 1 secondary, 2 middle
    float m_MotionX = 0.0f; // normalised motion of this update
    float m_MotionY = 0.0f;
    float m_Wheel = 0.0f; // wheel motion of this update
    float m_X = 0.0f;     // normalised position
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    CGamePointer* m_Pointer = nullptr;
};

// What a listener is told about.
enum EListenerKind : uint32_t
{
    LISTEN_FOCUSED_EVENT = 0, // an event delivered to the focused frame
    LISTEN_DRAG = 1,
    LISTEN_WHEEL = 2,
    LISTEN_INTERFACE = 3, // an 'itf~' notice
};

// Told about what the interface does: (interface, kind, event, parameter, context, value).
using InterfaceListener = void (*)(CInterface* interface, uint32_t kind, const SEvent* event, void* parameter,
                                   void* context, uint32_t value);

// The root frame of one GUI. It owns every frame made for it, an orthographic camera and one cursor per
// pointer; its owner's game controllers and pointer controllers drive it. Root coordinates have their
// origin at the centre of the viewport, y up, and span -aspect*s..aspect*s by -s..s for the scale s.
// Each frame the owner calls Update, which turns controller and pointer input into events on the frames,
// then Draw. It keeps the focus chain, the frames under the pointer and the pointer capture.
class CInterface : public IFrame
{
public:
    // The camera's viewport starts as (0, 0, width, height) of the graphics device. The identifier's MD5
    // becomes the interface digest.
    CInterface(const SystemClock& clock, uint32_t identifier, int32_t deviceWidth, int32_t deviceHeight);
    // Deletes every frame of the interface; the controllers stay the owner's.
    ~CInterface() override;

    // Controller input, pointer input, then the frames' updates. Nothing while suspended.
    void Update() override;
    // The frames clipped to the interface, then the cursors.
    void Draw(IGraphics& graphics) override;

    // In pixels. Sets the orthographic projection and recomputes the extent.
    void SetViewport(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void SetScale(float scale) override;
    // Null focuses the interface itself. Frames of another interface or not attached to this one are
    // refused; a modal frame on the way up takes the focus instead.
    void SetFocus(IFrame* frame);
    // Moves a direct child to the front of the list: drawn first, hit last.
    void MoveChildToFirst(IFrame* frame);

    // The owner keeps the controllers; the interface only reads them.
    void AddController(CGameController* controller);
    void SetControllerInputEnabled(bool enabled) { m_ControllerInput = enabled; }
    bool IsControllerInputEnabled() const { return m_ControllerInput; }
    void SetPointerInputEnabled(bool enabled) { m_PointerInput = enabled; }
    bool IsPointerInputEnabled() const { return m_PointerInput; }
    void SetSuspended(bool suspended) { m_Suspended = suspended; }
    bool IsSuspended() const { return m_Suspended; }

    // Appends a pointer with a cursor of its own.
    void AddPointer(CGamePointer* pointer);
    size_t GetPointerCount() const { return m_Pointers.size(); }
    CGamePointer* GetFirstPointer() const;
    // Removes the last pointer and its cursor; with none left nothing stays hovered.
    void RemovePointer();
    // Gives every new pointer the viewport as its bounds and puts it at the centre.
    void UpdatePointerAreas();
    // Ends the hover of the frame and of every frame hovered inside it.
    void RemoveHovered(IFrame* frame);

    void AddListener(InterfaceListener listener, void* context, uint32_t value);
    // Removes the first entry of that listener with that context and value; a null context with value 0
    // matches the first entry of the listener.
    void RemoveListener(InterfaceListener listener, void* context, uint32_t value);
    void NotifyListeners(uint32_t kind, SEvent event, void* parameter);
    // The network layer names once the listener that mirrors a player's pointers to the peers.
    static void SetNetworkReporter(InterfaceListener reporter);
    // Adds that reporter as a listener for the player; without one named, logs an error and adds nothing.
    void AttachNetwork(void* context, uint32_t playerIndex);
    // Removes the first reporter entry with that context and player; a null context with player 0 removes
    // the first reporter entry.
    void DetachNetwork(void* context, uint32_t playerIndex);
    // The count of pointers, then each one's changed state.
    void WritePointerStates(NetPacket& packet) const;
    // A suspended interface follows another computer's copy of it: the states its WritePointerStates wrote
    // drive this interface's first pointers as their own input would (hover, focus, clicks, drags), and the
    // frames update; the pointers themselves are not read. False, with nothing changed, when the bytes are
    // not such states whole or name more pointers than this interface has.
    bool ApplyRemotePointers(NetPacket& packet);

    // Makes this interface's controls; starts with the default creators.
    CInterfaceFactory* GetFactory() const { return m_Factory.get(); }
    // Hides every visible child screen; each remembers the focused frame.
    void HideScreens();

    IFrame* GetFocusedFrame() const { return m_FocusedFrame; }
    // From the outermost to the deepest.
    const std::vector<IFrame*>& GetHoveredFrames() const { return m_Hovered; }
    // Null when nothing is hovered.
    IFrame* GetDeepestHovered() const;
    int32_t GetCaptureButton() const { return m_CaptureButton; }
    IFrame* GetCaptureFrame() const { return m_CaptureFrame; }
    const CCamera& GetCamera() const { return m_Camera; }
    // The clock whose times drive the controllers; animated controls read its frame time.
    const SystemClock& GetClock() const { return m_Clock; }
    // Width over height of the viewport.
    float GetAspect() const;
    const std::vector<IFrame*>& GetParentlessFrames() const { return m_Parentless; }

    // The frames' bookkeeping.
    void AddParentless(IFrame* frame);
    void RemoveParentless(IFrame* frame);
    // A frame lost its focused flag: when it was the focused frame, its nearest focused ancestor is.
    void OnFocusLost(IFrame* frame);
    // Forgets a frame that is being destroyed.
    void OnFrameDestroyed(IFrame* frame);

private:
    void UpdateExtent();
    void ProcessControllerInput();
    void ProcessPointerInput();
    // The pointer is read first unless its state came from elsewhere.
    void ProcessPointer(CGamePointer& pointer, CPointerCursor& cursor, bool read = true);
    void ProcessDrags(CGamePointer& pointer, SPointerEvent& event);
    void ProcessButton(CGamePointer& pointer, SPointerEvent& event, int32_t button);
    void UpdateHover(const std::vector<IFrame*>& chain);
    // Appends the frames under the point (root coordinates) below frame; true when one was hit.
    static bool HitTestTree(IFrame& frame, float rootX, float rootY, std::vector<IFrame*>& chain,
                            bool overlaysOnly);
    // Tells listeners of the given kind and fires the event on the focused frame.
    void RaiseOnFocused(uint32_t kind, uint32_t type, uint32_t subCode, void* parameter);

    struct SListener
    {
        InterfaceListener m_Callback;
        void* m_Context;
        uint32_t m_Value;
    };

    const SystemClock& m_Clock;
    CCamera m_Camera;
    std::vector<SListener> m_Listeners;
    bool m_ControllerInput = true;
    std::vector<CGameController*> m_Controllers;
    bool m_PointerInput = true;
    std::vector<CGamePointer*> m_Pointers;
    std::vector<std::unique_ptr<CPointerCursor>> m_Cursors;
    std::unique_ptr<CCursorColour> m_CursorColour;
    std::vector<IFrame*> m_Parentless;
    IFrame* m_FocusedFrame = nullptr;
    std::vector<IFrame*> m_Hovered;
    int32_t m_CaptureButton = -1;
    IFrame* m_CaptureFrame = nullptr;
    bool m_Suspended = false;
    std::unique_ptr<CInterfaceFactory> m_Factory;
};

} // namespace Corvath
