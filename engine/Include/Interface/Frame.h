#pragma once

#include "Script/Serializable.h"
#include "System/Event.h"
#include "System/EventGenerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{

class CGamePointer;
class CInterface;
class IFrame;
class IGraphics;
class IMenu;
struct SFrameDesc;

// A frame's event callback: the frame the event was raised on, the event, its parameter (may be null) and
// the user pointer given at registration. True when it consumed the event.
using FrameHandler = bool (*)(IFrame* sender, SEvent event, void* parameter, void* user);

// The nine points of a rectangle. A frame's anchor says which one its position designates; a frame's child
// origin says which one is the origin of its children's coordinates.
enum EAnchor : uint32_t
{
    ANCHOR_CENTRE = 0,
    ANCHOR_NORTH = 1,
    ANCHOR_NORTH_EAST = 2,
    ANCHOR_EAST = 3,
    ANCHOR_SOUTH_EAST = 4,
    ANCHOR_SOUTH = 5,
    ANCHOR_SOUTH_WEST = 6,
    ANCHOR_WEST = 7,
    ANCHOR_NORTH_WEST = 8,
};

enum EFocusMode : uint32_t
{
    FOCUS_NONE = 0,
    FOCUS_SELF = 1,
    FOCUS_CHILDREN = 2, // passes the focus on to its children
};

// Directions of focus movement; y grows upward.
enum EFocusDirection : uint32_t
{
    FOCUS_UP = 0,
    FOCUS_DOWN = 1,
    FOCUS_LEFT = 2,
    FOCUS_RIGHT = 3,
};

// What HitTest answers.
enum EHitResult : int32_t
{
    HIT_INSIDE = 0,
    HIT_OUTSIDE = 1,
    HIT_CHILDREN = 2, // the frame itself cannot be hit; test its children
};

// A rectangle with y growing upward.
struct SFrameRect
{
    float m_Left = 0.0f;
    float m_Bottom = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;

    bool IsEmpty() const { return m_Right <= m_Left || m_Top <= m_Bottom; }
    bool operator==(const SFrameRect&) const = default;
};

// The base of every element of the GUI: a rectangle in its parent's child coordinates with a type tag,
// flags, a name, ordered children and event handlers. Events raised on a frame bubble up to its ancestors.
// Frames belong to their interface: they are created parentless, placed with AddChild and end with
// Delete or with their interface; nothing else frees them.
class IFrame : public CEventGenerator<FrameHandler>, public Serializable
{
public:
    // Takes enabled, visible and anchor from the description (1, 1 and the centre without one).
    IFrame(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);
    ~IFrame() override;
    IFrame(const IFrame&) = delete;
    IFrame& operator=(const IFrame&) = delete;

    // This frame when its name is not empty and matches ignoring case, else the first match depth-first.
    virtual IFrame* FindByName(const std::string& name);
    virtual void SetHitTestable(uint32_t hitTestable);
    virtual void SetFocusMode(uint32_t mode);
    // Gaining focuses the ancestors first; losing unfocuses the focused children after this frame.
    virtual void SetFocused(bool focused);
    // Asks the interface to give this frame the focus.
    virtual void Focus();
    virtual void SetEnabled(bool enabled);
    virtual void SetVisible(bool visible);
    virtual void SetPosition(float x, float y);
    virtual void Move(float dx, float dy);
    // A negative size becomes 0.
    virtual void SetSize(float width, float height);
    virtual void Grow(float dw, float dh);
    virtual void SetScale(float scale);
    // Nothing here; frames that show text override it.
    virtual void SetText(const std::string& text);
    // Moves the child here from its old parent, at the end. A null child, one of another interface or a
    // second modal child is refused.
    virtual void AddChild(IFrame* child);
    virtual void RemoveChild(IFrame* child);
    virtual void SetContextMenu(IMenu* menu);
    virtual void SetContextMenuBlocked(bool blocked);
    // The frame that children given to this one are placed into.
    virtual IFrame* GetClientFrame();
    // The point is in the parent's child coordinates; edges count as inside.
    virtual EHitResult HitTest(float x, float y) const;
    // Called on the parent of the frame that has the focus: focuses the best candidate among the
    // children, else asks the own parent, skipping this subtree. A null excluded frame means from.
    virtual void MoveFocus(IFrame* from, uint32_t direction, IFrame* excluded);
    virtual bool FocusFirstChild();
    virtual void FocusParent();
    virtual void SetUserPointer(void* pointer);
    virtual void SetUserInt(int32_t value);
    virtual void UpdateRect();
    // The rectangle in root coordinates, widened by 1e-5, clipped by the parent's unless an overlay.
    virtual void GetClipRect(SFrameRect& out, const SFrameRect& parentClip) const;
    virtual void Update();
    // Draws the frame around its centre, in its own coordinates.
    virtual void Draw(IGraphics& graphics);
    virtual void SetParent(IFrame* parent);
    virtual void SetHovered(bool hovered, CGamePointer* pointer);

    // Pass through the children in order, stopping at the first that fails.
    bool Save(NetPacket& writer) override;
    bool Load(NetPacket& reader) override;

    // Starting at frame and walking up its ancestors: calls the first matching handler list of each frame
    // newest first with sender as the sender, until one consumes the event. True when one did.
    static bool FireEvent(IFrame* frame, IFrame* sender, void* parameter, uint32_t type, uint32_t subCode);
    // Raises an event on this frame with this frame as its sender.
    bool FireEvent(uint32_t type, uint32_t subCode, void* parameter = nullptr);

    // Moves the focus away, deletes the children, then the frame.
    void Delete();
    void RemoveFromParent();
    size_t GetChildCount() const { return m_Children.size(); }
    // Null out of range.
    IFrame* GetChild(size_t index) const;
    void SetName(const std::string& name) { m_Name = name; }
    void SetAnchor(uint32_t anchor);
    // From root coordinates into this frame's child coordinates, in place.
    void ToLocal(float& x, float& y) const;
    // From this frame's child coordinates into root coordinates, in place.
    void ToRoot(float& x, float& y) const;
    // Update of this frame, then of every child in order, visible or not.
    void UpdateTree();
    void DrawTree(IGraphics& graphics, const SFrameRect& parentClip);
    // Scores the children of this frame as targets of a move from `from`; a better one replaces best and
    // lowers limit.
    void FindFocusCandidate(IFrame* from, uint32_t direction, IFrame* excluded, IFrame*& best,
                            float& limit) const;

    CInterface* GetInterface() const { return m_Interface; }
    uint32_t GetType() const { return m_Type; }
    uint32_t GetHitTestable() const { return m_HitTestable; }
    uint32_t GetFocusMode() const { return m_FocusMode; }
    uint32_t GetControllerMask() const { return m_ControllerMask; }
    void SetControllerMask(uint32_t mask) { m_ControllerMask = mask; }
    float GetFocusWeight() const { return m_FocusWeight; }
    void SetFocusWeight(float weight) { m_FocusWeight = weight; }
    bool IsOverlay() const { return m_Overlay; }
    bool IsModal() const { return m_Modal; }
    bool IsHovered() const { return m_Hovered; }
    bool IsFocused() const { return m_Focused; }
    bool IsEnabled() const { return m_Enabled; }
    bool IsVisible() const { return m_Visible; }
    const std::array<uint8_t, 16>& GetInterfaceDigest() const { return m_InterfaceDigest; }
    const std::string& GetName() const { return m_Name; }
    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    const SFrameRect& GetRect() const { return m_Rect; }
    float GetScale() const { return m_Scale; }
    uint32_t GetAnchor() const { return m_Anchor; }
    uint32_t GetChildOrigin() const { return m_ChildOrigin; }
    float GetChildOffsetX() const { return m_ChildOffsetX; }
    float GetChildOffsetY() const { return m_ChildOffsetY; }
    IFrame* GetParent() const { return m_Parent; }
    IFrame* GetModalChild() const { return m_ModalChild; }
    bool IsContextMenuBlocked() const { return m_ContextMenuBlocked; }
    IMenu* GetContextMenu() const { return m_ContextMenu; }
    void* GetUserPointer() const { return m_UserPointer; }
    int32_t GetUserInt() const { return m_UserInt; }

    // From the anchor point to the centre of a frame of half size (hw, hh).
    static void CentreOffset(uint32_t anchor, float hw, float hh, float& x, float& y);
    // From the centre of a frame of half size (hw, hh) to the point a child origin code names.
    static void OriginOffset(uint32_t origin, float hw, float hh, float& x, float& y);

    // The default handlers every frame registers: 'ctrl' 2 moves the focus, 'pntr' 3 opens the context
    // menu on a secondary-button release.
    static bool OnControllerAction(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnPointerReleased(IFrame* sender, SEvent event, void* parameter, void* user);

protected:
    // From this frame's child coordinates into its parent's child coordinates.
    void ToParent(float& x, float& y) const;

    CInterface* const m_Interface;
    uint32_t m_Type;
    uint32_t m_HitTestable = 1;
    uint32_t m_FocusMode = FOCUS_SELF;
    uint32_t m_ControllerMask = 0xFFFFFFFFu;
    float m_FocusWeight = 1.0f;
    bool m_Overlay = false; // drawn and hit outside the parent's clip and content offset
    bool m_Modal = false;   // its parent accepts no second modal child and redirects focus into it
    bool m_Hovered = false;
    bool m_Focused = false;
    bool m_Enabled = true;
    bool m_Visible = true;
    std::array<uint8_t, 16> m_InterfaceDigest{};
    std::string m_Name;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    SFrameRect m_Rect;
    float m_Scale = 1.0f;
    uint32_t m_ChildOrigin = ANCHOR_CENTRE;
    float m_ChildOffsetX = 0.0f;
    float m_ChildOffsetY = 0.0f;
    uint32_t m_Anchor = ANCHOR_CENTRE;
    IFrame* m_Parent = nullptr;
    std::vector<IFrame*> m_Children;
    IFrame* m_ModalChild = nullptr;
    bool m_ContextMenuBlocked = false;
    IMenu* m_ContextMenu = nullptr;
    void* m_UserPointer = nullptr;
    int32_t m_UserInt = 0;

private:
    void RegisterDefaultHandlers();
    void DrawChildren(IGraphics& graphics, const SFrameRect& clip);
};

// A control: a frame with the type tag 'ctrl'. Every control kind derives from it.
class IControl : public IFrame
{
public:
    IControl(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);
};

} // namespace Corvath
