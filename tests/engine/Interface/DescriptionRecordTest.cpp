/*
 * Checks what the interface's description records hold when constructed, after a reset and after a
 * copy. The Add helpers flatten a record into a list of named numbers, each paired with its
 * expected value, and call one another in the same way as the records nest. Two tables of lambdas
 * build records and return such lists, and their tests compare every pair, printing the record and
 * field on a mismatch. The last two tests check copying and the popup's button list directly.
 */
#include "Interface/DialogDesc.h"
#include "Interface/EditableTextDesc.h"
#include "Interface/GroupBoxDesc.h"
#include "Interface/LabelledDesc.h"
#include "Interface/ListBoxDesc.h"
#include "Interface/PopupDesc.h"
#include "Interface/ProgressBarDesc.h"
#include "Interface/ScrollBoxDesc.h"
#include "Interface/ScrollbarDesc.h"
#include "Interface/SliderDesc.h"
#include "Interface/TitleBarDesc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Corvath;

namespace
{

// One field of a record as a number (a pointer as 0 or 1, a string as its length) and what it must be.
struct Field
{
    // A dotted path that grows as helpers nest, such as "popup.dialog.titleBar.side", so a failure
    // names the exact member.
    std::string name;
    // A double holds every 32-bit integer and every float exactly, so flags, colours and scales
    // can share one type and still be compared with plain equality.
    double actual;
    double expected;
};
using Fields = std::vector<Field>;

// The parameter is deduced as the pointed-to type, so textures and fonts both work. Only presence
// is reported, not which object is pointed to.
template <typename Pointer> double IsSet(Pointer* pointer)
{
    return pointer != nullptr ? 1.0 : 0.0;
}

// Adds one field per element, named with its index, all held to the same expected value. An empty
// array adds nothing and so would pass unnoticed, which is why several callers also add the
// array's size.
template <typename Array>
void AddEach(Fields& fields, const std::string& name, const Array& values, double expected)
{
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Decided at compile time, because the cast to double in the other branch would not
        // compile for pointers.
        if constexpr (std::is_pointer_v<typename Array::value_type>)
        {
            fields.push_back({name + "[" + std::to_string(i) + "]", IsSet(values[i]), expected});
        }
        else
        {
            fields.push_back(
                {name + "[" + std::to_string(i) + "]", static_cast<double>(values[i]), expected});
        }
    }
}

// 0xFFFFFFFF as a double, the value a 32-bit colour has when all its bits are set.
constexpr double kWhite = 4294967295.0;

// Covers the part shared by all records. The kind is a parameter because it differs by record
// type, while the other expected values are the same for each; a record with altered base fields
// therefore has to be checked field by field instead.
void AddBase(Fields& fields, const std::string& name, const SFrameDesc& desc, uint32_t kind)
{
    fields.push_back({name + ".enabled", static_cast<double>(desc.m_Enabled), 1});
    fields.push_back({name + ".visible", static_cast<double>(desc.m_Visible), 1});
    fields.push_back({name + ".anchor", static_cast<double>(desc.m_Anchor), 0});
    fields.push_back({name + ".font", IsSet(desc.m_Font), 0});
    fields.push_back({name + ".text", static_cast<double>(desc.m_Text.size()), 0});
    fields.push_back({name + ".alignX", static_cast<double>(desc.m_AlignX), 0});
    fields.push_back({name + ".alignY", static_cast<double>(desc.m_AlignY), 0});
    fields.push_back({name + ".textScale", desc.m_TextScale, 1});
    AddEach(fields, name + ".textures", desc.m_Textures, 0);
    fields.push_back({name + ".kind", static_cast<double>(desc.m_Kind), static_cast<double>(kind)});
}

// Both labels are complete base records of their own, with kind 0 and not the kind of the control
// that holds them.
void AddLabels(Fields& fields, const std::string& name, const SLabelledDesc& desc)
{
    AddBase(fields, name + ".label", desc.m_Label, 0);
    AddBase(fields, name + ".highlightLabel", desc.m_HighlightLabel, 0);
}

void AddScrollbarButton(Fields& fields, const std::string& name, const STexturedScrollbarButtonDesc& desc)
{
    // The same object is passed twice: AddBase looks at its frame part and AddLabels at its two
    // labels.
    AddBase(fields, name, desc, kScrollbarButtonCode);
    AddLabels(fields, name, desc);
    AddEach(fields, name + ".colours", desc.m_Colours, kWhite);
}

void AddThumb(Fields& fields, const std::string& name, const STexturedScrollbarThumbDesc& desc)
{
    // Unlike the arrow buttons, the thumb is expected to carry kind 0.
    AddBase(fields, name, desc, 0);
    AddEach(fields, name + ".capTextures", desc.m_CapTextures, 0);
    AddEach(fields, name + ".colours", desc.m_Colours, kWhite);
    // AddEach accepts any length, so the count is pinned separately: 15 colours, with indices 0 to
    // 14.
    fields.push_back({name + ".colourCount", static_cast<double>(desc.m_Colours.size()), 15});
}

void AddTexturedScrollbar(Fields& fields, const std::string& name, const STexturedScrollbarDesc& desc)
{
    // The bar's own base comes first, then its three parts, each under its own suffix and with its
    // own expected kind.
    AddBase(fields, name, desc, kScrollbarCode);
    fields.push_back({name + ".vertical", static_cast<double>(desc.m_Vertical), 1});
    AddScrollbarButton(fields, name + ".forward", desc.m_ForwardButton);
    AddScrollbarButton(fields, name + ".back", desc.m_BackButton);
    AddThumb(fields, name + ".thumb", desc.m_Thumb);
}

void AddScrollBox(Fields& fields, const std::string& name, const SScrollBoxDesc& desc)
{
    AddBase(fields, name, desc, kScrollBoxCode);
    // These members share the expected value 0, so they sit in a table; a further member that
    // starts at zero needs just one more entry here.
    const std::vector<std::pair<const char*, double>> zeros = {
        {"marginLeft", desc.m_LeftMargin},     {"marginTop", desc.m_TopMargin},
        {"marginRight", desc.m_RightMargin},   {"marginBottom", desc.m_BottomMargin},
        {"extentLeft", desc.m_ExtentLeft},     {"extentBottom", desc.m_ExtentBottom},
        {"extentRight", desc.m_ExtentRight},   {"extentTop", desc.m_ExtentTop},
        {"rightBarMode", desc.m_RightBarMode}, {"bottomBarMode", desc.m_BottomBarMode},
        {"alwaysScroll", desc.m_AlwaysScroll}};
    for (const auto& [field, value] : zeros)
    {
        fields.push_back({name + "." + field, value, 0});
    }
}

void AddTexturedScrollBox(Fields& fields, const std::string& name, const STexturedScrollBoxDesc& desc)
{
    // Passes the record by reference as its plain scroll box part, so the margins, extents and
    // modes are checked there and only the embedded bar is added here.
    AddScrollBox(fields, name, desc);
    AddTexturedScrollbar(fields, name + ".scrollbar", desc.m_Scrollbar);
}

void AddEditableText(Fields& fields, const std::string& name, const SEditableTextDesc& desc)
{
    AddBase(fields, name, desc, kEditableTextCode);
    // The flags do not start alike: multiLine and secondFlag are expected to be 1, the other three
    // 0, so each is listed with its own value.
    fields.push_back({name + ".multiLine", static_cast<double>(desc.m_MultiLine), 1});
    fields.push_back({name + ".secondFlag", static_cast<double>(desc.m_SecondFlag), 1});
    fields.push_back({name + ".thirdFlag", static_cast<double>(desc.m_ThirdFlag), 0});
    fields.push_back({name + ".leaveAtEdges", static_cast<double>(desc.m_LeaveAtEdges), 0});
    fields.push_back({name + ".maxLength", static_cast<double>(desc.m_MaxLength), 0});
    fields.push_back({name + ".firstNumber", static_cast<double>(desc.m_FirstNumber), 0});
    fields.push_back({name + ".secondNumber", static_cast<double>(desc.m_SecondNumber), 0});
    fields.push_back({name + ".masked", static_cast<double>(desc.m_Masked), 0});
    AddEach(fields, name + ".colours", desc.m_Colours, kWhite);
}

// Serves both the stand-alone button case and the button record embedded in a popup.
void AddTexturedButton(Fields& fields, const std::string& name, const STexturedButtonDesc& desc)
{
    AddBase(fields, name, desc, kButtonCode);
    AddLabels(fields, name, desc);
    AddEach(fields, name + ".colours", desc.m_Colours, kWhite);
}

void AddDialog(Fields& fields, const std::string& name, const SDialogDesc& desc)
{
    AddBase(fields, name, desc, kDialogCode);
    fields.push_back({name + ".modal", static_cast<double>(desc.m_Modal), 0});
    // The embedded title bar is a record with a kind of its own, so it is checked against the
    // title bar's code and not the dialog's.
    AddBase(fields, name + ".titleBar", desc.m_TitleBar, kTitleBarCode);
    fields.push_back({name + ".titleBar.side", static_cast<double>(desc.m_TitleBar.m_Side), 1});
    AddEach(fields, name + ".titleBar.colours", desc.m_TitleBar.m_Colours, kWhite);
    AddEach(fields, name + ".edgeTextures", desc.m_EdgeTextures, 0);
    AddEach(fields, name + ".colours", desc.m_Colours, kWhite);
    // Pins the array at 13 entries, since the loop over the colours would also accept fewer or
    // more.
    fields.push_back({name + ".colourCount", static_cast<double>(desc.m_Colours.size()), 13});
}

// A record's name for failure messages and a function that builds the record and lists its fields.
// Because it is a function, the record is constructed when the test runs the case, not when the
// table is built.
struct RecordCase
{
    const char* record;
    std::function<Fields()> fields;
};

const std::vector<RecordCase>& RecordCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the caller's loop.
    static const std::vector<RecordCase> cases = {
        {"SFrameDesc",
         []
         {
             Fields fields;
             // The temporary record lives until AddBase returns. That is enough, because the list
             // keeps numbers and names and no reference to the record.
             AddBase(fields, "frame", SFrameDesc(), 0);
             return fields;
         }},
        {"SButtonDesc",
         []
         {
             Fields fields;
             // A const object without an initialiser compiles only if its type provides its own
             // default constructor or default member values, so the declaration itself demands a
             // record that sets itself up.
             const SButtonDesc desc;
             AddBase(fields, "button", desc, kButtonCode);
             AddLabels(fields, "button", desc);
             return fields;
         }},
        {"STexturedButtonDesc",
         []
         {
             Fields fields;
             AddTexturedButton(fields, "button", STexturedButtonDesc());
             return fields;
         }},
        {"SCheckBoxDesc",
         []
         {
             Fields fields;
             const SCheckBoxDesc desc;
             AddBase(fields, "checkBox", desc, kCheckBoxCode);
             AddLabels(fields, "checkBox", desc);
             return fields;
         }},
        {"STexturedRadioButtonDesc",
         []
         {
             Fields fields;
             const STexturedRadioButtonDesc desc;
             AddBase(fields, "radio", desc, kRadioButtonCode);
             AddLabels(fields, "radio", desc);
             AddEach(fields, "radio.markTextures", desc.m_MarkTextures, 0);
             AddEach(fields, "radio.colours", desc.m_Colours, kWhite);
             // A radio button is held to 8 colours; the count is needed because AddEach checks
             // values and not length.
             fields.push_back({"radio.colourCount", static_cast<double>(desc.m_Colours.size()), 8});
             return fields;
         }},
        {"STexturedCheckBoxDesc",
         []
         {
             Fields fields;
             const STexturedCheckBoxDesc desc;
             AddBase(fields, "checkBox", desc, kCheckBoxCode);
             AddEach(fields, "checkBox.markTextures", desc.m_MarkTextures, 0);
             AddEach(fields, "checkBox.colours", desc.m_Colours, kWhite);
             return fields;
         }},
        {"SEditableTextDesc",
         []
         {
             Fields fields;
             AddEditableText(fields, "edit", SEditableTextDesc());
             return fields;
         }},
        {"SGroupBoxDesc",
         []
         {
             Fields fields;
             const SGroupBoxDesc desc;
             AddBase(fields, "groupBox", desc, kGroupBoxCode);
             AddEach(fields, "groupBox.edgeTextures", desc.m_EdgeTextures, 0);
             AddEach(fields, "groupBox.colours", desc.m_Colours, kWhite);
             // The same 13 as in a dialog's own colour array.
             fields.push_back({"groupBox.colourCount", static_cast<double>(desc.m_Colours.size()), 13});
             return fields;
         }},
        {"SScrollbarDesc",
         []
         {
             Fields fields;
             const SScrollbarDesc desc;
             AddBase(fields, "scrollbar", desc, kScrollbarCode);
             // A plain scroll bar starts out vertical, as the textured one does in
             // AddTexturedScrollbar.
             fields.push_back({"scrollbar.vertical", static_cast<double>(desc.m_Vertical), 1});
             return fields;
         }},
        {"STexturedScrollbarButtonDesc",
         []
         {
             Fields fields;
             AddScrollbarButton(fields, "arrow", STexturedScrollbarButtonDesc());
             return fields;
         }},
        {"STexturedScrollbarThumbDesc",
         []
         {
             Fields fields;
             AddThumb(fields, "thumb", STexturedScrollbarThumbDesc());
             return fields;
         }},
        {"STexturedScrollbarDesc",
         []
         {
             Fields fields;
             AddTexturedScrollbar(fields, "scrollbar", STexturedScrollbarDesc());
             return fields;
         }},
        {"SScrollBoxDesc",
         []
         {
             Fields fields;
             AddScrollBox(fields, "scrollBox", SScrollBoxDesc());
             return fields;
         }},
        {"STexturedScrollBoxDesc",
         []
         {
             Fields fields;
             AddTexturedScrollBox(fields, "scrollBox", STexturedScrollBoxDesc());
             return fields;
         }},
        {"SListBoxDesc",
         []
         {
             Fields fields;
             const SListBoxDesc desc;
             AddBase(fields, "listBox", desc, kListBoxCode);
             // Three records deep: the list box has its own kind, the scroll box inside it
             // another, and the bar inside that a third. A failure reads, for example,
             // "listBox.scrollBox.scrollbar.thumb.colours[14]".
             AddTexturedScrollBox(fields, "listBox.scrollBox", desc.m_ScrollBox);
             return fields;
         }},
        {"SListElementDesc",
         []
         {
             Fields fields;
             const SListElementDesc desc;
             AddBase(fields, "element", desc, kListElementCode);
             fields.push_back({"element.value", static_cast<double>(desc.m_Value), 0});
             // This is the element's own string, separate from the base's m_Text, which AddBase
             // has already added under the same name.
             fields.push_back({"element.text", static_cast<double>(desc.m_ItemText.size()), 0});
             fields.push_back({"element.selected", static_cast<double>(desc.m_Selected), 0});
             AddLabels(fields, "element", desc);
             AddEach(fields, "element.colours", desc.m_Colours, kWhite);
             return fields;
         }},
        {"SSliderDesc",
         []
         {
             Fields fields;
             const SSliderDesc desc;
             AddBase(fields, "slider", desc, kSliderCode);
             // The flag starts at 1 while the two numbers beside it start at 0.
             fields.push_back({"slider.flag", static_cast<double>(desc.m_Flag), 1});
             fields.push_back({"slider.firstNumber", static_cast<double>(desc.m_FirstNumber), 0});
             fields.push_back({"slider.secondNumber", static_cast<double>(desc.m_SecondNumber), 0});
             AddEach(fields, "slider.knobTextures", desc.m_KnobTextures, 0);
             AddEach(fields, "slider.colours", desc.m_Colours, kWhite);
             fields.push_back({"slider.colourCount", static_cast<double>(desc.m_Colours.size()), 10});
             return fields;
         }},
        {"STexturedTitleBarDesc",
         []
         {
             Fields fields;
             const STexturedTitleBarDesc desc;
             AddBase(fields, "titleBar", desc, kTitleBarCode);
             fields.push_back({"titleBar.side", static_cast<double>(desc.m_Side), 1});
             AddEach(fields, "titleBar.colours", desc.m_Colours, kWhite);
             return fields;
         }},
        {"SDialogDesc",
         []
         {
             Fields fields;
             AddDialog(fields, "dialog", SDialogDesc());
             return fields;
         }},
        {"SPopupDesc",
         []
         {
             Fields fields;
             const SPopupDesc desc;
             AddBase(fields, "popup", desc, kPopupCode);
             fields.push_back({"popup.ownerText", static_cast<double>(desc.m_OwnerText.size()), 0});
             fields.push_back({"popup.messageScale", desc.m_MessageScale, 1});
             // A new popup has no buttons; entries appear once SetButtonCount is called.
             fields.push_back({"popup.buttons", static_cast<double>(desc.m_Buttons.size()), 0});
             fields.push_back({"popup.buttonWidth", desc.m_ButtonWidth, 0});
             fields.push_back({"popup.secondFloat", desc.m_SecondFloat, 1});
             fields.push_back({"popup.inputShown", static_cast<double>(desc.m_InputShown), 0});
             fields.push_back({"popup.inputLines", static_cast<double>(desc.m_InputLines), 1});
             fields.push_back({"popup.ownerWideText", static_cast<double>(desc.m_OwnerWideText.size()), 0});
             fields.push_back({"popup.inputMaxLength", static_cast<double>(desc.m_InputMaxLength), 0});
             // The popup embeds full dialog, button and text field records, and the same helpers
             // as in their own cases check them, so their defaults must be unchanged by being
             // nested.
             AddDialog(fields, "popup.dialog", desc.m_Dialog);
             AddTexturedButton(fields, "popup.button", desc.m_Button);
             AddEditableText(fields, "popup.editableText", desc.m_EditableText);
             return fields;
         }},
        {"SProgressBarDesc",
         []
         {
             Fields fields;
             const SProgressBarDesc desc;
             AddBase(fields, "progressBar", desc, kProgressBarCode);
             AddEach(fields, "progressBar.pieceTextures", desc.m_PieceTextures, 0);
             AddEach(fields, "progressBar.colours", desc.m_Colours, kWhite);
             // A progress bar is held to 14 colours.
             fields.push_back({"progressBar.colourCount", static_cast<double>(desc.m_Colours.size()), 14});
             return fields;
         }},
    };
    return cases;
}

TEST(DescriptionRecordTest, ConstructedRecordsHoldTheirDefaults)
{
    for (const RecordCase& row : RecordCases())
    {
        // EXPECT and not ASSERT, so one run reports every wrong field of every record. The list is
        // returned by value and lives until the inner loop ends.
        for (const Field& field : row.fields())
        {
            EXPECT_EQ(field.actual, field.expected) << row.record << " " << field.name;
        }
    }
}

// Every field of the base set away from its default.
void Scribble(SFrameDesc& desc, ITexture* texture, CFont* font)
{
    // Each value differs from what AddBase expects: 0 against 1 for the flags, 6 against 0 for the
    // anchor, a text of length 6 against 0. The kind is left alone, because it is what a reset has
    // to preserve. A new base field has to be added both here and in AddBase for the reset cases
    // to cover it.
    desc.m_Enabled = 0;
    desc.m_Visible = 0;
    desc.m_Anchor = 6;
    desc.m_Font = font;
    desc.m_Text = "Launch";
    desc.m_AlignX = 2;
    desc.m_AlignY = -1;
    desc.m_TextScale = 0.5f;
    desc.m_Textures.fill(texture);
}

// Stand-ins that are never dereferenced: records only carry their addresses.
ITexture* const kTexture = reinterpret_cast<ITexture*>(alignof(std::max_align_t));
// Multiples of the strictest fundamental alignment give addresses that are non-null, suitably
// aligned and different from each other; where that alignment is 16, the texture is at 16 and the
// font at 32. Being non-null, both read as 1 through IsSet.
CFont* const kFont = reinterpret_cast<CFont*>(2 * alignof(std::max_align_t));

// The function changes a record, resets it and only then lists its fields, so the expected values
// state both what went back to its default and what had to survive.
struct ResetCase
{
    const char* record;
    std::function<Fields()> scribbleResetAndRead;
};

TEST(DescriptionRecordTest, ResetRestoresTheBaseAndKeepsTheKindTag)
{
    const std::vector<ResetCase> cases = {
        {"SFrameDesc with a kind written by its owner",
         []
         {
             SFrameDesc desc;
             // A plain frame record starts with kind 0, so a different kind is written first; if
             // Reset cleared the tag, the kind field would read 0 and the comparison would fail.
             desc.m_Kind = kStaticModelCode;
             Scribble(desc, kTexture, kFont);
             desc.Reset();
             Fields fields;
             AddBase(fields, "frame", desc, kStaticModelCode);
             return fields;
         }},
        {"STexturedButtonDesc: the labels and colours stay",
         []
         {
             STexturedButtonDesc desc;
             Scribble(desc, kTexture, kFont);
             // Neither the label nor the colour belongs to the base part, so Reset has to leave
             // both as set here.
             desc.m_Label.m_Text = "Start";
             desc.m_Colours[STATE_HOVER] = 0xFF00FF00u;
             desc.Reset();
             Fields fields;
             AddBase(fields, "button", desc, kButtonCode);
             // "Start" has 5 letters; a reset that reached the label would give 0.
             fields.push_back({"button.label.text", static_cast<double>(desc.m_Label.m_Text.size()), 5});
             fields.push_back({"button.colours[hover]", static_cast<double>(desc.m_Colours[STATE_HOVER]),
                               static_cast<double>(0xFF00FF00u)});
             return fields;
         }},
        {"SButtonDesc::ResetLabels: both labels, not the base",
         []
         {
             SButtonDesc desc;
             // The caption belongs to the button's base. Its length of 4 after ResetLabels shows
             // that the call went no further than the two labels.
             desc.m_Text = "Quit";
             Scribble(desc.m_Label, kTexture, kFont);
             Scribble(desc.m_HighlightLabel, kTexture, kFont);
             desc.ResetLabels();
             Fields fields;
             AddLabels(fields, "button", desc);
             fields.push_back({"button.text", static_cast<double>(desc.m_Text.size()), 4});
             return fields;
         }},
        {"STexturedScrollbarDesc::ResetParts: buttons and thumb, not its own base",
         []
         {
             STexturedScrollbarDesc desc;
             Scribble(desc, kTexture, kFont);
             // Each part is disturbed in a different place: the forward button in its base, the
             // back button in its highlight label and the thumb in its base. The reset therefore
             // has to reach into the nested labels as well.
             Scribble(desc.m_ForwardButton, kTexture, kFont);
             Scribble(desc.m_BackButton.m_HighlightLabel, kTexture, kFont);
             Scribble(desc.m_Thumb, kTexture, kFont);
             desc.ResetParts();
             Fields fields;
             AddScrollbarButton(fields, "forward", desc.m_ForwardButton);
             AddScrollbarButton(fields, "back", desc.m_BackButton);
             AddThumb(fields, "thumb", desc.m_Thumb);
             // Here the scribbled values are the expected ones: "Launch" still has 6 letters and
             // enabled is still 0, so ResetParts kept off the bar's own base.
             fields.push_back({"scrollbar.text", static_cast<double>(desc.m_Text.size()), 6});
             fields.push_back({"scrollbar.enabled", static_cast<double>(desc.m_Enabled), 0});
             return fields;
         }},
        {"STexturedScrollbarDesc::Reset: the parts and its own base",
         []
         {
             STexturedScrollbarDesc desc;
             Scribble(desc, kTexture, kFont);
             Scribble(desc.m_BackButton.m_Label, kTexture, kFont);
             Scribble(desc.m_Thumb, kTexture, kFont);
             // Set away from its default of 1 and expected to be 0 afterwards: Reset restores the
             // base and the parts but keeps the bar's direction.
             desc.m_Vertical = 0;
             desc.Reset();
             Fields fields;
             AddBase(fields, "scrollbar", desc, kScrollbarCode);
             AddScrollbarButton(fields, "back", desc.m_BackButton);
             AddThumb(fields, "thumb", desc.m_Thumb);
             fields.push_back({"scrollbar.vertical", static_cast<double>(desc.m_Vertical), 0});
             return fields;
         }},
        {"SListElementDesc::Reset: the base and the element, not the labels",
         []
         {
             SListElementDesc desc;
             Scribble(desc, kTexture, kFont);
             desc.m_Value = 12;
             desc.m_ItemText = "Nebula";
             desc.m_Selected = 1;
             // The label is the one change expected to survive, with its length of 3, while the
             // value, item text and selection set above return to zero. AddLabels is not used
             // here, as it would expect an empty label.
             desc.m_Label.m_Text = "Row";
             desc.Reset();
             Fields fields;
             AddBase(fields, "element", desc, kListElementCode);
             fields.push_back({"element.value", static_cast<double>(desc.m_Value), 0});
             fields.push_back({"element.text", static_cast<double>(desc.m_ItemText.size()), 0});
             fields.push_back({"element.selected", static_cast<double>(desc.m_Selected), 0});
             fields.push_back({"element.label.text", static_cast<double>(desc.m_Label.m_Text.size()), 3});
             return fields;
         }},
    };
    // The table is local, so the records are built, changed and reset inside this loop, one case
    // at a time.
    for (const ResetCase& row : cases)
    {
        for (const Field& field : row.scribbleResetAndRead())
        {
            EXPECT_EQ(field.actual, field.expected) << row.record << " " << field.name;
        }
    }
}

TEST(DescriptionRecordTest, CopiesAreDeepAndIndependentOfTheSource)
{
    STexturedScrollBoxDesc source;
    Scribble(source, kTexture, kFont);
    source.m_TopMargin = 0.25f;
    source.m_Scrollbar.m_Vertical = 0;
    // The changes reach down through scroll box, bar, button and label, so a copy that missed any
    // of these levels would show the default instead.
    source.m_Scrollbar.m_ForwardButton.m_Label.m_Text = "Up";
    source.m_Scrollbar.m_ForwardButton.m_Direction = 3;
    source.m_Scrollbar.m_Thumb.m_CapTextures[9] = kTexture;
    // Index 14 is the last of the thumb's 15 colours, so a copy that stopped short of the end
    // would be noticed.
    source.m_Scrollbar.m_Thumb.m_Colours[14] = 0x80402010u;

    STexturedScrollBoxDesc copy;
    // The target is constructed first and then assigned to, so this exercises copy assignment and
    // not the copy constructor.
    copy = source;
    // Changing the source after the copy reveals shared storage: one string is in the outer base,
    // the other in the innermost label.
    source.m_Text = "changed";
    source.m_Scrollbar.m_ForwardButton.m_Label.m_Text = "changed";

    EXPECT_EQ(copy.m_Kind, kScrollBoxCode);
    EXPECT_EQ(copy.m_Text, "Launch");
    // Pointers are compared by address. The copy is deep for nested records and strings, while
    // fonts and textures remain the same objects.
    EXPECT_EQ(copy.m_Font, kFont);
    EXPECT_EQ(copy.m_Textures[STATE_HOVER], kTexture);
    EXPECT_EQ(copy.m_TopMargin, 0.25f);
    EXPECT_EQ(copy.m_Scrollbar.m_Vertical, 0);
    EXPECT_EQ(copy.m_Scrollbar.m_ForwardButton.m_Label.m_Text, "Up");
    EXPECT_EQ(copy.m_Scrollbar.m_ForwardButton.m_Direction, 3);
    EXPECT_EQ(copy.m_Scrollbar.m_Thumb.m_CapTextures[9], kTexture);
    EXPECT_EQ(copy.m_Scrollbar.m_Thumb.m_Colours[14], 0x80402010u);
}

TEST(DescriptionRecordTest, PopupButtonsTakeTheirIndexAndNoCaptionsUntilSet)
{
    SPopupDesc desc;
    desc.SetButtonCount(2);
    // Filled in between the two size changes, to show that growing the list from 2 to 3 keeps an
    // entry that is already set.
    desc.m_Buttons[0] = {7, "Yes", "> Yes <"};
    desc.SetButtonCount(3);

    // ASSERT, because the lines below index up to entry 2 and must not run on a shorter list.
    ASSERT_EQ(desc.m_Buttons.size(), 3u);
    EXPECT_EQ(desc.m_Buttons[0].m_Id, 7);
    EXPECT_EQ(desc.m_Buttons[0].m_HighlightCaption, "> Yes <");
    // Entry 1 was made by the first call and entry 2 by the second; both must have id -1 and empty
    // captions.
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ(desc.m_Buttons[i].m_Id, -1) << i;
        EXPECT_TRUE(desc.m_Buttons[i].m_Caption.empty()) << i;
        EXPECT_TRUE(desc.m_Buttons[i].m_HighlightCaption.empty()) << i;
    }

    // Copy construction this time. Cutting the source down to one button afterwards must leave the
    // copy with its 3 entries and the caption "Yes".
    const SPopupDesc copy = desc;
    desc.SetButtonCount(1);
    EXPECT_EQ(copy.m_Buttons.size(), 3u);
    EXPECT_EQ(copy.m_Buttons[0].m_Caption, "Yes");
}

} // namespace
