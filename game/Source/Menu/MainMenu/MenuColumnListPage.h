#pragma once

#include <string>

namespace Corvath
{
class CListBox;
class CScreen;
class IFrame;
} // namespace Corvath

class CMenuPageBuilder;

// The body of a main-menu page with a column of buttons left of a titled list (the Profiles and Editor
// pages): the page's header, and below it a container anchored at the page's foot that holds the column
// and, right of it, a group box with the list inside. The page makes its own column between the two steps.
struct SMenuColumnListPage
{
    // In interface units.
    static constexpr float kContainerY = -11.5f;
    static constexpr float kColumnWidth = 8.5f;
    static constexpr float kButtonHeight = 1.25f;
    static constexpr float kRowHeight = 1.25f;
    // Left-aligned captions keep this far from the row's edge.
    static constexpr float kLabelShift = 0.5f;
    static constexpr float kGroupInset = 1.0f;

    // Where the column and the list go: the container, or the page itself when it could not be made.
    Corvath::IFrame* m_Inside = nullptr;
    float m_Width = 0.0f;
    float m_Height = 0.0f;

    // The header (the image of that file) and the container, sized to the interface's scale and aspect.
    static SMenuColumnListPage Make(const CMenuPageBuilder& builder, Corvath::CScreen* page,
                                    const std::string& header);

    // The group box titled title right of the column, as high as the container, and the list in it; either
    // is null when it could not be made (the list then stands in the container).
    struct SList
    {
        Corvath::IFrame* m_Group = nullptr;
        Corvath::CListBox* m_List = nullptr;
    };
    SList AddList(const CMenuPageBuilder& builder, const std::string& title) const;
};
