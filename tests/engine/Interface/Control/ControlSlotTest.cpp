/*
 * Checks which control class the creator for a factory slot makes, and how controls depend on what
 * the factory holds when they are made. A table drives one parameterized test: the creator comes
 * from the row or from the slot, is called with the interface as parent, and the dynamic type of
 * the result is compared. Other tests replace a creator or the default font first and then build a
 * control through the fixture's Make, because the order of those two steps decides the outcome.
 */
#include "ControlFixture.h"

#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/RadioButton.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/Control/Scrollbar.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"

#include <string>
#include <typeinfo>

namespace
{

using namespace Corvath;

struct SSlotCase
{
    // Becomes the end of the test's name, so it must be unique in the table and free of spaces and
    // punctuation.
    const char* name;
    size_t slot;
    FrameCreator textured; // null: the default creator in the slot
    // A reference is enough, since the objects that typeid yields live until the program ends.
    const std::type_info& made;
};

// The TEST_F cases share this class but carry no parameter, so they must not call GetParam.
class ControlSlotTest : public ControlFixture, public testing::WithParamInterface<SSlotCase>
{
};

TEST_P(ControlSlotTest, TheCreatorMakesItsClassInTheParentsClientFrame)
{
    // The Button row has null here and so runs the creator already in SLOT_BUTTON, while
    // TexturedButton brings its own for the same slot.
    const FrameCreator creator =
        GetParam().textured != nullptr ? GetParam().textured : Factory().GetCreator(GetParam().slot);
    ASSERT_NE(creator, nullptr);
    if (GetParam().textured != nullptr)
    {
        // Installing is checked by reading the slot back; the creator itself is called directly
        // below.
        Factory().SetCreator(GetParam().slot, GetParam().textured);
        EXPECT_EQ(Factory().GetCreator(GetParam().slot), GetParam().textured);
    }
    IFrame* const frame = creator(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 4.0f, 2.0f, nullptr);
    ASSERT_NE(frame, nullptr);
    // typeid compares the exact class, where a dynamic_cast would also accept a derived one.
    EXPECT_EQ(typeid(*frame), GetParam().made);
    EXPECT_EQ(frame->GetParent(), m_Interface.get());
    // A parent alone is not enough: without an interface the creator has to return null.
    EXPECT_EQ(creator(nullptr, m_Interface.get(), 0.0f, 0.0f, 4.0f, 2.0f, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ControlSlotTest,
    testing::Values(
        SSlotCase{"Button", SLOT_BUTTON, nullptr, typeid(CWireframeButton)},
        SSlotCase{"TexturedButton", SLOT_BUTTON, CreateTexturedButton, typeid(CTexturedButton)},
        SSlotCase{"CheckBox", SLOT_CHECK_BOX, nullptr, typeid(CWireframeCheckBox)},
        SSlotCase{"TexturedCheckBox", SLOT_CHECK_BOX, CreateTexturedCheckBox, typeid(CTexturedCheckBox)},
        SSlotCase{"ListBox", SLOT_LIST_BOX, nullptr, typeid(CStandardListBox)},
        SSlotCase{"TexturedListBox", SLOT_LIST_BOX, CreateTexturedListBox, typeid(CTexturedListBox)},
        SSlotCase{"ListElement", SLOT_LIST_ELEMENT, nullptr, typeid(CWireframeListElement)},
        SSlotCase{"TexturedListElement", SLOT_LIST_ELEMENT, CreateTexturedListElement,
                  typeid(CTexturedListElement)},
        SSlotCase{"RadioButton", SLOT_RADIO_BUTTON, nullptr, typeid(CWireframeRadioButton)},
        SSlotCase{"TexturedRadioButton", SLOT_RADIO_BUTTON, CreateTexturedRadioButton,
                  typeid(CTexturedRadioButton)},
        SSlotCase{"Scrollbar", SLOT_SCROLLBAR, nullptr, typeid(CStandardScrollbar)},
        SSlotCase{"TexturedScrollbar", SLOT_SCROLLBAR, CreateTexturedScrollbar, typeid(CTexturedScrollbar)},
        SSlotCase{"ScrollbarButton", SLOT_SCROLLBAR_BUTTON, nullptr, typeid(CWireframeScrollbarButton)},
        SSlotCase{"TexturedScrollbarButton", SLOT_SCROLLBAR_BUTTON, CreateTexturedScrollbarButton,
                  typeid(CTexturedScrollbarButton)},
        SSlotCase{"ScrollbarThumb", SLOT_SCROLLBAR_THUMB, nullptr, typeid(CWireframeScrollbarThumb)},
        SSlotCase{"TexturedScrollbarThumb", SLOT_SCROLLBAR_THUMB, CreateTexturedScrollbarThumb,
                  typeid(CTexturedScrollbarThumb)},
        SSlotCase{"ScrollBox", SLOT_SCROLL_BOX, nullptr, typeid(CStandardScrollBox)},
        SSlotCase{"TexturedScrollBox", SLOT_SCROLL_BOX, CreateTexturedScrollBox, typeid(CTexturedScrollBox)},
        SSlotCase{"StaticImage", SLOT_STATIC_IMAGE, nullptr, typeid(CStandardStaticImage)},
        SSlotCase{"StaticModel", SLOT_STATIC_MODEL, nullptr, typeid(CStandardStaticModel)},
        SSlotCase{"StaticText", SLOT_STATIC_TEXT, nullptr, typeid(CStandardStaticText)}),
    [](const testing::TestParamInfo<SSlotCase>& info) { return std::string(info.param.name); });

// Only the arrows' slot is replaced, and before the bar is made. The forward arrow must then be
// textured, while the thumb, whose slot is untouched, stays wireframe.
TEST_F(ControlSlotTest, ABarsArrowsAndThumbFollowWhatTheMenuInstalled)
{
    Factory().SetCreator(SLOT_SCROLLBAR_BUTTON, CreateTexturedScrollbarButton);
    auto* const bar = Make<CStandardScrollbar>(SLOT_SCROLLBAR, nullptr, 0.0f, 0.0f, 1.0f, 10.0f);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(typeid(*bar->GetForwardButton()), typeid(CTexturedScrollbarButton));
    EXPECT_EQ(typeid(*bar->GetThumb()), typeid(CWireframeScrollbarThumb));
    EXPECT_EQ(bar->GetForwardButton()->GetOwner(), bar);
}

// The slot is emptied before the button is made, so it has neither a normal label nor any child.
// The last three calls have no expectation of their own; they only have to run through without a
// label.
TEST_F(ControlSlotTest, WithoutAStaticTextCreatorControlsHaveNoLabels)
{
    Factory().SetCreator(SLOT_STATIC_TEXT, nullptr);
    auto* const button = Make<CWireframeButton>(SLOT_BUTTON, nullptr, 0.0f, 0.0f, 2.0f, 1.0f);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabels().GetNormal(), nullptr);
    EXPECT_EQ(button->GetChildCount(), 0u);
    button->SetText("still works");
    button->SetSize(3.0f, 1.0f);
    m_Interface->SetFocus(button);
}

TEST_F(ControlSlotTest, AStaticTextTakesTheDefaultFontOfTheMomentItIsMade)
{
    CFont* const first = new CFont();
    CFont* const second = new CFont();
    Factory().SetDefaultFont(first);
    auto* const text = Make<CStaticText>(SLOT_STATIC_TEXT, nullptr, 0.0f, 0.0f, 4.0f, 1.0f);
    Factory().SetDefaultFont(second);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetFont(), first);
    // The default is the second font by now, so getting the first one back shows that the
    // description's font wins.
    SFrameDesc named;
    named.m_Font = first;
    auto* const withFont = Make<CStaticText>(SLOT_STATIC_TEXT, &named, 0.0f, 0.0f, 4.0f, 1.0f);
    ASSERT_NE(withFont, nullptr);
    EXPECT_EQ(withFont->GetFont(), first);
    // The default is cleared before the test gives up its own references to both fonts.
    Factory().SetDefaultFont(nullptr);
    first->Release();
    second->Release();
}

TEST_F(ControlSlotTest, StaticTextsAndImagesLetThePointerThrough)
{
    auto* const text = Make<CStaticText>(SLOT_STATIC_TEXT, nullptr, 0.0f, 0.0f, 4.0f, 1.0f);
    auto* const image = Make<CStaticImage>(SLOT_STATIC_IMAGE, nullptr, 0.0f, 0.0f, 4.0f, 1.0f);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(image, nullptr);
    // The casts give both pointers one type, which the braced list needs.
    for (const IFrame* const frame : {static_cast<IFrame*>(text), static_cast<IFrame*>(image)})
    {
        EXPECT_EQ(frame->HitTest(0.0f, 0.0f), HIT_CHILDREN);
        EXPECT_EQ(frame->GetFocusMode(), static_cast<uint32_t>(FOCUS_NONE));
    }
}

} // namespace
