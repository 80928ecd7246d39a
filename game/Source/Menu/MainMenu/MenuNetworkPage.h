#pragma once

#include "Menu/MainMenu/MenuQuestion.h"

#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"
#include "Network/NetBanList.h"

#include <array>
#include <cstddef>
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
class IMenuSettings;

// The Network page: the computer's name, the consent to crash reports and the banned address masks. The
// name and the ban list go to the record at once, and the file is written when the page is left; the
// consent writes it when answered.
class CNetworkPage
{
public:
    static constexpr const char* kConsentQuestion =
        "Send a report to the developers after the game has crashed?";

    // rowLook dresses the list's rows; afterConsent is called after either answer of the consent,
    // writeFailed when the file could not be written.
    CNetworkPage(const CMenuPageBuilder& builder, Corvath::CScreen* page,
                 const Corvath::SListElementDesc& rowLook, IMenuSettings& settings, CMenuPopups& popups,
                 std::function<void()> afterConsent, std::function<void()> writeFailed);
    CNetworkPage(const CNetworkPage&) = delete;
    CNetworkPage& operator=(const CNetworkPage&) = delete;

    // The controls and the ban list from the record.
    void Fill();
    // The ban list into the record, then the file.
    void Store();
    // Removes a chosen entry, outside the entry's own event.
    void Update();

    Corvath::IFrame* GetButton(size_t index) const { return m_Buttons[index]; }
    Corvath::CStaticText* GetNameText() const { return m_NameText; }
    Corvath::CListBox* GetList() const { return m_List; }
    const Corvath::NetBanList& GetBans() const { return m_Bans; }

    enum EButton : size_t
    {
        BUTTON_COMPUTER_NAME = 0,
        BUTTON_REPORT_CRASHES,
        BUTTON_BAN_IP,
        BUTTON_UNBAN_IP,
    };
    static constexpr size_t kButtonCount = 4;

private:
    struct SNameQuestion final : IMenuQuestion
    {
        explicit SNameQuestion(CNetworkPage& page) : page(page) {}
        void OnTextInput(const std::string& text) override;
        CNetworkPage& page;
    };
    struct SBanQuestion final : IMenuQuestion
    {
        explicit SBanQuestion(CNetworkPage& page) : page(page) {}
        void OnTextInput(const std::string& text) override;
        CNetworkPage& page;
    };
    struct SConsentQuestion final : IMenuQuestion
    {
        explicit SConsentQuestion(CNetworkPage& page) : page(page) {}
        void OnConfirmed() override;
        void OnConfirmCancelled() override;
        CNetworkPage& page;
    };

    void AddEntry(const std::string& text);
    void AnswerCrashReport(bool report);
    void Write();
    // The record's ban.list text of the page's list.
    std::string BanListText() const;
    static bool OnButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnEntryChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnShown(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CInterface& m_Interface;
    const Corvath::SListElementDesc m_RowLook;
    Corvath::CScreen* const m_Page;
    IMenuSettings& m_Settings;
    CMenuPopups& m_Popups;
    std::function<void()> m_AfterConsent;
    std::function<void()> m_WriteFailed;
    std::array<Corvath::IFrame*, kButtonCount> m_Buttons{};
    Corvath::CStaticText* m_NameText = nullptr;
    Corvath::CListBox* m_List = nullptr;
    Corvath::CListElement* m_Chosen = nullptr;
    Corvath::NetBanList m_Bans;
    SNameQuestion m_NameQuestion{*this};
    SBanQuestion m_BanQuestion{*this};
    SConsentQuestion m_ConsentQuestion{*this};
};
