/*
 * Runs the root frame of a frame tree: it feeds controller and pointer input into the tree,
 * updates and draws the children, and tells registered listeners what happens. Update handles
 * controllers first, then pointers, then the children. Pointer input becomes a chain of hovered
 * frames, and a button press moves the focus to the deepest of them; later button and controller
 * events go to the focused frame. The focused frame, the hovered chain and the drag capture are
 * shared state, so frames that lose focus or are destroyed must be reported through OnFocusLost
 * and OnFrameDestroyed.
 */
#include "Interface/Interface.h"

#include "CursorColour.h"
#include "PointerCursor.h"

#include "Interface/GuiCodes.h"
#include "Interface/Screen.h"

#include "Graphics/Graphics.h"
#include "Input/GamePointer.h"
#include "Network/NetPacket.h"
#include "System/SystemClock.h"
#include "Toolbox/Log.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace Corvath
{

namespace
{
constexpr float kCameraDistance = -5.0f;
// The projection stays at this half height whatever m_Scale is; Draw divides by m_Scale to fit the
// root's units into it.
constexpr float kProjectionHalfHeight = 1.0f;
constexpr float kFarPlane = 1000.0f;
constexpr float kPointerDepth = 100.0f;
constexpr int32_t kPointerButtons = 3;
constexpr int32_t kClipPlanes = 4;

// The bytes are taken by shifting, lowest first, so the digest does not depend on the host's byte
// order: 0x01020304 is hashed as 04 03 02 01. If hashing fails or gives another length, the result
// is all zeros.
std::array<uint8_t, 16> DigestOf(const uint32_t identifier)
{
    const std::array<uint8_t, 4> bytes{
        static_cast<uint8_t>(identifier), static_cast<uint8_t>(identifier >> 8),
        static_cast<uint8_t>(identifier >> 16), static_cast<uint8_t>(identifier >> 24)};
    std::array<uint8_t, 16> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
    {
        digest.fill(0);
    }
    return digest;
}

// Press and release edges come from applying this one threshold to the current and the previous
// value: 0.5 followed by 0.9 is a press, while 0.85 followed by 0.9 is no change.
bool IsPressed(const float value)
{
    return value >= 0.8f;
}

// Looks at direct children only. SetFocus uses it to find where the old focus path leaves a given
// frame.
IFrame* FirstFocusedChild(const IFrame& frame)
{
    for (size_t i = 0; i < frame.GetChildCount(); ++i)
    {
        IFrame* const child = frame.GetChild(i);
        if (child->IsFocused())
        {
            return child;
        }
    }
    return nullptr;
}

const LogSource kLog{0xA0E, "Source/Interface/Interface"};

// One slot for the whole process, shared by every CInterface. Being a function-local static, it is
// ready even if it is set during static initialisation elsewhere.
std::atomic<InterfaceListener>& NetworkReporter()
{
    static std::atomic<InterfaceListener> reporter{nullptr};
    return reporter;
}
} // namespace

// The object passes itself as its own interface and has no parent, which makes it the root that
// SetFocus looks for when it climbs from a frame. The frame starts with zero size because its
// extent depends on the viewport, which is set in the body.
CInterface::CInterface(const SystemClock& clock, const uint32_t identifier, const int32_t deviceWidth,
                       const int32_t deviceHeight)
    : IFrame(this, nullptr, 0.0f, 0.0f, 0.0f, 0.0f), m_Clock(clock),
      m_CursorColour(std::make_unique<CCursorColour>())
{
    m_FocusMode = FOCUS_CHILDREN;
    m_InterfaceDigest = DigestOf(identifier);
    m_Camera.SetViewport(platform::gpu::Rect{0, 0, deviceWidth, deviceHeight});
    const Vector3 eye{0.0f, 0.0f, kCameraDistance};
    m_Camera.UpdateView(&eye);
    m_Camera.SetOrthographic(kProjectionHalfHeight, 0.0f, kFarPlane);
    // Needs the viewport set above, since the width is derived from its aspect.
    UpdateExtent();
    m_Factory = std::make_unique<CInterfaceFactory>(this);
    m_Factory->InstallDefaults();
}

// Focus is dropped while the frames still exist, then both lists of frames are deleted.
CInterface::~CInterface()
{
    SetFocus(nullptr);
    // Takes the front anew each time because Delete changes the list. Delete has to remove the
    // frame from it, or this loop would not end.
    while (!m_Children.empty())
    {
        m_Children.front()->Delete();
    }
    while (!m_Parentless.empty())
    {
        m_Parentless.front()->Delete();
    }
    // SetFocus left this pointing at the object itself, and the base class destructor still has to
    // run.
    m_FocusedFrame = nullptr;
}

void CInterface::HideScreens()
{
    // Hiding raises an event whose handlers may change the children; walk a copy.
    const std::vector<IFrame*> children = m_Children;
    for (IFrame* const child : children)
    {
        auto* const screen = dynamic_cast<CScreen*>(child);
        if (screen != nullptr && screen->IsVisible())
        {
            screen->Hide();
        }
    }
}

// An empty or inverted viewport yields 1, which avoids a division by zero and keeps the root's
// width usable.
float CInterface::GetAspect() const
{
    const platform::gpu::Rect& viewport = m_Camera.Viewport();
    const int32_t width = viewport.right - viewport.left;
    const int32_t height = viewport.bottom - viewport.top;
    if (width <= 0 || height <= 0)
    {
        return 1.0f;
    }
    return static_cast<float>(width) / static_cast<float>(height);
}

// The root spans m_Scale units either side of its centre vertically, and that times the aspect
// horizontally. With a scale of 1 and a 1920 by 1080 viewport it is about 3.56 wide and 2 high.
// Call it after any change to the viewport or the scale.
void CInterface::UpdateExtent()
{
    m_Width = GetAspect() * m_Scale * 2.0f;
    m_Height = m_Scale * 2.0f;
    UpdateRect();
}

void CInterface::SetViewport(const int32_t x0, const int32_t y0, const int32_t x1, const int32_t y1)
{
    m_Camera.SetViewport(platform::gpu::Rect{x0, y0, x1, y1});
    m_Camera.SetOrthographic(kProjectionHalfHeight, 1.0f, kFarPlane);
    UpdateExtent();
}

void CInterface::SetScale(const float scale)
{
    m_Scale = scale;
    UpdateExtent();
}

void CInterface::Update()
{
    if (m_Suspended)
    {
        return;
    }
    if (m_ControllerInput)
    {
        ProcessControllerInput();
    }
    if (m_PointerInput)
    {
        ProcessPointerInput();
    }
    // The size is read again on each pass, so a child appended during an update is visited in the
    // same round and growth of the vector does no harm.
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        m_Children[i]->UpdateTree();
    }
    NotifyListeners(LISTEN_INTERFACE, SEvent{kInterfaceCode, INTERFACE_UPDATE_DONE}, nullptr);
}

// Children are drawn in list order, so later ones cover earlier ones; HitTestTree walks the other
// way to match.
void CInterface::Draw(IGraphics& graphics)
{
    graphics.SetCamera(m_Camera, false);
    graphics.SetClippingEnable(true);
    for (int32_t plane = 0; plane < kClipPlanes; ++plane)
    {
        graphics.SetClipPlaneEnable(plane, true);
    }
    graphics.PushWorldMatrix();
    // Maps root units to the projection: with a scale of 2, y = 2 lands on 1, the top edge. A
    // scale of zero or less leaves the matrix alone, as ProcessPointer does with positions.
    if (m_Scale > 0.0f)
    {
        platform::gpu::Matrix scaling = platform::gpu::Matrix::Identity();
        scaling.At(0, 0) = 1.0f / m_Scale;
        scaling.At(1, 1) = 1.0f / m_Scale;
        graphics.MultiplyWorldMatrix(scaling);
    }
    const float halfWidth = GetAspect() * m_Scale;
    const SFrameRect rootClip{-halfWidth, -m_Scale, halfWidth, m_Scale};
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i]->IsVisible())
        {
            m_Children[i]->DrawTree(graphics, rootClip);
        }
    }
    for (int32_t plane = 0; plane < kClipPlanes; ++plane)
    {
        graphics.SetClipPlaneEnable(plane, false);
    }
    graphics.SetClippingEnable(false);
    // Cursors come after the children so that they lie on top, and after clipping is off so that
    // no frame cuts them. They still need the scaled matrix, because ProcessPointer stores their
    // positions in root units.
    for (const std::unique_ptr<CPointerCursor>& cursor : m_Cursors)
    {
        cursor->Draw(graphics, *m_CursorColour);
    }
    graphics.PopWorldMatrix();
}

// Moves the focus to a frame, or to the interface itself for null. Listeners hear of each request,
// even one that is then ignored because the frame already has the focus, belongs to another
// interface or is not attached under this root.
void CInterface::SetFocus(IFrame* frame)
{
    NotifyListeners(LISTEN_INTERFACE, SEvent{kInterfaceCode, INTERFACE_FOCUS_REQUEST}, frame);
    if (frame == nullptr)
    {
        SetFocused(false);
        SetFocused(true);
        // Set last, so that it holds whatever the two calls above did to the focus.
        m_FocusedFrame = this;
        return;
    }
    if (frame == m_FocusedFrame || frame->GetInterface() != this)
    {
        return;
    }
    const IFrame* top = frame;
    while (top->GetParent() != nullptr)
    {
        top = top->GetParent();
    }
    if (top != this)
    {
        return;
    }
    // Walks up to the root looking for modal children that are not on the path. The last one found
    // wins, so a modal nearer the root beats a deeper one. If the frame's parent has modal N and
    // the root has modal M, the target becomes M. A frame inside the modal itself passes, because
    // below is then that modal.
    IFrame* target = frame;
    const IFrame* below = nullptr;
    for (IFrame* step = frame; step != nullptr; below = step, step = step->GetParent())
    {
        IFrame* const modal = step->GetModalChild();
        if (modal != nullptr && modal != below)
        {
            target = modal;
        }
    }
    // The target is off the current focus path. The nearest focused ancestor is where the old and
    // new paths part, so only the old branch below it loses focus.
    if (!target->IsFocused())
    {
        IFrame* ancestor = target->GetParent();
        while (ancestor != nullptr && !ancestor->IsFocused())
        {
            ancestor = ancestor->GetParent();
        }
        if (ancestor != nullptr)
        {
            if (IFrame* const oldChain = FirstFocusedChild(*ancestor))
            {
                oldChain->SetFocused(false);
            }
        }
        // Set before SetFocused, so code run by that call already sees the new focused frame.
        m_FocusedFrame = target;
        target->SetFocused(true);
        return;
    }
    // The target is already on the focus path, so the path is just cut off below it and no new
    // focus is given.
    if (IFrame* const belowTarget = FirstFocusedChild(*target))
    {
        belowTarget->SetFocused(false);
    }
    m_FocusedFrame = target;
}

// Puts the frame at the start and keeps the order of the rest: C in A, B, C gives C, A, B. The
// first child is drawn first and hit-tested last, so this sends it behind its siblings.
void CInterface::MoveChildToFirst(IFrame* frame)
{
    NotifyListeners(LISTEN_INTERFACE, SEvent{kInterfaceCode, INTERFACE_CHILD_TO_FIRST}, frame);
    const auto found = std::find(m_Children.begin(), m_Children.end(), frame);
    if (found != m_Children.end())
    {
        std::rotate(m_Children.begin(), found, found + 1);
    }
}

void CInterface::AddController(CGameController* controller)
{
    if (controller != nullptr)
    {
        m_Controllers.push_back(controller);
    }
}

// m_Pointers and m_Cursors run in parallel: the cursor at an index belongs to the pointer at that
// index. Both lists must grow and shrink together, because ProcessPointerInput indexes them with
// one counter.
void CInterface::AddPointer(CGamePointer* pointer)
{
    if (pointer == nullptr)
    {
        return;
    }
    m_Pointers.push_back(pointer);
    m_Cursors.push_back(std::make_unique<CPointerCursor>());
    UpdatePointerAreas();
}

CGamePointer* CInterface::GetFirstPointer() const
{
    return m_Pointers.empty() ? nullptr : m_Pointers.front();
}

// Drops the pointer added last. Hovering ends only when no pointer is left.
void CInterface::RemovePointer()
{
    if (m_Pointers.empty())
    {
        return;
    }
    m_Pointers.pop_back();
    m_Cursors.pop_back();
    if (!m_Pointers.empty())
    {
        return;
    }
    // The list is emptied before any frame is told, so a handler that asks for the deepest hovered
    // frame gets null. Frames are told innermost first, with no pointer since none remains.
    const std::vector<IFrame*> hovered = std::move(m_Hovered);
    m_Hovered.clear();
    for (auto frame = hovered.rbegin(); frame != hovered.rend(); ++frame)
    {
        (*frame)->SetHovered(false, nullptr);
    }
}

// Gives each pointer without an area the viewport's size as its bounds and centres it. A pointer
// whose area is already set keeps its bounds and position.
void CInterface::UpdatePointerAreas()
{
    const platform::gpu::Rect& viewport = m_Camera.Viewport();
    const Vector3 maximum{static_cast<float>(viewport.right - viewport.left),
                          static_cast<float>(viewport.bottom - viewport.top), kPointerDepth};
    const Vector3 minimum{0.0f, 0.0f, -kPointerDepth};
    for (CGamePointer* const pointer : m_Pointers)
    {
        if (pointer->IsAreaSet())
        {
            continue;
        }
        pointer->MarkAreaSet();
        pointer->MarkChanged();
        pointer->SetBounds(maximum, minimum);
        pointer->ResetNormalizedPosition(Vector3{0.0f, 0.0f, 0.0f});
    }
}

// m_Hovered runs from outermost to innermost, so a frame cannot leave without those after it.
// Removing B from A, B, C tells C, then B, and leaves A. Each frame is taken off before it is
// told, so handlers see the list as it will be.
void CInterface::RemoveHovered(IFrame* frame)
{
    const auto found = std::find(m_Hovered.begin(), m_Hovered.end(), frame);
    if (found == m_Hovered.end())
    {
        return;
    }
    const size_t index = static_cast<size_t>(found - m_Hovered.begin());
    CGamePointer* const pointer = GetFirstPointer();
    while (m_Hovered.size() > index)
    {
        IFrame* const last = m_Hovered.back();
        m_Hovered.pop_back();
        last->SetHovered(false, pointer);
    }
}

IFrame* CInterface::GetDeepestHovered() const
{
    return m_Hovered.empty() ? nullptr : m_Hovered.back();
}

void CInterface::AddListener(InterfaceListener listener, void* context, const uint32_t value)
{
    if (listener != nullptr)
    {
        m_Listeners.push_back(SListener{listener, context, value});
    }
}

// Removes at most one entry, the earliest match. A null context together with a zero value matches
// on the callback alone; otherwise all three must agree.
void CInterface::RemoveListener(InterfaceListener listener, void* context, const uint32_t value)
{
    const bool anyEntry = context == nullptr && value == 0;
    const auto found =
        std::find_if(m_Listeners.begin(), m_Listeners.end(),
                     [&](const SListener& entry)
                     {
                         return entry.m_Callback == listener &&
                                (anyEntry || (entry.m_Context == context && entry.m_Value == value));
                     });
    if (found != m_Listeners.end())
    {
        m_Listeners.erase(found);
    }
}

void CInterface::SetNetworkReporter(const InterfaceListener reporter)
{
    NetworkReporter().store(reporter);
}

// Registers the process-wide reporter as an ordinary listener, with the player index as its value.
// SetNetworkReporter must have been called first, or this logs an error and adds nothing.
void CInterface::AttachNetwork(void* context, const uint32_t playerIndex)
{
    const InterfaceListener reporter = NetworkReporter().load();
    if (reporter == nullptr)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                  "No network reporter to attach for player %u", playerIndex);
        return;
    }
    AddListener(reporter, context, playerIndex);
}

// Looks for the reporter stored now, so it undoes AttachNetwork only while the reporter, context
// and index are the same as then.
void CInterface::DetachNetwork(void* context, const uint32_t playerIndex)
{
    const InterfaceListener reporter = NetworkReporter().load();
    if (reporter != nullptr)
    {
        RemoveListener(reporter, context, playerIndex);
    }
}

// The event lives only for this call, so a listener must not keep its address. A listener removed
// during the round is still called from the copy, so its context has to stay valid until the round
// ends.
void CInterface::NotifyListeners(const uint32_t kind, const SEvent event, void* parameter)
{
    // A listener may add or remove listeners; tell those registered now.
    const std::vector<SListener> listeners = m_Listeners;
    for (const SListener& listener : listeners)
    {
        listener.m_Callback(this, kind, &event, parameter, listener.m_Context, listener.m_Value);
    }
}

void CInterface::WritePointerStates(NetPacket& packet) const
{
    // The count goes first so that a reader knows how many states follow.
    packet.WriteUint32(static_cast<uint32_t>(m_Pointers.size()));
    for (const CGamePointer* const pointer : m_Pointers)
    {
        pointer->WriteState(packet, false);
    }
}

void CInterface::AddParentless(IFrame* frame)
{
    // Keeps entries unique, because RemoveParentless erases only one and a second would outlive
    // the frame.
    if (std::find(m_Parentless.begin(), m_Parentless.end(), frame) == m_Parentless.end())
    {
        m_Parentless.push_back(frame);
    }
}

void CInterface::RemoveParentless(IFrame* frame)
{
    const auto found = std::find(m_Parentless.begin(), m_Parentless.end(), frame);
    if (found != m_Parentless.end())
    {
        m_Parentless.erase(found);
    }
}

// Passes the focus to the nearest ancestor that still has it, or to null if there is none. A frame
// that is not the recorded one changes nothing, so SetFocus can drop old branches after recording
// its target.
void CInterface::OnFocusLost(IFrame* frame)
{
    if (frame != m_FocusedFrame)
    {
        return;
    }
    IFrame* ancestor = frame->GetParent();
    while (ancestor != nullptr && !ancestor->IsFocused())
    {
        ancestor = ancestor->GetParent();
    }
    m_FocusedFrame = ancestor;
}

// Clears the references to the frame held in the hover list, the capture and the focus, since they
// would dangle otherwise.
void CInterface::OnFrameDestroyed(IFrame* frame)
{
    const auto found = std::find(m_Hovered.begin(), m_Hovered.end(), frame);
    if (found != m_Hovered.end())
    {
        const size_t index = static_cast<size_t>(found - m_Hovered.begin());
        // After the erase, the frames that were inside it start at the same index. With B
        // destroyed in A, B, C, the list becomes A, C and the loop tells C.
        m_Hovered.erase(found);
        // The frames hovered inside it are not hovered any more; the frame itself is past telling.
        CGamePointer* const pointer = GetFirstPointer();
        while (m_Hovered.size() > index)
        {
            IFrame* const last = m_Hovered.back();
            m_Hovered.pop_back();
            last->SetHovered(false, pointer);
        }
    }
    // m_CaptureButton is left as it is, so the rest of the drag has no target frame instead of
    // being captured by whichever frame now has the focus.
    if (m_CaptureFrame == frame)
    {
        m_CaptureFrame = nullptr;
    }
    if (m_FocusedFrame == frame)
    {
        m_FocusedFrame = nullptr;
    }
}

// Listeners come first and may move the focus; m_FocusedFrame is read after them, so the event
// goes to the frame focused by then.
void CInterface::RaiseOnFocused(const uint32_t kind, const uint32_t type, const uint32_t subCode,
                                void* parameter)
{
    NotifyListeners(kind, SEvent{type, subCode}, parameter);
    if (m_FocusedFrame != nullptr)
    {
        FireEvent(m_FocusedFrame, m_FocusedFrame, parameter, type, subCode);
    }
}

void CInterface::ProcessControllerInput()
{
    const auto now = static_cast<float>(m_Clock.m_Elapsed);
    const auto elapsed = static_cast<float>(m_Clock.m_FrameDelta);
    for (CGameController* const controller : m_Controllers)
    {
        // Must precede the reads below, which compare this update's values with the previous ones.
        controller->Update(now, elapsed);
        const uint32_t actions = std::min(controller->GetControlCount(), kGuiActionCount);
        for (uint32_t action = 0; action < actions; ++action)
        {
            // Lives on the stack for this action only; receivers must copy what they want to keep.
            SControllerEvent event{action, controller};
            const bool pressed = IsPressed(controller->GetValue(action));
            const bool wasPressed = IsPressed(controller->GetPreviousValue(action));
            if (pressed && !wasPressed)
            {
                RaiseOnFocused(LISTEN_FOCUSED_EVENT, kControlCode, CONTROLLER_PRESSED, &event);
            }
            else if (!pressed && wasPressed)
            {
                RaiseOnFocused(LISTEN_FOCUSED_EVENT, kControlCode, CONTROLLER_RELEASED, &event);
            }
            // Tested apart from the edges, so one action can raise both a press and a trigger in
            // the same update.
            if (controller->IsControlTriggered(action) != 0.0f)
            {
                RaiseOnFocused(LISTEN_FOCUSED_EVENT, kControlCode, CONTROLLER_TRIGGERED, &event);
            }
        }
    }
}

void CInterface::ProcessPointerInput()
{
    NotifyListeners(LISTEN_INTERFACE, SEvent{kInterfaceCode, INTERFACE_POINTERS_BEGIN}, nullptr);
    for (size_t i = 0; i < m_Pointers.size(); ++i)
    {
        ProcessPointer(*m_Pointers[i], *m_Cursors[i]);
    }
}

// The order matters: drags go to the captured frame before hovering changes, and hovering is
// brought up to date before the wheel and buttons use the deepest frame. With read false, the
// pointer's present state is processed without updating it from the clock.
void CInterface::ProcessPointer(CGamePointer& pointer, CPointerCursor& cursor, const bool read)
{
    if (read)
    {
        pointer.Update(static_cast<float>(m_Clock.m_Elapsed), static_cast<float>(m_Clock.m_FrameDelta));
    }
    const SPointerBlock& block = pointer.GetPointer();
    float x = block.m_Normalized.x;
    float y = block.m_Normalized.y;
    // Hit tests and the cursor work in root units, so a normalized 0.5 at scale 2 becomes 1. The
    // event keeps the normalized position and carries the scale beside it.
    if (m_Scale > 0.0f)
    {
        x *= m_Scale;
        y *= m_Scale;
    }
    cursor.SetPosition(x, y);
    SPointerEvent event;
    event.m_Scale = m_Scale;
    event.m_MotionX = block.m_NormalizedDelta.x;
    event.m_MotionY = block.m_NormalizedDelta.y;
    event.m_Wheel = block.m_Delta.z;
    event.m_X = block.m_Normalized.x;
    event.m_Y = block.m_Normalized.y;
    event.m_Z = block.m_Normalized.z;
    event.m_Pointer = &pointer;

    ProcessDrags(pointer, event);

    std::vector<IFrame*> chain;
    HitTestTree(*this, x, y, chain, false);
    UpdateHover(chain);

    if (block.m_Delta.x != 0.0f || block.m_Delta.y != 0.0f)
    {
        RaiseOnFocused(LISTEN_FOCUSED_EVENT, kPointerCode, POINTER_MOVED, &pointer);
    }
    // The wheel goes to the frame under the pointer, not to the focused one.
    if (event.m_Wheel != 0.0f)
    {
        NotifyListeners(LISTEN_WHEEL, SEvent{kPointerCode, POINTER_WHEEL}, &event);
        if (IFrame* const deepest = GetDeepestHovered())
        {
            FireEvent(deepest, deepest, &event, kPointerCode, POINTER_WHEEL);
        }
    }
    const auto buttons = static_cast<int32_t>(std::min<uint32_t>(pointer.GetControlCount(), kPointerButtons));
    for (int32_t button = 0; button < buttons; ++button)
    {
        ProcessButton(pointer, event, button);
    }
}

// The first button found dragging captures the frame focused at that moment. That frame then
// receives the drag events even if the focus or the pointer moves elsewhere. Another button
// dragged meanwhile sends its events to the same frame without taking over the capture.
void CInterface::ProcessDrags(CGamePointer& pointer, SPointerEvent& event)
{
    const auto buttons = static_cast<int32_t>(std::min<uint32_t>(pointer.GetControlCount(), kPointerButtons));
    for (int32_t button = 0; button < buttons; ++button)
    {
        const SGameControl* const control = pointer.GetControl(static_cast<uint32_t>(button));
        if (!control->m_Dragged)
        {
            continue;
        }
        if (m_CaptureButton < 0)
        {
            m_CaptureButton = button;
            m_CaptureFrame = m_FocusedFrame;
        }
        // A control can still be marked as dragged when its value has fallen; that combination
        // reports the end of the drag.
        const uint32_t subCode = control->m_Value > 0.8f ? POINTER_DRAGGING : POINTER_DRAG_ENDED;
        event.m_Button = button;
        NotifyListeners(LISTEN_DRAG, SEvent{kPointerCode, subCode}, &event);
        if (m_CaptureFrame != nullptr)
        {
            FireEvent(m_CaptureFrame, m_CaptureFrame, &event, kPointerCode, subCode);
        }
    }
}

void CInterface::ProcessButton(CGamePointer& pointer, SPointerEvent& event, const int32_t button)
{
    const auto index = static_cast<uint32_t>(button);
    const SGameControl* const control = pointer.GetControl(index);
    const bool pressed = IsPressed(control->m_Value);
    const bool wasPressed = IsPressed(control->m_PreviousValue);
    event.m_Button = button;
    if (pressed && !wasPressed)
    {
        // A press over no frame gives null here, and SetFocus then puts the focus on the interface
        // itself. SetFocus may also choose a modal frame instead, so the press is sent to
        // m_FocusedFrame and not to deepest.
        IFrame* const deepest = GetDeepestHovered();
        if (deepest != m_FocusedFrame)
        {
            SetFocus(deepest);
        }
        if (m_FocusedFrame != nullptr)
        {
            RaiseOnFocused(LISTEN_FOCUSED_EVENT, kPointerCode, POINTER_PRESSED, &event);
        }
    }
    if (control->m_Triggered)
    {
        RaiseOnFocused(LISTEN_FOCUSED_EVENT, kPointerCode, POINTER_TRIGGERED, &event);
    }
    // The capture is held until its own button is no longer dragged. A click is a release without
    // a drag, so letting go at the end of a drag does not count as one.
    if (!control->m_Dragged)
    {
        if (m_CaptureButton == button)
        {
            m_CaptureButton = -1;
            m_CaptureFrame = nullptr;
        }
        if (!pressed && wasPressed)
        {
            RaiseOnFocused(LISTEN_FOCUSED_EVENT, kPointerCode, POINTER_CLICKED, &event);
        }
    }
    if (pointer.GetChange(index) < 0.0f)
    {
        RaiseOnFocused(LISTEN_FOCUSED_EVENT, kPointerCode, POINTER_RELEASED, &event);
    }
}

// Only the difference between the chains is reported. With A, B, C hovered and a new chain A, D,
// the shared part is A: C and B are told they are left, innermost first, then D is told it is
// entered.
void CInterface::UpdateHover(const std::vector<IFrame*>& chain)
{
    size_t same = 0;
    while (same < chain.size() && same < m_Hovered.size() && chain[same] == m_Hovered[same])
    {
        ++same;
    }
    CGamePointer* const pointer = GetFirstPointer();
    while (m_Hovered.size() > same)
    {
        IFrame* const last = m_Hovered.back();
        m_Hovered.pop_back();
        last->SetHovered(false, pointer);
    }
    for (size_t i = same; i < chain.size(); ++i)
    {
        m_Hovered.push_back(chain[i]);
        chain[i]->SetHovered(true, pointer);
    }
}

// Collects the frames under a point from outermost to innermost, without the starting frame, and
// returns whether one took the point. When it returns false, the chain is as it was. The
// coordinates stay in root units through the recursion because each level converts its own copy.
bool CInterface::HitTestTree(IFrame& frame, const float rootX, const float rootY, std::vector<IFrame*>& chain,
                             const bool overlaysOnly)
{
    float x = rootX;
    float y = rootY;
    frame.ToLocal(x, y);
    // Last child first, since later children are drawn over earlier ones.
    for (size_t i = frame.GetChildCount(); i-- > 0;)
    {
        IFrame* const child = frame.GetChild(i);
        if (!child->IsVisible() || !child->IsEnabled() || (overlaysOnly && !child->IsOverlay()))
        {
            continue;
        }
        switch (child->HitTest(x, y))
        {
        // The child takes the point itself, so the result from its children only lengthens the
        // chain.
        case HIT_INSIDE:
            chain.push_back(child);
            HitTestTree(*child, rootX, rootY, chain, false);
            return true;
        // The child counts only if something inside it is hit; otherwise it is taken off again and
        // the siblings behind it are tried.
        case HIT_CHILDREN:
            chain.push_back(child);
            if (HitTestTree(*child, rootX, rootY, chain, false))
            {
                return true;
            }
            chain.pop_back();
            break;
        // Overlay children can reach beyond their parent, so they are tried even here. The parent
        // is not added to the chain, because the point is not in it.
        case HIT_OUTSIDE:
            if (HitTestTree(*child, rootX, rootY, chain, true))
            {
                return true;
            }
            break;
        }
    }
    return false;
}

} // namespace Corvath
