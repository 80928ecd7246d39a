/*
 * Creates frames through a table with one creator function per slot, so the look of a control can
 * be changed by replacing its entry. InstallDefaults fills the table, SetCreator replaces single
 * entries, and TexturedCreator supplies the textured alternatives. The named methods pick a slot,
 * fill in zero for the position or size they do not take, and pass the rest to Create, which calls
 * the creator with the factory's interface. An empty slot yields null, so callers have to check
 * what they get.
 */
#include "Interface/InterfaceFactory.h"

#include "Interface/Container.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/EditableText.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/PolygonGraph.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/RadialMenu.h"
#include "Interface/Control/RadioButton.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/Control/Tray.h"
#include "Interface/FrameDesc.h"
#include "Interface/Screen.h"

namespace Corvath
{

// Fills the slots with a mix of wireframe, standard and textured creators; the radial menu and its
// nodes start out textured. Calling it again overwrites creators set for these slots since.
void CInterfaceFactory::InstallDefaults()
{
    m_Creators[SLOT_CONTAINER] = &CreateDefaultContainer;
    m_Creators[SLOT_SCREEN] = &CreateDefaultScreen;
    m_Creators[SLOT_BUTTON] = &CreateWireframeButton;
    m_Creators[SLOT_CHECK_BOX] = &CreateWireframeCheckBox;
    m_Creators[SLOT_LIST_BOX] = &CreateStandardListBox;
    m_Creators[SLOT_LIST_ELEMENT] = &CreateWireframeListElement;
    m_Creators[SLOT_RADIO_BUTTON] = &CreateWireframeRadioButton;
    m_Creators[SLOT_SCROLLBAR] = &CreateStandardScrollbar;
    m_Creators[SLOT_SCROLLBAR_BUTTON] = &CreateWireframeScrollbarButton;
    m_Creators[SLOT_SCROLLBAR_THUMB] = &CreateWireframeScrollbarThumb;
    m_Creators[SLOT_SCROLL_BOX] = &CreateStandardScrollBox;
    m_Creators[SLOT_STATIC_IMAGE] = &CreateStandardStaticImage;
    m_Creators[SLOT_STATIC_MODEL] = &CreateStandardStaticModel;
    m_Creators[SLOT_STATIC_TEXT] = &CreateStandardStaticText;
    m_Creators[SLOT_SLIDER] = &CreateWireframeSlider;
    m_Creators[SLOT_PROGRESS_BAR] = &CreateWireframeProgressBar;
    m_Creators[SLOT_POLYGON_GRAPH] = &CreateWireframePolygonGraph;
    m_Creators[SLOT_GROUP_BOX] = &CreateWireframeGroupBox;
    m_Creators[SLOT_TITLE_BAR] = &CreateWireframeTitleBar;
    m_Creators[SLOT_DIALOG] = &CreateWireframeDialog;
    m_Creators[SLOT_TRAY] = &CreateWireframeTray;
    m_Creators[SLOT_EDITABLE_TEXT] = &CreateWireframeEditableText;
    m_Creators[SLOT_POPUP] = &CreateStandardPopup;
    m_Creators[SLOT_RADIAL_MENU] = &CreateTexturedRadialMenu;
    m_Creators[SLOT_RADIAL_MENU_NODE] = &CreateTexturedRadialMenuNode;
}

// Gives the textured creator for a slot, or null where there is none, as for containers, screens,
// trays, polygon graphs and the static controls. Check for null before handing the result to
// SetCreator, because storing null there empties the slot.
FrameCreator TexturedCreator(const size_t slot)
{
    switch (slot)
    {
    case SLOT_BUTTON:
        return &CreateTexturedButton;
    case SLOT_CHECK_BOX:
        return &CreateTexturedCheckBox;
    case SLOT_EDITABLE_TEXT:
        return &CreateTexturedEditableText;
    case SLOT_GROUP_BOX:
        return &CreateTexturedGroupBox;
    case SLOT_LIST_BOX:
        return &CreateTexturedListBox;
    case SLOT_LIST_ELEMENT:
        return &CreateTexturedListElement;
    case SLOT_PROGRESS_BAR:
        return &CreateTexturedProgressBar;
    case SLOT_RADIO_BUTTON:
        return &CreateTexturedRadioButton;
    case SLOT_SCROLLBAR:
        return &CreateTexturedScrollbar;
    case SLOT_SCROLLBAR_BUTTON:
        return &CreateTexturedScrollbarButton;
    case SLOT_SCROLLBAR_THUMB:
        return &CreateTexturedScrollbarThumb;
    case SLOT_SCROLL_BOX:
        return &CreateTexturedScrollBox;
    case SLOT_SLIDER:
        return &CreateTexturedSlider;
    case SLOT_DIALOG:
        return &CreateTexturedDialog;
    case SLOT_POPUP:
        return &CreateTexturedPopup;
    case SLOT_TITLE_BAR:
        return &CreateTexturedTitleBar;
    case SLOT_RADIAL_MENU:
        return &CreateTexturedRadialMenu;
    case SLOT_RADIAL_MENU_NODE:
        return &CreateTexturedRadialMenuNode;
    default:
        return nullptr;
    }
}

// Null means either a slot beyond the table or one with no creator.
FrameCreator CInterfaceFactory::GetCreator(const size_t slot) const
{
    return slot < m_Creators.size() ? m_Creators[slot] : nullptr;
}

// A slot beyond the table is ignored. The change affects frames created from then on; existing
// ones are not touched.
void CInterfaceFactory::SetCreator(const size_t slot, const FrameCreator creator)
{
    if (slot < m_Creators.size())
    {
        m_Creators[slot] = creator;
    }
}

// The factory holds the font through a counted pointer, while FontFor hands it out as a plain one.
void CInterfaceFactory::SetDefaultFont(CFont* font)
{
    m_DefaultFont = CountedPtr<CFont>::Share(font);
}

// A font named in the description wins over the default. The result is null if neither is set, and
// a null description is allowed.
CFont* CInterfaceFactory::FontFor(const SFrameDesc* desc) const
{
    return desc != nullptr && desc->m_Font != nullptr ? desc->m_Font : m_DefaultFont.Get();
}

// The slot indexes the table directly, so it must be one of the table's slots; GetCreator is the
// variant that checks. Slots without a named method here, such as SLOT_POLYGON_GRAPH, can be
// created by passing them directly.
IFrame* CInterfaceFactory::Create(const size_t slot, IFrame* parent, const float x, const float y,
                                  const float width, const float height, const SFrameDesc* desc) const
{
    const FrameCreator creator = m_Creators[slot];
    return creator != nullptr ? creator(m_Interface, parent, x, y, width, height, desc) : nullptr;
}

// The creator in this slot must make a CContainer; with another type the cast gives the caller
// null. No description is passed, so the creator has to cope with null.
CContainer* CInterfaceFactory::CreateContainer(IFrame* parent, const float x, const float y,
                                               const float width, const float height) const
{
    return dynamic_cast<CContainer*>(Create(SLOT_CONTAINER, parent, x, y, width, height, nullptr));
}

// Position and size are passed as zero, so a screen's creator or the caller has to supply the real
// extent. As with containers, a frame of another type comes back as null.
CScreen* CInterfaceFactory::CreateScreen(IFrame* parent) const
{
    return dynamic_cast<CScreen*>(Create(SLOT_SCREEN, parent, 0.0f, 0.0f, 0.0f, 0.0f, nullptr));
}

// This and the similar methods below take the description first, whereas Create takes it last. The
// parent and description are handed to the creator unchecked, so what null means for them is up to
// the creator in the slot.
IFrame* CInterfaceFactory::CreateButton(const SFrameDesc* desc, IFrame* parent, const float x, const float y,
                                        const float width, const float height) const
{
    return Create(SLOT_BUTTON, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateCheckBox(const SFrameDesc* desc, IFrame* parent, const float x,
                                          const float y, const float width, const float height) const
{
    return Create(SLOT_CHECK_BOX, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateGroupBox(const SFrameDesc* desc, IFrame* parent, const float x,
                                          const float y, const float width, const float height) const
{
    return Create(SLOT_GROUP_BOX, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateListBox(const SFrameDesc* desc, IFrame* parent, const float x, const float y,
                                         const float width, const float height) const
{
    return Create(SLOT_LIST_BOX, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateProgressBar(const SFrameDesc* desc, IFrame* parent, const float x,
                                             const float y, const float width, const float height) const
{
    return Create(SLOT_PROGRESS_BAR, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateRadioButton(const SFrameDesc* desc, IFrame* parent, const float x,
                                             const float y, const float width, const float height) const
{
    return Create(SLOT_RADIO_BUTTON, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateScrollBox(const SFrameDesc* desc, IFrame* parent, const float x,
                                           const float y, const float width, const float height) const
{
    return Create(SLOT_SCROLL_BOX, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateSlider(const SFrameDesc* desc, IFrame* parent, const float x, const float y,
                                        const float width, const float height) const
{
    return Create(SLOT_SLIDER, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateStaticImage(const SFrameDesc* desc, IFrame* parent, const float x,
                                             const float y, const float width, const float height) const
{
    return Create(SLOT_STATIC_IMAGE, parent, x, y, width, height, desc);
}

IFrame* CInterfaceFactory::CreateStaticText(const SFrameDesc* desc, IFrame* parent, const float x,
                                            const float y, const float width, const float height) const
{
    return Create(SLOT_STATIC_TEXT, parent, x, y, width, height, desc);
}

// Takes no x and passes 0, so the caller chooses only the vertical position.
IFrame* CInterfaceFactory::CreateEditableText(const SFrameDesc* desc, IFrame* parent, const float y,
                                              const float width, const float height) const
{
    return Create(SLOT_EDITABLE_TEXT, parent, 0.0f, y, width, height, desc);
}

// Takes only a size; the position starts at 0, 0 and is left for later placement.
IFrame* CInterfaceFactory::CreateListElement(const SFrameDesc* desc, IFrame* parent, const float width,
                                             const float height) const
{
    return Create(SLOT_LIST_ELEMENT, parent, 0.0f, 0.0f, width, height, desc);
}

// Has no description parameter, so the creator in this slot always gets null for it from here.
IFrame* CInterfaceFactory::CreateStaticModel(IFrame* parent, const float x, const float y, const float width,
                                             const float height) const
{
    return Create(SLOT_STATIC_MODEL, parent, x, y, width, height, nullptr);
}

// Created with no parent and zero size, so the caller has to attach it and give it an extent where
// one is needed. The nodes below are made in the same way.
IFrame* CInterfaceFactory::CreateRadialMenu() const
{
    return Create(SLOT_RADIAL_MENU, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
}

IFrame* CInterfaceFactory::CreateRadialMenuNode() const
{
    return Create(SLOT_RADIAL_MENU_NODE, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
}

// Like the tray below, it starts at 0, 0 with only its size chosen by the caller.
IFrame* CInterfaceFactory::CreateDialog(const SFrameDesc* desc, IFrame* parent, const float width,
                                        const float height) const
{
    return Create(SLOT_DIALOG, parent, 0.0f, 0.0f, width, height, desc);
}

IFrame* CInterfaceFactory::CreateTray(const SFrameDesc* desc, IFrame* parent, const float width,
                                      const float height) const
{
    return Create(SLOT_TRAY, parent, 0.0f, 0.0f, width, height, desc);
}

// Passes 0 for x, as CreateEditableText does.
IFrame* CInterfaceFactory::CreatePopup(const SFrameDesc* desc, IFrame* parent, const float y,
                                       const float width, const float height) const
{
    return Create(SLOT_POPUP, parent, 0.0f, y, width, height, desc);
}

// Adds the frame to the parent's client frame and not to the parent itself. The frame is returned
// in every case, so a creation call can be wrapped in this one. With a null frame, a null parent
// or a parent without a client frame, nothing is added, and the return value does not show it.
IFrame* PlaceInClientFrame(IFrame* frame, IFrame* parent)
{
    if (frame != nullptr && parent != nullptr)
    {
        if (IFrame* const client = parent->GetClientFrame())
        {
            client->AddChild(frame);
        }
    }
    return frame;
}

} // namespace Corvath
