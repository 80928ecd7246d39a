#pragma once

#include "MenuFixture.h"
#include "TempFolder.h"

#include "Menu/MainMenu/MenuProfilePages.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <memory>
#include <string>
#include <vector>

// A menu over a profile folder in a working folder of its own, with a glow list of three glows and the
// entry without one. Profiles are made before the menu by Make's caller; with none the first-start popup
// is open.
class ProfileMenuFixture : public MenuFixture
{
protected:
    void SetUp() override
    {
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles = std::make_unique<CProfileManager>();
        m_Profiles->LoadAll();
        m_Profiles->ReadGlowSetsText("<glowset>\n<entry>\nid = 11\n</entry>\n<entry>\nid = 12\n</entry>\n"
                                     "<entry>\nid = 13\n</entry>\n</glowset>\n");
        MenuFixture::SetUp();
    }
    void TearDown() override
    {
        m_Menu.reset();
        m_Profiles.reset();
        Corvath::FsMountTable::Global().Destroy();
    }
    void AddServices(SMainMenuServices& services) override { services.profiles = m_Profiles.get(); }

    // Profiles of these names with known colours, then a new menu over them.
    void MakeWith(const std::vector<std::string>& names)
    {
        uint32_t colour = 0xFF102030u;
        for (const std::string& name : names)
        {
            SPlayerProfile* const profile = m_Profiles->CreateProfile(name);
            ASSERT_NE(profile, nullptr) << name;
            profile->m_Colour1 = colour;
            colour += 0x00010101u;
        }
        Make(800, 600);
    }

    CProfilePages& Pages() const { return m_Menu->GetProfilePages(); }
    void Press(CProfilePages::EButton button)
    {
        Pages().GetButton(button)->FireEvent(Corvath::kButtonCode, 0);
    }
    Corvath::CListElement* Row(size_t index) const { return Pages().GetList()->GetItem(index); }
    void Choose(size_t index) { Row(index)->FireEvent(Corvath::kListElementCode, 0); }
    // Presses a button of an open popup: its first ("Ok") unless told otherwise.
    void Answer(EMenuPopup kind, size_t button = 0)
    {
        m_Menu->GetPopups().Get(kind)->GetItem(button)->m_Button->FireEvent(Corvath::kButtonCode, 0);
        Frame();
    }
    void Type(const std::u16string& text)
    {
        m_Menu->GetPopups().Get(MENU_POPUP_TEXT_INPUT)->SetEditText(text);
        Answer(MENU_POPUP_TEXT_INPUT);
    }
    // The notice's message while it is open, else empty.
    std::string Notice() const
    {
        if (!m_Menu->GetPopups().IsOpen(MENU_POPUP_NOTICE))
        {
            return {};
        }
        return m_Menu->GetPopups().Get(MENU_POPUP_NOTICE)->GetMessage();
    }
    std::vector<std::string> RowTexts() const
    {
        std::vector<std::string> texts;
        for (Corvath::CListElement* const row : Pages().GetList()->GetItems())
        {
            texts.push_back(row->GetLabels().GetNormal()->GetText());
        }
        return texts;
    }
    // A button's or a box's caption: its first text.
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
    static std::string Text(const Corvath::CStaticText* text)
    {
        return text != nullptr ? text->GetText() : "";
    }

    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::unique_ptr<CProfileManager> m_Profiles;
};
