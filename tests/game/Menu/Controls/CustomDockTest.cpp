/*
 * Drives the custom dock as a player would, by clicking ring buttons and choosing rows of the
 * action list, and compares what is shown with the profile behind it. SetProfile builds the ring
 * and the rows: dock entry 0 feeds the hidden quick-action pieces, and entry 1 + slot feeds ring
 * slot 0 to 8, slot 0 being the centre. A chosen row goes into the entry of the selected slot,
 * straight in the bound profile, and fires an assignment event that the fixture counts. Pictures
 * are compared by file name and texts together with their colour tag.
 */
#include "ControlsRig.h"

#include "Menu/Controls/CustomDock.h"
#include "Menu/Controls/DockSounds.h"
#include "ProfileManager/PlayerProfile.h"

#include "Interface/Control/Button.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{

using Corvath::STATE_FOCUSED;
using Corvath::STATE_HOVER;
using Corvath::STATE_NORMAL;
using Corvath::STATE_PRESSED;

// Indexed by action number, the same value that a dock entry stores: 7 shows gravity, 11 shows
// ccw. The order must therefore match the rows of the action list.
const char* const kImageNames[] = {"empty", "wg1",     "wg2",     "wg3",  "wg4", "wg5",
                                   "wg6",   "gravity", "ability", "last", "cw",  "ccw"};

// Texts are compared with the tag included, so the right words in another colour still fail.
std::string Grey(const std::string& text)
{
    return "<0xFFAAAAAA>" + text;
}

// Normal and selected pictures differ by a suffix: wg3 gives dock_wg3.png and dock_wg3_sel.png.
std::string DockImage(const std::string& name, const bool selected)
{
    return "Data/Menus/dock_" + name + (selected ? "_sel.png" : ".png");
}

// Reads back which picture a button has for one state. A null button and a button without a named
// picture give different results, so a failed comparison tells the two apart.
std::string ButtonImage(const Corvath::CTexturedButton* button, const uint32_t state)
{
    if (button == nullptr)
    {
        return "(no button)";
    }
    // The cast gives null both for a missing texture and for one of another type, so a single
    // check covers both.
    const auto* const texture = dynamic_cast<const NamedTexture*>(button->GetStateTexture(state));
    return texture != nullptr ? texture->Name() : "";
}

// Starts with a dock 12 units high that has no profile yet. Tests that need buttons or rows must
// call SetProfile first.
class CustomDockTest : public ControlsRig
{
protected:
    CustomDockTest() : m_Dock(CCustomDock::Create(m_Screen, &m_Interface, 20.0f, 12.0f, m_Load))
    {
        // The counter's address travels as the user pointer, because CountEvent is static and has
        // no fixture to reach.
        m_Dock->AddHandler(CCustomDock::kEventCode, CCustomDock::DOCK_ASSIGNED, CountEvent, &m_Assigned);
    }

    // Clicks ring slot 0 to 8, then chooses the row of the action.
    void Choose(size_t slot, size_t action)
    {
        // The click must come first, since the row is stored in whichever slot is selected at that
        // moment. A profile has to be bound as well: without one GetRingButton returns null and
        // the list has no rows.
        m_Dock->GetRingButton(slot)->Click();
        m_Dock->GetActionList()->GetItem(action)->SetSelected(true);
    }

    // The user pointer must point to an int. It is m_Assigned for the dock's own events and a
    // local counter for events that reach the screen.
    static bool CountEvent(Corvath::IFrame*, Corvath::SEvent, void*, void* user)
    {
        ++*static_cast<int*>(user);
        return false;
    }

    CCustomDock* m_Dock;
    int m_Assigned = 0;
};

// Ring buttons and rows are made by binding, so before it the lookups give null and zero, while
// the header and the list already exist. A selected slot of -1 means none.
TEST_F(CustomDockTest, UnboundItShowsOnlyItsHeaders)
{
    ASSERT_NE(m_Dock, nullptr);
    EXPECT_EQ(m_Dock->GetParent(), m_Screen->GetClientFrame());
    EXPECT_EQ(CCustomDock::Create(m_Screen, nullptr, 20.0f, 12.0f, m_Load), nullptr);
    EXPECT_EQ(m_Dock->GetRingButton(0), nullptr);
    EXPECT_EQ(m_Dock->GetActionList()->GetItemCount(), 0u);
    EXPECT_EQ(m_Dock->GetSelectedSlot(), -1);
    EXPECT_EQ(std::string(m_Dock->GetSelectionHeader()->GetText()), Grey("No Selection"));
}

// What binding shows for the centre entry: its action, or the empty slot for a number outside the twelve.
struct SCentreCase
{
    const char* m_Name;
    int32_t m_Centre;
    const char* m_Header;
    const char* m_Image;
};

class CustomDockCentreTest : public CustomDockTest, public testing::WithParamInterface<SCentreCase>
{
};

TEST_P(CustomDockCentreTest, BindingSelectsTheCentreAndShowsItsAction)
{
    SPlayerProfile profile;
    // Set before SetProfile, which is when the dock reads its entries.
    profile.m_Dock[1] = GetParam().m_Centre;
    m_Dock->SetProfile(&profile);
    Corvath::CTexturedButton* const centre = m_Dock->GetRingButton(0);
    ASSERT_NE(centre, nullptr);
    // Binding selects the centre by itself; no click has happened yet.
    EXPECT_EQ(m_Dock->GetSelectedSlot(), 0);
    EXPECT_EQ(std::string(m_Dock->GetSelectionHeader()->GetText()), Grey(GetParam().m_Header));
    EXPECT_EQ(ButtonImage(centre, STATE_NORMAL), DockImage(GetParam().m_Image, false));
    // Focused, pressed and hover share the _sel picture, while the normal state above uses the
    // plain one.
    for (const uint32_t state : {STATE_FOCUSED, STATE_PRESSED, STATE_HOVER})
    {
        EXPECT_EQ(ButtonImage(centre, state), DockImage(GetParam().m_Image, true)) << state;
    }
    // The marker hangs on the selected button as its child, so its parent tells which slot is
    // marked.
    EXPECT_EQ(m_Dock->GetMarker()->GetParent(), centre);
    // Showing is not storing: the entry stays as it was read.
    EXPECT_EQ(profile.m_Dock[1], GetParam().m_Centre);
}

// The values sit at the edges of the range: 11 is the last action, 12 and -1 lie just outside it,
// and 0x7FFFFFFF is the largest int32_t. The case names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Entries, CustomDockCentreTest,
                         testing::Values(SCentreCase{"GravityBeam", 7, "Gravity Beam", "gravity"},
                                         SCentreCase{"Empty", 0, "Empty", "empty"},
                                         SCentreCase{"CounterClockwise", 11, "CCW Action", "ccw"},
                                         SCentreCase{"PastTheLast", 12, "Empty", "empty"},
                                         SCentreCase{"Negative", -1, "Empty", "empty"},
                                         SCentreCase{"Huge", 0x7FFFFFFF, "Empty", "empty"}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(CustomDockTest, EveryRingButtonShowsItsOwnEntryAndTheListHoldsTheTwelveActions)
{
    SPlayerProfile profile;
    // Slot n reads entry n + 1: slot 0 takes 7 and shows gravity, slot 5 takes 8 and shows
    // ability, slot 8 takes the final 4 and shows wg4.
    profile.m_Dock = {4, 7, 9, 3, 2, 1, 8, 6, 5, 4};
    m_Dock->SetProfile(&profile);
    const char* const images[] = {"gravity", "last", "wg3", "wg2", "wg1", "ability", "wg6", "wg5", "wg4"};
    for (size_t slot = 0; slot < CCustomDock::kRingSlots; ++slot)
    {
        EXPECT_EQ(ButtonImage(m_Dock->GetRingButton(slot), STATE_NORMAL), DockImage(images[slot], false))
            << slot;
    }
    // One past the last slot gives null rather than a read beyond the ring.
    EXPECT_EQ(m_Dock->GetRingButton(CCustomDock::kRingSlots), nullptr);
    const char* const names[] = {"Empty",        "Weapon Set 1", "Weapon Set 2", "Weapon Set 3",
                                 "Weapon Set 4", "Weapon Set 5", "Weapon Set 6", "Gravity Beam",
                                 "Ability",      "Last Action",  "CW Action",    "CCW Action"};
    const Corvath::CListBox& list = *m_Dock->GetActionList();
    ASSERT_EQ(list.GetItemCount(), CCustomDock::kActionCount);
    for (size_t action = 0; action < CCustomDock::kActionCount; ++action)
    {
        Corvath::CListElement* const row = list.GetItem(action);
        // A row's value equals its index, so the index passed to Choose is the same number that
        // ends up in the profile.
        EXPECT_EQ(row->GetValue(), static_cast<int32_t>(action));
        EXPECT_EQ(std::string(row->GetLabels().GetNormal()->GetText()), Grey(names[action]));
        EXPECT_EQ(std::string(row->GetLabels().GetHighlight()->GetText()),
                  "<0xFFFFFFFF>" + std::string(names[action]));
        EXPECT_EQ(NameOf(m_Dock->GetActionIcon(action)), DockImage(kImageNames[action], false));
    }
}

// The colour has to reach every control state of every row; colouring the normal state alone would
// fail here.
TEST_F(CustomDockTest, TheRowsTakeTheProfilesPrimaryColour)
{
    SPlayerProfile profile;
    profile.m_Colour1 = 0xFF3070E0u;
    m_Dock->SetProfile(&profile);
    for (size_t action = 0; action < CCustomDock::kActionCount; ++action)
    {
        // GetItem returns the base element, and the state colours are read through the textured
        // type, so a row of another kind fails at the assertion below.
        const auto* const row =
            dynamic_cast<Corvath::CTexturedListElement*>(m_Dock->GetActionList()->GetItem(action));
        ASSERT_NE(row, nullptr);
        for (uint32_t state = 0; state < Corvath::kControlStateCount; ++state)
        {
            EXPECT_EQ(row->GetStateColour(state), 0xFF3070E0u) << action << " " << state;
        }
    }
}

// Offsets are taken from the centre button, so they hold wherever the ring sits. Slot k + 1 stands
// at k times 45 degrees: slot 1 to the right, slot 3 above, slot 5 to the left and slot 7 below.
TEST_F(CustomDockTest, TheOuterButtonsGoRoundTheCentreCounterClockwiseFromTheRight)
{
    SPlayerProfile profile;
    m_Dock->SetProfile(&profile);
    const Corvath::CTexturedButton& centre = *m_Dock->GetRingButton(0);
    EXPECT_FLOAT_EQ(centre.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(centre.GetY(), 1.0f);
    // The radius scales with the height left after the header: a dock of 12 leaves 11, and a
    // factor of 0.3 puts the outer buttons 3.3 units out.
    const float radius = CCustomDock::kRingRadius * (12.0f - CCustomDock::kHeaderHeight);
    for (size_t k = 0; k < 8; ++k)
    {
        SCOPED_TRACE(k);
        const Corvath::CTexturedButton& button = *m_Dock->GetRingButton(k + 1);
        const float dx = button.GetX() - centre.GetX();
        const float dy = button.GetY() - centre.GetY();
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
        EXPECT_NEAR(dx, radius * std::cos(angle), 1e-4f);
        EXPECT_NEAR(dy, radius * std::sin(angle), 1e-4f);
    }
}

// Docks of the heights the pages give them: the Customize page's is 7 units high. The container clips what
// lies outside it, so every ring button must lie wholly inside; a tall dock keeps its ring a unit above the
// container's middle.
struct SDockHeightCase
{
    const char* m_Name;
    float m_Height;
    // Expected Y of the centre button, measured upwards from the middle of the ring container.
    float m_CentreY;
};

// Derives from ControlsRig and not from CustomDockTest, because the height belongs to the case and
// the dock is made in the test body.
class CustomDockHeightTest : public ControlsRig, public testing::WithParamInterface<SDockHeightCase>
{
};

TEST_P(CustomDockHeightTest, EveryRingButtonLiesWhollyInsideTheRingContainer)
{
    const SDockHeightCase& row = GetParam();
    CCustomDock* const dock = CCustomDock::Create(m_Screen, &m_Interface, 31.0f, row.m_Height, m_Load);
    ASSERT_NE(dock, nullptr);
    SPlayerProfile profile;
    dock->SetProfile(&profile);
    // Button positions are relative to the middle of this frame, so half its height and half its
    // width are the limits below.
    const Corvath::IFrame* const container = dock->GetRingButton(0)->GetParent();
    ASSERT_NE(container, nullptr);
    // A position refers to the button's middle; half a side leads from there to its edge.
    const float half = CCustomDock::kButtonSide / 2.0f;
    // The centre sinks just enough for the topmost button to fit. At height 7, half the container
    // is 3, and 3 - 1.8 - 0.75 leaves 0.45. At 9 it is 4 - 2.4 - 0.75 = 0.85. At 12 there would be
    // room for 1.45, so kRingRise caps it at 1.
    EXPECT_FLOAT_EQ(dock->GetRingButton(0)->GetY(), row.m_CentreY);
    for (size_t slot = 0; slot < CCustomDock::kRingSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        const Corvath::CTexturedButton& button = *dock->GetRingButton(slot);
        // In the two lower docks the top button touches the edge exactly, as in 0.45 + 1.8 + 0.75
        // = 3, so rounding needs the small tolerance.
        EXPECT_LE(button.GetY() + half, container->GetHeight() / 2.0f + 1e-4f);
        EXPECT_GE(button.GetY() - half, -container->GetHeight() / 2.0f - 1e-4f);
        EXPECT_LE(std::fabs(button.GetX()) + half, container->GetWidth() / 2.0f + 1e-4f);
    }
}

// 7 units: the ring container is 6 high, its outer buttons 1.8 from the centre.
INSTANTIATE_TEST_SUITE_P(Heights, CustomDockHeightTest,
                         testing::Values(SDockHeightCase{"CustomizePage", 7.0f, 0.45f},
                                         SDockHeightCase{"Middling", 9.0f, 0.85f},
                                         SDockHeightCase{"Tall", 12.0f, CCustomDock::kRingRise}),
                         [](const testing::TestParamInfo<SDockHeightCase>& info)
                         { return info.param.m_Name; });

// Choosing an action for a selected slot: what the profile stores and what the ring shows.
struct SChoiceCase
{
    const char* m_Name;
    size_t m_Slot;
    size_t m_Action;
    const char* m_Header;
    const char* m_Image;
};

class CustomDockChoiceTest : public CustomDockTest, public testing::WithParamInterface<SChoiceCase>
{
};

TEST_P(CustomDockChoiceTest, TheChosenActionIsStoredInTheSelectedSlotAndAnnounced)
{
    SPlayerProfile profile;
    profile.m_Dock = {5, 7, 9, 3, 2, 1, 8, 6, 5, 4};
    // A copy by value, needed because the dock writes into profile.m_Dock itself.
    const auto before = profile.m_Dock;
    m_Dock->SetProfile(&profile);
    Choose(GetParam().m_Slot, GetParam().m_Action);
    auto expected = before;
    // Comparing the whole array also proves that no other entry was touched. For slot 3 and action
    // 0, entry 4 goes from 2 to 0 and the rest stay.
    expected[1 + GetParam().m_Slot] = static_cast<int32_t>(GetParam().m_Action);
    EXPECT_EQ(profile.m_Dock, expected);
    // The click on the slot fires no assignment, so the one event counted comes from choosing the
    // row.
    EXPECT_EQ(m_Assigned, 1);
    EXPECT_EQ(m_Dock->GetSelectedSlot(), static_cast<int32_t>(GetParam().m_Slot));
    EXPECT_EQ(m_Dock->GetMarker()->GetParent(), m_Dock->GetRingButton(GetParam().m_Slot));
    EXPECT_EQ(std::string(m_Dock->GetSelectionHeader()->GetText()), Grey(GetParam().m_Header));
    EXPECT_EQ(ButtonImage(m_Dock->GetRingButton(GetParam().m_Slot), STATE_NORMAL),
              DockImage(GetParam().m_Image, false));
    EXPECT_EQ(ButtonImage(m_Dock->GetRingButton(GetParam().m_Slot), STATE_HOVER),
              DockImage(GetParam().m_Image, true));
}

// TheSameAgain puts action 9 into slot 1, whose entry 2 already holds 9: the profile looks
// unchanged, yet the choice is still announced once.
INSTANTIATE_TEST_SUITE_P(Slots, CustomDockChoiceTest,
                         testing::Values(SChoiceCase{"EmptyIntoAnOuterSlot", 3, 0, "Empty", "empty"},
                                         SChoiceCase{"IntoTheCentre", 0, 11, "CCW Action", "ccw"},
                                         SChoiceCase{"IntoTheLastSlot", 8, 5, "Weapon Set 5", "wg5"},
                                         SChoiceCase{"TheSameAgain", 1, 9, "Last Action", "last"}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(CustomDockTest, AClickedSlotIsSelectedWithoutChangingTheProfile)
{
    SPlayerProfile profile;
    profile.m_Dock = {5, 7, 9, 3, 2, 1, 8, 6, 5, 4};
    const auto before = profile.m_Dock;
    m_Dock->SetProfile(&profile);
    // Slot 6 reads entry 7, which holds 6, hence the header Weapon Set 6.
    m_Dock->GetRingButton(6)->Click();
    EXPECT_EQ(m_Dock->GetSelectedSlot(), 6);
    EXPECT_EQ(std::string(m_Dock->GetSelectionHeader()->GetText()), Grey("Weapon Set 6"));
    EXPECT_EQ(profile.m_Dock, before);
    EXPECT_EQ(m_Assigned, 0);
}

TEST_F(CustomDockTest, BindingASecondProfileRebuildsTheRingAndTheListAndSelectsTheCentre)
{
    SPlayerProfile first;
    first.m_Dock = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    SPlayerProfile second;
    second.m_Dock = {0, 10, 11, 0, 9, 8, 7, 6, 5, 4};
    m_Dock->SetProfile(&first);
    // Moves the selection off the centre first, so a selection carried over to the second profile
    // would show.
    m_Dock->GetRingButton(4)->Click();
    m_Dock->SetProfile(&second);
    EXPECT_EQ(m_Dock->GetProfile(), &second);
    EXPECT_EQ(m_Dock->GetSelectedSlot(), 0);
    EXPECT_EQ(std::string(m_Dock->GetSelectionHeader()->GetText()), Grey("CW Action"));
    EXPECT_EQ(m_Dock->GetActionList()->GetItemCount(), CCustomDock::kActionCount);
    // The first binding's ring is gone: nine buttons, one ring picture and no second marker.
    size_t buttons = 0;
    // Counts the buttons that really hang in the container, since GetRingButton would not reveal
    // leftovers; a ring that was kept would make it 18.
    for (size_t child = 0; child < m_Dock->GetRingButton(0)->GetParent()->GetChildCount(); ++child)
    {
        buttons +=
            dynamic_cast<Corvath::CButton*>(m_Dock->GetRingButton(0)->GetParent()->GetChild(child)) ? 1 : 0;
    }
    EXPECT_EQ(buttons, CCustomDock::kRingSlots);
    // The one extra child is the ring picture. The marker does not count here because it is a
    // child of the selected button.
    EXPECT_EQ(m_Dock->GetRingButton(0)->GetParent()->GetChildCount(), CCustomDock::kRingSlots + 1);
    EXPECT_EQ(ButtonImage(m_Dock->GetRingButton(1), STATE_NORMAL), DockImage("ccw", false));
    // Slot 2 writes entry 3, and the write has to land in the second profile. A row still tied to
    // the first one would change first.m_Dock, which is compared below.
    Choose(2, 3);
    EXPECT_EQ(second.m_Dock[3], 3);
    EXPECT_EQ(first.m_Dock,
              (std::array<int32_t, SPlayerProfile::kDockEntries>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(CustomDockTest, UnbindingEmptiesTheRingAndTheList)
{
    SPlayerProfile profile;
    m_Dock->SetProfile(&profile);
    // Null is a valid argument: it unbinds and brings back the look of a dock that never had a
    // profile.
    m_Dock->SetProfile(nullptr);
    EXPECT_EQ(m_Dock->GetRingButton(0), nullptr);
    EXPECT_EQ(m_Dock->GetActionList()->GetItemCount(), 0u);
    EXPECT_EQ(std::string(m_Dock->GetSelectionHeader()->GetText()), Grey("No Selection"));
}

TEST_F(CustomDockTest, ARowShowsItsSelectedIconWhileThePointerIsOverIt)
{
    SPlayerProfile profile;
    m_Dock->SetProfile(&profile);
    Corvath::CListElement* const row = m_Dock->GetActionList()->GetItem(8);
    // Sent straight to the row, so no pointer position is involved. Row 7 is checked as a
    // neighbour that must keep its plain icon.
    row->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    EXPECT_EQ(NameOf(m_Dock->GetActionIcon(8)), DockImage("ability", true));
    EXPECT_EQ(NameOf(m_Dock->GetActionIcon(7)), DockImage("gravity", false));
    row->FireEvent(Corvath::kPointerCode, Corvath::POINTER_LEFT);
    EXPECT_EQ(NameOf(m_Dock->GetActionIcon(8)), DockImage("ability", false));
}

// The quick-action entry (dock entry 0): its label, name and button exist, are hidden, carry the entry's
// action and are never written.
struct SQuickActionCase
{
    const char* m_Name;
    // Written to entry 0 as it stands. A number outside 0 to 11 is displayed as Empty but must
    // survive in the profile unchanged.
    int32_t m_Entry;
    const char* m_Action;
    const char* m_Image;
};

class CustomDockQuickActionTest : public CustomDockTest, public testing::WithParamInterface<SQuickActionCase>
{
};

TEST_P(CustomDockQuickActionTest, ItsHiddenPiecesCarryTheEntrysActionAndNothingWritesIt)
{
    SPlayerProfile profile;
    profile.m_Dock = {GetParam().m_Entry, 7, 9, 3, 2, 1, 8, 6, 5, 4};
    m_Dock->SetProfile(&profile);
    Corvath::CStaticText* const label = m_Dock->GetQuickActionLabel();
    Corvath::CStaticText* const name = m_Dock->GetQuickActionName();
    Corvath::CTexturedButton* const button = m_Dock->GetQuickActionButton();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(std::string(label->GetText()), Grey("Quick Action:"));
    EXPECT_EQ(std::string(name->GetText()), Grey(GetParam().m_Action));
    EXPECT_EQ(ButtonImage(button, STATE_NORMAL), DockImage(GetParam().m_Image, false));
    for (const uint32_t state : {STATE_FOCUSED, STATE_PRESSED, STATE_HOVER})
    {
        EXPECT_EQ(ButtonImage(button, state), DockImage(GetParam().m_Image, true)) << state;
    }
    // The casts give the three pointers one common type, without which the element type of the
    // braced list could not be deduced.
    for (const Corvath::IFrame* const piece :
         {static_cast<const Corvath::IFrame*>(label), static_cast<const Corvath::IFrame*>(name),
          static_cast<const Corvath::IFrame*>(button)})
    {
        // The pieces hang on the dock itself, not in the container that holds the ring buttons.
        EXPECT_FALSE(piece->IsVisible());
        EXPECT_EQ(piece->GetParent(), m_Dock);
    }
    // Besides being hidden, the button accepts no focus, which keeps it out when focus moves into
    // the dock.
    EXPECT_EQ(button->GetFocusMode(), Corvath::FOCUS_NONE);
    // Every ring slot takes an action; the quick-action entry stays as it was read.
    for (size_t slot = 0; slot < CCustomDock::kRingSlots; ++slot)
    {
        // Row 10 is chosen nine times in succession, so choosing a row again for another slot has
        // to count as a new assignment each time.
        Choose(slot, 10);
    }
    EXPECT_EQ(profile.m_Dock[0], GetParam().m_Entry);
    EXPECT_EQ(m_Assigned, static_cast<int>(CCustomDock::kRingSlots));
}

INSTANTIATE_TEST_SUITE_P(Entries, CustomDockQuickActionTest,
                         testing::Values(SQuickActionCase{"GravityBeam", 7, "Gravity Beam", "gravity"},
                                         SQuickActionCase{"Empty", 0, "Empty", "empty"},
                                         SQuickActionCase{"Ability", 8, "Ability", "ability"},
                                         SQuickActionCase{"PastTheLast", 12, "Empty", "empty"},
                                         SQuickActionCase{"Negative", -5, "Empty", "empty"}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(CustomDockTest, TheQuickActionPiecesFollowTheBoundProfileAndAreBlankUnbound)
{
    // Joins the name, the normal picture and the hover picture with bars, read afresh at each
    // call. Unbound this gives "||": the button exists, or "(no button)" would appear, but it has
    // no picture, and the name lacks even its colour tag.
    const auto pieces = [this]
    {
        return std::string(m_Dock->GetQuickActionName()->GetText()) + "|" +
               ButtonImage(m_Dock->GetQuickActionButton(), STATE_NORMAL) + "|" +
               ButtonImage(m_Dock->GetQuickActionButton(), STATE_HOVER);
    };
    EXPECT_EQ(pieces(), "||");
    SPlayerProfile first;
    first.m_Dock[0] = 3;
    SPlayerProfile second;
    second.m_Dock[0] = 10;
    m_Dock->SetProfile(&first);
    EXPECT_EQ(pieces(), Grey("Weapon Set 3") + "|" + DockImage("wg3", false) + "|" + DockImage("wg3", true));
    // Binds over the first profile without unbinding, so the pieces must be refreshed and not just
    // filled once.
    m_Dock->SetProfile(&second);
    EXPECT_EQ(pieces(), Grey("CW Action") + "|" + DockImage("cw", false) + "|" + DockImage("cw", true));
    m_Dock->SetProfile(nullptr);
    EXPECT_EQ(pieces(), "||");
    EXPECT_FALSE(m_Dock->GetQuickActionButton()->IsVisible());
}

TEST_F(CustomDockTest, FocusGoingIntoTheDockNeverLandsOnTheHiddenQuickActionButton)
{
    // Unbound, the quick-action button is the dock's only button.
    m_Dock->FocusFirstChild();
    // No particular target is demanded here, as there may be none; focus just must not be on this
    // button.
    EXPECT_NE(m_Interface.GetFocusedFrame(), m_Dock->GetQuickActionButton());
    SPlayerProfile profile;
    m_Dock->SetProfile(&profile);
    m_Dock->FocusFirstChild();
    EXPECT_NE(m_Interface.GetFocusedFrame(), m_Dock->GetQuickActionButton());
    // Once a profile is bound there are ring buttons and rows, so focus must have found a place.
    EXPECT_NE(m_Interface.GetFocusedFrame(), nullptr);
}

// The owners' sounds: what plays and whether the dock's event goes on to the page.
struct SDockSoundCase
{
    const char* m_Name;
    uint32_t m_SubCode;
    uint32_t m_Sound;
    // How often the event arrives at the screen: 1 when it is passed on, 0 when it stops at the
    // dock.
    int m_ReachesPage;
};

class DockSoundTest : public CustomDockTest, public testing::WithParamInterface<SDockSoundCase>
{
};

TEST_P(DockSoundTest, TheDockEventPlaysItsSound)
{
    std::vector<uint32_t> played;
    const MenuSoundPlayer player = [&played](uint32_t id) { played.push_back(id); };
    // The handlers receive the player's address and the player writes to played by reference, so
    // both must be in scope while events are fired.
    AddDockSoundHandlers(*m_Dock, &player);
    int reached = 0;
    // The screen lies above the dock, so this counter sees only what the dock's handlers let
    // through.
    m_Screen->AddHandler(CCustomDock::kEventCode, GetParam().m_SubCode, CountEvent, &reached);
    // Fired by hand, so the case needs neither a profile nor a click.
    m_Dock->FireEvent(CCustomDock::kEventCode, GetParam().m_SubCode);
    EXPECT_EQ(played, std::vector<uint32_t>{GetParam().m_Sound});
    EXPECT_EQ(reached, GetParam().m_ReachesPage);
}

INSTANTIATE_TEST_SUITE_P(Events, DockSoundTest,
                         testing::Values(SDockSoundCase{"AssignmentIsConsumed", 0, 3002, 0},
                                         SDockSoundCase{"RefreshGoesOn", 1, 2002, 1}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(CustomDockTest, ChoosingARowPlaysTheAssignmentSoundOnce)
{
    std::vector<uint32_t> played;
    const MenuSoundPlayer player = [&played](uint32_t id) { played.push_back(id); };
    AddDockSoundHandlers(*m_Dock, &player);
    SPlayerProfile profile;
    m_Dock->SetProfile(&profile);
    Choose(5, 2);
    // Unlike DockSoundTest this goes through a real choice. Comparing with a one-element vector
    // fails if selecting slot 5 adds a sound or the assignment plays twice.
    EXPECT_EQ(played, std::vector<uint32_t>{kDockAssignedSound});
}

} // namespace
