/*
 * Builds a paged grid of list elements with a preview, a name line and a three by three
 * association display above it. Elements put into the grid container reach m_Entries through its
 * child events, which size them but do not place them; the owner calls Layout afterwards to limit
 * the page, place its entries and refresh the counts. Turning a page goes through Layout too. The
 * preview and the details of the current element are independent of paging and change through
 * SetPreviewModel and SetInfo.
 */
#include "Menu/Controls/ModelList.h"

#include "Core/Services/FontLoading.h"
#include "Menu/MainMenu/MenuColours.h"

#include "Graphics/TextLayout.h"
#include "Interface/Container.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

#include <algorithm>

namespace
{
constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
constexpr const char* kFontPage = "Data/Fonts/lithos.png";
constexpr const char* kRingImage = "Data/Menus/ringmenu.png";
constexpr const char* kValidImage = "Data/Menus/association_valid.png";
constexpr const char* kCurrentImage = "Data/Menus/association_current.png";
constexpr float kGroupEdge = 0.25f;
constexpr float kTextWidth = 20.0f;
constexpr float kNameWidth = 30.0f;
// Row 1, column 1 in the order of CellIndex: 1 * 3 + 1.
constexpr size_t kCentreCell = 4;
// The association bit of each cell, row by row from the top left; the centre is the element itself.
constexpr std::array<uint32_t, 9> kCellBits{8, 4, 2, 16, 0, 1, 32, 64, 128};

size_t CellIndex(const size_t row, const size_t column)
{
    return row * 3 + column;
}
} // namespace

CModelList* CModelList::Create(Corvath::CInterface* const interface, const float width, const float height,
                               const MenuTextureLoader& load)
{
    // The new list has no parent yet, so the caller has to add it to a frame.
    return interface != nullptr ? new CModelList(interface, width, height, load) : nullptr;
}

MenuTextureLoader CModelList::DeviceTextureLoader()
{
    return [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
}

CModelList::CModelList(Corvath::CInterface* const interface, const float width, const float height,
                       const MenuTextureLoader& load)
    : IControl(interface, nullptr, 0.0f, 0.0f, width, height), m_Font(LoadFontWithPage(kFontFile, kFontPage)),
      m_Ring(load(kRingImage)), m_Valid(load(kValidImage)), m_Current(load(kCurrentImage))
{
    m_Type = kTypeCode;
    const CMenuSkin skin(load, nullptr);
    m_Buttons = MakePageButtons(*interface, *this, skin, load, width, height, kMargin);
    ConnectPageButtons(m_Buttons, OnPrevious, OnNext, this);
    BuildGrid(skin);
    BuildPreview();
    BuildAssociation(skin);
    // The count texts are made empty; this first layout fills them, so a new list already reads
    // "Page 1 of 1".
    Layout();
}

CModelList::~CModelList() = default;

// Puts a part of the list under the list itself. GetClientFrame hands out the grid, where children
// are taken for entries, so the qualified call makes sure that an override of AddChild cannot send
// the part there. Null is passed back, which lets callers wrap a factory call and test the result
// once.
Corvath::IFrame* CModelList::AddOwn(Corvath::IFrame* const frame)
{
    if (frame != nullptr)
    {
        IFrame::AddChild(frame);
    }
    return frame;
}

void CModelList::BuildGrid(const CMenuSkin& skin)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    Corvath::SGroupBoxDesc box = skin.GroupBox();
    box.m_Edge = kGroupEdge;
    AddOwn(factory.CreateGroupBox(&box, nullptr, 0.0f, 0.0f, m_Width - 2.0f * kMargin, m_Height));
    // The container has the same place and size as the box made just before, which serves as its
    // background. Entries go into the container, so the box never appears among its children.
    m_Grid = AddOwn(factory.CreateContainer(nullptr, 0.0f, 0.0f, m_Width - 2.0f * kMargin, m_Height));
    if (m_Grid == nullptr)
    {
        return;
    }
    // The two count texts below become children of the grid as well and are reported like the
    // entries; OnChildAdded passes them over because they are not list elements.
    m_Grid->AddHandler(Corvath::kFrameCode, Corvath::FRAME_CHILD_ADDED, OnChildAdded, this);
    m_Grid->AddHandler(Corvath::kFrameCode, Corvath::FRAME_CHILD_REMOVED, OnChildRemoved, this);
    m_Grid->AddHandler(Corvath::kFrameCode, Corvath::FRAME_VISIBILITY_SET, OnEntryHidden, this);
    // The texts end 0.25 inside the right edge of the grid, one line below the other: the first
    // starts 0.25 under the top and is 1 high, so the second starts at 1.25.
    const float right = m_Width * 0.5f - kMargin - 0.25f;
    const float top = m_Height * 0.5f;
    m_ElementsText = MakeListText(
        *m_Interface, m_Grid, "",
        {right, top - 0.25f, kTextWidth, 1.0f, Corvath::ANCHOR_NORTH_EAST, Corvath::kAlignRight});
    m_PageText = MakeListText(
        *m_Interface, m_Grid, "",
        {right, top - 1.25f, kTextWidth, 1.0f, Corvath::ANCHOR_NORTH_EAST, Corvath::kAlignRight});
}

void CModelList::BuildPreview()
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    const float left = kMargin - m_Width * 0.5f;
    const float top = m_Height * 0.5f;
    // The preview is a square whose side is a share of the list's height, set in the top left
    // corner inside the margin.
    const float side = kPreviewShare * m_Height;
    m_Preview = static_cast<Corvath::CStaticModel*>(
        AddOwn(factory.CreateStaticModel(nullptr, left, top, side, side)));
    if (m_Preview != nullptr)
    {
        m_Preview->SetAnchor(Corvath::ANCHOR_NORTH_WEST);
        Corvath::SFrameDesc plain;
        // The substitute image is a child of the preview and has its full size, so it covers the
        // preview whenever it is visible.
        m_NoPreview = static_cast<Corvath::CStaticImage*>(
            factory.CreateStaticImage(&plain, m_Preview, 0.0f, 0.0f, side, side));
    }
    if (m_NoPreview != nullptr)
    {
        m_NoPreview->SetTexture(m_Ring.Get());
        // Hidden at first; a call of SetPreviewModel with null brings it up.
        m_NoPreview->SetVisible(false);
        Corvath::CStaticText* const text =
            MakeListText(*m_Interface, m_NoPreview, "No Preview",
                         {0.0f, 0.0f, side, side, Corvath::ANCHOR_CENTRE, Corvath::kAlignCentre});
        // Without the font the text is still shown, in whatever font it was made with.
        if (text != nullptr && m_Font)
        {
            text->SetFont(m_Font.Get());
        }
    }
    // Made without a parent and then added by AddOwn, since the name belongs to the list and not
    // to the grid. It starts where the preview ends.
    m_NameText = static_cast<Corvath::CStaticText*>(AddOwn(MakeListText(
        *m_Interface, nullptr, "",
        {left + side, top - 0.25f, kNameWidth, 1.0f, Corvath::ANCHOR_NORTH_WEST, Corvath::kAlignLeft})));
}

void CModelList::BuildAssociation(const CMenuSkin& skin)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    Corvath::SGroupBoxDesc box = skin.GroupBox();
    box.m_Edge = kGroupEdge;
    box.m_Anchor = Corvath::ANCHOR_NORTH_WEST;
    // The boxes start hidden and are shown by SetInfo. The images keep their visibility and are
    // switched by giving them a texture or none.
    box.m_Visible = 0;
    Corvath::SFrameDesc plain;
    plain.m_Anchor = Corvath::ANCHOR_NORTH_WEST;
    // The cells begin at the preview's right edge, 2.25 below the top, which clears the name line
    // that ends at 1.25.
    const float left = kMargin - m_Width * 0.5f + kPreviewShare * m_Height;
    const float top = m_Height * 0.5f - 2.25f;
    for (size_t row = 0; row < 3; ++row)
    {
        for (size_t column = 0; column < 3; ++column)
        {
            const float x = left + kCellSide * static_cast<float>(column);
            // y grows upwards, so further rows are subtracted. Cell 5 (row 1, column 2) stands two
            // sides to the right of the first cell and one below it.
            const float y = top - kCellSide * static_cast<float>(row);
            const size_t cell = CellIndex(row, column);
            // Box and image share the same place, and the image is added second.
            m_CellBoxes[cell] = AddOwn(factory.CreateGroupBox(&box, nullptr, x, y, kCellSide, kCellSide));
            m_CellImages[cell] = static_cast<Corvath::CStaticImage*>(
                AddOwn(factory.CreateStaticImage(&plain, nullptr, x, y, kCellSide, kCellSide)));
        }
    }
}

Corvath::IFrame* CModelList::GetClientFrame()
{
    // Falls back to the list when the container could not be made. Elements added then are not
    // recorded as entries, because the child handlers sit on the container.
    return m_Grid != nullptr ? m_Grid : this;
}

Corvath::IFrame* CModelList::GetCellBox(const size_t row, const size_t column) const
{
    // The indices are unsigned, so a negative number passed in becomes a huge one and gives null
    // as well.
    return row < 3 && column < 3 ? m_CellBoxes[CellIndex(row, column)] : nullptr;
}

Corvath::CStaticImage* CModelList::GetCellImage(const size_t row, const size_t column) const
{
    return row < 3 && column < 3 ? m_CellImages[CellIndex(row, column)] : nullptr;
}

void CModelList::Draw(Corvath::IGraphics& graphics)
{
    m_Backing.Draw(graphics, m_Width, m_Height);
}

void CModelList::SetPreviewModel(Corvath::CModel* const model)
{
    if (m_Preview != nullptr)
    {
        m_Preview->SetModel(model);
    }
    if (m_NoPreview != nullptr)
    {
        // Exactly one of the two is meant to be seen: the substitute shows when there is no model
        // and goes when there is one.
        m_NoPreview->SetVisible(model == nullptr);
    }
}

// Shows the name and the association of the current element; the two unnamed sizes are ignored. A
// negative association hides the boxes and clears every image, while 0 shows the boxes with just
// the centre image.
void CModelList::SetInfo(const std::string& name, float, float, const int32_t association)
{
    if (m_NameText != nullptr)
    {
        m_NameText->SetString(std::string(MenuColours::kNormal) + "Current: " + MenuColours::kHighlighted +
                              name);
    }
    for (size_t cell = 0; cell < kCells; ++cell)
    {
        if (m_CellBoxes[cell] != nullptr)
        {
            m_CellBoxes[cell]->SetVisible(association >= 0);
        }
        if (m_CellImages[cell] == nullptr)
        {
            continue;
        }
        // The sign has to be tested first: -1 converted to unsigned has all its bits set and would
        // light every cell around the centre. The bits run anticlockwise from the cell on the
        // right, so 5 = 4 + 1 lights the cells above and to the right of the centre.
        const bool lit = association >= 0 && (static_cast<uint32_t>(association) & kCellBits[cell]) != 0;
        // The centre has no bit of its own, so lit is false there and its image is chosen by
        // position.
        Corvath::ITexture* const image =
            association < 0 ? nullptr
                            : (cell == kCentreCell ? m_Current.Get() : (lit ? m_Valid.Get() : nullptr));
        m_CellImages[cell]->SetTexture(image);
    }
}

float CModelList::CellWidth() const
{
    return (m_Width - 2.0f * kMargin) / static_cast<float>(kColumns);
}

float CModelList::CellHeight() const
{
    // The rows take up just a share of the height. PlacePageEntries builds them up from the bottom
    // edge, which leaves the upper part to the preview and the texts.
    return kGridShare * m_Height / static_cast<float>(kRows);
}

void CModelList::Layout()
{
    // Entries may have been removed since the last call, so the stored page is limited to the last
    // one that exists and written back.
    const SListPage page = SListPage::Of(m_Page, m_Entries.size(), kColumns * kRows);
    m_Page = page.m_Page;
    // The full width goes in together with the margin, although the entries live in the narrower
    // container. The first column then starts at kMargin - m_Width / 2, which is the container's
    // own left edge.
    PlacePageEntries(m_Entries, page,
                     {kColumns, kRows, CellWidth(), CellHeight(), m_Width, m_Height, kMargin});
    if (m_PageText != nullptr)
    {
        m_PageText->SetString(page.PageText());
    }
    if (m_ElementsText != nullptr)
    {
        m_ElementsText->SetString(page.ElementsText(m_Entries.size()));
    }
}

void CModelList::TurnPage(const bool forward)
{
    const SListPage page = SListPage::Of(m_Page, m_Entries.size(), kColumns * kRows);
    // Next and Previous wrap at the ends, so with a single page both give 0 and the layout stays
    // the same.
    m_Page = forward ? page.Next() : page.Previous();
    Layout();
}

bool CModelList::OnChildAdded(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                              void* const user)
{
    auto& list = *static_cast<CModelList*>(user);
    auto* const entry = dynamic_cast<Corvath::CListElement*>(static_cast<Corvath::IFrame*>(parameter));
    // Takes direct children of the grid that are list elements, each once. A second report of the
    // same element would otherwise give it two cells.
    if (sender != list.m_Grid || entry == nullptr ||
        std::find(list.m_Entries.begin(), list.m_Entries.end(), entry) != list.m_Entries.end())
    {
        return false;
    }
    list.m_Entries.push_back(entry);
    // Sized on arrival, but its position and visibility are left alone until the next Layout.
    entry->SetSize(list.CellWidth(), list.CellHeight());
    return false;
}

bool CModelList::OnChildRemoved(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                void* const user)
{
    auto& list = *static_cast<CModelList*>(user);
    // By address: an element being destroyed is no longer a list element when its removal is reported.
    const auto found = std::find_if(list.m_Entries.begin(), list.m_Entries.end(),
                                    [parameter](Corvath::CListElement* entry)
                                    { return static_cast<Corvath::IFrame*>(entry) == parameter; });
    // Removal must be followed here, since m_Entries holds bare pointers and Layout would go on
    // using a destroyed element. The page is not laid out again, so a gap stays until the owner
    // calls Layout.
    if (sender == list.m_Grid && found != list.m_Entries.end())
    {
        list.m_Entries.erase(found);
    }
    return false;
}

bool CModelList::OnEntryHidden(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    const auto& list = *static_cast<const CModelList*>(user);
    // Turning the page hides entries, and one of them may hold the focus. Events for other frames,
    // for entries being shown and for entries without the focus need nothing.
    if (sender == nullptr || sender->GetParent() != list.m_Grid || sender->IsVisible() ||
        !sender->IsFocused())
    {
        return false;
    }
    for (const uint32_t direction :
         {Corvath::FOCUS_DOWN, Corvath::FOCUS_UP, Corvath::FOCUS_RIGHT, Corvath::FOCUS_LEFT})
    {
        // Down is tried first, then up, right and left. Once a move succeeds the entry has lost
        // the focus and the remaining directions are skipped.
        if (sender->IsFocused())
        {
            list.m_Grid->MoveFocus(sender, direction, nullptr);
        }
    }
    return false;
}

bool CModelList::OnPrevious(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // The user pointer is the list itself, as the constructor passed it to ConnectPageButtons.
    static_cast<CModelList*>(user)->TurnPage(false);
    return false;
}

bool CModelList::OnNext(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CModelList*>(user)->TurnPage(true);
    return false;
}
