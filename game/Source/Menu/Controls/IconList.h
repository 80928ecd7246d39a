#pragma once

#include "Menu/Controls/BlackBacking.h"
#include "Menu/Controls/ListPaging.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/Texture.h"
#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"
#include "System/FourCC.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Corvath
{
class CInterface;
class CStaticText;
} // namespace Corvath

class CIconListFolder;

// A paged grid of list elements in a tree of folders, under a path bar (the folders from the root to the
// open one; choosing one goes back up to it) and an information area (page and element counts, the name
// and size of what is pointed at). The owner makes subfolders, fills folders with list elements made with
// a folder as their parent, and calls Layout; choosing a folder's element opens it at its first page, "<"
// and ">" turn the open folder's pages, wrapping at the ends.
class CIconList : public Corvath::IControl
{
public:
    static constexpr uint32_t kTypeCode = Corvath::MakeFourCC('i', 'l', 's', 't');
    static constexpr size_t kColumns = 10;
    static constexpr size_t kRows = 6;
    static constexpr float kMargin = 1.25f;
    static constexpr float kPathStep = 2.1f;
    static constexpr float kPathSide = 2.0f;

    // Null without an interface; otherwise a new list under no parent (the owner adds it).
    static CIconList* Create(Corvath::CInterface* interface, float width, float height,
                             const MenuTextureLoader& load = DeviceTextureLoader());
    CIconList(Corvath::CInterface* interface, float width, float height, const MenuTextureLoader& load);
    ~CIconList() override;

    void Draw(Corvath::IGraphics& graphics) override;

    // Shows the open folder's page, the path to it and the counts.
    void Layout();
    // A folder of this list that is not open already opens at its first page.
    void OpenFolder(CIconListFolder* folder);
    // The name of what is pointed at; the sizes are not shown, and the size text goes.
    void SetInfo(const std::string& name, float sizeX, float sizeY);

    static MenuTextureLoader DeviceTextureLoader();

    CIconListFolder* GetRoot() const { return m_Root; }
    CIconListFolder* GetOpenFolder() const { return m_Open; }
    size_t GetColumns() const { return kColumns; }
    size_t GetRows() const { return kRows; }
    // Whole units.
    int32_t GetMargin() const { return static_cast<int32_t>(kMargin); }
    size_t GetPage() const { return m_Page; }
    Corvath::IFrame* GetPreviousButton() const { return m_Buttons.m_Previous; }
    Corvath::IFrame* GetNextButton() const { return m_Buttons.m_Next; }
    Corvath::CStaticText* GetPageText() const { return m_PageText; }
    Corvath::CStaticText* GetElementsText() const { return m_ElementsText; }
    Corvath::CStaticText* GetNameText() const { return m_NameText; }
    Corvath::CStaticText* GetSizeText() const { return m_SizeText; }

    // Where folders live and where their path elements go; the look of both elements of a folder.
    Corvath::IFrame* GetView() const;
    Corvath::IFrame* GetPathBar() const;
    const Corvath::SListElementDesc& ElementLook() const { return m_ElementLook; }

private:
    void BuildBoxes(const CMenuSkin& skin);
    void BuildTexts(Corvath::IFrame& info);
    void LayoutPath();
    void TurnPage(bool forward);

    static bool OnPrevious(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnNext(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    size_t m_Page = 0;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, Corvath::kControlStateCount> m_ElementImages;
    Corvath::SListElementDesc m_ElementLook;
    SPageButtons m_Buttons;
    Corvath::IFrame* m_PathBox = nullptr;
    Corvath::IFrame* m_InfoBox = nullptr;
    Corvath::IFrame* m_ViewBox = nullptr;
    Corvath::CStaticText* m_PageText = nullptr;
    Corvath::CStaticText* m_ElementsText = nullptr;
    Corvath::CStaticText* m_NameText = nullptr;
    Corvath::CStaticText* m_SizeText = nullptr;
    CIconListFolder* m_Root = nullptr;
    CIconListFolder* m_Open = nullptr;
    CBlackBacking m_Backing;
};
