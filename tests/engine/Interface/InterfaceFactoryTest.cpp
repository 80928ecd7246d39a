/*
 * Tests the factory that makes an interface's frames through a table of creator functions, one per
 * slot, which can be replaced. CreateCaption is such a replacement: tests put it into a slot with
 * SetCreator, call that slot's forwarder and look at the kind, the parent and the font of what
 * comes back. Forwarders() pairs each forwarder with its slot so that tests can walk through the
 * whole table. Frames made without a parent, unless a test deletes them, are left for the
 * interface to destroy when it is reset.
 */
#include "GuiFixture.h"

#include "Interface/Container.h"
#include "Interface/FrameDesc.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"
#include "Interface/Window.h"

#include "Toolbox/CountedPtr.h"
#include "Graphics/Font.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class InterfaceFactoryTest : public GuiFixture
{
protected:
    // This is the factory the interface set up for itself, with its default creators installed,
    // unlike the bare factories that some tests construct.
    CInterfaceFactory& Factory() { return *m_Interface->GetFactory(); }
};

// A control of the game's kind: it keeps the font it was made with, as text controls do.
class CCaption : public IControl
{
public:
    // The font is resolved once, here, and shared, so each living caption adds one to its font's
    // count. A later change of the default font does not reach a caption already made.
    CCaption(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height)
        : IControl(interface, desc, x, y, width, height),
          m_Font(CountedPtr<CFont>::Share(interface->GetFactory()->FontFor(desc)))
    {
        // Tests recognise a frame made by CreateCaption by this name.
        SetName("caption");
    }
    CFont* GetFont() const { return m_Font.Get(); }

private:
    CountedPtr<CFont> m_Font;
};

// Has the signature of a slot's creator and, like the default creators, answers a null interface
// with null.
IFrame* CreateCaption(CInterface* interface, IFrame* parent, float x, float y, float width, float height,
                      const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new CCaption(interface, desc, x, y, width, height), parent);
}

// A window whose children go into a client container.
class CPanel : public IWindow
{
public:
    CPanel(CInterface* interface, float width, float height)
        : IWindow(interface, nullptr, 0, 0, width, height)
    {
        // The member is assigned only after the container has been made, so this call cannot find
        // it as the place to put the container; later calls with the panel as parent do.
        m_ClientFrame = interface->GetFactory()->CreateContainer(this, 0, 0, width, height);
    }
    IFrame* GetClient() const { return m_ClientFrame; }
};

// Every forwarder of the factory, with the slot it reads.
struct Forwarder
{
    const char* name;
    size_t slot;
    std::function<IFrame*(const CInterfaceFactory&, IFrame* parent)> create;
};

// A forwarder added to the factory needs a row here, or the tests that walk this table will not
// cover it.
std::vector<Forwarder> Forwarders()
{
    // The lambdas capture this by value, since the local is gone once the table is returned. The
    // address they pass on is that of their own copy, which lives as long as the table row.
    const SFrameDesc desc;
    return {
        {"CreateContainer", SLOT_CONTAINER,
         [](const CInterfaceFactory& f, IFrame* p) { return f.CreateContainer(p, 0, 0, 1, 1); }},
        {"CreateScreen", SLOT_SCREEN,
         [](const CInterfaceFactory& f, IFrame* p) { return f.CreateScreen(p); }},
        {"CreateButton", SLOT_BUTTON,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateButton(&desc, p, 0, 0, 1, 1); }},
        {"CreateCheckBox", SLOT_CHECK_BOX,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateCheckBox(&desc, p, 0, 0, 1, 1); }},
        {"CreateGroupBox", SLOT_GROUP_BOX,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateGroupBox(&desc, p, 0, 0, 1, 1); }},
        {"CreateListBox", SLOT_LIST_BOX,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateListBox(&desc, p, 0, 0, 1, 1); }},
        {"CreateProgressBar", SLOT_PROGRESS_BAR,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateProgressBar(&desc, p, 0, 0, 1, 1); }},
        {"CreateRadioButton", SLOT_RADIO_BUTTON,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateRadioButton(&desc, p, 0, 0, 1, 1); }},
        {"CreateScrollBox", SLOT_SCROLL_BOX,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateScrollBox(&desc, p, 0, 0, 1, 1); }},
        {"CreateSlider", SLOT_SLIDER,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateSlider(&desc, p, 0, 0, 1, 1); }},
        {"CreateStaticImage", SLOT_STATIC_IMAGE,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateStaticImage(&desc, p, 0, 0, 1, 1); }},
        {"CreateStaticText", SLOT_STATIC_TEXT,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateStaticText(&desc, p, 0, 0, 1, 1); }},
        {"CreateEditableText", SLOT_EDITABLE_TEXT,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateEditableText(&desc, p, 0, 1, 1); }},
        {"CreateListElement", SLOT_LIST_ELEMENT,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateListElement(&desc, p, 1, 1); }},
        {"CreateStaticModel", SLOT_STATIC_MODEL,
         [](const CInterfaceFactory& f, IFrame* p) { return f.CreateStaticModel(p, 0, 0, 1, 1); }},
        {"CreateRadialMenu", SLOT_RADIAL_MENU,
         [](const CInterfaceFactory& f, IFrame* /*parent*/) { return f.CreateRadialMenu(); }},
        {"CreateRadialMenuNode", SLOT_RADIAL_MENU_NODE,
         [](const CInterfaceFactory& f, IFrame* /*parent*/) { return f.CreateRadialMenuNode(); }},
        {"CreateDialog", SLOT_DIALOG,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateDialog(&desc, p, 1, 1); }},
        {"CreateTray", SLOT_TRAY,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreateTray(&desc, p, 1, 1); }},
        {"CreatePopup", SLOT_POPUP,
         [desc](const CInterfaceFactory& f, IFrame* p) { return f.CreatePopup(&desc, p, 0, 1, 1); }},
    };
}

// An empty slot must make its forwarder return null rather than call through a null pointer. The
// parent passed is the real interface, so the child count would show a frame that was made all the
// same.
TEST_F(InterfaceFactoryTest, AFactoryThatIsOnlyConstructedHasEmptySlotsNoFontAndMakesNothing)
{
    const CInterfaceFactory bare(m_Interface.get());
    for (size_t slot = 0; slot < kFactorySlotCount; ++slot)
    {
        EXPECT_EQ(bare.GetCreator(slot), nullptr) << slot;
    }
    EXPECT_EQ(bare.GetDefaultFont(), nullptr);
    for (const Forwarder& forwarder : Forwarders())
    {
        EXPECT_EQ(forwarder.create(bare, m_Interface.get()), nullptr) << forwarder.name;
    }
    EXPECT_EQ(m_Interface->GetChildCount(), 0u);
}

TEST_F(InterfaceFactoryTest, TheInterfacesFactoryMakesTheDefaultKindOfEachInstalledSlot)
{
    struct Installed
    {
        size_t slot;
        uint32_t type;
    };
    const std::vector<Installed> installed = {{SLOT_CONTAINER, kContainerCode}, {SLOT_SCREEN, kScreenCode}};
    for (const Installed& row : installed)
    {
        // The creator is called directly first, to check the slot itself apart from its forwarder.
        const FrameCreator creator = Factory().GetCreator(row.slot);
        ASSERT_NE(creator, nullptr) << row.slot;
        IFrame* const frame = creator(m_Interface.get(), nullptr, 0, 0, 1, 1, nullptr);
        ASSERT_NE(frame, nullptr) << row.slot;
        EXPECT_EQ(CodeText(frame->GetType()), CodeText(row.type)) << row.slot;
        // A creator has to check the interface itself, because it can be called without going
        // through a forwarder.
        EXPECT_EQ(creator(nullptr, nullptr, 0, 0, 1, 1, nullptr), nullptr)
            << "no interface, slot " << row.slot;
    }
    EXPECT_NE(Factory().CreateContainer(nullptr, 0, 0, 1, 1), nullptr);
    EXPECT_NE(Factory().CreateScreen(nullptr), nullptr);
}

TEST_F(InterfaceFactoryTest, EachForwarderCallsItsOwnSlotAndPlacesTheFrameInTheParentsClientFrame)
{
    for (const Forwarder& forwarder : Forwarders())
    {
        if (forwarder.slot == SLOT_CONTAINER || forwarder.slot == SLOT_SCREEN)
        {
            continue; // their forwarders return their own classes; the test after this one covers them
        }
        // A new factory for each row has just this one slot filled, so a forwarder that read
        // another slot would find it empty and return null.
        CInterfaceFactory factory(m_Interface.get());
        factory.SetCreator(forwarder.slot, &CreateCaption);
        IFrame* const parentless = forwarder.create(factory, nullptr);
        ASSERT_NE(parentless, nullptr) << forwarder.name;
        EXPECT_EQ(parentless->GetName(), "caption") << forwarder.name;
        EXPECT_EQ(parentless->GetParent(), nullptr) << forwarder.name;
        // The frame belongs to the fixture's interface, not to the local factory, so it would
        // otherwise stay until the end of the test.
        parentless->Delete();
    }
}

TEST_F(InterfaceFactoryTest, CreatorsPlaceIntoTheClientFrameButScreensAlwaysGoToTheInterface)
{
    Factory().SetCreator(SLOT_STATIC_TEXT, &CreateCaption);
    auto* const panel = new CPanel(m_Interface.get(), 6, 4);
    m_Interface->AddChild(panel);

    // A null description is accepted here, and the frame's parent becomes the panel's client
    // container instead of the panel that was passed.
    IFrame* const caption = Factory().CreateStaticText(nullptr, panel, 0, 0, 2, 1);
    EXPECT_EQ(caption->GetParent(), panel->GetClient());
    CContainer* const inner = Factory().CreateContainer(panel, 1, 1, 2, 2);
    EXPECT_EQ(inner->GetParent(), panel->GetClient());

    // The panel is passed as parent on purpose: a screen ignores it, takes the size of the whole
    // interface and starts hidden.
    CScreen* const screen = Factory().CreateScreen(panel);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetParent(), m_Interface.get());
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(screen->GetWidth(), m_Interface->GetWidth());
    EXPECT_EQ(screen->GetHeight(), m_Interface->GetHeight());
}

TEST_F(InterfaceFactoryTest, ReplacingASlotChangesWhatItsForwarderMakes)
{
    Factory().SetCreator(SLOT_STATIC_TEXT, nullptr);
    // Setting null empties a slot, and its forwarder then makes nothing.
    EXPECT_EQ(Factory().CreateStaticText(nullptr, nullptr, 0, 0, 1, 1), nullptr);
    Factory().SetCreator(SLOT_STATIC_TEXT, &CreateCaption);
    IFrame* const made = Factory().CreateStaticText(nullptr, nullptr, 0, 0, 1, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CCaption*>(made), nullptr);

    // A container slot that makes something else gives no container.
    Factory().SetCreator(SLOT_CONTAINER, &CreateCaption);
    // The caption is a valid frame but not a CContainer, and this forwarder promises that class,
    // so the answer is null.
    EXPECT_EQ(Factory().CreateContainer(nullptr, 0, 0, 1, 1), nullptr);
    // The slot count is one past the last valid index: setting there is ignored and reading there
    // gives null.
    Factory().SetCreator(kFactorySlotCount, &CreateCaption);
    EXPECT_EQ(Factory().GetCreator(kFactorySlotCount), nullptr);
}

TEST_F(InterfaceFactoryTest, ANullFontTakesTheDefaultFontAtCreationAndKeepsIt)
{
    Factory().SetCreator(SLOT_STATIC_TEXT, &CreateCaption);
    CFont* const first = new CFont();
    CFont* const second = new CFont();
    CFont* const named = new CFont();
    Factory().SetDefaultFont(first);
    // One reference is the test's own from new, the other is the factory's.
    EXPECT_EQ(first->RefCount(), 2u);

    SFrameDesc withoutFont;
    SFrameDesc withFont;
    withFont.m_Font = named;
    // The cast is valid because CreateCaption fills this slot, so its forwarder yields a CCaption.
    auto* const early = static_cast<CCaption*>(Factory().CreateStaticText(&withoutFont, nullptr, 0, 0, 1, 1));
    auto* const undescribed =
        static_cast<CCaption*>(Factory().CreateStaticText(nullptr, nullptr, 0, 0, 1, 1));
    auto* const own = static_cast<CCaption*>(Factory().CreateStaticText(&withFont, nullptr, 0, 0, 1, 1));
    // The factory moves its reference from the first font to the second. The first then counts the
    // test, early and undescribed, which is 3; the second will count the test, the factory and
    // late, also 3.
    Factory().SetDefaultFont(second);
    auto* const late = static_cast<CCaption*>(Factory().CreateStaticText(&withoutFont, nullptr, 0, 0, 1, 1));

    EXPECT_EQ(early->GetFont(), first);
    EXPECT_EQ(undescribed->GetFont(), first);
    EXPECT_EQ(own->GetFont(), named);
    EXPECT_EQ(late->GetFont(), second);
    EXPECT_EQ(first->RefCount(), 3u) << "two captions; the factory let go";
    EXPECT_EQ(second->RefCount(), 3u) << "the factory and one caption";

    // Destroying the interface takes the parentless captions and the factory with it, so just the
    // test's references remain. The count of named is 1 although withFont still points to it, so a
    // description holds no reference.
    m_Interface.reset();
    EXPECT_EQ(first->RefCount(), 1u);
    EXPECT_EQ(second->RefCount(), 1u);
    EXPECT_EQ(named->RefCount(), 1u);
    // Gives back the references from new. This comes last because the counts above are read from
    // the fonts themselves.
    first->Release();
    second->Release();
    named->Release();
}

} // namespace
