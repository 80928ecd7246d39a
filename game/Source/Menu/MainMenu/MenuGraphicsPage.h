/*
 * Declares a menu page that works on controls owned elsewhere: it keeps plain pointers to them and
 * declares no destructor to release them. Events come in through the static handlers, whose user
 * pointer is the page, and go on to Fill, ShowResolution or Accept. The settings and popups are
 * held by reference, so both must outlive the page. The getters return null for a control that
 * could not be built.
 */
#pragma once

#include "Menu/MainMenu/MenuDisplayModes.h"
#include "Menu/MainMenu/MenuQuestion.h"

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <functional>

namespace Corvath
{
class CCheckBox;
class CRadioButton;
class CScreen;
class CSlider;
class CStaticText;
} // namespace Corvath

class CMenuPageBuilder;
class CMenuPopups;
class IMenuSettings;

// The values are indexes into m_Checks and into the caption and switch tables of the source file.
// The underlying type is size_t, so they index without a cast. A new value needs an entry in both
// tables and a higher kGraphicsCheckCount.
enum EGraphicsCheck : size_t
{
    GRAPHICS_FULL_SCREEN = 0,
    GRAPHICS_ONLINE_CURSORS,
    GRAPHICS_ONLINE_GRAVITY,
    GRAPHICS_ENEMY_DAMAGE,
    GRAPHICS_ENEMY_HEALING,
    GRAPHICS_PLAYER_DAMAGE,
    GRAPHICS_PLAYER_HEALING,
    GRAPHICS_MONEY_AMOUNT,
    GRAPHICS_POWERUP_NAME,
};
inline constexpr size_t kGraphicsCheckCount = 9;

// The Graphics page: the display mode of either colour depth, full screen and the drawing switches. Each
// show takes the record's values again; "Accept" applies them, and a change of full screen asks for a
// restart, which ends the program once the file is written.
class CGraphicsPage
{
public:
    static constexpr const char* kRestartQuestion =
        "The game requires a restart to apply a Full Screen change. Restart the game?";

    CGraphicsPage(const CMenuPageBuilder& builder, Corvath::CScreen* page, IMenuSettings& settings,
                  CMenuPopups& popups, std::function<void()> writeFailed);
    // The registered handlers and m_RestartQuestion refer to this very object, so a copy would
    // leave them pointing at the first one. With copying deleted there is no move either.
    CGraphicsPage(const CGraphicsPage&) = delete;
    CGraphicsPage& operator=(const CGraphicsPage&) = delete;

    void Fill();
    void Accept();

    const SMenuDisplayModes& GetModes() const { return m_Modes; }
    Corvath::CSlider* GetResolution() const { return m_Resolution; }
    Corvath::CStaticText* GetResolutionText() const { return m_ResolutionText; }
    Corvath::CStaticText* GetResolutionCaption() const { return m_ResolutionCaption; }
    Corvath::CRadioButton* GetDepthButton(bool thirtyTwoBits) const { return m_Depth[thirtyTwoBits ? 1 : 0]; }
    Corvath::CCheckBox* GetCheck(EGraphicsCheck check) const { return m_Checks[check]; }
    Corvath::IFrame* GetAcceptButton() const { return m_Accept; }

private:
    // The popup receives a pointer to this object, and a confirmation leads through the reference
    // to Apply(true).
    struct SRestartQuestion final : IMenuQuestion
    {
        explicit SRestartQuestion(CGraphicsPage& page) : page(page) {}
        void OnConfirmed() override;
        CGraphicsPage& page;
    };

    void BuildChecks(const CMenuPageBuilder& builder);
    bool IsChecked(EGraphicsCheck check) const;
    bool ThirtyTwoBits() const;
    void ShowResolution();
    void Apply(bool restart);
    static bool OnSliderEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSliderLeft(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnResolutionChanged(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter,
                                    void* user);
    static bool OnDepthChanged(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnAccept(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CScreen* const m_Page;
    IMenuSettings& m_Settings;
    CMenuPopups& m_Popups;
    // May be empty; Apply tests it before the call.
    std::function<void()> m_WriteFailed;
    // Filled once by the constructor and constant afterwards, so references to its lists stay
    // valid for the page's lifetime.
    const SMenuDisplayModes m_Modes;
    Corvath::CStaticText* m_ResolutionCaption = nullptr;
    Corvath::CSlider* m_Resolution = nullptr;
    Corvath::CStaticText* m_ResolutionText = nullptr;
    std::array<Corvath::CRadioButton*, 2> m_Depth{}; // 16 then 32 bits
    // Indexed by EGraphicsCheck; a null entry reads as off.
    std::array<Corvath::CCheckBox*, kGraphicsCheckCount> m_Checks{};
    Corvath::IFrame* m_Accept = nullptr;
    SRestartQuestion m_RestartQuestion{*this};
};
