/*
 * Lays out the filter's check boxes in columns and keeps them in step with the filter the owner
 * passed in by reference. The constructor makes the controls once and hangs static handlers on
 * them with this object as the user pointer, so the object and the filter must outlive the
 * controls' events. A click goes through OnBox into the filter and then to the owner's callback,
 * while pointer events end in ShowHover and change only looks. Open copies the filter into the
 * boxes again, and Close detaches the window but keeps it for the next time.
 */
#include "Menu/CampaignMenu/HubFilterDialog.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

#include <string>
#include <utility>

namespace
{
// In interface units, from the client's centre.
constexpr float kBoxSide = 1.0f;
constexpr float kRowStep = 1.15f;
// Rows go down from here: row 6 lies at 3.5 - 6 * 1.15 = -3.4, clear of the Ok button at -4.6. An
// eighth row would land at -4.55, on the button.
constexpr float kFirstRowY = 3.5f;
constexpr float kTitleY = 4.75f;
// With the marks 1.5 to the left, the outermost mark and box stand at -5.25 and 5.25, so the
// columns are centred as a whole.
constexpr std::array<float, 3> kColumnX{-3.75f, 0.75f, 5.25f};
constexpr float kMarkOffset = 1.5f;
constexpr float kOkY = -4.6f;
constexpr float kOkWidth = 7.5f;
constexpr float kOkHeight = 1.25f;
constexpr int32_t kSecondaryButton = 1;

// What stands at a box's left, in the boxes' order: a letter, an icon, or a letter over an icon.
struct SBoxMark
{
    const char* m_Letter;
    const char* m_Icon;
};
// Indexed by EItemFilterBox, so a change in that enum's order needs the same change here.
constexpr std::array<SBoxMark, kItemFilterBoxes> kMarks{{
    {"E", "Data/Menus/list_socket.png"},
    {"E", "Data/Menus/list_socket.png"},
    {"S", nullptr},
    {"M", nullptr},
    {"L", nullptr},
    {nullptr, "Data/Menus/list_hull.png"},
    {nullptr, "Data/Menus/list_engine.png"},
    {nullptr, "Data/Menus/list_shield.png"},
    {nullptr, "Data/Menus/list_battery.png"},
    {nullptr, "Data/Menus/list_turret.png"},
    {nullptr, "Data/Menus/list_aartifact.png"},
    {nullptr, "Data/Menus/list_partifact.png"},
    {nullptr, "Data/Menus/list_weapon_bullet.png"},
    {nullptr, "Data/Menus/list_weapon_missile.png"},
    {nullptr, "Data/Menus/list_weapon_fireball.png"},
    {nullptr, "Data/Menus/list_weapon_laser.png"},
    {nullptr, "Data/Menus/list_weapon_shock.png"},
    {nullptr, "Data/Menus/list_weapon_wave.png"},
    {nullptr, "Data/Menus/list_weapon_nano.png"},
}};
// The first box of each column: installed state and sizes, the kinds, the weapon types.
constexpr std::array<size_t, 3> kColumnStarts{FILTER_INSTALLED, FILTER_HULL, FILTER_BULLET};

// "list_hull.png" -> "list_hull_sel.png".
std::string SelectedPicture(const std::string& plain)
{
    // A name without ".png" comes back unchanged, and the icon then looks the same with and
    // without the pointer.
    const size_t dot = plain.rfind(".png");
    return dot == std::string::npos ? plain : plain.substr(0, dot) + "_sel.png";
}

// The not-installed box's letter is grey, the others light grey; all white under the pointer.
const char* LetterColour(const EItemFilterBox box, const bool hovered)
{
    // The pointer is tested first, so the grey letter turns white as well.
    if (hovered)
    {
        return MenuColours::kHighlighted;
    }
    return box == FILTER_NOT_INSTALLED ? MenuColours::kDisabled : MenuColours::kNormal;
}
} // namespace

CHubFilterDialog::CHubFilterDialog(const CMenuPageBuilder& builder, SItemFilter& filter,
                                   std::function<void()> changed)
    : m_Filter(filter), m_Changed(std::move(changed))
{
    m_Dialog = builder.AddWindow(nullptr, kWidth, kHeight);
    // Without a window the boxes and Ok stay null and IsOpen stays false, which makes Open and
    // Close do nothing.
    if (m_Dialog == nullptr)
    {
        return;
    }
    m_Dialog->SetName("SortDialog");
    m_Dialog->SetMovable(false);
    Corvath::IFrame* const client = m_Dialog->GetClientFrame();
    builder.AddText(client, MenuColours::kNormal, "Filter", 0.0f, kTitleY, kWidth, 1.0f);
    for (size_t box = 0; box < kItemFilterBoxes; ++box)
    {
        size_t column = kColumnStarts.size() - 1;
        // Walks left from the last column to the one whose first box is not past this box. With
        // starts of 0, 5 and 12, box 7 ends in column 1 as row 2, at y 3.5 - 2.3 = 1.2. The first
        // start must be the lowest box, or the index would run below 0.
        while (box < kColumnStarts[column])
        {
            --column;
        }
        const auto row = static_cast<float>(box - kColumnStarts[column]);
        BuildBox(builder, static_cast<EItemFilterBox>(box), kColumnX[column], kFirstRowY - kRowStep * row);
    }
    m_Ok = builder.AddButton(client, "Ok", 0.0f, kOkY, kOkWidth, kOkHeight);
    if (m_Ok != nullptr)
    {
        m_Ok->AddHandler(Corvath::kButtonCode, 0, OnOk, this);
    }
    m_Dialog->AddHandler(Corvath::kPointerCode, Corvath::POINTER_RELEASED, OnSecondary, this);
}

// Needs m_Dialog to exist. Controls that the box has no mark for stay null, and ShowHover skips
// them.
void CHubFilterDialog::BuildBox(const CMenuPageBuilder& builder, const EItemFilterBox box, const float x,
                                const float y)
{
    const SBoxMark& mark = kMarks[box];
    Corvath::IFrame* const client = m_Dialog->GetClientFrame();
    const float markX = x - kMarkOffset;
    if (mark.m_Icon != nullptr)
    {
        // Plain picture first, "_sel" second: ShowHover picks by that index.
        m_Pictures[box] = {builder.GetLoader()(mark.m_Icon),
                           builder.GetLoader()(SelectedPicture(mark.m_Icon))};
        m_Icons[box] = builder.AddIcon(client, markX - kBoxSide / 2.0f, y, kBoxSide, kBoxSide);
    }
    if (mark.m_Letter != nullptr)
    {
        m_Letters[box] = builder.AddText(client, "", "", markX, y, kBoxSide, kBoxSide);
    }
    Corvath::CCheckBox* const check = builder.AddCheckBox(client, "", x, y, kBoxSide, kBoxSide);
    m_Boxes[box] = check;
    if (check != nullptr)
    {
        // The handlers read this number to learn which box an event came from.
        check->SetUserInt(static_cast<int32_t>(box));
        // Set before OnBox is attached, so the starting state cannot be reported as a change.
        check->SetState(m_Filter.m_Checked[box] ? 1 : 0);
        check->AddHandler(Corvath::kCheckBoxCode, 0, OnBox, this);
        check->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnBoxPointer, this);
        check->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnBoxPointer, this);
    }
    // Gives the letter its text and the icon its first picture; both were made empty above.
    ShowHover(box, false);
}

void CHubFilterDialog::ShowHover(const EItemFilterBox box, const bool hovered)
{
    if (m_Letters[box] != nullptr)
    {
        // The colour is a prefix of the text itself, so a new colour means setting the whole
        // string. A letter control exists only where kMarks has a letter, so the pointer is not
        // null here.
        m_Letters[box]->SetString(LetterColour(box, hovered) + std::string(kMarks[box].m_Letter));
    }
    if (m_Icons[box] != nullptr)
    {
        m_Icons[box]->SetTexture(m_Pictures[box][hovered ? 1 : 0].Get());
    }
}

void CHubFilterDialog::Open(Corvath::IFrame& screen, Corvath::IFrame* const pending)
{
    if (m_Dialog == nullptr || IsOpen())
    {
        return;
    }
    // The filter may have changed since the last time, and the dialog may have closed with the
    // pointer on a box, so both state and hover look are set anew. If SetState raises an event,
    // OnBox finds the filter equal and reports nothing.
    for (size_t box = 0; box < kItemFilterBoxes; ++box)
    {
        if (m_Boxes[box] != nullptr)
        {
            m_Boxes[box]->SetState(m_Filter.m_Checked[box] ? 1 : 0);
        }
        ShowHover(static_cast<EItemFilterBox>(box), false);
    }
    m_Pending = pending;
    Corvath::CDialog::Open(&screen, m_Dialog);
}

bool CHubFilterDialog::Close()
{
    if (!IsOpen())
    {
        return false;
    }
    m_Dialog->RemoveFromParent();
    Corvath::IFrame* const pending = m_Pending;
    // Cleared before the focus moves, so that nothing run by Focus finds the old control here.
    m_Pending = nullptr;
    // When the dialog closes because its screen went away, a hidden control must not take the
    // focus.
    if (pending != nullptr && pending->IsVisible())
    {
        pending->Focus();
    }
    return true;
}

bool CHubFilterDialog::IsOpen() const
{
    // Having a parent is the only record of being open; there is no flag to keep in step.
    return m_Dialog != nullptr && m_Dialog->GetParent() != nullptr;
}

Corvath::IFrame* CHubFilterDialog::GetScreen() const
{
    return IsOpen() ? m_Dialog->GetParent() : nullptr;
}

bool CHubFilterDialog::OnBox(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const self = static_cast<CHubFilterDialog*>(user);
    // A negative number turns into a huge one here, so the single upper bound below rejects it
    // too.
    const auto box = static_cast<size_t>(sender->GetUserInt());
    if (box >= kItemFilterBoxes || self->m_Boxes[box] != sender)
    {
        return false;
    }
    const bool checked = self->m_Boxes[box]->GetState() == 1;
    // An event that brings no change stops here and spares the owner a rebuild of its lists.
    if (self->m_Filter.m_Checked[box] == checked)
    {
        return false;
    }
    // Written before the callback, because the owner reads the filter while it handles the change.
    self->m_Filter.m_Checked[box] = checked;
    if (self->m_Changed)
    {
        self->m_Changed();
    }
    return false;
}

bool CHubFilterDialog::OnBoxPointer(Corvath::IFrame* const sender, const Corvath::SEvent event, void*,
                                    void* const user)
{
    auto* const self = static_cast<CHubFilterDialog*>(user);
    // Only the boxes themselves; whatever lies on them reports with its own sender.
    const auto box = static_cast<size_t>(sender->GetUserInt());
    if (box < kItemFilterBoxes && self->m_Boxes[box] == sender)
    {
        // Only the entered and left codes are attached, so anything but entered means the pointer
        // left.
        self->ShowHover(static_cast<EItemFilterBox>(box), event.m_SubCode == Corvath::POINTER_ENTERED);
    }
    return false;
}

bool CHubFilterDialog::OnOk(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CHubFilterDialog*>(user)->Close();
    return false;
}

bool CHubFilterDialog::OnSecondary(Corvath::IFrame*, Corvath::SEvent, void* const parameter, void* const user)
{
    const auto* const pointer = static_cast<const Corvath::SPointerEvent*>(parameter);
    auto* const self = static_cast<CHubFilterDialog*>(user);
    if (pointer == nullptr || pointer->m_Button != kSecondaryButton || self->m_Ok == nullptr)
    {
        return false;
    }
    // Fires the button's own event instead of calling Close, so both ways out run through OnOk.
    self->m_Ok->FireEvent(Corvath::kButtonCode, 0);
    return true;
}
