#pragma once

#include "System/FourCC.h"

#include <cstdint>

namespace Corvath
{

// The four-character codes of the GUI toolkit: as a frame's type tag, as an event type, or both.
constexpr uint32_t kFrameCode = MakeFourCC('f', 'r', 'm', 'e');     // a plain frame; frame changed
constexpr uint32_t kControlCode = MakeFourCC('c', 't', 'r', 'l');   // a control; controller action
constexpr uint32_t kPointerCode = MakeFourCC('p', 'n', 't', 'r');   // pointer
constexpr uint32_t kFocusCode = MakeFourCC('f', 'o', 'c', 's');     // focus
constexpr uint32_t kContainerCode = MakeFourCC('c', 'n', 't', 'r'); // a container; its content changed
constexpr uint32_t kScreenCode = MakeFourCC('s', 'c', 'r', 'n');    // a screen; shown or hidden
constexpr uint32_t kWindowCode = MakeFourCC('w', 'i', 'n', 'd');    // a window
constexpr uint32_t kMenuCode = MakeFourCC('m', 'e', 'n', 'u');      // a menu; opened or closed
constexpr uint32_t kInterfaceCode = MakeFourCC('i', 't', 'f', '~'); // what the interface itself is doing

// Sub-codes of 'frme'.
enum EFrameEvent : uint32_t
{
    FRAME_MOVED = 1,
    FRAME_RESIZED = 2,
    FRAME_VISIBILITY_SET = 3,
    FRAME_ENABLED_SET = 4,
    FRAME_CHILD_ADDED = 5, // parameter: the child
    FRAME_CHILD_REMOVED = 6,
};

// Sub-codes of 'focs'.
enum EFocusEvent : uint32_t
{
    FOCUS_LOST = 0,
    FOCUS_GAINED = 1,
    FOCUS_MOVED_TO_CHILD = 2, // on the frame whose children supplied the target of a directional move
};

// Sub-codes of 'ctrl'; the parameter is an SControllerEvent.
enum EControllerEvent : uint32_t
{
    CONTROLLER_PRESSED = 0,
    CONTROLLER_RELEASED = 1,
    CONTROLLER_TRIGGERED = 2, // a press or an auto-repeat
};

// Sub-codes of 'pntr'. Motion carries the pointer controller, entered and left the pointer controller
// too; the others an SPointerEvent. Sub-code 8 from the capture means a drag ended.
enum EPointerEvent : uint32_t
{
    POINTER_MOVED = 0,
    POINTER_WHEEL = 1,
    POINTER_PRESSED = 2,
    POINTER_RELEASED = 3,
    POINTER_TRIGGERED = 4,
    POINTER_CLICKED = 5,
    POINTER_DRAGGING = 7,
    POINTER_DRAG_ENDED = 8,
    POINTER_ENTERED = 8,
    POINTER_LEFT = 9,
};

// Sub-codes of 'itf~', told to listeners of kind 3.
enum EInterfaceNotice : uint32_t
{
    INTERFACE_FOCUS_REQUEST = 1,
    INTERFACE_CHILD_TO_FIRST = 2,
    INTERFACE_POINTERS_BEGIN = 4,
    INTERFACE_UPDATE_DONE = 5,
};

// Controller actions as the toolkit reads them.
enum EGuiAction : uint32_t
{
    ACTION_UP = 0,
    ACTION_DOWN = 1,
    ACTION_LEFT = 2,
    ACTION_RIGHT = 3,
    ACTION_CONFIRM = 4,
    ACTION_BACK = 5,
};
constexpr uint32_t kGuiActionCount = 7;

} // namespace Corvath
