#pragma once

#include "Menu/Controls/BlackBacking.h"
#include "Menu/Controls/ListPaging.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "Interface/Frame.h"
#include "System/FourCC.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{
class CInterface;
class CListElement;
class CModel;
class CStaticImage;
class CStaticModel;
class CStaticText;
} // namespace Corvath

// A paged grid of list elements under a 3D preview and an information area: the name of what the owner
// points at and a 3 x 3 grid of the neighbours it joins. The owner makes list elements with the list as
// their parent (they land in the grid and are sized to a cell) and calls Layout after adding or removing
// them; "<" and ">" turn the pages, wrapping at the ends. The list knows nothing of what its elements
// stand for.
class CModelList : public Corvath::IControl
{
public:
    static constexpr uint32_t kTypeCode = Corvath::MakeFourCC('m', 'l', 's', 't');
    static constexpr size_t kColumns = 10;
    static constexpr size_t kRows = 6;
    static constexpr float kMargin = 1.25f;
    // Of the list's height: the grid's share and the preview's side.
    static constexpr float kGridShare = 0.7f;
    static constexpr float kPreviewShare = 0.3f;
    static constexpr float kCellSide = 1.75f;

    // Null without an interface; otherwise a new list under no parent (the owner adds it).
    static CModelList* Create(Corvath::CInterface* interface, float width, float height,
                              const MenuTextureLoader& load = DeviceTextureLoader());
    CModelList(Corvath::CInterface* interface, float width, float height, const MenuTextureLoader& load);
    ~CModelList() override;

    // The grid: list elements made with the list as parent go there.
    Corvath::IFrame* GetClientFrame() override;
    void Draw(Corvath::IGraphics& graphics) override;

    // Shows the model; null shows the ring picture with "No Preview".
    void SetPreviewModel(Corvath::CModel* model);
    // The name of what is pointed at, and its neighbours: bit 8 top left, 4 top, 2 top right, 16 left,
    // 1 right, 32 bottom left, 64 bottom, 128 bottom right; a negative association hides the grid. The two
    // sizes are not shown.
    void SetInfo(const std::string& name, float sizeX, float sizeY, int32_t association);
    // Places the current page and writes the page texts.
    void Layout();

    static MenuTextureLoader DeviceTextureLoader();

    size_t GetPage() const { return m_Page; }
    const std::vector<Corvath::CListElement*>& GetEntries() const { return m_Entries; }
    Corvath::IFrame* GetPreviousButton() const { return m_Buttons.m_Previous; }
    Corvath::IFrame* GetNextButton() const { return m_Buttons.m_Next; }
    Corvath::CStaticText* GetPageText() const { return m_PageText; }
    Corvath::CStaticText* GetElementsText() const { return m_ElementsText; }
    Corvath::CStaticText* GetNameText() const { return m_NameText; }
    Corvath::CStaticModel* GetPreview() const { return m_Preview; }
    Corvath::CStaticImage* GetNoPreview() const { return m_NoPreview; }
    // Row 0 at the top; null out of range.
    Corvath::IFrame* GetCellBox(size_t row, size_t column) const;
    Corvath::CStaticImage* GetCellImage(size_t row, size_t column) const;

private:
    static constexpr size_t kCells = 9;

    void BuildGrid(const CMenuSkin& skin);
    void BuildPreview();
    void BuildAssociation(const CMenuSkin& skin);
    Corvath::IFrame* AddOwn(Corvath::IFrame* frame);
    float CellWidth() const;
    float CellHeight() const;
    void TurnPage(bool forward);

    static bool OnChildAdded(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnChildRemoved(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnEntryHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPrevious(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnNext(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    size_t m_Page = 0;
    std::vector<Corvath::CListElement*> m_Entries;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    Corvath::CountedPtr<Corvath::ITexture> m_Ring;
    Corvath::CountedPtr<Corvath::ITexture> m_Valid;
    Corvath::CountedPtr<Corvath::ITexture> m_Current;
    SPageButtons m_Buttons;
    Corvath::IFrame* m_Grid = nullptr;
    Corvath::CStaticText* m_PageText = nullptr;
    Corvath::CStaticText* m_ElementsText = nullptr;
    Corvath::CStaticModel* m_Preview = nullptr;
    Corvath::CStaticImage* m_NoPreview = nullptr;
    Corvath::CStaticText* m_NameText = nullptr;
    std::array<Corvath::IFrame*, kCells> m_CellBoxes{};
    std::array<Corvath::CStaticImage*, kCells> m_CellImages{};
    CBlackBacking m_Backing;
};
