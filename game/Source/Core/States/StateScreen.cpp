/*
 * Wraps an interface with a single screen on which text, pictures and progress bars are placed in
 * interface units. The constructor sets the scale, the maker of progress bars and the default font
 * before the screen is created, and the Add methods then hang their controls on m_Screen. Textures
 * are loaded on each call that needs them and held by counted pointers while the control is being
 * set up. Update, Draw and Resize pass straight to the interface.
 */
#include "Core/States/StateScreen.h"

#include "Core/Core.h"
#include "Core/Services/DisplaySize.h"
#include "Core/Services/FontLoading.h"

#include "System/System.h"

#include "Graphics/Font.h"
#include "Graphics/Graphics.h"
#include "Graphics/TextLayout.h"
#include "Graphics/Texture.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ProgressBarDesc.h"
#include "Interface/Screen.h"
#include "Toolbox/CountedPtr.h"

#include <array>

namespace
{
constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
constexpr const char* kFontPage = "Data/Fonts/lithos.png";

// The bar's look: its normal, focused, pressed and disabled backgrounds (a bar is never hovered), the
// eight edge pieces in the toolkit's piece order, then the fill.
constexpr std::array<const char*, 4> kBarStateImages{
    "Data/Menus/progressbar_rotate_normal.png",
    "Data/Menus/progressbar_focus.png",
    "Data/Menus/progressbar_pressed.png",
    "Data/Menus/progressbar_disabled.png",
};
// An image's place here is its index in m_PieceTextures, so the order must stay; the fill comes
// last, at index kEdgePieceCount.
constexpr std::array<const char*, Corvath::kEdgePieceCount + 1> kBarPieceImages{
    "Data/Menus/progressbar_topleft.png",    "Data/Menus/progressbar_topright.png",
    "Data/Menus/progressbar_bottomleft.png", "Data/Menus/progressbar_bottomright.png",
    "Data/Menus/progressbar_top.png",        "Data/Menus/progressbar_bottom.png",
    "Data/Menus/progressbar_left.png",       "Data/Menus/progressbar_right.png",
    "Data/Menus/progressbar_fill.png",
};

// The width of the bar's edge pieces, in interface units.
constexpr float kBarEdge = 0.16666667f;
} // namespace

CStateScreen::CStateScreen(const Corvath::SystemClock& clock, const int32_t deviceWidth,
                           const int32_t deviceHeight)
    : m_Interface(clock, kInterfaceId, deviceWidth, deviceHeight)
{
    // With 12 units from the centre to the top edge and y pointing up, the intro's bar, placed at
    // y = -10, is near the bottom edge at -12.
    m_Interface.SetScale(kScale);
    Corvath::CInterfaceFactory& factory = *m_Interface.GetFactory();
    // Registered before any bar is asked for, since AddProgressBar goes through this factory.
    factory.SetCreator(Corvath::SLOT_PROGRESS_BAR, Corvath::CreateTexturedProgressBar);
    factory.SetDefaultFont(LoadFontWithPage(kFontFile, kFontPage).Get());
    m_Screen = factory.CreateScreen(nullptr);
    m_Screen->Show(false);
}

CStateScreen::~CStateScreen() = default;

void CStateScreen::AddImage(const std::string& fileName, const float x, const float y, const float width,
                            const float height, const uint32_t anchor)
{
    const Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(fileName);
    auto* const image = static_cast<Corvath::CStaticImage*>(
        m_Interface.GetFactory()->CreateStaticImage(nullptr, m_Screen, x, y, width, height));
    // A control the factory did not make is skipped, so a picture can be absent without stopping
    // the state.
    if (image != nullptr)
    {
        image->SetAnchor(anchor);
        image->SetTexture(texture.Get());
    }
}

Corvath::CStaticText* CStateScreen::AddText(const std::string& text, const float x, const float y,
                                            const float width, const float height)
{
    Corvath::SFrameDesc desc;
    desc.m_Text = text;
    desc.m_AlignX = Corvath::kAlignCentre;
    desc.m_AlignY = Corvath::kBlockCentred;
    return static_cast<Corvath::CStaticText*>(
        m_Interface.GetFactory()->CreateStaticText(&desc, m_Screen, x, y, width, height));
}

Corvath::CProgressBar* CStateScreen::AddProgressBar(const float x, const float y, const float width,
                                                    const float height)
{
    // desc carries plain pointers, so held keeps a count on the thirteen textures (4 states and 9
    // pieces) until the bar has been created.
    std::array<Corvath::CountedPtr<Corvath::ITexture>, kBarStateImages.size() + kBarPieceImages.size()> held;
    Corvath::SProgressBarDesc desc;
    for (size_t state = 0; state < kBarStateImages.size(); ++state)
    {
        held[state] = LoadDeviceTexture(kBarStateImages[state]);
        desc.m_Textures[state] = held[state].Get();
    }
    for (size_t piece = 0; piece < kBarPieceImages.size(); ++piece)
    {
        // The four state images fill held[0] to held[3], so piece 0 goes to held[4] and the fill,
        // piece 8, to held[12].
        held[kBarStateImages.size() + piece] = LoadDeviceTexture(kBarPieceImages[piece]);
        desc.m_PieceTextures[piece] = held[kBarStateImages.size() + piece].Get();
    }
    auto* const bar = static_cast<Corvath::CProgressBar*>(
        m_Interface.GetFactory()->CreateProgressBar(&desc, m_Screen, x, y, width, height));
    if (bar != nullptr)
    {
        bar->SetValue(0.0f);
        bar->SetEdge(kBarEdge);
    }
    return bar;
}

void CStateScreen::Update()
{
    m_Interface.Update();
}

void CStateScreen::Draw(Corvath::IGraphics& graphics)
{
    m_Interface.Draw(graphics);
}

void CStateScreen::Resize(const int32_t width, const int32_t height)
{
    // Only the viewport changes; the positions given in interface units are not touched here.
    m_Interface.SetViewport(0, 0, width, height);
}

std::unique_ptr<CStateScreen> MakeStateScreen(const CCore& core)
{
    const SDisplaySize display = DisplaySizeOf(core.GetGraphics(), core.GetConfig());
    // The screen runs on the system's clock, the one that CIntroState updates at its last step.
    return std::make_unique<CStateScreen>(Corvath::CSystem::Instance()->m_Clock, display.width,
                                          display.height);
}
