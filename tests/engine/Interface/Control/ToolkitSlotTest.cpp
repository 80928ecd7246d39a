/*
 * Checks the factory's table of creators and the layout of the textured controls it can make. The
 * parameterized test takes a slot, puts a replacement creator in it where the case names one, then
 * calls whatever the slot holds and compares the exact class of the result. The remaining tests
 * install a textured creator or call one directly, and look at edges, client areas, parents and
 * the order in which a field's states win over one another.
 */
#include "ControlFixture.h"

#include "Interface/Container.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/EditableText.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/Control/PolygonGraph.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/RadialMenu.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/Control/Tray.h"
#include "Interface/FrameDesc.h"

#include <typeinfo>

namespace
{

using namespace Corvath;

struct SSlotCase
{
    const char* name;
    size_t slot;
    FrameCreator replacement; // null: the default creator in the slot
    // A reference is enough, because type_info objects live until the program ends.
    const std::type_info& made;
};

class ToolkitSlotTest : public ControlFixture, public testing::WithParamInterface<SSlotCase>
{
};

TEST_P(ToolkitSlotTest, TheSlotsCreatorMakesItsClass)
{
    if (GetParam().replacement != nullptr)
    {
        Factory().SetCreator(GetParam().slot, GetParam().replacement);
    }
    // Read back from the factory rather than taken from the case, so the test also shows that a
    // replacement really ends up in its slot.
    const FrameCreator creator = Factory().GetCreator(GetParam().slot);
    ASSERT_NE(creator, nullptr);
    IFrame* const frame = creator(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 6.0f, 4.0f, nullptr);
    ASSERT_NE(frame, nullptr);
    // typeid gives the exact class of the object. A dynamic_cast would also accept a class derived
    // from the expected one.
    EXPECT_EQ(typeid(*frame), GetParam().made);
    EXPECT_EQ(frame->GetParent(), m_Interface.get());
    // Without an interface a creator must return null, even when it is given a valid parent.
    EXPECT_EQ(creator(nullptr, m_Interface.get(), 0.0f, 0.0f, 6.0f, 4.0f, nullptr), nullptr);
}

// The generator at the end turns each case's name into part of the test's name. GoogleTest wants
// those unique and made of letters, digits and underscores, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Slots, ToolkitSlotTest,
    testing::Values(
        SSlotCase{"slider", SLOT_SLIDER, nullptr, typeid(CWireframeSlider)},
        SSlotCase{"progress", SLOT_PROGRESS_BAR, nullptr, typeid(CWireframeProgressBar)},
        SSlotCase{"graph", SLOT_POLYGON_GRAPH, nullptr, typeid(CWireframePolygonGraph)},
        SSlotCase{"groupbox", SLOT_GROUP_BOX, nullptr, typeid(CWireframeGroupBox)},
        SSlotCase{"titlebar", SLOT_TITLE_BAR, nullptr, typeid(CWireframeTitleBar)},
        SSlotCase{"dialog", SLOT_DIALOG, nullptr, typeid(CWireframeDialog)},
        SSlotCase{"textureddialog", SLOT_DIALOG, &CreateTexturedDialog, typeid(CTexturedDialog)},
        SSlotCase{"texturedtitlebar", SLOT_TITLE_BAR, &CreateTexturedTitleBar, typeid(CTexturedTitleBar)},
        SSlotCase{"texturedgroupbox", SLOT_GROUP_BOX, &CreateTexturedGroupBox, typeid(CTexturedGroupBox)},
        SSlotCase{"texturedprogress", SLOT_PROGRESS_BAR, &CreateTexturedProgressBar,
                  typeid(CTexturedProgressBar)},
        SSlotCase{"texturedslider", SLOT_SLIDER, &CreateTexturedSlider, typeid(CTexturedSlider)},
        SSlotCase{"texturededit", SLOT_EDITABLE_TEXT, &CreateTexturedEditableText,
                  typeid(CTexturedEditableText)},
        SSlotCase{"tray", SLOT_TRAY, nullptr, typeid(CWireframeTray)},
        SSlotCase{"editabletext", SLOT_EDITABLE_TEXT, nullptr, typeid(CWireframeEditableText)},
        SSlotCase{"popup", SLOT_POPUP, nullptr, typeid(CStandardPopup)},
        SSlotCase{"texturedpopup", SLOT_POPUP, &CreateTexturedPopup, typeid(CTexturedPopup)}),
    [](const testing::TestParamInfo<SSlotCase>& info) { return std::string(info.param.name); });

TEST_F(ToolkitSlotTest, ATexturedDialogKeepsItsClientInsideTheEdges)
{
    Factory().SetCreator(SLOT_DIALOG, &CreateTexturedDialog);
    auto* const dialog =
        dynamic_cast<CTexturedDialog*>(Factory().CreateDialog(nullptr, m_Interface.get(), 20.0f, 10.0f));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->GetEdge(), 0.25f);
    dialog->SetSize(30.0f, 12.0f);
    // The edge comes off both sides: 30 - 2 x 0.25 = 29.5 and 12 - 2 x 0.25 = 11.5. The title
    // bar's height is not taken off the client, and the bar itself spans the full 30.
    EXPECT_FLOAT_EQ(dialog->GetClientFrame()->GetWidth(), 29.5f);
    EXPECT_FLOAT_EQ(dialog->GetClientFrame()->GetHeight(), 11.5f);
    ASSERT_NE(dialog->GetTitleBar(), nullptr);
    EXPECT_FLOAT_EQ(dialog->GetTitleBar()->GetWidth(), 30.0f);
}

TEST_F(ToolkitSlotTest, TheRadialSlotsMakeParentlessTexturedMenusAndNodes)
{
    // No creator is replaced first: these two slots hold textured creators by default, unlike the
    // slider or dialog slots, whose defaults are wireframe classes.
    IFrame* const menu = Factory().CreateRadialMenu();
    IFrame* const node = Factory().CreateRadialMenuNode();
    EXPECT_NE(dynamic_cast<CTexturedRadialMenu*>(menu), nullptr);
    EXPECT_NE(dynamic_cast<CTexturedRadialMenuNode*>(node), nullptr);
    EXPECT_EQ(menu->GetParent(), nullptr);
    EXPECT_EQ(node->GetParent(), nullptr);
}

TEST_F(ToolkitSlotTest, ATexturedGroupBoxFollowsANewEdgeAtOnce)
{
    Factory().SetCreator(SLOT_GROUP_BOX, &CreateTexturedGroupBox);
    auto* const box = dynamic_cast<CGroupBox*>(
        Factory().CreateGroupBox(nullptr, m_Interface.get(), 0.0f, 0.0f, 10.0f, 6.0f));
    ASSERT_NE(box, nullptr);
    // Nothing resizes or draws the box after this call, so SetEdge itself has to lay out the parts
    // again. An edge of 2 on both sides leaves 10 - 4 = 6 by 6 - 4 = 2 for the content.
    box->SetEdge(2.0f);
    ASSERT_NE(box->GetContent(), nullptr);
    EXPECT_FLOAT_EQ(box->GetContent()->GetWidth(), 6.0f);
    EXPECT_FLOAT_EQ(box->GetContent()->GetHeight(), 2.0f);
    EXPECT_FLOAT_EQ(box->GetTitle()->GetY(), 2.0f);
}

TEST_F(ToolkitSlotTest, ATexturedFieldDrawsTheStateOfDisabledThenHoverThenFocus)
{
    struct SStateCase
    {
        bool enabled, hovered, focused;
        uint32_t state;
    };
    // Each row switches off the state that won in the row before, so the next in rank shows:
    // disabled beats hover, hover beats focus, and normal is left when none applies.
    const SStateCase cases[] = {{false, true, true, STATE_DISABLED},
                                {true, true, true, STATE_HOVER},
                                {true, false, true, STATE_FOCUSED},
                                {true, false, false, STATE_NORMAL}};
    for (const SStateCase& c : cases)
    {
        // A new field for each case keeps focus and hover from carrying over from the last one.
        auto* const field = dynamic_cast<CTexturedEditableText*>(CreateTexturedEditableText(
            m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 6.0f, 1.0f, nullptr));
        ASSERT_NE(field, nullptr);
        if (c.focused)
        {
            m_Interface->SetFocus(field);
        }
        Hover(field, c.hovered);
        // Comes last, so that in the first case the field already has focus and hover when it is
        // disabled, and must still report the disabled state.
        field->SetEnabled(c.enabled);
        EXPECT_EQ(field->GetDrawnState(), c.state);
        field->Delete();
    }
}

} // namespace
