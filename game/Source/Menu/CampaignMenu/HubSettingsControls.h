#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Corvath
{
class CCheckBox;
class CSlider;
class CStaticText;
class IFrame;
struct SEvent;
} // namespace Corvath

class CCampaign;
class CCampaignMenu;
class CMenuPageBuilder;
class CPlayerCampaignMenu;

// The game settings a host player could change from a hub settings screen: the most players, the most
// computers and whether the game is networked. They are made hidden and nothing shows them; their handlers
// refuse a change that would need players or computers removed, and share an accepted one.
class CHubSettingsControls
{
public:
    enum ESetting : uint32_t
    {
        SETTING_PLAYERS = 0,
        SETTING_COMPUTERS,
    };
    static constexpr size_t kSliders = 2;
    static constexpr int32_t kMostPlayers = 4;
    static constexpr int32_t kMostComputers = 8;

    CHubSettingsControls(CPlayerCampaignMenu& menu, CCampaignMenu& hub, CCampaign& campaign,
                         const CMenuPageBuilder& builder, Corvath::IFrame& screen);
    CHubSettingsControls(const CHubSettingsControls&) = delete;
    CHubSettingsControls& operator=(const CHubSettingsControls&) = delete;

    // The campaign's settings onto the controls; only the host player may move them.
    void Sync(bool hostPlayer);
    // The sliders and the check box in the menu's colour; -1 is the neutral look.
    void Tint(uint32_t colour);

    Corvath::CSlider* GetSlider(ESetting setting) const { return m_Sliders[setting]; }
    Corvath::CStaticText* GetLabel(ESetting setting) const { return m_Labels[setting]; }
    Corvath::CStaticText* GetValue(ESetting setting) const { return m_Values[setting]; }
    Corvath::CCheckBox* GetNetworkBox() const { return m_Network; }

private:
    void OnSliderMoved(ESetting setting);
    void OnNetworkToggled();
    // Refuses with the notice and puts the controls back as the settings are.
    void Refuse(const char* notice);
    void Accept();
    void ShowValues();
    int32_t PlayersPresent() const;
    int32_t ComputersPresent() const;
    bool AnyRemotePlayer() const;
    static bool OnSlider(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnCheckBox(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnLeft(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    CPlayerCampaignMenu& m_Menu;
    CCampaignMenu& m_Hub;
    CCampaign& m_Campaign;
    std::array<Corvath::CSlider*, kSliders> m_Sliders{};
    std::array<Corvath::CStaticText*, kSliders> m_Labels{};
    std::array<Corvath::CStaticText*, kSliders> m_Values{};
    Corvath::CCheckBox* m_Network = nullptr;
};
