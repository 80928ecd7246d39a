/*
 * Declares the page object, which holds the current choice and three popup questions by value but
 * only points at the controls built on its screen. The handlers receive the page as their user
 * pointer and the questions keep a reference to it, so the object has to stay at one address.
 * Settings, popups and the games object come from the caller and have to outlive the page.
 */
#pragma once

#include "Menu/MainMenu/MainMenuPages.h"
#include "Menu/MainMenu/MenuHostPages.h"
#include "Menu/MainMenu/MenuQuestion.h"

#include "Interface/Frame.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace Corvath
{
class CCheckBox;
class CScreen;
class CSlider;
class CStaticText;
} // namespace Corvath

class CMenuPageBuilder;
class CMenuPopups;
class IMenuSettings;

// The Network Game page, the last step before hosting: the chosen campaign or saved game with the game's
// name, password, difficulty, players and computers and whether others may join; "Go!" stores the
// settings, writes the configuration file and hosts.
class CNetworkGamePage
{
public:
    static constexpr const char* kOverwriteQuestion =
        "A save file for this Campaign already exists with this Game Name. Overwrite save and continue?";
    // Shown by Go when there is no games object, after the settings have been written.
    static constexpr const char* kNoNetwork = "Network play is not available yet.";
    // Shown when a typed name is refused and also when Go finds an unusable name in the
    // configuration.
    static constexpr const char* kUnsafeName = "That name cannot be used for a file.";

    // Each value is also the row's index into m_Labels, m_Sliders and m_Values. Players and
    // computers have to stay at 1 and 2, because Fill and Go loop over both and subtract 1 to
    // index their own arrays.
    enum ESlider : size_t
    {
        SLIDER_DIFFICULTY = 0,
        SLIDER_PLAYERS,
        SLIDER_COMPUTERS,
    };
    // Has to equal the number of ESlider values, as it sizes the row arrays and bounds the loops
    // over them.
    static constexpr size_t kSliderCount = 3;

    // showPage and categoryPage are called without a test and have to be set. writeFailed may be
    // empty.
    struct SHooks
    {
        std::function<void(EMainMenuPage page, bool restoreFocus)> showPage;
        // The category page whose list the choice came from.
        std::function<EMainMenuPage()> categoryPage;
        std::function<void()> writeFailed;
    };

    // games may be null: "Go!" then only stores the settings and says that there is no network play.
    CNetworkGamePage(const CMenuPageBuilder& builder, Corvath::CScreen* page, IMenuSettings& settings,
                     IMenuGames* games, CMenuPopups& popups, SHooks hooks);
    // The questions of a copy would still refer to the page they were copied from, and the
    // handlers would too. Deleting the copy operations rules out moves as well.
    CNetworkGamePage(const CNetworkGamePage&) = delete;
    CNetworkGamePage& operator=(const CNetworkGamePage&) = delete;

    // A row chosen on a category page: the map's name and the difficulty slider's steps.
    void Choose(const SHostChoice& choice);
    // The settings from the configuration record and the choice.
    void Fill();
    // Empty again once hosting has begun, because Host resets it.
    const SHostChoice& GetChoice() const { return m_Choice; }

    // The page tests its controls for null before it uses them, and callers of these getters have
    // to expect null in the same way.
    Corvath::IFrame* GetGoButton() const { return m_Go; }
    Corvath::IFrame* GetNameButton() const { return m_NameButton; }
    Corvath::IFrame* GetPasswordButton() const { return m_PasswordButton; }
    Corvath::IFrame* GetBackButton() const { return m_Back; }
    Corvath::CCheckBox* GetNetworkBox() const { return m_Network; }
    // The index is not checked, so it has to be below kSliderCount.
    Corvath::CSlider* GetSlider(ESlider slider) const { return m_Sliders[slider]; }
    Corvath::CStaticText* GetValue(ESlider slider) const { return m_Values[slider]; }
    Corvath::CStaticText* GetMapName() const { return m_MapName; }
    Corvath::CStaticText* GetWarning() const { return m_Warning; }
    Corvath::CStaticText* GetGameName() const { return m_GameName; }
    Corvath::CStaticText* GetPassword() const { return m_Password; }
    Corvath::IFrame* GetNewGameHeader() const { return m_NewGameHeader; }
    Corvath::IFrame* GetSavedGameHeader() const { return m_SavedGameHeader; }

private:
    // Name and password both answer through OnTextInput, so each has its own type to tell the two
    // answers apart.
    struct SNameQuestion final : IMenuQuestion
    {
        explicit SNameQuestion(CNetworkGamePage& page) : page(page) {}
        void OnTextInput(const std::string& text) override;
        CNetworkGamePage& page;
    };
    struct SPasswordQuestion final : IMenuQuestion
    {
        explicit SPasswordQuestion(CNetworkGamePage& page) : page(page) {}
        void OnTextInput(const std::string& text) override;
        CNetworkGamePage& page;
    };
    // Overrides the yes answer alone. Go has already returned by then, so without a yes nothing is
    // hosted.
    struct SGoQuestion final : IMenuQuestion
    {
        explicit SGoQuestion(CNetworkGamePage& page) : page(page) {}
        void OnOverwrite() override;
        CNetworkGamePage& page;
    };

    void BuildRows(const CMenuPageBuilder& builder);
    void ShowNetworked(bool networked);
    void ShowSliderValue(ESlider slider);
    void ShowPassword();
    void Go();
    // A null save starts a new game. The choice is cleared before the campaign is handed over.
    void Host(const SMenuSave* save);
    // The chosen campaign's difficulty of the slider's step.
    int32_t ChosenDifficulty() const;

    // Handlers are static and find their page through user, which is the this pointer given at
    // registration.
    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnNetworkToggle(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSliderChanged(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnSliderEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnControlLeft(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CScreen* const m_Page;
    IMenuSettings& m_Settings;
    IMenuGames* const m_Games;
    CMenuPopups& m_Popups;
    SHooks m_Hooks;
    // Set by Choose and emptied by Host. Fill and Go both stop early while its campaign is null.
    SHostChoice m_Choice;
    Corvath::IFrame* m_NewGameHeader = nullptr;
    Corvath::IFrame* m_SavedGameHeader = nullptr;
    Corvath::CStaticText* m_MapName = nullptr;
    Corvath::CStaticText* m_Warning = nullptr;
    Corvath::IFrame* m_Go = nullptr;
    Corvath::IFrame* m_NameButton = nullptr;
    Corvath::CStaticText* m_GameName = nullptr;
    Corvath::IFrame* m_PasswordButton = nullptr;
    Corvath::CStaticText* m_Password = nullptr;
    // Three parallel arrays with one entry for each ESlider row. They start as null, and an entry
    // stays null where no control was made.
    std::array<Corvath::CStaticText*, kSliderCount> m_Labels{};
    std::array<Corvath::CSlider*, kSliderCount> m_Sliders{};
    std::array<Corvath::CStaticText*, kSliderCount> m_Values{};
    Corvath::CCheckBox* m_Network = nullptr;
    Corvath::IFrame* m_Back = nullptr;
    // The questions only store the reference here, which is allowed before the constructor's body
    // has run.
    SNameQuestion m_NameQuestion{*this};
    SPasswordQuestion m_PasswordQuestion{*this};
    SGoQuestion m_GoQuestion{*this};
};
