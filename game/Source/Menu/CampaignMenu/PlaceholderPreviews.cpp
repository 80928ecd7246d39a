/*
 * Makes controls that hold a place on the menu's screens. Each constructor takes the interface
 * from the parent and puts the control at the origin of the parent's client frame. The two
 * previews share one creation template, which can then move the control into a container.
 */
#include "Menu/CampaignMenu/PlaceholderPreviews.h"

namespace
{
template <typename Control>
Control* CreateUnder(Corvath::IFrame* const container, Corvath::IFrame* const parent, const float width,
                     const float height)
{
    // Checked before the constructor runs, since that reads the parent's interface.
    if (parent == nullptr)
    {
        return nullptr;
    }
    // The constructor has already added the control to the parent, so without a container it stays
    // there.
    auto* const control = new Control(parent, width, height);
    if (container != nullptr)
    {
        // The second AddChild is what moves the control from the parent to the container.
        container->GetClientFrame()->AddChild(control);
    }
    return control;
}

void Adopt(Corvath::IFrame* const parent, Corvath::IFrame* const control)
{
    if (parent != nullptr)
    {
        parent->GetClientFrame()->AddChild(control);
    }
}
} // namespace

CWeaponPreview::CWeaponPreview(Corvath::IFrame* const parent, const float width, const float height)
    : IControl(parent->GetInterface(), nullptr, 0.0f, 0.0f, width, height)
{
    Adopt(parent, this);
}

CWeaponPreview* CWeaponPreview::Create(Corvath::IFrame* const container, Corvath::IFrame* const parent,
                                       const float width, const float height)
{
    return CreateUnder<CWeaponPreview>(container, parent, width, height);
}

CArtifactPreview::CArtifactPreview(Corvath::IFrame* const parent, const float width, const float height)
    : IControl(parent->GetInterface(), nullptr, 0.0f, 0.0f, width, height)
{
    Adopt(parent, this);
}

CArtifactPreview* CArtifactPreview::Create(Corvath::IFrame* const container, Corvath::IFrame* const parent,
                                           const float width, const float height)
{
    return CreateUnder<CArtifactPreview>(container, parent, width, height);
}

CShipTester::CShipTester(Corvath::IFrame* const parent, const float width, const float height)
    : IControl(parent->GetInterface(), nullptr, 0.0f, 0.0f, width, height)
{
    Adopt(parent, this);
}
