#include "MenuSkin.h"

#include "FramePieces.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace
{

// How a control looks in one state: its fill and the brightness of its rim.
struct StateLook
{
    const char* m_Name;
    float m_Red;
    float m_Green;
    float m_Blue;
    float m_Rim;
};

constexpr StateLook kNormal{"normal", 0.10f, 0.18f, 0.35f, 0.55f};
constexpr StateLook kFocus{"focus", 0.15f, 0.30f, 0.55f, 0.85f};
constexpr StateLook kPressed{"pressed", 0.05f, 0.12f, 0.28f, 1.0f};
constexpr StateLook kDisabled{"disabled", 0.18f, 0.18f, 0.18f, 0.35f};
constexpr StateLook kHover{"hover", 0.13f, 0.24f, 0.45f, 0.7f};
constexpr StateLook kStates[] = {kNormal, kFocus, kPressed, kDisabled, kHover};

constexpr float kRimWidth = 0.08f;
constexpr uint32_t kClear = 0;

uint32_t Rim(const StateLook& look)
{
    return Argb(1.0f, look.m_Rim * 0.7f, look.m_Rim * 0.85f, look.m_Rim);
}

// The fill, a little lighter at the top than at the bottom.
uint32_t Fill(const StateLook& look, float v, float alpha)
{
    const float light = 1.2f - 0.4f * v;
    return Argb(alpha, look.m_Red * light, look.m_Green * light, look.m_Blue * light);
}

float DistanceFromEdge(float u, float v)
{
    return std::min({u, 1.0f - u, v, 1.0f - v});
}

uint32_t PanelColour(const StateLook& look, float alpha, float u, float v)
{
    return DistanceFromEdge(u, v) < kRimWidth ? Rim(look) : Fill(look, v, alpha);
}

// The painters below keep a pointer to their look, which is one of the constant states above.

// A rectangle with a rim; alpha is the fill's opacity.
Painter Panel(const StateLook& look, float alpha)
{
    return [look = &look, alpha](float u, float v) { return PanelColour(*look, alpha, u, v); };
}

// A disc with a rim, clear outside.
Painter Disc(const StateLook& look)
{
    return [look = &look](float u, float v)
    {
        const float distance = DistanceFromCentre(u, v);
        return distance > 1.0f                      ? kClear
               : distance > 1.0f - 2.0f * kRimWidth ? Rim(*look)
                                                    : Fill(*look, v, 0.9f);
    };
}

// A slider's track: a thin bar across the middle.
Painter Track(const StateLook& look)
{
    return [look = &look](float u, float v)
    {
        const float across = std::abs(v - 0.5f);
        return across > 0.15f                            ? kClear
               : across > 0.1f || u < 0.04f || u > 0.96f ? Rim(*look)
                                                         : Fill(*look, v, 1.0f);
    };
}

// A slider's knob: an upright block in the middle.
Painter Knob(const StateLook& look)
{
    return [look = &look](float u, float v)
    {
        const float side = std::abs(u - 0.5f);
        return side > 0.25f                             ? kClear
               : side > 0.18f || v < 0.06f || v > 0.94f ? Rim(*look)
                                                        : Fill(*look, v, 1.0f);
    };
}

// A scroll-bar button: a panel with an arrow pointing up or down.
Painter ArrowButton(const StateLook& look, bool up)
{
    return [look = &look, up](float u, float v)
    {
        const float reach = up ? (v - 0.3f) / 0.4f : (0.7f - v) / 0.4f;
        const bool arrow = v > 0.3f && v < 0.7f && std::abs(u - 0.5f) < 0.3f * reach;
        return arrow ? Rim(*look) : PanelColour(*look, 0.9f, u, v);
    };
}

// The end of a scroll-bar thumb: half a disc whose flat side meets the thumb's body, above it for the
// positive end and below it for the negative one.
Painter ThumbEnd(const StateLook& look, bool positive)
{
    return [look = &look, positive](float u, float v)
    {
        const float distance = std::hypot(u - 0.5f, v - (positive ? 1.0f : 0.0f)) * 2.0f;
        return distance > 1.0f                      ? kClear
               : distance > 1.0f - 2.0f * kRimWidth ? Rim(*look)
                                                    : Fill(*look, v, 0.9f);
    };
}

enum class Mark
{
    Unchecked,
    Checked,
    Indeterminate,
};

constexpr uint32_t kMarkColour = 0xFFF0F4FFu;

// A check box's mark: nothing, a cross, or a bar.
Painter BoxMark(Mark mark)
{
    return [mark](float u, float v)
    {
        const bool inside = DistanceFromEdge(u, v) > 0.2f;
        const bool cross = std::abs(u - v) < 0.08f || std::abs(u + v - 1.0f) < 0.08f;
        const bool bar = std::abs(v - 0.5f) < 0.08f;
        const bool on = inside && ((mark == Mark::Checked && cross) || (mark == Mark::Indeterminate && bar));
        return on ? kMarkColour : kClear;
    };
}

// A radio button's mark: nothing, a dot, or a bar.
Painter RoundMark(Mark mark)
{
    return [mark](float u, float v)
    {
        const bool dot = DistanceFromCentre(u, v) < 0.45f;
        const bool bar = std::abs(v - 0.5f) < 0.08f && std::abs(u - 0.5f) < 0.3f;
        const bool on = (mark == Mark::Checked && dot) || (mark == Mark::Indeterminate && bar);
        return on ? kMarkColour : kClear;
    };
}

constexpr uint32_t kSide = 32;
constexpr uint32_t kPieceSide = 16;

std::string MenuPath(const std::string& name)
{
    return "Menus/" + name + ".png";
}

// A title bar has no pressed state.
constexpr StateLook kTitleBarStates[] = {kNormal, kFocus, kDisabled, kHover};

// The backgrounds of a control in the states, "<control>_<state><suffix>".
void AddStates(std::vector<TextureRecipe>& recipes, const std::string& control, const std::string& suffix,
               Painter (*paint)(const StateLook&), std::span<const StateLook> states = kStates)
{
    for (const StateLook& look : states)
    {
        std::string name = control;
        name.append("_").append(look.m_Name).append(suffix);
        recipes.push_back({MenuPath(name), kSide, kSide, paint(look)});
    }
}

void AddMarks(std::vector<TextureRecipe>& recipes, const std::string& control, Painter (*paint)(Mark))
{
    recipes.push_back({MenuPath(control + "_unchecked"), kSide, kSide, paint(Mark::Unchecked)});
    recipes.push_back({MenuPath(control + "_checked"), kSide, kSide, paint(Mark::Checked)});
    recipes.push_back({MenuPath(control + "_indeterminate"), kSide, kSide, paint(Mark::Indeterminate)});
}

void AddFramePieces(std::vector<TextureRecipe>& recipes, const std::string& control, uint32_t colour)
{
    for (const FramePiece piece : kFramePieces)
    {
        recipes.push_back({MenuPath(control + "_" + FramePieceName(piece)), kPieceSide, kPieceSide,
                           FramePiecePainter(piece, colour)});
    }
}

Painter OpaquePanel(const StateLook& look)
{
    return Panel(look, 0.9f);
}

// Dialogs and their title bars: a popup hides the page it opens over.
Painter SolidPanel(const StateLook& look)
{
    return Panel(look, 1.0f);
}

Painter SeeThroughPanel(const StateLook& look)
{
    return Panel(look, 0.5f);
}

Painter UpButton(const StateLook& look)
{
    return ArrowButton(look, true);
}

Painter DownButton(const StateLook& look)
{
    return ArrowButton(look, false);
}

Painter PositiveEnd(const StateLook& look)
{
    return ThumbEnd(look, true);
}

Painter NegativeEnd(const StateLook& look)
{
    return ThumbEnd(look, false);
}

} // namespace

std::vector<TextureRecipe> MenuSkinTextures()
{
    std::vector<TextureRecipe> recipes;
    AddStates(recipes, "button", "", OpaquePanel);
    AddStates(recipes, "checkbox", "", OpaquePanel);
    AddMarks(recipes, "checkbox", BoxMark);
    AddStates(recipes, "radiobutton", "", Disc);
    AddMarks(recipes, "radiobutton", RoundMark);
    AddStates(recipes, "slider", "", Track);
    AddStates(recipes, "slider_leaf", "", Knob);
    AddStates(recipes, "groupbox", "", SeeThroughPanel);
    AddFramePieces(recipes, "groupbox", Argb(1.0f, 0.5f, 0.6f, 0.75f));
    AddStates(recipes, "titlebar", "", SolidPanel, kTitleBarStates);
    AddStates(recipes, "dialog", "", SolidPanel);
    AddFramePieces(recipes, "dialog", Argb(1.0f, 0.6f, 0.8f, 1.0f));
    AddStates(recipes, "scrollbarbutton", "_bottom", DownButton);
    AddStates(recipes, "scrollbarbutton", "_top", UpButton);
    AddStates(recipes, "scrollbar", "", OpaquePanel);
    AddStates(recipes, "scrollbar", "_pos", PositiveEnd);
    AddStates(recipes, "scrollbar", "_neg", NegativeEnd);
    AddStates(recipes, "editabletext", "", SeeThroughPanel);
    AddStates(recipes, "listelement", "", SeeThroughPanel);
    // The page buttons of the model and icon lists.
    AddStates(recipes, "button_rotate", "", OpaquePanel);
    return recipes;
}
