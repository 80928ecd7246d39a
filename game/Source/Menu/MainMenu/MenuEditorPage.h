#pragma once

#include "Menu/MainMenu/MenuMaps.h"
#include "Menu/MainMenu/MenuQuestion.h"

#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{
class CDialog;
class CListBox;
class CListElement;
class CScreen;
} // namespace Corvath

class CMenuPageBuilder;
class CMenuPopups;

// The Editor page: the player's own campaigns with their missions, made, renamed and deleted through the
// map catalogue, and opened in the editors. New missions are assigned to a campaign in a dialog.
class CEditorPage
{
public:
    static constexpr const char* kNoMaps = "There are no Maps!";
    static constexpr const char* kNoEditor = "The editor is not available yet.";
    static constexpr const char* kUnsafeName = "That name cannot be used for a file.";
    static constexpr const char* kCreateOnMainMenu = "<Create on Main Menu>";

    enum EButton : size_t
    {
        BUTTON_NEW_CAMPAIGN = 0,
        BUTTON_NEW_MISSION,
        BUTTON_EDIT,
        BUTTON_COPY,
        BUTTON_RENAME,
        BUTTON_DELETE,
        BUTTON_BACK,
    };
    static constexpr size_t kButtonCount = 7;

    enum EMode : uint32_t
    {
        MODE_NONE = 0,
        MODE_EDIT,
        MODE_COPY,
        MODE_RENAME,
        MODE_DELETE,
    };

    // maps and editors may be null: the list is then empty, and Edit says that there is no editor.
    CEditorPage(const CMenuPageBuilder& builder, Corvath::CScreen* page,
                const Corvath::SListElementDesc& rowLook, IMenuMaps* maps, IMenuEditors* editors,
                CMenuPopups& popups);
    CEditorPage(const CEditorPage&) = delete;
    CEditorPage& operator=(const CEditorPage&) = delete;

    void RefreshMapList();
    void RefreshAssignList();
    // While the assign dialog is open a secondary click cancels it instead of leaving the page.
    bool IsAssigning() const;
    void CancelAssign();

    Corvath::IFrame* GetButton(EButton button) const { return m_Buttons[button]; }
    Corvath::IFrame* GetMapsBox() const { return m_Group; }
    Corvath::CListBox* GetMapList() const { return m_List; }
    Corvath::CDialog* GetAssignDialog() const { return m_Assign; }
    Corvath::CListBox* GetAssignList() const { return m_AssignList; }
    Corvath::IFrame* GetAssignCancel() const { return m_AssignCancel; }
    EMode GetMode() const { return m_Mode; }
    const std::string& GetNewMissionName() const { return m_NewMission; }

private:
    // A row of the map list: a campaign, or one of its missions.
    struct SMapRow
    {
        IMenuCampaign* campaign = nullptr;
        IMenuMission* mission = nullptr;
    };
    struct SQuestion final : IMenuQuestion
    {
        SQuestion(CEditorPage& page, EButton button) : page(page), button(button) {}
        void OnTextInput(const std::string& text) override;
        void OnConfirmed() override;
        CEditorPage& page;
        const EButton button;
    };

    void BuildColumn(const CMenuPageBuilder& builder, Corvath::IFrame* inside, float w, float h);
    void BuildAssignDialog(const CMenuPageBuilder& builder);
    Corvath::CListElement* AddRow(Corvath::CListBox& list, const std::string& text, int32_t value);
    void SetMode(EButton button);
    void Choose(const SMapRow& row, Corvath::CListElement& element);
    void AskRename(const SMapRow& row, Corvath::CListElement& element);
    void AskDelete(const SMapRow& row, Corvath::CListElement& element);
    void NewCampaign(const std::string& name);
    void Rename(const std::string& name);
    void Delete();
    void Assign(IMenuCampaign* campaign);
    void CloseAssign();
    // A typed name that becomes a file name; false, having said so, when it is not a safe leaf name.
    bool AcceptName(const std::string& name);
    void Tell(const std::string& notice);

    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnMapChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnAssignChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CInterface& m_Interface;
    Corvath::CScreen* const m_Page;
    const Corvath::SListElementDesc m_RowLook;
    IMenuMaps* const m_Maps;
    IMenuEditors* const m_Editors;
    CMenuPopups& m_Popups;
    std::array<Corvath::IFrame*, kButtonCount> m_Buttons{};
    Corvath::IFrame* m_Group = nullptr;
    Corvath::CListBox* m_List = nullptr;
    std::vector<SMapRow> m_Rows;
    Corvath::CDialog* m_Assign = nullptr;
    Corvath::CListBox* m_AssignList = nullptr;
    Corvath::IFrame* m_AssignCancel = nullptr;
    std::string m_NewMission;
    EMode m_Mode = MODE_EDIT;
    // The row a rename or a deletion concerns.
    SMapRow m_Pending;
    SQuestion m_NewCampaignQuestion{*this, BUTTON_NEW_CAMPAIGN};
    SQuestion m_NewMissionQuestion{*this, BUTTON_NEW_MISSION};
    SQuestion m_RenameQuestion{*this, BUTTON_RENAME};
    SQuestion m_DeleteQuestion{*this, BUTTON_DELETE};
};
