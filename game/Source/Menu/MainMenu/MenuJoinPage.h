#pragma once

#include "Menu/MainMenu/MenuQuestion.h"

#include "Menu/MainMenu/MenuJoinOutcomes.h"

#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CListBox;
class CListElement;
class CScreen;
class ITexture;
} // namespace Corvath

class CMenuPageBuilder;
class CMenuPopups;
class IMenuGames;
class IMenuSettings;

// The Join page: the games the network object has found, grouped and in the order found, a button to join
// by a typed address (the page's Back is the menu's), and the notices of every way a join ends. The network
// object calls the list and outcome operations on the main thread.
class CJoinPage final : public IJoinPageOutcomes
{
public:
    static constexpr const char* kNoNetwork = "Network play is not available yet.";
    static constexpr const char* kNotAnAddress = "That is not an address.";
    static constexpr size_t kGroups = 4;

    struct SHooks
    {
        std::function<double()> now; // seconds
        std::function<void()> writeFailed;
    };

    // icons: the group icons, null where a group has none; games may be null (no network play).
    CJoinPage(const CMenuPageBuilder& builder, Corvath::CScreen* page,
              const Corvath::SListElementDesc& rowLook, const std::array<Corvath::ITexture*, kGroups>& icons,
              IMenuSettings& settings, IMenuGames* games, CMenuPopups& popups, SHooks hooks);
    CJoinPage(const CJoinPage&) = delete;
    CJoinPage& operator=(const CJoinPage&) = delete;

    void OnJoinFailed(int code) override;
    void OnHostLeft() override;
    void ShowDownloadProgress(float fraction, float kilobytesPerSecond) override;
    void NumberGameEntry(const std::shared_ptr<SNetSession>& game) override;
    void AddGameEntry(const std::shared_ptr<SNetSession>& game) override;
    void OnGameInfo(const std::shared_ptr<SNetSession>& game) override;
    void OnGameLost(const std::shared_ptr<SNetSession>& game) override;
    // Refusals by the host.
    void ShowMissionInProgress();
    void ShowInvalidPassword() override;
    // The host of the game being joined asks for its password: the answer goes back to it.
    void AskPassword() override;

    bool IsJoining() const { return m_Joining; }
    const std::string& GetJoinedName() const { return m_JoinedName; }
    Corvath::CListBox* GetList() const { return m_List; }
    Corvath::IFrame* GetAddressButton() const { return m_AddressButton; }

private:
    struct SJoinQuestion final : IMenuQuestion
    {
        explicit SJoinQuestion(CJoinPage& page) : page(page) {}
        void OnJoinAbandoned() override;
        CJoinPage& page;
    };
    struct SAddressQuestion final : IMenuQuestion
    {
        explicit SAddressQuestion(CJoinPage& page) : page(page) {}
        void OnTextInput(const std::string& text) override;
        CJoinPage& page;
    };
    struct SPasswordQuestion final : IMenuQuestion
    {
        explicit SPasswordQuestion(CJoinPage& page) : page(page) {}
        void OnTextInput(const std::string& text) override;
        CJoinPage& page;
    };

    static size_t GroupOf(const SNetSession& game);
    void AddIcon(Corvath::CListElement& row, Corvath::ITexture* icon);
    void RemoveGameEntry(const SNetSession& game);
    void UpdateGameEntry(const SNetSession& game);
    void Choose(const SNetSession& game, const std::string& name);
    void JoinAddress(const std::string& text);
    void Tell(const char* notice);

    static bool OnRowChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnAddressButton(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    Corvath::CInterface& m_Interface;
    Corvath::CScreen* const m_Page;
    const Corvath::SListElementDesc m_RowLook;
    const std::array<Corvath::ITexture*, kGroups> m_Icons;
    IMenuSettings& m_Settings;
    IMenuGames* const m_Games;
    CMenuPopups& m_Popups;
    SHooks m_Hooks;
    Corvath::CListBox* m_List = nullptr;
    Corvath::IFrame* m_AddressButton = nullptr;
    // The next key of each group: group g's keys start at g * 2^30.
    std::array<uint32_t, kGroups> m_Counters{0x00000000u, 0x40000000u, 0x80000000u, 0xC0000000u};
    // The rows' games, which live as long as their rows.
    std::vector<std::shared_ptr<SNetSession>> m_Found;
    bool m_Joining = false;
    double m_JoinStart = 0.0;
    std::string m_JoinedName;
    SJoinQuestion m_JoinQuestion{*this};
    SAddressQuestion m_AddressQuestion{*this};
    SPasswordQuestion m_PasswordQuestion{*this};
};
