#pragma once

#include "Graphics/Font.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstddef>

namespace Corvath
{

class CContainer;
class CInterface;
class CScreen;
class IFrame;
struct SFrameDesc;

// Makes a frame of one kind for an interface: null without an interface. With a parent the new frame is
// added to the parent's client frame; without one it stays a parentless frame of the interface.
using FrameCreator = IFrame* (*)(CInterface* interface, IFrame* parent, float x, float y, float width,
                                 float height, const SFrameDesc* desc);

// The creator slots, one per control kind.
enum EFactorySlot : size_t
{
    SLOT_CONTAINER = 0,
    SLOT_BUTTON = 1,
    SLOT_CHECK_BOX = 2,
    SLOT_EDITABLE_TEXT = 3,
    SLOT_GROUP_BOX = 4,
    SLOT_LIST_BOX = 5,
    SLOT_LIST_ELEMENT = 6,
    SLOT_POLYGON_GRAPH = 8,
    SLOT_PROGRESS_BAR = 10,
    SLOT_RADIO_BUTTON = 11,
    SLOT_SCROLLBAR = 12,
    SLOT_SCROLLBAR_BUTTON = 13,
    SLOT_SCROLLBAR_THUMB = 14,
    SLOT_SCROLL_BOX = 15,
    SLOT_SLIDER = 17,
    SLOT_STATIC_IMAGE = 18,
    SLOT_STATIC_MODEL = 19,
    SLOT_STATIC_TEXT = 20,
    SLOT_RADIAL_MENU = 22,
    SLOT_RADIAL_MENU_NODE = 23,
    SLOT_DIALOG = 24,
    SLOT_POPUP = 25,
    SLOT_SCREEN = 26,
    SLOT_TITLE_BAR = 27,
    SLOT_TRAY = 28,
};
constexpr size_t kFactorySlotCount = 29;

// Makes the controls of one interface. Menus fill a description and ask the factory for a kind; which
// class answers depends only on the creator in that kind's slot, so the same menu code builds a wireframe
// or a textured look depending on the creators installed.
class CInterfaceFactory
{
public:
    // Every slot empty, no default font.
    explicit CInterfaceFactory(CInterface* interface) : m_Interface(interface) {}
    virtual ~CInterfaceFactory() = default;
    CInterfaceFactory(const CInterfaceFactory&) = delete;
    CInterfaceFactory& operator=(const CInterfaceFactory&) = delete;

    // The default creator of every kind that has one.
    void InstallDefaults();

    // Null for an unknown slot.
    FrameCreator GetCreator(size_t slot) const;
    // An unknown slot is ignored.
    void SetCreator(size_t slot, FrameCreator creator);

    // The font of controls whose description names none; the factory holds a reference of its own.
    void SetDefaultFont(CFont* font);
    CFont* GetDefaultFont() const { return m_DefaultFont.Get(); }
    // The description's font, else the default font, as it is now.
    CFont* FontFor(const SFrameDesc* desc) const;

    CInterface* GetInterface() const { return m_Interface; }

    // Each makes its kind through its slot: null when the slot is empty.
    CContainer* CreateContainer(IFrame* parent, float x, float y, float width, float height) const;
    // Always a child of the interface, at (0, 0) with the interface's size, hidden.
    CScreen* CreateScreen(IFrame* parent) const;
    IFrame* CreateButton(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                         float height) const;
    IFrame* CreateCheckBox(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                           float height) const;
    IFrame* CreateGroupBox(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                           float height) const;
    IFrame* CreateListBox(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                          float height) const;
    IFrame* CreateProgressBar(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                              float height) const;
    IFrame* CreateRadioButton(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                              float height) const;
    IFrame* CreateScrollBox(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                            float height) const;
    IFrame* CreateSlider(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                         float height) const;
    IFrame* CreateStaticImage(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                              float height) const;
    IFrame* CreateStaticText(const SFrameDesc* desc, IFrame* parent, float x, float y, float width,
                             float height) const;
    // At x 0.
    IFrame* CreateEditableText(const SFrameDesc* desc, IFrame* parent, float y, float width,
                               float height) const;
    // At (0, 0).
    IFrame* CreateListElement(const SFrameDesc* desc, IFrame* parent, float width, float height) const;
    // Without a description.
    IFrame* CreateStaticModel(IFrame* parent, float x, float y, float width, float height) const;
    // Parentless, at (0, 0) with no size: a menu is added where it opens, a node by its menu.
    IFrame* CreateRadialMenu() const;
    IFrame* CreateRadialMenuNode() const;
    // At (0, 0).
    IFrame* CreateDialog(const SFrameDesc* desc, IFrame* parent, float width, float height) const;
    IFrame* CreateTray(const SFrameDesc* desc, IFrame* parent, float width, float height) const;
    // At x 0.
    IFrame* CreatePopup(const SFrameDesc* desc, IFrame* parent, float y, float width, float height) const;

private:
    IFrame* Create(size_t slot, IFrame* parent, float x, float y, float width, float height,
                   const SFrameDesc* desc) const;

    CInterface* const m_Interface;
    CountedPtr<CFont> m_DefaultFont;
    std::array<FrameCreator, kFactorySlotCount> m_Creators{};
};

// The textured creator of a slot's kind; null for a kind that has no textured look.
FrameCreator TexturedCreator(size_t slot);

// The part every creator shares: a frame made for a parent goes into the parent's client frame. Returns
// the frame.
IFrame* PlaceInClientFrame(IFrame* frame, IFrame* parent);

} // namespace Corvath
