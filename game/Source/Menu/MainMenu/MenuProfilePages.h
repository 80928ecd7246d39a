#pragma once

#include "Menu/MainMenu/MenuProfileStats.h"
#include "Menu/MainMenu/MenuQuestion.h"

#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Corvath
{
class CInterface;
class CListBox;
class CListElement;
class CScreen;
class CStaticText;
} // namespace Corvath

class CMenuPageBuilder;
class CMenuPopups;
class CProfileManager;
struct SPlayerProfile;

// The Profiles page with its list of profiles in their colours, where they are made, viewed, chosen for
// customising and deleted; the view of one profile's statistics and awards or of the best of all of them
// ("Top Scores"); and the Awards page, which names only the awards shown so far.
class CProfilePages
{
public:
    static constexpr const char* kExists = "Profile already exists!";
    static constexpr const char* kNotSaved = "Profile could not be saved!";
    static constexpr const char* kNoProfiles = "There are no Profiles!";
    static constexpr const char* kLastProfile = "Unable to delete all Profiles!";

    enum EButton : size_t
    {
        BUTTON_CREATE = 0,
        BUTTON_VIEW,
        BUTTON_CUSTOMIZE,
        BUTTON_DELETE,
        BUTTON_TOP_SCORES,
        BUTTON_AWARDS,
        BUTTON_BACK,
    };
    static constexpr size_t kButtonCount = 7;

    // What choosing a profile in the list does; none while the list has nothing to choose.
    enum EChoice : uint32_t
    {
        CHOICE_NONE = 0,
        CHOICE_VIEW,
        CHOICE_CUSTOMIZE,
        CHOICE_DELETE,
    };

    struct SPages
    {
        Corvath::CScreen* profiles = nullptr;
        Corvath::CScreen* view = nullptr;
        Corvath::CScreen* awards = nullptr;
    };
    struct SHooks
    {
        // A profile chosen to be customised, with its list row.
        std::function<void(SPlayerProfile& profile, Corvath::CListElement& row)> customize;
        std::function<void(Corvath::CScreen* page)> show;
    };

    // profiles may be null: the list is then empty and nothing can be made.
    CProfilePages(const CMenuPageBuilder& builder, const SPages& pages,
                  const Corvath::SListElementDesc& rowLook, CProfileManager* profiles, CMenuPopups& popups,
                  SHooks hooks);
    CProfilePages(const CProfilePages&) = delete;
    CProfilePages& operator=(const CProfilePages&) = delete;

    void RefreshProfileList();
    // The statistics and awards of one profile, or the top scores for null; then the view page shows.
    void ShowProfileStats(const SPlayerProfile* profile);
    void ShowAwards();
    // The row of the profile in the list, null when it has none.
    Corvath::CListElement* FindRow(const SPlayerProfile* profile) const;
    // The row's texts for a profile, in its primary colour.
    void ColourRow(Corvath::CListElement& row, const SPlayerProfile& profile) const;
    // The view page's own controls take the colour.
    void TintView(uint32_t colour);

    Corvath::IFrame* GetButton(EButton button) const { return m_Buttons[button]; }
    Corvath::IFrame* GetListBox() const { return m_Group; }
    Corvath::CListBox* GetList() const { return m_List; }
    EChoice GetChoice() const { return m_Choice; }
    Corvath::IFrame* GetViewBack() const { return m_ViewBack; }
    Corvath::IFrame* GetAwardsBack() const { return m_AwardsBack; }
    Corvath::CStaticText* GetNameLine() const { return m_NameLine; }
    Corvath::IFrame* GetViewPicture() const { return m_ViewPicture; }
    Corvath::IFrame* GetTopScoresPicture() const { return m_TopScoresPicture; }
    Corvath::CStaticText* GetStatValue(size_t statistic) const { return m_StatValues[statistic]; }
    // The view's group box of a statistic page; the Preferences page's holds none and stays hidden.
    Corvath::IFrame* GetStatBox(EStatisticPage page) const
    {
        return page < m_StatBoxes.size() ? m_StatBoxes[page] : nullptr;
    }
    // Award row i of the view: its caption and value; rows without an award are hidden.
    Corvath::CStaticText* GetAwardCaption(size_t row) const { return m_AwardRows[row].caption; }
    Corvath::CStaticText* GetAwardValue(size_t row) const { return m_AwardRows[row].value; }
    Corvath::IFrame* GetAwardBox(size_t award) const { return m_AwardBoxes[award].box; }
    Corvath::CStaticText* GetAwardText(size_t award) const { return m_AwardBoxes[award].text; }

private:
    struct SQuestion final : IMenuQuestion
    {
        SQuestion(CProfilePages& pages, EButton button) : pages(pages), button(button) {}
        void OnTextInput(const std::string& text) override;
        void OnConfirmed() override;
        CProfilePages& pages;
        const EButton button;
    };
    struct SRow
    {
        Corvath::IFrame* box = nullptr;
        Corvath::CStaticText* caption = nullptr;
        Corvath::CStaticText* value = nullptr;
    };
    struct SAwardBox
    {
        Corvath::IFrame* box = nullptr;
        Corvath::CStaticText* text = nullptr;
    };

    void BuildProfilesPage(const CMenuPageBuilder& builder);
    void BuildViewPage(const CMenuPageBuilder& builder);
    void BuildAwardsPage(const CMenuPageBuilder& builder);
    // A caption and a value across the box's client.
    SRow AddRow(const CMenuPageBuilder& builder, Corvath::IFrame* box) const;
    void ChooseAction(EButton button);
    // The choice, its list title and its button in red.
    void MarkChoice(EButton button);
    void Create(const std::string& name);
    void AskDelete(SPlayerProfile& profile, Corvath::CListElement& row);
    void Delete();
    void FillStatistics(const SPlayerProfile* profile, const SProfileHolders& holders);
    void FillAwardRows(const SPlayerProfile* profile, const SProfileHolders& holders);
    void StackViewBoxes();
    void Tell(const std::string& notice);

    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnProfileChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CInterface& m_Interface;
    const SPages m_Pages;
    const Corvath::SListElementDesc m_RowLook;
    CProfileManager* const m_Profiles;
    CMenuPopups& m_Popups;
    const SHooks m_Hooks;
    std::array<Corvath::IFrame*, kButtonCount> m_Buttons{};
    Corvath::IFrame* m_Group = nullptr;
    Corvath::CListBox* m_List = nullptr;
    EChoice m_Choice = CHOICE_NONE;
    // The view page.
    Corvath::IFrame* m_ViewBack = nullptr;
    Corvath::CStaticText* m_NameLine = nullptr;
    Corvath::IFrame* m_ViewPicture = nullptr;
    Corvath::IFrame* m_TopScoresPicture = nullptr;
    Corvath::CListBox* m_ViewArea = nullptr;
    std::array<Corvath::IFrame*, kStatisticPageCount> m_StatBoxes{};
    std::array<Corvath::CStaticText*, SPlayerProfile::kStatisticCount> m_StatValues{};
    Corvath::IFrame* m_AwardsBox = nullptr;
    std::array<SRow, SPlayerProfile::kAwardCount> m_AwardRows{};
    // The Awards page.
    Corvath::IFrame* m_AwardsBack = nullptr;
    Corvath::CListBox* m_AwardsArea = nullptr;
    std::array<SAwardBox, SPlayerProfile::kAwardCount> m_AwardBoxes{};
    // The profile a confirmed deletion removes, and its row.
    SPlayerProfile* m_PendingProfile = nullptr;
    Corvath::CListElement* m_PendingRow = nullptr;
    SQuestion m_CreateQuestion{*this, BUTTON_CREATE};
    SQuestion m_DeleteQuestion{*this, BUTTON_DELETE};
};
