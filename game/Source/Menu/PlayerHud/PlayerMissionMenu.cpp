/*
 * Builds one player's HUD out of interface controls and writes game values into them. The
 * constructor sets the viewport, readies the factory and loads the textures before Build, because
 * the controls are made by that factory and take those textures. Controls made through Place are
 * recorded as distances from the HUD's own corner, so a single Layout pass mirrors the same
 * numbers for all four slots and runs again on each Resize. The setters turn values into fills,
 * colours and texts with the helpers of PlayerHudValues, then write them to whichever controls
 * exist. Controls are held as raw pointers and may be null.
 */
#include "Menu/PlayerHud/PlayerMissionMenu.h"

#include "Graphics/Graphics.h"
#include "Interface/Container.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/ProgressBarDesc.h"
#include "Interface/Screen.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;
constexpr float kContainerInset = 0.25f;
constexpr float kDigitStep = 0.7f;
// Handed to SetEdge for both bars.
constexpr float kBarInset = 0.4f;
constexpr float kLabelScale = 0.55f;
constexpr float kRowStep = 1.5f;
constexpr const char* kFrameImage = "Data/Menus/PowerupBox.png";
constexpr const char* kPushToTalkImage = "Data/Menus/push_to_talk.png";
// The order matters twice: each name completes an image's file name in BuildBars, and its index is
// the slot in m_PieceTextures that the image goes to.
constexpr std::array<const char*, Corvath::kEdgePieceCount> kBarPieces{
    "topleft", "topright", "bottomleft", "bottomright", "top", "bottom", "left", "right"};
// Indexed by the clamped slot, in the order top left, top right, bottom left, bottom right.
constexpr std::array<uint32_t, 4> kCornerAnchors{Corvath::ANCHOR_NORTH_WEST, Corvath::ANCHOR_NORTH_EAST,
                                                 Corvath::ANCHOR_SOUTH_WEST, Corvath::ANCHOR_SOUTH_EAST};

// Gives null both for a null frame and for a frame of another type, so one null check by the
// caller covers both.
template <typename Control> Control* As(Corvath::IFrame* frame)
{
    return dynamic_cast<Control*>(frame);
}

// Keeps the slot within kCornerAnchors: 7 becomes 3, while 0 to 3 stay as they are.
uint32_t SlotOf(const uint32_t slot)
{
    return std::min(slot, 3u);
}
} // namespace

// The sides and the anchor are worked out from m_Slot, not from the argument, so they rely on
// m_Slot being declared first and already clamped. Slot 2, for example, gives side X -1, side Y
// -1, the south-west anchor and interface id 0xC002. The setup's clock is dereferenced here and
// must not be null.
CPlayerMissionMenu::CPlayerMissionMenu(const uint32_t slot, const SPlayerHudSetup& setup)
    : m_Slot(SlotOf(slot)), m_SideX(m_Slot == 0 || m_Slot == 2 ? -1.0f : 1.0f),
      m_SideY(m_Slot < 2 ? 1.0f : -1.0f), m_CornerAnchor(kCornerAnchors[m_Slot]),
      m_MaxMoney(setup.m_MaxMoney), m_GameTime(setup.m_GameTime), m_Load(setup.m_Load),
      m_Lithos(setup.m_Lithos), m_Digits(setup.m_Digits),
      m_Interface(std::make_unique<Corvath::CInterface>(*setup.m_Clock, kInterfaceIdBase + m_Slot,
                                                        setup.m_Width, setup.m_Height))
{
    m_Interface->SetScale(kScale);
    // The container does not exist yet, so this only sets the viewport; Build ends with the first
    // real layout.
    Resize(setup.m_Width, setup.m_Height);
    Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // Must come before Build: MakeBar keeps a bar only if the factory makes it as a
    // CTexturedProgressBar.
    factory.SetCreator(Corvath::SLOT_PROGRESS_BAR, Corvath::TexturedCreator(Corvath::SLOT_PROGRESS_BAR));
    factory.SetDefaultFont(m_Lithos.Get());
    LoadTextures(setup.m_Load);
    Build(setup);
    if (m_Screen != nullptr)
    {
        m_Screen->Show(false);
    }
}

// Defined here because the header only declares CInterface, and the unique_ptr needs the full type
// to delete it. Members go in reverse order of declaration, so the interface is destroyed before
// the fonts and textures its controls were given.
CPlayerMissionMenu::~CPlayerMissionMenu() = default;

void CPlayerMissionMenu::LoadTextures(const MenuTextureLoader& load)
{
    // An empty name marks a number without an image; it leaves a null texture and never reaches
    // the loader.
    const auto take = [&load](const std::string& name)
    { return name.empty() ? Corvath::CountedPtr<Corvath::ITexture>() : load(name); };
    for (int32_t kind = 0; kind < kComponentKindCount; ++kind)
    {
        m_Circles[static_cast<size_t>(kind)] = take(ComponentCircleImage(kind));
    }
    for (int32_t action = 0; action < kDockActionCount; ++action)
    {
        m_DockImages[static_cast<size_t>(action)] = take(DockActionImage(action));
    }
    for (int32_t kind = 0; kind < kPowerKindCount; ++kind)
    {
        m_PowerIcons[static_cast<size_t>(kind)] = take(PowerIconImage(kind));
    }
    m_FrameTexture = load(kFrameImage);
    m_PushToTalkTexture = load(kPushToTalkImage);
}

// The viewport goes to the interface before Layout, which asks the interface for its aspect.
void CPlayerMissionMenu::Resize(const int32_t width, const int32_t height)
{
    m_Viewport = HudViewport(m_Slot, width, height);
    m_Interface->SetViewport(m_Viewport.left, m_Viewport.top, m_Viewport.right, m_Viewport.bottom);
    Layout();
}

// The interface is 2 * 8 = 16 units high with its origin in the middle and Y pointing up, so the
// inset container is 15.5 high and its corners lie at Y 7.75 and -7.75. A control 4 down ends up
// at 7.75 - 4 = 3.75 on a top HUD and at -7.75 + 4 = -3.75 on a bottom one.
void CPlayerMissionMenu::Layout()
{
    if (m_Container == nullptr)
    {
        return;
    }
    const float width = 2.0f * kScale * m_Interface->GetAspect();
    const float height = 2.0f * kScale;
    m_Container->SetSize(width - 2.0f * kContainerInset, height - 2.0f * kContainerInset);
    m_Container->SetPosition(kContainerInset - width / 2.0f, height / 2.0f - kContainerInset);
    const float cornerX = m_SideX * m_Container->GetWidth() / 2.0f;
    const float cornerY = m_SideY * m_Container->GetHeight() / 2.0f;
    for (const SPlaced& placed : m_Placed)
    {
        placed.m_Frame->SetPosition(cornerX - m_SideX * placed.m_Inward, cornerY - m_SideY * placed.m_Down);
    }
}

void CPlayerMissionMenu::Build(const SPlayerHudSetup& setup)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    m_Screen = factory.CreateScreen(nullptr);
    // The position and size are placeholders until Layout sets them.
    m_Container = factory.CreateContainer(m_Screen, 0.0f, 0.0f, 1.0f, 1.0f);
    if (m_Container == nullptr)
    {
        return;
    }
    m_Container->SetAnchor(Corvath::ANCHOR_NORTH_WEST);
    BuildMoney(setup);
    BuildDock();
    BuildBars(setup.m_Load);
    m_PushToTalk = MakeImage(3.0f, 3.8f, 1.2f, 1.2f);
    if (m_PushToTalk != nullptr)
    {
        m_PushToTalk->SetTexture(m_PushToTalkTexture.Get());
        m_PushToTalk->SetVisible(false);
    }
    BuildPowerupRows();
    Layout();
}

// Anchoring a control by the HUD's own corner makes its inward and down distances run to its
// nearest edges, whatever its size. A null frame is not recorded, so Layout can use every entry
// unchecked.
Corvath::IFrame* CPlayerMissionMenu::Place(Corvath::IFrame* const frame, const float inward, const float down)
{
    if (frame != nullptr)
    {
        frame->SetAnchor(m_CornerAnchor);
        m_Placed.push_back({frame, inward, down});
    }
    return frame;
}

Corvath::CStaticImage* CPlayerMissionMenu::MakeImage(const float inward, const float down, const float width,
                                                     const float height)
{
    return As<Corvath::CStaticImage>(
        Place(m_Interface->GetFactory()->CreateStaticImage(nullptr, m_Container, 0.0f, 0.0f, width, height),
              inward, down));
}

Corvath::CStaticText* CPlayerMissionMenu::MakeLabel(const float inward, const float down, const float width,
                                                    const float height, const int32_t alignX)
{
    Corvath::SFrameDesc desc;
    desc.m_Font = m_Digits.Get();
    desc.m_AlignX = alignX;
    desc.m_AlignY = 1;
    desc.m_TextScale = kLabelScale;
    return As<Corvath::CStaticText>(
        Place(m_Interface->GetFactory()->CreateStaticText(&desc, m_Container, 0.0f, 0.0f, width, height),
              inward, down));
}

void CPlayerMissionMenu::BuildMoney(const SPlayerHudSetup& setup)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    m_Coin = As<Corvath::CStaticModel>(
        Place(factory.CreateStaticModel(m_Container, 0.0f, 0.0f, 1.0f, 1.0f), 0, 0));
    if (m_Coin != nullptr && setup.m_Coin)
    {
        m_Coin->SetModel(setup.m_Coin.Get());
        m_Coin->PlayAnimation("spin", 0.0f, 1.0f, 1.0f, true);
    }
    const bool left = m_SideX < 0.0f;
    for (size_t i = 0; i < kMoneyDigits; ++i)
    {
        Corvath::SFrameDesc desc;
        desc.m_Font = m_Lithos.Get();
        desc.m_AlignX = 1;
        desc.m_AlignY = 1;
        desc.m_Text = "<0xFFAAAAAA>0";
        // Digit 0 is the millions and must stand leftmost on both sides. On a left HUD it is 1.0
        // inward and the last digit 1 + 0.7 * 6 = 5.2; on a right HUD, where inward runs
        // leftwards, the two swap.
        const float step = static_cast<float>(left ? i : kMoneyDigits - 1 - i);
        m_MoneyDigits[i] = As<Corvath::CStaticText>(
            Place(factory.CreateStaticText(&desc, m_Container, 0.0f, 0.0f, 1.0f, 1.0f),
                  1.0f + kDigitStep * step, 0.0f));
    }
}

void CPlayerMissionMenu::BuildDock()
{
    m_Dock = MakeImage(0.0f, 1.0f, 3.0f, 3.0f);
    if (m_Dock == nullptr)
    {
        return;
    }
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // Shifts the secondary pair away from the HUD's corner: by (1, -0.5) in the top left slot and
    // (-1, 0.5) in the bottom right one.
    const float smallX = -m_SideX;
    const float smallY = -0.5f * m_SideY;
    const std::array<std::array<float, 3>, 4> parts{
        {{0.0f, 0.0f, 1.5f}, {0.0f, 0.0f, 1.5f}, {smallX, smallY, 1.0f}, {smallX, smallY, 1.0f}}};
    for (size_t part = 0; part < parts.size(); ++part)
    {
        // The parts are children of the dock and skip Place, so Layout moves the dock alone.
        // Without a dock all four stay null.
        m_DockParts[part] = As<Corvath::CStaticImage>(factory.CreateStaticImage(
            nullptr, m_Dock, parts[part][0], parts[part][1], parts[part][2], parts[part][2]));
    }
}

void CPlayerMissionMenu::BuildBars(const MenuTextureLoader& load)
{
    // The description carries bare pointers, so this list holds a reference to each texture until
    // both bars are made.
    std::vector<Corvath::CountedPtr<Corvath::ITexture>> held;
    Corvath::SProgressBarDesc desc;
    // A bar is never hovered: it has no hover image.
    std::vector<std::string> states = MenuStateImages("progressbar");
    states.resize(Corvath::STATE_HOVER);
    for (size_t state = 0; state < desc.m_Textures.size() && state < states.size(); ++state)
    {
        held.push_back(load(states[state]));
        desc.m_Textures[state] = held.back().Get();
    }
    for (size_t piece = 0; piece < kBarPieces.size(); ++piece)
    {
        held.push_back(load(std::string("Data/Menus/progressbar_") + kBarPieces[piece] + ".png"));
        desc.m_PieceTextures[piece] = held.back().Get();
    }
    held.push_back(load("Data/Menus/progressbar_fill.png"));
    desc.m_PieceTextures[Corvath::SProgressBarDesc::kFillPiece] = held.back().Get();
    // The bars are 1.5 wide and 10 high, so the battery bar starts right beside the shield bar. It
    // begins one unit further down, which leaves room above it for the shield's number, one unit
    // high.
    m_ShieldBar = MakeBar(desc, 0.0f, 4.0f);
    m_ShieldLabel = MakeLabel(1.5f, 4.0f, 1.2f, 1.0f, 1);
    m_BatteryBar = MakeBar(desc, 1.5f, 5.0f);
    m_BatteryLabel = MakeLabel(3.0f, 5.0f, 1.2f, 1.0f, 1);
}

Corvath::CTexturedProgressBar* CPlayerMissionMenu::MakeBar(const Corvath::SFrameDesc& desc,
                                                           const float inward, const float down)
{
    auto* const bar = As<Corvath::CTexturedProgressBar>(
        Place(m_Interface->GetFactory()->CreateProgressBar(&desc, m_Container, 0.0f, 0.0f, 1.5f, 10.0f),
              inward, down));
    if (bar != nullptr)
    {
        bar->SetEdge(kBarInset);
        bar->SetAlongX(false);
        // From the window's edge: down on the top HUDs, up on the bottom ones.
        bar->SetFillFromStart(m_SideY > 0.0f);
    }
    return bar;
}

void CPlayerMissionMenu::BuildPowerupRows()
{
    const int32_t timerAlign = m_SideX < 0.0f ? 1 : 2;
    for (size_t row = 0; row < m_Rows.size(); ++row)
    {
        const float down = 6.0f + kRowStep * static_cast<float>(row);
        SPowerupRow& controls = m_Rows[row];
        controls.m_Frame = MakeImage(3.0f, down, 1.5f, 1.5f);
        // An icon of 1.0 inside a frame of 1.5 leaves 0.25 on each side, hence the two offsets.
        // The timer begins where the frame ends, at 3.0 + 1.5 = 4.5.
        controls.m_Icon = MakeImage(3.25f, down + 0.25f, 1.0f, 1.0f);
        controls.m_Timer = MakeLabel(4.5f, down, 1.5f, 1.5f, timerAlign);
        if (controls.m_Frame != nullptr)
        {
            controls.m_Frame->SetTexture(m_FrameTexture.Get());
            // All rows are made up front and start hidden.
            controls.m_Frame->SetVisible(false);
        }
        if (controls.m_Icon != nullptr)
        {
            controls.m_Icon->SetVisible(false);
        }
        if (controls.m_Timer != nullptr)
        {
            controls.m_Timer->SetVisible(false);
        }
    }
}

void CPlayerMissionMenu::Update()
{
    m_Interface->Update();
}

void CPlayerMissionMenu::Draw(Corvath::IGraphics& graphics)
{
    // Drawn over the world: the images' clear parts let it show through.
    graphics.SetAlphaBlendEnable(true);
    graphics.SetSrcBlend(kBlendSourceAlpha);
    graphics.SetDestBlend(kBlendInverseSourceAlpha);
    m_Interface->Draw(graphics);
}

void CPlayerMissionMenu::SetVisible(const bool visible)
{
    if (m_Screen == nullptr)
    {
        return;
    }
    if (visible)
    {
        m_Screen->Show(false);
    }
    else
    {
        m_Screen->Hide();
    }
}

// The bar and its label are checked separately, so either one still updates when the other is
// missing.
void CPlayerMissionMenu::ShowBar(Corvath::CTexturedProgressBar* const bar, Corvath::CStaticText* const label,
                                 const float fill, const uint32_t colour, const std::string& text)
{
    if (bar != nullptr)
    {
        bar->SetValue(fill);
        bar->SetFillColor(colour);
    }
    if (label != nullptr)
    {
        label->SetString(text);
    }
}

// The bar gets the limited fill while the label gets the raw value: 50 of 200 fills a quarter of
// the bar. The colour is computed once so that the bar and its number match.
void CPlayerMissionMenu::SetShield(const float value, const float maximum)
{
    const float fill = BarFill(value, maximum);
    const uint32_t colour = ShieldBarColour(fill, m_ShieldHighlighted);
    ShowBar(m_ShieldBar, m_ShieldLabel, fill, colour, ShieldLabel(value, maximum, colour));
}

void CPlayerMissionMenu::SetBattery(const float value, const float maximum)
{
    const float fill = BarFill(value, maximum);
    const uint32_t colour = BatteryBarColour(fill, m_BatteryHighlighted);
    // The label takes no maximum, so 250 of 200 shows a full bar beside the number 250.
    ShowBar(m_BatteryBar, m_BatteryLabel, fill, colour, BatteryLabel(value, colour));
}

void CPlayerMissionMenu::SetShieldState(const bool highlighted, const float value, const float maximum)
{
    // Stored before SetShield, which reads it for the colour; it also holds for later plain
    // SetShield calls until it is changed here.
    m_ShieldHighlighted = highlighted;
    SetShield(value, maximum);
}

void CPlayerMissionMenu::SetBatteryState(const bool highlighted, const float value, const float maximum)
{
    m_BatteryHighlighted = highlighted;
    SetBattery(value, maximum);
}

void CPlayerMissionMenu::SetMoney(const uint32_t amount)
{
    SetMoneyDigits(amount);
}

void CPlayerMissionMenu::SetMoneyDigits(const uint32_t amount)
{
    // The function may be empty, and calling an empty one would throw. The maximum is asked for on
    // each call, so a changed campaign counts from the next amount on.
    const std::optional<uint32_t> maximum = m_MaxMoney ? m_MaxMoney() : std::nullopt;
    const std::array<std::string, kMoneyDigits> texts = MoneyDigitTexts(amount, maximum);
    // Texts and controls share the order, millions first: 1234567 puts 1 in control 0 and 7 in
    // control 6.
    for (size_t i = 0; i < kMoneyDigits; ++i)
    {
        if (m_MoneyDigits[i] != nullptr)
        {
            m_MoneyDigits[i]->SetString(texts[i]);
        }
    }
}

void CPlayerMissionMenu::SetPlayerColor(const uint32_t colour)
{
    for (auto [bar, fill] : {std::pair{m_ShieldBar, kShieldColour}, std::pair{m_BatteryBar, kBatteryColour}})
    {
        if (bar != nullptr)
        {
            // The clearing comes first so that it cannot undo the two colours set after it. The
            // fill returns to its fixed colour until the next SetShield or SetBattery computes one
            // from the value.
            bar->ClearColors();
            bar->SetPartColor(Corvath::STATE_NORMAL, colour);
            bar->SetFillColor(fill);
        }
    }
    if (m_Dock != nullptr)
    {
        m_Dock->SetColor(colour);
    }
    // Kept even when no control took the colour, since GetPlayerColor returns it.
    m_PlayerColour = colour;
}

void CPlayerMissionMenu::ShowPushToTalk(const bool shown)
{
    if (m_PushToTalk != nullptr)
    {
        m_PushToTalk->SetVisible(shown);
    }
}
