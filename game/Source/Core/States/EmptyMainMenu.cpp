/*
 * Passes updating, drawing and resizing straight to one owned screen, which must not be null, as
 * no call checks it.
 */
#include "Core/States/EmptyMainMenu.h"

#include <utility>

CEmptyMainMenu::CEmptyMainMenu(std::unique_ptr<CStateScreen> screen) : m_Screen(std::move(screen))
{
}

void CEmptyMainMenu::Update()
{
    m_Screen->Update();
}

void CEmptyMainMenu::Render(Corvath::IGraphics& graphics)
{
    m_Screen->Draw(graphics);
}

void CEmptyMainMenu::Resize(const int32_t width, const int32_t height)
{
    m_Screen->Resize(width, height);
}
