#pragma once

#include "FakeMenuMaps.h"
#include "MenuFixture.h"

#include "Menu/MainMenu/MenuEditorPage.h"
#include "Menu/MainMenu/MenuHostPages.h"
#include "Menu/MainMenu/MenuJoinPage.h"
#include "Menu/MainMenu/MenuNetworkGamePage.h"

#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <algorithm>
#include <string>
#include <vector>

// The menu over a fake catalogue, fake hosting and joining and fake editors; the catalogue is filled by
// each test before it makes the menu again (Remake) or refreshes the lists.
class GamePagesFixture : public MenuFixture
{
protected:
    void AddServices(SMainMenuServices& services) override
    {
        services.maps = m_WithMaps ? &m_Maps : nullptr;
        services.games = m_WithGames ? &m_Games : nullptr;
        services.editors = m_WithGames ? &m_Games : nullptr;
        services.controllerConfigured = [this](int slot) { return m_Configured[static_cast<size_t>(slot)]; };
    }
    void Remake() { Make(800, 600); }
    // The menu lets go of the fixture's games as it goes: it goes before them.
    void TearDown() override { m_Menu.reset(); }

    CHostPages& Host() { return m_Menu->GetHostPages(); }
    CNetworkGamePage& Game() { return m_Menu->GetNetworkGamePage(); }
    CJoinPage& Join() { return m_Menu->GetJoinPage(); }
    CEditorPage& Editor() { return m_Menu->GetEditorPage(); }
    CMenuPopups& Popups() { return m_Menu->GetPopups(); }

    static std::vector<std::string> Labels(const Corvath::CListBox& list, bool highlighted = false)
    {
        std::vector<std::string> labels;
        for (Corvath::CListElement* const row : list.GetItems())
        {
            Corvath::CLabelPair& pair = row->GetLabels();
            const Corvath::CStaticText* const label = highlighted ? pair.GetHighlight() : pair.GetNormal();
            labels.push_back(label != nullptr ? label->GetText() : "");
        }
        return labels;
    }
    // The texts without their colour tags.
    static std::string Plain(std::string text)
    {
        for (size_t tag = text.find("<0x"); tag != std::string::npos; tag = text.find("<0x"))
        {
            text.erase(tag, text.find('>', tag) - tag + 1);
        }
        return text;
    }
    static std::vector<std::string> PlainLabels(const Corvath::CListBox& list)
    {
        std::vector<std::string> labels = Labels(list);
        std::transform(labels.begin(), labels.end(), labels.begin(), Plain);
        return labels;
    }

    // A button's normal caption: its first text.
    static std::string CaptionOf(const Corvath::IFrame* frame)
    {
        for (size_t i = 0; frame != nullptr && i < frame->GetChildCount(); ++i)
        {
            if (const auto* const text = dynamic_cast<const Corvath::CStaticText*>(frame->GetChild(i)))
            {
                return text->GetText();
            }
        }
        return "";
    }
    static void Click(Corvath::IFrame* button)
    {
        ASSERT_NE(button, nullptr);
        button->FireEvent(Corvath::kButtonCode, 0);
    }
    static void ChooseRow(const Corvath::CListBox& list, size_t row)
    {
        ASSERT_LT(row, list.GetItemCount());
        list.GetItem(row)->FireEvent(Corvath::kListElementCode, 0);
    }
    void Press(EMenuPopup kind, size_t button)
    {
        ASSERT_TRUE(Popups().IsOpen(kind)) << "popup " << kind << " is not open";
        const Corvath::CPopup::SItem* const item = Popups().Get(kind)->GetItem(button);
        ASSERT_NE(item, nullptr);
        item->m_Button->FireEvent(Corvath::kButtonCode, 0);
    }
    // Types the text into the open text-input popup and presses "Ok".
    void Answer(const std::u16string& text)
    {
        ASSERT_TRUE(Popups().IsOpen(MENU_POPUP_TEXT_INPUT));
        Popups().Get(MENU_POPUP_TEXT_INPUT)->SetEditText(text);
        Press(MENU_POPUP_TEXT_INPUT, 0);
    }
    // The message of the open notice without its tags, empty when none is open.
    std::string Notice()
    {
        return Popups().IsOpen(MENU_POPUP_NOTICE) ? Plain(Popups().Get(MENU_POPUP_NOTICE)->GetMessage()) : "";
    }
    std::string Message(EMenuPopup kind) { return Popups().Get(kind)->GetMessage(); }
    void CloseNotice() { Press(MENU_POPUP_NOTICE, 0); }

    FakeMenuMaps m_Maps;
    FakeMenuGames m_Games;
    bool m_WithMaps = true;
    bool m_WithGames = true;
    std::array<bool, 4> m_Configured{true, true, true, true};
};
