/*
 * Loads the built data set through the engine's own readers and checks that what comes back is
 * usable. Fonts, textures and materials are found by listing the built folder, so new files are
 * covered without a change here. The noise volume is read both as raw bytes and through the
 * graphics object. The images that screens and controls name are listed by hand and loaded one by
 * one. Each test runs on the recording graphics base with the built pack mounted.
 */
#include "DataSet.h"
#include "RecordingGraphics.h"

#include "Graphics/DdsVolumeReader.h"
#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Material.h"
#include "Graphics/MaterialFile.h"
#include "Graphics/Pass.h"
#include "Graphics/RenderOption.h"
#include "Graphics/RenderOptionSet.h"
#include "Graphics/Texture.h"
#include "Graphics/TextureManager.h"
#include "Graphics/XFNTFile.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace
{

using DataSet::GamePath;
using DataSet::HasExtension;

// Every file of the data set whose name ends in the extension.
std::vector<std::string> FilesEndingIn(const char* extension)
{
    // The list is empty when nothing matches, and a loop over it would then pass without testing
    // anything. Callers therefore check the number of files first.
    std::vector<std::string> found;
    for (const std::string& file : DataSet::FilesBelow(DataSet::kBuiltFolder))
    {
        if (HasExtension(file, extension))
        {
            found.push_back(file);
        }
    }
    return found;
}

// Adds the mounted pack to the graphics set up by the base class, so that the tests can load by
// game path.
class DataLoadTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        // This override hides the base version, which has to be called by name or the tests would
        // run without its graphics.
        RecordingGraphics::SetUp();
        DataSet::MountBuiltPack();
    }
};

TEST_F(DataLoadTest, EveryFontHasItsGlyphsOnItsPage)
{
    const std::vector<std::string> fonts = FilesEndingIn(".xfnt");
    // An exact count, so a font lost from the build is noticed. Adding or removing a font means
    // changing this number.
    ASSERT_EQ(fonts.size(), 3u);
    for (const std::string& name : fonts)
    {
        Corvath::CXFNTFile file;
        // The file is read on its own before a font is made of it, so a file that cannot be read
        // is told apart from a font that cannot be created.
        ASSERT_TRUE(file.Load(GamePath(name))) << name;
        Corvath::CFont* const font = Corvath::IGraphicsFactory::Instance()->CreateFont(GamePath(name));
        ASSERT_NE(font, nullptr) << name;
        // A capital letter is one unit high, and every glyph lies on the page with room of its own.
        EXPECT_GT(font->GetUnitScale(), 1.0f) << name;
        // The corners are fractions of the page, from 0 to 1. Left and top are checked against 0
        // and right and bottom against 1, which together with the order of the corners keeps the
        // whole rectangle on the page.
        for (const Corvath::STextureRect& glyph : font->GetGlyphs())
        {
            EXPECT_GE(glyph.m_U0, 0.0f) << name;
            EXPECT_GE(glyph.m_V0, 0.0f) << name;
            EXPECT_LE(glyph.m_U1, 1.0f) << name;
            EXPECT_LE(glyph.m_V1, 1.0f) << name;
            // Strictly less, so a glyph without any width fails, even one that would draw nothing.
            EXPECT_LT(glyph.m_U0, glyph.m_U1) << name;
            // The unit scale is the inverse of a glyph's height on the page. With a scale of 16,
            // for example, each glyph must span 1/16 of the page, as 0.0625 * 16 = 1. This also
            // forces all glyphs of a font to the same height. The comparison allows for float
            // rounding.
            EXPECT_FLOAT_EQ((glyph.m_V1 - glyph.m_V0) * font->GetUnitScale(), 1.0f) << name;
        }
        // A font and its page share folder and name and differ only in the extension: a font at
        // Data/Fonts/a.xfnt has its page at Data/Fonts/a.png.
        const std::string page = std::filesystem::path(GamePath(name)).replace_extension(".png").string();
        Corvath::ITexture* const texture = Corvath::CTextureManager::Instance()->GetTexture(page, false);
        ASSERT_NE(texture, nullptr) << page;
        EXPECT_GT(texture->GetWidth(), 0) << page;
        // Texture and font are handed back separately, as each was obtained by its own call.
        texture->Release();
        font->Release();
    }
}

TEST_F(DataLoadTest, EveryTextureLoads)
{
    const std::vector<std::string> textures = FilesEndingIn(".png");
    // Only an empty list is refused here, so textures can be added or removed without touching the
    // test.
    ASSERT_FALSE(textures.empty());
    for (const std::string& name : textures)
    {
        Corvath::ITexture* const texture =
            Corvath::CTextureManager::Instance()->GetTexture(GamePath(name), true);
        // The pointer must be known to be valid before its width is read, so this one is an
        // assertion and the width only an expectation.
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->GetWidth(), 0) << name;
        texture->Release();
    }
}

// Follows each material down to its texture: file, material, first technique, pass 0, texture
// option, texture. Each link is asserted before the next is used, so a failure names the material
// at the point where the chain breaks.
TEST_F(DataLoadTest, EveryMaterialLoadsWithItsTexture)
{
    const std::vector<std::string> materials = FilesEndingIn(".xmat");
    ASSERT_FALSE(materials.empty());
    for (const std::string& name : materials)
    {
        Corvath::CMaterial* const material = Corvath::CMaterialFile(GamePath(name)).Load();
        ASSERT_NE(material, nullptr) << name;
        // An empty name does not stop the later checks, so it is only an expectation.
        EXPECT_FALSE(material->GetName().empty()) << name;
        // Only the first pass of the first technique is looked at; a material with more of them is
        // not checked any further.
        Corvath::CPass* const pass = Corvath::CMaterial::GetPass(material->GetFirstTechnique(), 0);
        ASSERT_NE(pass, nullptr) << name;
        const auto* const texture = pass->GetOptions().GetOption<Corvath::CROTexture>(false);
        ASSERT_NE(texture, nullptr) << name;
        // The option can exist and name a file while it holds no texture. The message prints both
        // names, since the fault may lie in the material or in the image it refers to.
        EXPECT_NE(texture->GetTexture(), nullptr) << name << " names " << texture->GetFileName();
        // The pass, its options and the texture are reached through the material, so it is
        // released last and they are not released here.
        material->Release();
    }
}

// The volume is checked twice: first as the reader parses the bytes, then as a texture made by the
// graphics object. Both must agree on a depth of 32 and on six levels.
TEST_F(DataLoadTest, TheNoiseVolumeHasItsWholeChainOfLevels)
{
    // The built file is read by its folder path, whereas the load further down goes by the game
    // path.
    const std::string bytes = DataSet::ReadPlainFile(DataSet::kBuiltFolder / "NoiseVolume.dds");
    const std::optional<Corvath::SDdsVolume> volume =
        Corvath::ReadDdsVolume(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(volume.has_value());
    // Halving from 32 down to 1 gives 32, 16, 8, 4, 2 and 1, which is six levels. A chain cut
    // short would fail here.
    ASSERT_EQ(volume->m_Levels.size(), 6u);
    // The levels run from largest to smallest, so the first has the full depth and the last is
    // down to one texel across. Reading both ends relies on the size checked above.
    EXPECT_EQ(volume->m_Levels.front().m_Depth, 32u);
    EXPECT_EQ(volume->m_Levels.back().m_Width, 1u);

    Corvath::IVolumeTexture* const texture = Graphics().LoadVolumeTexture("Data/NoiseVolume.dds");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDepth(), 32);
    EXPECT_EQ(texture->GetMipLevels(), 6);
    texture->Release();
}

// Groups image paths by what uses them, so that a failure can say which part of the program would
// miss the image.
struct NamedImages
{
    // Used only in the failure message, where it follows the word "for".
    const char* m_User;
    std::vector<std::string> m_Paths;
};

// The images the screens and the menus' textured controls load by name.
const NamedImages kNamedImages[] = {
    {"the start-up screen",
     {"Data/Brenvik.png", "Data/Fonts/lithos.png", "Data/Menus/progressbar_rotate_normal.png",
      "Data/Menus/progressbar_focus.png", "Data/Menus/progressbar_pressed.png",
      "Data/Menus/progressbar_disabled.png", "Data/Menus/progressbar_topleft.png",
      "Data/Menus/progressbar_topright.png", "Data/Menus/progressbar_bottomleft.png",
      "Data/Menus/progressbar_bottomright.png", "Data/Menus/progressbar_top.png",
      "Data/Menus/progressbar_bottom.png", "Data/Menus/progressbar_left.png",
      "Data/Menus/progressbar_right.png", "Data/Menus/progressbar_fill.png"}},
    {"the loading screens", {"Data/Loading.png", "Data/quarn.png", "Data/brenviksmall.png"}},
    {"the mission overlay",
     {"Data/Menus/widescreen_backdrop_f.png", "Data/Menus/widescreen_backdrop_f2.png",
      "Data/Menus/widescreen_backdrop_f3.png", "Data/Menus/widescreen_backdrop_f4.png",
      "Data/Menus/ringmenu.png", "Data/Menus/arrow_up_focus.png"}},
    {"the players' HUDs",
     {"Data/Menus/progressbar_normal.png",
      "Data/Menus/PowerupBox.png",
      "Data/Menus/push_to_talk.png",
      "Data/Menus/dock_empty_sel.png",
      "Data/Menus/dock_wg1_sel.png",
      "Data/Menus/dock_wg2_sel.png",
      "Data/Menus/dock_wg3_sel.png",
      "Data/Menus/dock_wg4_sel.png",
      "Data/Menus/dock_wg5_sel.png",
      "Data/Menus/dock_wg6_sel.png",
      "Data/Menus/dock_gravity_sel.png",
      "Data/Menus/dock_ability_sel.png",
      "Data/Menus/dock_last_sel.png",
      "Data/Menus/dock_cw_sel.png",
      "Data/Menus/dock_ccw_sel.png",
      "Data/Menus/list_hull.png",
      "Data/Menus/list_engine.png",
      "Data/Menus/list_shield.png",
      "Data/Menus/list_battery.png",
      "Data/Menus/list_turret.png",
      "Data/Menus/list_aartifact.png",
      "Data/Menus/list_partifact.png",
      "Data/Menus/list_power.png",
      "Data/Menus/list_speed.png",
      "Data/Menus/list_rate.png",
      "Data/Menus/Icons/backdrop_circle_hull.png",
      "Data/Menus/Icons/backdrop_circle_engine.png",
      "Data/Menus/Icons/backdrop_circle_shield.png",
      "Data/Menus/Icons/backdrop_circle_battery.png",
      "Data/Menus/Icons/backdrop_circle_turret.png",
      "Data/Menus/Icons/backdrop_circle_ability.png",
      "Data/Menus/Icons/backdrop_circle_artifact.png"}},
    {"the player's dock ring",
     {"Data/Menus/dock_empty.png", "Data/Menus/dock_wg1.png", "Data/Menus/dock_wg2.png",
      "Data/Menus/dock_wg3.png", "Data/Menus/dock_wg4.png", "Data/Menus/dock_wg5.png",
      "Data/Menus/dock_wg6.png", "Data/Menus/dock_gravity.png", "Data/Menus/dock_ability.png",
      "Data/Menus/dock_last.png", "Data/Menus/dock_cw.png", "Data/Menus/dock_ccw.png", "Data/dot.png"}},
    {"the hub's item filter",
     {"Data/Menus/button_filter.png", "Data/Menus/list_socket.png", "Data/Menus/list_socket_sel.png",
      "Data/Menus/list_hull_sel.png", "Data/Menus/list_weapon_bullet.png",
      "Data/Menus/list_weapon_missile.png", "Data/Menus/list_weapon_fireball.png",
      "Data/Menus/list_weapon_laser.png", "Data/Menus/list_weapon_shock.png",
      "Data/Menus/list_weapon_wave.png", "Data/Menus/list_weapon_nano.png",
      "Data/Menus/list_weapon_bullet_sel.png", "Data/Menus/list_weapon_nano_sel.png"}},
    {"the splash", {"Data/Tolvane.png"}},
    {"the particles", {"Data/particles.png"}},
    {"the message console", {"Data/Menus/tray_normal.png"}},
    {"the profiles' glow sets",
     {"Data/Glow/glow1.png", "Data/Glow/glow2.png", "Data/Glow/glow3.png", "Data/Glow/glow4.png"}},
    {"buttons",
     {"Data/Menus/button_normal.png", "Data/Menus/button_focus.png", "Data/Menus/button_pressed.png",
      "Data/Menus/button_disabled.png", "Data/Menus/button_hover.png"}},
    {"check boxes",
     {"Data/Menus/checkbox_normal.png", "Data/Menus/checkbox_focus.png", "Data/Menus/checkbox_pressed.png",
      "Data/Menus/checkbox_disabled.png", "Data/Menus/checkbox_hover.png",
      "Data/Menus/checkbox_unchecked.png", "Data/Menus/checkbox_checked.png",
      "Data/Menus/checkbox_indeterminate.png"}},
    {"radio buttons",
     {"Data/Menus/radiobutton_normal.png", "Data/Menus/radiobutton_focus.png",
      "Data/Menus/radiobutton_pressed.png", "Data/Menus/radiobutton_disabled.png",
      "Data/Menus/radiobutton_hover.png", "Data/Menus/radiobutton_unchecked.png",
      "Data/Menus/radiobutton_checked.png", "Data/Menus/radiobutton_indeterminate.png"}},
    {"sliders",
     {"Data/Menus/slider_normal.png", "Data/Menus/slider_focus.png", "Data/Menus/slider_pressed.png",
      "Data/Menus/slider_disabled.png", "Data/Menus/slider_hover.png", "Data/Menus/slider_leaf_normal.png",
      "Data/Menus/slider_leaf_focus.png", "Data/Menus/slider_leaf_pressed.png",
      "Data/Menus/slider_leaf_disabled.png", "Data/Menus/slider_leaf_hover.png"}},
    {"group boxes",
     {"Data/Menus/groupbox_normal.png", "Data/Menus/groupbox_focus.png", "Data/Menus/groupbox_pressed.png",
      "Data/Menus/groupbox_disabled.png", "Data/Menus/groupbox_hover.png", "Data/Menus/groupbox_topleft.png",
      "Data/Menus/groupbox_topright.png", "Data/Menus/groupbox_bottomleft.png",
      "Data/Menus/groupbox_bottomright.png", "Data/Menus/groupbox_top.png", "Data/Menus/groupbox_bottom.png",
      "Data/Menus/groupbox_left.png", "Data/Menus/groupbox_right.png"}},
    {"title bars",
     {"Data/Menus/titlebar_normal.png", "Data/Menus/titlebar_focus.png", "Data/Menus/titlebar_disabled.png",
      "Data/Menus/titlebar_hover.png"}},
    {"dialogs",
     {"Data/Menus/dialog_normal.png", "Data/Menus/dialog_focus.png", "Data/Menus/dialog_pressed.png",
      "Data/Menus/dialog_disabled.png", "Data/Menus/dialog_hover.png", "Data/Menus/dialog_topleft.png",
      "Data/Menus/dialog_topright.png", "Data/Menus/dialog_bottomleft.png",
      "Data/Menus/dialog_bottomright.png", "Data/Menus/dialog_top.png", "Data/Menus/dialog_bottom.png",
      "Data/Menus/dialog_left.png", "Data/Menus/dialog_right.png"}},
    {"scroll bars",
     {"Data/Menus/scrollbarbutton_normal_bottom.png",
      "Data/Menus/scrollbarbutton_focus_bottom.png",
      "Data/Menus/scrollbarbutton_pressed_bottom.png",
      "Data/Menus/scrollbarbutton_disabled_bottom.png",
      "Data/Menus/scrollbarbutton_hover_bottom.png",
      "Data/Menus/scrollbarbutton_normal_top.png",
      "Data/Menus/scrollbarbutton_focus_top.png",
      "Data/Menus/scrollbarbutton_pressed_top.png",
      "Data/Menus/scrollbarbutton_disabled_top.png",
      "Data/Menus/scrollbarbutton_hover_top.png",
      "Data/Menus/scrollbar_normal.png",
      "Data/Menus/scrollbar_focus.png",
      "Data/Menus/scrollbar_pressed.png",
      "Data/Menus/scrollbar_disabled.png",
      "Data/Menus/scrollbar_hover.png",
      "Data/Menus/scrollbar_normal_pos.png",
      "Data/Menus/scrollbar_focus_pos.png",
      "Data/Menus/scrollbar_pressed_pos.png",
      "Data/Menus/scrollbar_disabled_pos.png",
      "Data/Menus/scrollbar_hover_pos.png",
      "Data/Menus/scrollbar_normal_neg.png",
      "Data/Menus/scrollbar_focus_neg.png",
      "Data/Menus/scrollbar_pressed_neg.png",
      "Data/Menus/scrollbar_disabled_neg.png",
      "Data/Menus/scrollbar_hover_neg.png"}},
    {"the model and icon lists",
     {"Data/Menus/button_rotate_normal.png", "Data/Menus/button_rotate_focus.png",
      "Data/Menus/button_rotate_pressed.png", "Data/Menus/button_rotate_disabled.png",
      "Data/Menus/button_rotate_hover.png", "Data/Menus/association_valid.png",
      "Data/Menus/association_current.png", "Data/Menus/ringmenu.png"}},
    {"the dock editor",
     {"Data/Menus/dock_empty_sel.png", "Data/Menus/dock_ccw_sel.png", "Data/Menus/listelement_normal.png",
      "Data/Menus/listelement_focus.png", "Data/Menus/listelement_pressed.png",
      "Data/Menus/listelement_disabled.png", "Data/Menus/listelement_hover.png"}},
    {"editable texts",
     {"Data/Menus/editabletext_normal.png", "Data/Menus/editabletext_focus.png",
      "Data/Menus/editabletext_pressed.png", "Data/Menus/editabletext_disabled.png",
      "Data/Menus/editabletext_hover.png"}},
};

// The paths are written out in the table, so an image that a screen starts to name is covered only
// once it is added there. Some paths stand in several groups, such as Data/Menus/ringmenu.png, and
// are loaded once for each. They already are game paths and need no conversion, unlike the names
// found in the built folder.
TEST_F(DataLoadTest, EveryImageTheScreensAndControlsNameLoadsFromThePack)
{
    for (const NamedImages& images : kNamedImages)
    {
        for (const std::string& path : images.m_Paths)
        {
            Corvath::ITexture* const texture = Corvath::CTextureManager::Instance()->GetTexture(path, false);
            // The first image that cannot be loaded ends the whole test, so later ones are not
            // reported until it is there. A wrong size, in contrast, is noted and the loop goes
            // on.
            ASSERT_NE(texture, nullptr) << path << " for " << images.m_User;
            EXPECT_GT(texture->GetWidth(), 0) << path;
            EXPECT_GT(texture->GetHeight(), 0) << path;
            // Given back before the next path is tried, so no texture is held by the test from one
            // round to the next.
            texture->Release();
        }
    }
}

} // namespace
