#pragma once

#include "Menu/MainMenu/MenuSkin.h"
#include "Menu/MainMenu/MenuViewport.h"
#include "Mission/MissionDrawing.h"
#include "Mission/MissionServices.h"
#include "Network/MissionMenuNetwork.h"
#include "Player/PlayerHud.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "Math/Vector3.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{
class CGameTimer;
class CInterface;
class CPopup;
class CStaticImage;
class CStaticText;
class SystemClock;
struct SEvent;
} // namespace Corvath

class CGame;

// The overlay drawn over the whole window during a mission: the mission's authored elements placed on a
// centred 4:3 area (texts, variable values, timer countdowns, boxes and object health bars), a backdrop
// strip in each present player's corner, an off-screen marker per player, and the notice of a network player
// leaving. One interface of scale 12 over the whole window, or the centred 4:3 band of a taller one.
class CMissionMenu final : public IMissionMenu,
                           public IMissionMenuNetwork,
                           public IScreenLayer,
                           public IOffscreenArrows
{
public:
    static constexpr uint32_t kInterfaceId = 0x1002;
    static constexpr float kScale = 12.0f;
    static constexpr int32_t kSlots = 4;
    // Game seconds a leave notice stays.
    static constexpr double kNoticeSeconds = 3.5;

    // The loader reads the menu's images; the font is lithos. Without a game the leave notice goes by the
    // system clock.
    CMissionMenu(const Corvath::SystemClock& clock, int32_t width, int32_t height,
                 const MenuTextureLoader& load, Corvath::CountedPtr<Corvath::CFont> font, CGame* game);
    ~CMissionMenu() override;
    CMissionMenu(const CMissionMenu&) = delete;
    CMissionMenu& operator=(const CMissionMenu&) = delete;

    void Resize(int32_t width, int32_t height) override;
    void UpdateInterface() override;
    // The timer texts, then the health bars.
    void UpdateElements(CMission& mission) override;
    void Render(Corvath::IGraphics& graphics) override;
    float GetScale() const { return kScale; }

    // One hidden display per element of the game, once, after the mission file has been read.
    void BuildElementDisplays(CGame& game);
    void SetElementVisible(SGameElement& element, bool visible) override;
    void RefreshVariableTexts(const CGame& game, const SVariable& variable) override;
    // Visible timer texts show the time left, rounded up.
    void UpdateTimerTexts(const CGame& game);
    // Visible health bars of living objects follow the object's shield; the object is found by its id,
    // so one destroyed meanwhile leaves its bar as it was.
    void UpdateHealthBars(const CGame& game);

    // A slot past the four is ignored.
    void ShowPlayerBackdrop(int32_t slot, bool shown) override;
    // The alpha is held to 0xA0 at most.
    void SetPlayerBackdropColor(int32_t slot, uint32_t colour) override;

    // The slot's marker in the player's colour, centred on the position (overlay units), its countdown
    // empty.
    void ShowOffscreenArrow(int32_t slot, uint32_t colour, const Corvath::Vector3& position) override;
    // The countdown shows the seconds left; the arrow points along the angle (radians).
    void UpdateOffscreenArrow(int32_t slot, const Corvath::Vector3& position, float angle,
                              float secondsLeft) override;
    void HideOffscreenArrow(int32_t slot) override;
    // The overlay's units reach this far above and below the centre.
    float GetHalfHeight() const override { return kScale; }

    // "<name> has disconnected" for 3.5 game seconds; a second notice within that replaces the first and
    // starts the time again.
    void ShowPlayerDisconnected(std::string_view name) override;

    Corvath::CInterface& GetInterface() const { return *m_Interface; }
    const SMenuViewport& GetViewport() const { return m_Viewport; }
    bool IsWidescreen() const override { return m_Widescreen; }
    Corvath::CStaticImage* GetBackdrop(int32_t slot) const;
    Corvath::CStaticImage* GetMarkerRing(int32_t slot) const;
    Corvath::CStaticImage* GetMarkerArrow(int32_t slot) const;
    Corvath::CStaticText* GetMarkerText(int32_t slot) const;
    Corvath::CPopup* GetNotice() const { return m_Notice; }
    bool IsNoticeShown() const;

private:
    struct SMarker
    {
        Corvath::CStaticImage* m_Ring = nullptr;
        Corvath::CStaticImage* m_Arrow = nullptr;
        Corvath::CStaticText* m_Text = nullptr;
    };

    void Build(const MenuTextureLoader& load);
    void BuildMarkers();
    void BuildNotice(const MenuTextureLoader& load);
    void LayoutBackdrops(bool widescreen);
    void BuildBox(SGameElement& element, const MenuTextureLoader& load);
    void BuildBar(const CGame& game, SGameElement& element, const MenuTextureLoader& load);
    void BuildText(const CGame& game, SGameElement& element);
    void HideNotice();
    float Width() const;
    float Height() const;
    static bool HideDisconnectMessage(Corvath::CGameTimer* timer, Corvath::SEvent event, void* user);

    const Corvath::SystemClock& m_Clock;
    MenuTextureLoader m_Load;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    std::array<Corvath::CountedPtr<Corvath::ITexture>, kSlots> m_BackdropTextures;
    Corvath::CountedPtr<Corvath::ITexture> m_RingTexture;
    Corvath::CountedPtr<Corvath::ITexture> m_ArrowTexture;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    SMenuViewport m_Viewport;
    bool m_Widescreen = false;
    std::array<Corvath::CStaticImage*, kSlots> m_Backdrops{};
    std::array<SMarker, kSlots> m_Markers{};
    Corvath::CPopup* m_Notice = nullptr;
    CGame* m_Game = nullptr;
    Corvath::CGameTimer* m_NoticeTimer = nullptr;
    // System-clock seconds at which a notice goes when there is no game timer; below 0 when none shows.
    double m_NoticeEnd = -1.0;
};
