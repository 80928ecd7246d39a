#pragma once

#include "Menu/MainMenu/MenuSkin.h"
#include "Menu/MainMenu/MenuViewport.h"
#include "Menu/PlayerHud/PlayerHudValues.h"
#include "Player/PlayerHud.h"

#include "Graphics/Font.h"
#include "Graphics/Model.h"
#include "Graphics/Texture.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvath
{
class CInterface;
class CScreen;
class CStaticImage;
class CStaticModel;
class CStaticText;
class CTexturedProgressBar;
class IFrame;
class IGraphics;
class SystemClock;
} // namespace Corvath

// What a HUD is made with.
struct SPlayerHudSetup
{
    const Corvath::SystemClock* m_Clock = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    // Reads the HUD's images by name.
    MenuTextureLoader m_Load;
    Corvath::CountedPtr<Corvath::CFont> m_Lithos;
    Corvath::CountedPtr<Corvath::CFont> m_Digits;
    // The spinning coin; none shows no coin.
    Corvath::CountedPtr<Corvath::CModel> m_Coin;
    // The current campaign's maximum money; none (or no function) without a campaign.
    std::function<std::optional<uint32_t>()> m_MaxMoney;
    // The game clock's time in seconds, on which powerups end; without it every powerup shows 0 left.
    std::function<double()> m_GameTime;
};

// The head-up display of one local player in its quarter of the window: a coin and seven money digits,
// the action dock, shield and battery bars with their numbers, a push-to-talk icon and a column of up to
// 100 active powerups. One interface of scale 8 per player.
class CPlayerMissionMenu final : public IPlayerMissionMenu
{
public:
    static constexpr uint32_t kInterfaceIdBase = 0xC000;
    static constexpr float kScale = 8.0f;
    static constexpr size_t kPowerupRows = 100;
    static constexpr uint32_t kShieldColour = 0xFF00FF00u;
    static constexpr uint32_t kBatteryColour = 0xFF33AAFFu;

    // Slots past 3 are taken as 3.
    CPlayerMissionMenu(uint32_t slot, const SPlayerHudSetup& setup);
    ~CPlayerMissionMenu() override;
    CPlayerMissionMenu(const CPlayerMissionMenu&) = delete;
    CPlayerMissionMenu& operator=(const CPlayerMissionMenu&) = delete;

    void Resize(int32_t width, int32_t height);
    void Update() override;
    void Draw(Corvath::IGraphics& graphics) override;
    void SetVisible(bool visible) override;

    void SetShield(float value, float maximum) override;
    void SetBattery(float value, float maximum) override;
    // The bar turns white while the flag is set.
    void SetShieldState(bool highlighted, float value, float maximum) override;
    void SetBatteryState(bool highlighted, float value, float maximum) override;
    void SetMoney(uint32_t amount) override;
    // The seven digits of the amount's last seven places, olive once it reaches the campaign's maximum.
    void SetMoneyDigits(uint32_t amount);
    void SetPlayerColor(uint32_t colour) override;
    // The powerup frames, at most 0xA0 opaque.
    void SetTint(uint32_t colour) override;
    // The dock takes the colour once the readiness reaches 1, else white.
    void SetDockReadiness(float readiness, uint32_t colour) override;
    // Dock actions 0 to 11; secondary -1 for none. A weapon group (1 to 6) or the ability (8) of the
    // player's ship shows its component's icon on its kind's circle, every other action its own image.
    void SetDockIcons(const CPlayer& player, int32_t primary, int32_t secondary) override;
    void ShowPushToTalk(bool shown) override;
    // A powerup past the hundred rows is not listed; the HUD points at the ship's own record while listed.
    void AddPowerup(const CPowerEffect& powerup) override;
    void RemovePowerup(const CPowerEffect& powerup) override;
    void UpdatePowerupTimers() override;

    Corvath::CInterface& GetInterface() const { return *m_Interface; }
    const SMenuViewport& GetViewport() const { return m_Viewport; }
    uint32_t GetSlot() const { return m_Slot; }
    uint32_t GetPlayerColor() const { return m_PlayerColour; }
    size_t GetPowerupCount() const { return m_Powerups.size(); }
    Corvath::CScreen* GetScreen() const { return m_Screen; }
    Corvath::CTexturedProgressBar* GetShieldBar() const { return m_ShieldBar; }
    Corvath::CTexturedProgressBar* GetBatteryBar() const { return m_BatteryBar; }
    Corvath::CStaticText* GetShieldLabel() const { return m_ShieldLabel; }
    Corvath::CStaticText* GetBatteryLabel() const { return m_BatteryLabel; }
    Corvath::CStaticText* GetMoneyDigit(size_t index) const;
    Corvath::CStaticImage* GetDock() const { return m_Dock; }
    // 0 primary backdrop, 1 primary icon, 2 secondary backdrop, 3 secondary icon.
    Corvath::CStaticImage* GetDockPart(size_t part) const;
    Corvath::CStaticImage* GetPushToTalk() const { return m_PushToTalk; }
    Corvath::CStaticModel* GetCoin() const { return m_Coin; }
    Corvath::CStaticImage* GetPowerupFrame(size_t row) const;
    Corvath::CStaticImage* GetPowerupIcon(size_t row) const;
    Corvath::CStaticText* GetPowerupTimer(size_t row) const;

private:
    struct SPowerupRow
    {
        Corvath::CStaticImage* m_Frame = nullptr;
        Corvath::CStaticImage* m_Icon = nullptr;
        Corvath::CStaticText* m_Timer = nullptr;
    };
    // A control of the container and where it sits inward from the HUD's corner.
    struct SPlaced
    {
        Corvath::IFrame* m_Frame = nullptr;
        float m_Inward = 0.0f;
        float m_Down = 0.0f;
    };

    void LoadTextures(const MenuTextureLoader& load);
    void Build(const SPlayerHudSetup& setup);
    void BuildMoney(const SPlayerHudSetup& setup);
    void BuildDock();
    void BuildBars(const MenuTextureLoader& load);
    void BuildPowerupRows();
    Corvath::CTexturedProgressBar* MakeBar(const Corvath::SFrameDesc& desc, float inward, float down);
    Corvath::CStaticText* MakeLabel(float inward, float down, float width, float height, int32_t alignX);
    Corvath::CStaticImage* MakeImage(float inward, float down, float width, float height);
    Corvath::IFrame* Place(Corvath::IFrame* frame, float inward, float down);
    void Layout();
    void ShowBar(Corvath::CTexturedProgressBar* bar, Corvath::CStaticText* label, float fill, uint32_t colour,
                 const std::string& text);
    void SetRow(size_t row, Corvath::ITexture* icon);
    Corvath::ITexture* DockTexture(int32_t action) const;
    Corvath::ITexture* PowerTexture(int32_t kind) const;
    Corvath::ITexture* CircleTexture(int32_t kind) const;
    // The component's icon, read once by name; null without one.
    Corvath::ITexture* IconTexture(const std::string& name);

    const uint32_t m_Slot;
    const float m_SideX;
    const float m_SideY;
    const uint32_t m_CornerAnchor;
    std::function<std::optional<uint32_t>()> m_MaxMoney;
    std::function<double()> m_GameTime;
    MenuTextureLoader m_Load;
    Corvath::CountedPtr<Corvath::CFont> m_Lithos;
    Corvath::CountedPtr<Corvath::CFont> m_Digits;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, kComponentKindCount> m_Circles;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, kDockActionCount> m_DockImages;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, kPowerKindCount> m_PowerIcons;
    Corvath::CountedPtr<Corvath::ITexture> m_FrameTexture;
    Corvath::CountedPtr<Corvath::ITexture> m_PushToTalkTexture;
    std::map<std::string, Corvath::CountedPtr<Corvath::ITexture>> m_ComponentIcons;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    SMenuViewport m_Viewport;
    Corvath::CScreen* m_Screen = nullptr;
    Corvath::IFrame* m_Container = nullptr;
    std::vector<SPlaced> m_Placed;
    Corvath::CStaticModel* m_Coin = nullptr;
    std::array<Corvath::CStaticText*, kMoneyDigits> m_MoneyDigits{};
    Corvath::CStaticImage* m_Dock = nullptr;
    std::array<Corvath::CStaticImage*, 4> m_DockParts{};
    Corvath::CTexturedProgressBar* m_ShieldBar = nullptr;
    Corvath::CStaticText* m_ShieldLabel = nullptr;
    Corvath::CTexturedProgressBar* m_BatteryBar = nullptr;
    Corvath::CStaticText* m_BatteryLabel = nullptr;
    Corvath::CStaticImage* m_PushToTalk = nullptr;
    std::array<SPowerupRow, kPowerupRows> m_Rows{};
    std::vector<const CPowerEffect*> m_Powerups;
    bool m_ShieldHighlighted = false;
    bool m_BatteryHighlighted = false;
    uint32_t m_PlayerColour = 0xFFFFFFFFu;
};
