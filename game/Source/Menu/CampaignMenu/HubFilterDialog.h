#pragma once

#include "Menu/CampaignMenu/ItemFilter.h"

#include "Interface/Frame.h"

#include "Graphics/Texture.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <functional>

namespace Corvath
{
class CCheckBox;
class CDialog;
class CStaticImage;
class CStaticText;
struct SEvent;
} // namespace Corvath

class CMenuPageBuilder;

// The item lists' filter dialog, "SortDialog", 15 x 13, titled "Filter": one check box per filter box in
// three columns (installed state and sizes; the kinds; the weapon types), each with its letter or icon at its
// left, and "Ok" at the bottom, which closes it, as a secondary release on the dialog does. The pointer over
// a box turns its letter white and its icon to the "_sel" picture. Every change of a box is written into the
// filter and reported to the owner. The dialog has no parent until it opens on a screen.
class CHubFilterDialog
{
public:
    static constexpr float kWidth = 15.0f;
    static constexpr float kHeight = 13.0f;

    CHubFilterDialog(const CMenuPageBuilder& builder, SItemFilter& filter, std::function<void()> changed);
    CHubFilterDialog(const CHubFilterDialog&) = delete;
    CHubFilterDialog& operator=(const CHubFilterDialog&) = delete;

    // Opens the dialog on the screen with its boxes as the filter holds them; the pending control gets the
    // focus back when it closes. Nothing while it is open.
    void Open(Corvath::IFrame& screen, Corvath::IFrame* pending);
    // False when it was not open.
    bool Close();
    bool IsOpen() const;
    // The screen the open dialog lies on; null when closed.
    Corvath::IFrame* GetScreen() const;

    Corvath::CDialog* GetDialog() const { return m_Dialog; }
    Corvath::CCheckBox* GetBox(EItemFilterBox box) const { return m_Boxes[box]; }
    // A box's letter or icon; null where the box has none.
    Corvath::CStaticText* GetLetter(EItemFilterBox box) const { return m_Letters[box]; }
    Corvath::CStaticImage* GetIcon(EItemFilterBox box) const { return m_Icons[box]; }
    Corvath::IFrame* GetOk() const { return m_Ok; }

private:
    void BuildBox(const CMenuPageBuilder& builder, EItemFilterBox box, float x, float y);
    void ShowHover(EItemFilterBox box, bool hovered);
    static bool OnBox(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnBoxPointer(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnOk(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSecondary(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    SItemFilter& m_Filter;
    const std::function<void()> m_Changed;
    Corvath::CDialog* m_Dialog = nullptr;
    Corvath::IFrame* m_Ok = nullptr;
    Corvath::IFrame* m_Pending = nullptr;
    std::array<Corvath::CCheckBox*, kItemFilterBoxes> m_Boxes{};
    std::array<Corvath::CStaticText*, kItemFilterBoxes> m_Letters{};
    std::array<Corvath::CStaticImage*, kItemFilterBoxes> m_Icons{};
    // Each icon's plain and "_sel" picture, read when the dialog is made.
    std::array<std::array<Corvath::CountedPtr<Corvath::ITexture>, 2>, kItemFilterBoxes> m_Pictures;
};
