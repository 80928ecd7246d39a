#pragma once

#include "Core/States/MainMenu.h"
#include "Core/States/StateScreen.h"

#include <memory>

// The main menu while it has no pages: an empty screen of the device's size. With no pages there are no
// lists to fill and nothing for the pointer to point at.
class CEmptyMainMenu : public IMainMenu
{
public:
    explicit CEmptyMainMenu(std::unique_ptr<CStateScreen> screen);

    void Update() override;
    void Render(Corvath::IGraphics& graphics) override;
    void Resize(int32_t width, int32_t height) override;
    void RefreshMapList() override {}
    void RefreshCampaignLists() override {}
    void FillEditorLists() override {}
    void ReleasePointer() override {}
    void AttachPointer() override {}
    void ShowCurrentPage() override {}

private:
    const std::unique_ptr<CStateScreen> m_Screen;
};
