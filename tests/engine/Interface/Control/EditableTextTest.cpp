/*
 * Tests editable text fields from typed input to contents, caret, submit events and drawing. Type
 * fires events on the fixture's text device, which passes them to the field registered with it,
 * and a field registers by taking the focus. Tests therefore focus a field before typing, then
 * read back its contents and caret. Submits are counted by a handler that CountSubmits adds to a
 * field, and drawing is judged by the calls the graphics device recorded.
 */
#include "RecordingGraphics.h"

#include "Graphics/Font.h"
#include "Graphics/Graphics.h"
#include "Graphics/Text.h"
#include "Graphics/Texture.h"
#include "Input/TextDevice.h"
#include "Interface/Control/EditableText.h"
#include "Interface/ControlCodes.h"
#include "Interface/EditableTextDesc.h"
#include "Interface/FrameDesc.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "System/SystemClock.h"
#include "System/TextEventSink.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// A typed character, or an editing key when key is set.
struct SInput
{
    uint32_t value;
    bool key = false;
};
// Needed because a bare {code} leaves key false and would be sent as a character.
constexpr SInput Key(uint32_t code)
{
    return {code, true};
}

class EditableTextTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        // The sink is a pointer to a member of this fixture, so TearDown has to clear it before
        // the fixture goes away.
        SetTextEventSink(&m_Device);
    }
    // The interface ends first, while the font and the device its fields use still exist and the
    // sink is still set.
    void TearDown() override
    {
        m_Interface.reset();
        m_Font->Release();
        SetTextEventSink(nullptr);
    }

    // Fields at different y can stand one above the other. A failed cast is recorded with EXPECT
    // and null is returned, because ASSERT cannot be used in a function that returns a value.
    CEditableText* MakeField(const SEditableTextDesc& desc, float y = 0.0f, CInterface* interface = nullptr)
    {
        CInterface* const owner = interface != nullptr ? interface : m_Interface.get();
        auto* const field = dynamic_cast<CEditableText*>(
            owner->GetFactory()->CreateEditableText(&desc, owner, y, 8.0f, 2.0f));
        EXPECT_NE(field, nullptr);
        return field;
    }
    // A maxLength of 0 means no limit.
    SEditableTextDesc Desc(bool multiLine, int32_t maxLength = 0) const
    {
        SEditableTextDesc desc;
        desc.m_Font = m_Font;
        desc.m_MultiLine = multiLine ? 1 : 0;
        desc.m_MaxLength = maxLength;
        return desc;
    }
    // No field is named here: the input goes to whichever one is registered with the device, so
    // focus the intended field first.
    void Type(const std::vector<SInput>& inputs)
    {
        for (const SInput& input : inputs)
        {
            m_Device.FireTextEvent(input.value, kTextEventType,
                                   input.key ? TEXT_EVENT_CONTROL : TEXT_EVENT_CHARACTER);
        }
    }
    // All counted fields add to the same m_Submits, so a test with several has to reset it between
    // them.
    void CountSubmits(IFrame* field)
    {
        field->AddHandler(kEditableTextCode, kEditableTextSubmitted, &EditableTextTest::Submitted, this);
    }

    CTextDevice m_Device;
    // Stands before m_Interface, whose constructor takes it; members are made in the order they
    // are declared.
    SystemClock m_Clock;
    // The fixture's own reference, given back in TearDown.
    CFont* m_Font = new CFont();
    std::unique_ptr<CInterface> m_Interface = std::make_unique<CInterface>(m_Clock, 0x1001u, kWidth, kHeight);
    int m_Submits = 0;

private:
    static bool Submitted(IFrame*, SEvent, void*, void* user)
    {
        ++static_cast<EditableTextTest*>(user)->m_Submits;
        // Counts without consuming the event.
        return false;
    }
};

struct STypingCase
{
    const char* name;
    bool multiLine;
    int32_t maxLength;
    std::vector<SInput> inputs;
    std::u16string text;
    // Counted in characters from the start: 0 is before the first, and 2 is the end of "ab".
    uint32_t caret;
    int submits;
};

TEST_F(EditableTextTest, TypingAndEditingKeysChangeTheTextAtTheCaret)
{
    // In the first case the caret is at 3 after "abc", Home takes it to 0, and x is inserted
    // there, giving "xabc" with the caret at 1. In the full field d is dropped at three
    // characters, so Backspace removes c and leaves "ab". Character 13 submits a single line but
    // is stored as \r in a field of several lines.
    const STypingCase cases[] = {
        {"home goes to the line's start",
         false,
         0,
         {{'a'}, {'b'}, {'c'}, Key(TEXT_CONTROL_HOME), {'x'}},
         u"xabc",
         1,
         0},
        {"end goes to the line's end",
         false,
         0,
         {{'a'}, {'b'}, Key(TEXT_CONTROL_HOME), Key(TEXT_CONTROL_END)},
         u"ab",
         2,
         0},
        {"a full field ignores more", false, 3, {{'a'}, {'b'}, {'c'}, {'d'}}, u"abc", 3, 0},
        {"backspace still works when full",
         false,
         3,
         {{'a'}, {'b'}, {'c'}, {'d'}, Key(TEXT_CONTROL_BACKSPACE)},
         u"ab",
         2,
         0},
        {"enter submits a single line", false, 0, {{'a'}, {13}}, u"a", 1, 1},
        {"enter is typed into several lines", true, 0, {{'a'}, {13}}, u"a\r", 2, 0},
        {"backspace at the start and delete at the end",
         false,
         0,
         {{'a'}, Key(TEXT_CONTROL_DELETE), Key(TEXT_CONTROL_LEFT), Key(TEXT_CONTROL_BACKSPACE)},
         u"a",
         0,
         0},
        {"delete in the middle",
         false,
         0,
         {{'a'}, {'b'}, Key(TEXT_CONTROL_LEFT), Key(TEXT_CONTROL_LEFT), Key(TEXT_CONTROL_DELETE)},
         u"b",
         0,
         0},
        {"left and right stop at the ends",
         false,
         0,
         {{'a'}, Key(TEXT_CONTROL_RIGHT), Key(TEXT_CONTROL_LEFT), Key(TEXT_CONTROL_LEFT), {'b'}},
         u"ba",
         1,
         0},
        {"page keys and escape change nothing",
         false,
         0,
         {{'a'}, Key(TEXT_CONTROL_PAGE_UP), Key(TEXT_CONTROL_PAGE_DOWN), Key(TEXT_CONTROL_ESCAPE), Key(99)},
         u"a",
         1,
         0},
    };
    for (const STypingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEditableText* const field = MakeField(Desc(c.multiLine, c.maxLength));
        CountSubmits(field);
        // The count runs on across cases, so each starts from zero.
        m_Submits = 0;
        field->Focus();
        // Without registration the typed input would not arrive, and the checks below would fail
        // for a misleading reason.
        ASSERT_TRUE(field->IsRegisteredForText());
        Type(c.inputs);
        EXPECT_EQ(field->GetContents(), c.text);
        EXPECT_EQ(field->GetCaret(), c.caret);
        EXPECT_EQ(m_Submits, c.submits);
        field->Delete();
    }
}

// The caret moves over the real characters: three typed put it at 3 and Left takes it to 2, masked
// or not. Turning the mask off must lay out the kept text again without further typing.
TEST_F(EditableTextTest, AMaskedFieldKeepsTheTextButLaysOutOnlyMaskGlyphs)
{
    CEditableText* const field = MakeField(Desc(false));
    EXPECT_FALSE(field->IsMasked());
    field->SetMasked(true);
    field->Focus();
    Type({{'p'}, {'w'}, {'d'}, Key(TEXT_CONTROL_LEFT)});
    EXPECT_EQ(field->GetContents(), u"pwd");
    ASSERT_NE(field->GetTextObject(), nullptr);
    EXPECT_EQ(field->GetTextObject()->GetText(), u"***");
    EXPECT_EQ(field->GetCaret(), 2u);
    field->SetMasked(false);
    EXPECT_EQ(field->GetTextObject()->GetText(), u"pwd");
}

TEST_F(EditableTextTest, TheDescriptionsMaskFlagDecidesWhetherTypedTextIsShown)
{
    struct SCase
    {
        uint8_t masked;
        const char16_t* shown;
    };
    // Contents are "pwd" in both rounds; only the laid out text differs.
    for (const SCase c : {SCase{0, u"pwd"}, SCase{1, u"***"}})
    {
        SEditableTextDesc desc = Desc(false);
        desc.m_Masked = c.masked;
        CEditableText* const field = MakeField(desc);
        EXPECT_EQ(field->IsMasked(), c.masked != 0);
        field->Focus();
        Type({{'p'}, {'w'}, {'d'}});
        EXPECT_EQ(field->GetContents(), u"pwd");
        ASSERT_NE(field->GetTextObject(), nullptr);
        EXPECT_EQ(field->GetTextObject()->GetText(), c.shown);
        field->Delete();
    }
}

TEST_F(EditableTextTest, OnlyTheFocusedFieldIsRegisteredAndADeletedOneLeavesTheDevice)
{
    CEditableText* const first = MakeField(Desc(false), 3.0f);
    CEditableText* const second = MakeField(Desc(false), 0.0f);
    first->Focus();
    Type({{'a'}});
    // Taking the focus moves the registration, so b reaches only the second field.
    second->Focus();
    EXPECT_FALSE(first->IsRegisteredForText());
    Type({{'b'}});
    EXPECT_EQ(first->GetContents(), u"a");
    EXPECT_EQ(second->GetContents(), u"b");
    second->Delete();
    // The device must no longer hold the deleted field when these events arrive.
    Type({{'c'}, Key(TEXT_CONTROL_BACKSPACE)});
    EXPECT_EQ(first->GetContents(), u"a");
}

// Focus is kept per interface, so focusing theirs does not take it from mine. Removing mine must
// end only its own registration: z still arrives in theirs.
TEST_F(EditableTextTest, FieldsOfTwoInterfacesKeepTheirOwnRegistrations)
{
    CInterface other(m_Clock, 0x2002u, kWidth, kHeight);
    CEditableText* const mine = MakeField(Desc(false));
    CEditableText* const theirs = MakeField(Desc(false), 0.0f, &other);
    mine->Focus();
    theirs->Focus();
    mine->RemoveFromParent();
    EXPECT_FALSE(mine->IsRegisteredForText());
    Type({{'z'}});
    EXPECT_EQ(theirs->GetContents(), u"z");
    EXPECT_EQ(mine->GetContents(), u"");
    // Put back so that it belongs to the interface again when TearDown ends it.
    m_Interface->AddChild(mine);
}

// The field at y 3 lies above the one at 0. With one line of text, Up has no line to go to, so the
// focus either moves to the upper field or stays, depending on m_LeaveAtEdges.
TEST_F(EditableTextTest, UpOnTheFirstLineLeavesTheFieldOnlyWhenAllowed)
{
    for (const bool leave : {false, true})
    {
        SCOPED_TRACE(leave);
        SEditableTextDesc desc = Desc(false);
        desc.m_LeaveAtEdges = leave ? 1 : 0;
        CEditableText* const above = MakeField(Desc(false), 3.0f);
        CEditableText* const field = MakeField(desc, 0.0f);
        field->Focus();
        Type({{'a'}, Key(TEXT_CONTROL_UP)});
        EXPECT_EQ(m_Interface->GetFocusedFrame(), leave ? above : field);
        above->Delete();
        field->Delete();
    }
}

// New contents put the caret at 0, not behind the text. A caret past the end is clamped, here from
// 100 to 5, the length of "hello", and null contents empty the field.
TEST_F(EditableTextTest, SettingTheContentsAndTheCaret)
{
    CEditableText* const field = MakeField(Desc(false));
    field->SetContents(u"hello");
    EXPECT_EQ(field->GetCaret(), 0u);
    field->SetCaret(100);
    EXPECT_EQ(field->GetCaret(), 5u);
    field->SetContents(nullptr);
    EXPECT_EQ(field->GetContents(), u"");
}

// The field has several lines, where a typed Enter would be inserted, yet the confirm action still
// submits. The other three actions are consumed too but must not add to the count, which stays at
// 1.
TEST_F(EditableTextTest, ConfirmSubmitsAndEveryTriggerIsConsumed)
{
    CEditableText* const field = MakeField(Desc(true));
    CountSubmits(field);
    for (const EGuiAction action : {ACTION_CONFIRM, ACTION_UP, ACTION_LEFT, ACTION_BACK})
    {
        SControllerEvent event{action, nullptr};
        EXPECT_TRUE(IFrame::FireEvent(field, field, &event, kControlCode, CONTROLLER_TRIGGERED)) << action;
    }
    EXPECT_EQ(m_Submits, 1);
}

TEST_F(EditableTextTest, AFieldWithoutAnEditableTextDescriptionIsMultiLineAndUnlimited)
{
    // A base description has no line or length settings, so the field has to fall back to its
    // defaults.
    SFrameDesc plain;
    auto* const field = dynamic_cast<CEditableText*>(
        m_Interface->GetFactory()->CreateEditableText(&plain, m_Interface.get(), 0.0f, 8.0f, 2.0f));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsMultiLine());
    EXPECT_TRUE(field->GetSecondFlag());
    EXPECT_EQ(field->GetMaxLength(), 0);
}

TEST_F(EditableTextTest, ATexturedFieldWithoutATextureForItsStateDrawsNothingAtAll)
{
    ITexture* const focused = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(focused, nullptr);
    SEditableTextDesc desc = Desc(false);
    // Only the focused state gets a texture, so the same field can be drawn both without and with
    // one.
    desc.m_Textures[STATE_FOCUSED] = focused;
    auto* const field = dynamic_cast<CTexturedEditableText*>(
        CreateTexturedEditableText(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 8.0f, 2.0f, &desc));
    ASSERT_NE(field, nullptr);
    field->SetContents(u"name");
    const auto drawCalls = [this]
    {
        size_t count = 0;
        for (const platform::gpu::CallRecord& call : Device().GetCalls())
        {
            // rfind with position 0 matches only at the start, so this counts calls whose name
            // begins with "Draw".
            count += call.function.rfind("Draw", 0) == 0 ? 1 : 0;
        }
        return count;
    };

    // Drops whatever was recorded while the field was made and filled, so that only Draw is
    // counted.
    Device().ClearCalls();
    field->Draw(Graphics());
    // The contents are set, so zero calls show that the text is left out as well as the
    // background.
    EXPECT_EQ(drawCalls(), 0u) << "normal state, no normal texture";

    field->Focus();
    Device().ClearCalls();
    field->Draw(Graphics());
    EXPECT_GE(drawCalls(), 3u) << "background, caret and outline";
    field->Delete();
    focused->Release();
}

} // namespace
