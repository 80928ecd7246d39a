#pragma once

#include <cstdint>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

// What the main-menu state asks of the main menu it owns.
class IMainMenu
{
public:
    virtual ~IMainMenu() = default;

    virtual void Update() = 0;
    virtual void Render(Corvath::IGraphics& graphics) = 0;
    virtual void Resize(int32_t width, int32_t height) = 0;
    // The lists of the map catalogue: the maps, the campaigns with their saved games, the editor page's.
    virtual void RefreshMapList() = 0;
    virtual void RefreshCampaignLists() = 0;
    virtual void FillEditorLists() = 0;
    // The pointer goes to the menu that covers the main menu, and comes back when it is current again.
    virtual void ReleasePointer() = 0;
    virtual void AttachPointer() = 0;
    virtual void ShowCurrentPage() = 0;
};
