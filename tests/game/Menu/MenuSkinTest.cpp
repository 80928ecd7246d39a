/*
 * Checks which images the menu skin asks for, in which order, and how its control templates are
 * filled in. Building the skin does the loading, through a loader function passed to it; the tests
 * pass loaders that return null textures, so no image files are needed. Small helpers spell out
 * the expected file names.
 */
#include "Menu/MainMenu/MenuSkin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> States(const std::string& control, const std::string& suffix = "")
{
    std::vector<std::string> names;
    for (const char* state : {"normal", "focus", "pressed", "disabled", "hover"})
    {
        names.push_back("Data/Menus/" + control + "_" + state + suffix + ".png");
    }
    return names;
}

std::vector<std::string> Named(const std::string& prefix, const std::vector<std::string>& parts)
{
    std::vector<std::string> names;
    for (const std::string& part : parts)
    {
        names.push_back("Data/Menus/" + prefix + "_" + part + ".png");
    }
    return names;
}

const std::vector<std::string> kMarks{"unchecked", "checked", "indeterminate"};
const std::vector<std::string> kPieces{"topleft", "topright", "bottomleft", "bottomright",
                                       "top",     "bottom",   "left",       "right"};

void Append(std::vector<std::string>& names, const std::vector<std::string>& more)
{
    names.insert(names.end(), more.begin(), more.end());
}

TEST(MenuSkinTest, ReadsEveryImageOfTheStandardLookOnceInTheOrderOfItsTemplatesFields)
{
    std::vector<std::string> asked;
    // Notes each name and returns a null texture, so the list holds the requests in the order the
    // constructor made them. Comparing whole lists catches a missing, repeated or misplaced image.
    const MenuTextureLoader record = [&asked](const std::string& name)
    {
        asked.push_back(name);
        return Corvath::CountedPtr<Corvath::ITexture>();
    };
    const CMenuSkin skin(record, nullptr);

    std::vector<std::string> expected = States("button");
    Append(expected, States("checkbox"));
    Append(expected, Named("checkbox", kMarks));
    Append(expected, States("radiobutton"));
    Append(expected, Named("radiobutton", kMarks));
    Append(expected, States("slider"));
    Append(expected, States("slider_leaf"));
    // Written out because both directions of one state are read before the next state, bottom
    // before top; two calls to States would list five of one direction first.
    for (const char* state : {"normal", "focus", "pressed", "disabled", "hover"})
    {
        expected.push_back(std::string("Data/Menus/scrollbarbutton_") + state + "_bottom.png");
        expected.push_back(std::string("Data/Menus/scrollbarbutton_") + state + "_top.png");
    }
    Append(expected, States("scrollbar"));
    // The two scrollbar halves alternate in the same way, pos before neg, after the five plain
    // images.
    for (size_t state = 0; state < 5; ++state)
    {
        expected.push_back(States("scrollbar", "_pos")[state]);
        expected.push_back(States("scrollbar", "_neg")[state]);
    }
    Append(expected, States("groupbox"));
    Append(expected, Named("groupbox", kPieces));
    std::vector<std::string> titleBar = States("titlebar");
    // Index 2 is pressed, a state for which the title bar has no image, so it contributes four
    // names.
    titleBar.erase(titleBar.begin() + 2);
    Append(expected, titleBar);
    Append(expected, States("dialog"));
    Append(expected, Named("dialog", kPieces));
    Append(expected, States("editabletext"));
    EXPECT_EQ(asked, expected);
    // Null textures are counted too: the list above comes to 91 names, and the skin must keep as
    // many entries.
    EXPECT_EQ(skin.Textures().size(), expected.size());
}

TEST(MenuSkinTest, TheLabelsUseTheMenuFontCentredAndThePopupTakesTheDialogAndButton)
{
    const MenuTextureLoader none = [](const std::string&)
    { return Corvath::CountedPtr<Corvath::ITexture>(); };
    // A made-up address that is only compared and must not be dereferenced; the skin just has to
    // pass the pointer on to its labels.
    auto* const font = reinterpret_cast<Corvath::CFont*>(0x1000);
    const CMenuSkin skin(none, font);
    // The popup's button label is in the list because the popup reuses the button template, so it
    // must have the same font and alignment.
    for (const Corvath::SFrameDesc* label :
         {&skin.Button().m_Label, &skin.Button().m_HighlightLabel, &skin.CheckBox().m_Label,
          &skin.RadioButton().m_HighlightLabel, &skin.Popup().m_Button.m_Label})
    {
        EXPECT_EQ(label->m_Font, font);
        EXPECT_EQ(label->m_AlignX, 1);
        EXPECT_EQ(label->m_AlignY, 1);
    }
    EXPECT_EQ(skin.Popup().m_Kind, Corvath::kPopupCode);
    EXPECT_EQ(skin.Popup().m_Dialog.m_Kind, Corvath::kDialogCode);
    EXPECT_EQ(skin.Popup().m_Dialog.m_TitleBar.m_Kind, Corvath::kTitleBarCode);
    EXPECT_EQ(skin.ListBox().m_ScrollBox.m_Scrollbar.m_Kind, Corvath::kScrollbarCode);
    EXPECT_EQ(skin.Slider().m_Kind, Corvath::kSliderCode);
}

} // namespace
