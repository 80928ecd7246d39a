/*
 * Builds an icon list out of page buttons, three stacked boxes and a tree of folders, and shows
 * one page of one folder at a time. OpenFolder and TurnPage change the stored folder and page and
 * then call Layout, which has the open folder place its entries, takes back the page number it
 * settled on, and refreshes the counts and the path bar. A folder does not ask for a layout when
 * entries arrive, so the owner calls Layout after filling it.
 */
#include "Menu/Controls/IconList.h"

#include "Core/Services/FontLoading.h"
#include "Menu/Controls/IconListFolder.h"
#include "Menu/MainMenu/MenuColours.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr float kGroupEdge = 0.25f;
constexpr float kBarHeight = 2.5f;
constexpr float kTextWidth = 20.0f;
constexpr float kNameWidth = 30.0f;
} // namespace

CIconList* CIconList::Create(Corvath::CInterface* const interface, const float width, const float height,
                             const MenuTextureLoader& load)
{
    return interface != nullptr ? new CIconList(interface, width, height, load) : nullptr;
}

MenuTextureLoader CIconList::DeviceTextureLoader()
{
    return [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
}

CIconList::CIconList(Corvath::CInterface* const interface, const float width, const float height,
                     const MenuTextureLoader& load)
    : IControl(interface, nullptr, 0.0f, 0.0f, width, height)
{
    m_Type = kTypeCode;
    const std::vector<std::string> images = MenuStateImages("listelement");
    for (size_t state = 0; state < images.size() && state < m_ElementImages.size(); ++state)
    {
        m_ElementImages[state] = load(images[state]);
        // The look holds bare pointers while m_ElementImages holds the references, so the textures
        // stay alive for folders made long after this constructor.
        m_ElementLook.m_Textures[state] = m_ElementImages[state].Get();
    }
    const CMenuSkin skin(load, nullptr);
    m_Buttons = MakePageButtons(*interface, *this, skin, load, width, height, kMargin);
    ConnectPageButtons(m_Buttons, OnPrevious, OnNext, this);
    BuildBoxes(skin);
    // The root comes last because its constructor uses the view, the path bar and the element
    // look. Without a view there is no root, and m_Open stays null, which Layout and TurnPage
    // check for.
    if (Corvath::IFrame* const view = GetView())
    {
        m_Root = new CIconListFolder(*this, nullptr, view->GetWidth(), view->GetHeight());
        // A folder hides itself before it joins the view, so the root has to be shown here.
        m_Root->SetVisible(true);
        m_Open = m_Root;
    }
}

CIconList::~CIconList() = default;

void CIconList::BuildBoxes(const CMenuSkin& skin)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    Corvath::SGroupBoxDesc box = skin.GroupBox();
    box.m_Edge = kGroupEdge;
    // The boxes stack from the top down without gaps. In a list 20 high, the path bar spans 10 to
    // 7.5, the information box 7.5 to 5, and the view the remaining 15 units, centred at -2.5. The
    // max keeps the view's height from going negative in a list lower than two bars.
    const float width = m_Width - 2.0f * kMargin;
    const float top = m_Height * 0.5f;
    m_PathBox = factory.CreateGroupBox(&box, this, 0.0f, top - kBarHeight * 0.5f, width, kBarHeight);
    m_InfoBox = factory.CreateGroupBox(&box, this, 0.0f, top - kBarHeight * 1.5f, width, kBarHeight);
    m_ViewBox = factory.CreateGroupBox(&box, this, 0.0f, -kBarHeight, width,
                                       std::max(m_Height - 2.0f * kBarHeight, 0.0f));
    if (m_InfoBox != nullptr)
    {
        BuildTexts(*m_InfoBox);
    }
}

void CIconList::BuildTexts(Corvath::IFrame& info)
{
    // Positions count from the centre of the information box, so half - kMargin lies one margin in
    // from its right end and kMargin - half one margin in from its left end. The strings are
    // placeholders: Layout replaces the two on the right, and SetInfo replaces the name and hides
    // the scale.
    const float half = info.GetWidth() * 0.5f;
    const std::string grey = MenuColours::kNormal;
    using Corvath::ANCHOR_NORTH_EAST;
    using Corvath::ANCHOR_NORTH_WEST;
    m_PageText =
        MakeListText(*m_Interface, &info, grey + "Page Information",
                     {half - kMargin, 0.0f, kTextWidth, 1.0f, ANCHOR_NORTH_EAST, Corvath::kAlignRight});
    m_ElementsText =
        MakeListText(*m_Interface, &info, grey + "Element Information",
                     {half - kMargin, 1.0f, kTextWidth, 1.0f, ANCHOR_NORTH_EAST, Corvath::kAlignRight});
    m_NameText =
        MakeListText(*m_Interface, &info, grey + "Element Name",
                     {kMargin - half, 1.0f, kNameWidth, 1.0f, ANCHOR_NORTH_WEST, Corvath::kAlignLeft});
    m_SizeText =
        MakeListText(*m_Interface, &info, grey + "Element Scale",
                     {kMargin - half, 0.0f, kNameWidth, 1.0f, ANCHOR_NORTH_WEST, Corvath::kAlignLeft});
}

Corvath::IFrame* CIconList::GetView() const
{
    return m_ViewBox != nullptr ? m_ViewBox->GetClientFrame() : nullptr;
}

Corvath::IFrame* CIconList::GetPathBar() const
{
    return m_PathBox != nullptr ? m_PathBox->GetClientFrame() : nullptr;
}

void CIconList::Draw(Corvath::IGraphics& graphics)
{
    m_Backing.Draw(graphics, m_Width, m_Height);
}

void CIconList::Layout()
{
    if (m_Open == nullptr)
    {
        return;
    }
    // Only the open folder shows in the view.
    Corvath::IFrame* const view = GetView();
    for (size_t child = 0; view != nullptr && child < view->GetChildCount(); ++child)
    {
        Corvath::IFrame* const frame = view->GetChild(child);
        frame->SetVisible(frame == m_Open);
    }
    // PlacePage limits the page to those that exist, and the result must be stored. If a folder
    // shrinks from 130 entries to 60 while page index 2 is showing, m_Page becomes 0.
    const SListPage page = m_Open->PlacePage(m_Page);
    m_Page = page.m_Page;
    if (m_PageText != nullptr)
    {
        m_PageText->SetString(page.PageText());
    }
    if (m_ElementsText != nullptr)
    {
        m_ElementsText->SetString(page.ElementsText(m_Open->GetEntryCount()));
    }
    LayoutPath();
}

// The path elements of the folders from the root to the open one, from the bar's left end; every other
// path element is hidden.
void CIconList::LayoutPath()
{
    Corvath::IFrame* const bar = GetPathBar();
    if (bar == nullptr)
    {
        return;
    }
    std::vector<CIconListFolder*> chain;
    for (CIconListFolder* folder = m_Open; folder != nullptr; folder = folder->GetParentFolder())
    {
        // The walk goes from the open folder up to the root, so inserting at the front leaves the
        // root first.
        chain.insert(chain.begin(), folder);
    }
    // The bar holds the path elements of all the list's folders, so hiding them first clears those
    // of deeper folders after a step back up.
    for (size_t child = 0; child < bar->GetChildCount(); ++child)
    {
        bar->GetChild(child)->SetVisible(false);
    }
    for (size_t k = 0; k < chain.size(); ++k)
    {
        Corvath::CListElement* const element = chain[k]->GetPathElement();
        if (element == nullptr)
        {
            continue;
        }
        element->SetSize(kPathSide, kPathSide);
        element->SetAnchor(Corvath::ANCHOR_WEST);
        // Each step is 2.1 for an element 2.0 wide, which leaves a gap of 0.1; the third folder (k
        // = 2) starts 4.2 from the left end. A folder without a path element still uses up its
        // step.
        element->SetPosition(-bar->GetWidth() * 0.5f + kPathStep * static_cast<float>(k), 0.0f);
        element->SetVisible(true);
    }
}

void CIconList::OpenFolder(CIconListFolder* const folder)
{
    // Choosing the folder that is already open must not throw the user back to its first page. A
    // folder of another list is refused because its frame is not in this view.
    if (folder == nullptr || &folder->GetList() != this || folder == m_Open)
    {
        return;
    }
    m_Open = folder;
    m_Page = 0;
    Layout();
}

void CIconList::SetInfo(const std::string& name, float, float)
{
    if (m_NameText != nullptr)
    {
        m_NameText->SetString(std::string(MenuColours::kNormal) + "Current: " + MenuColours::kHighlighted +
                              name);
    }
    if (m_SizeText != nullptr)
    {
        m_SizeText->SetVisible(false);
    }
}

void CIconList::TurnPage(const bool forward)
{
    if (m_Open == nullptr)
    {
        return;
    }
    // The range is worked out afresh, as entries may have come or gone since the last layout. With
    // 61 entries and page index 1 there are two pages, so going forward wraps to 0.
    const SListPage page = SListPage::Of(m_Page, m_Open->GetEntryCount(), kColumns * kRows);
    m_Page = forward ? page.Next() : page.Previous();
    Layout();
}

bool CIconList::OnPrevious(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CIconList*>(user)->TurnPage(false);
    return false;
}

bool CIconList::OnNext(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CIconList*>(user)->TurnPage(true);
    return false;
}
