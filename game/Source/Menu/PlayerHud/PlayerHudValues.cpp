/*
 * Turns game values into what the HUD displays: the screen quarter of a slot, bar fills and
 * colours, number labels and image names. The functions keep no state, so a result depends on the
 * arguments alone. Bar colours take a fill from 0 to 1, as BarFill gives it, and pass it through a
 * steep curve that puts most of the colour change around the half-full mark. Labels and money
 * digits carry their colour as a tag at the start of the text.
 */
#include "Menu/PlayerHud/PlayerHudValues.h"

#include "Core/Services/ValueText.h"

#include "Interface/GuiMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kLabelLimit = 999;
constexpr const char* kMoneyGrey = "<0xFFAAAAAA>";
constexpr const char* kMoneyAtLimit = "<0xFFAAAA00>";

constexpr std::array<const char*, kDockActionCount> kDockImages{
    "Data/Menus/dock_empty_sel.png", "Data/Menus/dock_wg1_sel.png",     "Data/Menus/dock_wg2_sel.png",
    "Data/Menus/dock_wg3_sel.png",   "Data/Menus/dock_wg4_sel.png",     "Data/Menus/dock_wg5_sel.png",
    "Data/Menus/dock_wg6_sel.png",   "Data/Menus/dock_gravity_sel.png", "Data/Menus/dock_ability_sel.png",
    "Data/Menus/dock_last_sel.png",  "Data/Menus/dock_cw_sel.png",      "Data/Menus/dock_ccw_sel.png"};

constexpr const char* kPassiveIcon = "Data/Menus/list_partifact.png";
// Indexed by kind, so the order is fixed. An entry must exist for each kind: a list that is too
// short would leave null pointers at its end, and FromTable cannot make a string from null.
constexpr std::array<const char*, kPowerKindCount> kPowerIcons{"Data/Menus/list_hull.png",
                                                               "Data/Menus/list_engine.png",
                                                               "Data/Menus/list_shield.png",
                                                               "Data/Menus/list_battery.png",
                                                               "Data/Menus/list_turret.png",
                                                               "Data/Menus/list_aartifact.png",
                                                               kPassiveIcon,
                                                               kPassiveIcon,
                                                               kPassiveIcon,
                                                               "Data/Menus/list_power.png",
                                                               kPassiveIcon,
                                                               kPassiveIcon,
                                                               "Data/Menus/list_speed.png",
                                                               kPassiveIcon,
                                                               kPassiveIcon,
                                                               kPassiveIcon,
                                                               "",
                                                               "Data/Menus/list_rate.png",
                                                               "",
                                                               ""};

constexpr std::array<const char*, kComponentKindCount> kCircles{
    "Data/Menus/Icons/backdrop_circle_hull.png",    "Data/Menus/Icons/backdrop_circle_engine.png",
    "Data/Menus/Icons/backdrop_circle_shield.png",  "Data/Menus/Icons/backdrop_circle_battery.png",
    "Data/Menus/Icons/backdrop_circle_turret.png",  "Data/Menus/Icons/backdrop_circle_ability.png",
    "Data/Menus/Icons/backdrop_circle_artifact.png"};

template <size_t Count>
std::string FromTable(const std::array<const char*, Count>& table, const int32_t index)
{
    // Numbers outside the table give an empty string rather than a read past its ends.
    return index >= 0 && static_cast<size_t>(index) < Count ? table[static_cast<size_t>(index)] : "";
}

float LogisticStep(const float fill)
{
    // Gives about 0.001 for an empty bar, exactly 0.5 at half and about 0.999 when full, so the
    // ends are nearly but not quite reached.
    return 1.0f / (1.0f + std::exp(7.0f - 14.0f * std::clamp(fill, 0.0f, 1.0f)));
}

// Hue 0..1 in six sectors at full saturation and value.
void HueToRgb(const float hue, float& red, float& green, float& blue)
{
    // Dropping the whole part makes the hue wrap, so 1 is red again like 0. Hue 0.5 gives h = 3,
    // where red is 0 and green and blue are both 1.
    const float h = (hue - std::floor(hue)) * 6.0f;
    red = std::clamp(std::abs(h - 3.0f) - 1.0f, 0.0f, 1.0f);
    green = std::clamp(2.0f - std::abs(h - 2.0f), 0.0f, 1.0f);
    blue = std::clamp(2.0f - std::abs(h - 4.0f), 0.0f, 1.0f);
}

std::string Label(const double number, const uint32_t colour)
{
    char text[48];
    // Larger numbers are shown as 999, so 1234 reads 999. The size passed to snprintf cuts off a
    // text that is too long instead of running past the buffer.
    std::snprintf(text, sizeof text, "<%s>%.0f", FormatHex32(colour).c_str(),
                  number > kLabelLimit ? static_cast<double>(kLabelLimit) : number);
    return text;
}
} // namespace

SMenuViewport HudViewport(const uint32_t slot, const int32_t width, const int32_t height)
{
    SMenuViewport rect{0, 0, width / 2, height / 2};
    int32_t halfHeight = height / 2;
    // A width of zero counts as 4:3, which avoids the division and adds no bars.
    const float ratio = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.75f;
    if (!Corvath::NearlyEqual(ratio, 0.75f) && ratio > 0.75f)
    {
        // A window taller than 4:3 gets equal strips above and below. At 1280 by 1024 the picture
        // is 960 high, so the offset is 32 and each half is 480: slot 0 spans 32 to 512 and slot 2
        // spans 512 to 992. NearlyEqual keeps float rounding at exactly 4:3 from counting as
        // taller.
        const int32_t offset = (height - static_cast<int32_t>(static_cast<float>(width) * 0.75f)) / 2;
        rect.top = offset;
        halfHeight = height / 2 - offset;
    }
    if (slot == 1 || slot == 3)
    {
        rect.left = width / 2;
        rect.right = width;
    }
    if (slot == 2 || slot == 3)
    {
        rect.top += halfHeight;
        rect.bottom += halfHeight;
    }
    return rect;
}

float BarFill(const float value, const float maximum)
{
    // A maximum of zero or less gives an empty bar instead of a division by zero.
    return maximum > 0.0f ? std::clamp(value / maximum, 0.0f, 1.0f) : 0.0f;
}

uint32_t ShieldBarColour(const float fill, const bool highlighted)
{
    if (highlighted)
    {
        return kWhite;
    }
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    // A third of the hue circle runs from red to green: an empty bar is red, a half-full one has
    // hue 1/6 and is yellow, a full one is green.
    HueToRgb(LogisticStep(fill) / 3.0f, red, green, blue);
    return Corvath::ColorToARGB(red, green, blue, 1.0f);
}

uint32_t BatteryBarColour(const float fill, const bool highlighted)
{
    if (highlighted)
    {
        return kWhite;
    }
    const float step = LogisticStep(fill);
    const float rest = 1.0f - step;
    // The powers make red fade late and green early. An empty bar is close to yellow, a full one
    // close to blue, and at half the channels are about 0.84, 0.06 and 0.5.
    return Corvath::ColorToARGB(std::pow(rest, 0.25f), std::pow(rest, 4.0f), step, 1.0f);
}

std::string ShieldLabel(const float value, const float maximum, const uint32_t colour)
{
    // Rounding up keeps a shield with 0.2 left from reading 0. The cap then stops the label from
    // exceeding the maximum: 79.4 of 79.4 would round to 80 but reads 79.
    double number = std::ceil(static_cast<double>(value));
    if (number > maximum)
    {
        number = maximum;
    }
    return Label(number, colour);
}

std::string BatteryLabel(const float value, const uint32_t colour)
{
    // Rounded down, unlike the shield, so 49.9 reads 49 and the label does not promise energy that
    // is not there.
    return Label(std::floor(static_cast<double>(value)), colour);
}

std::array<std::string, kMoneyDigits> MoneyDigitTexts(const uint32_t amount,
                                                      const std::optional<uint32_t> maximum)
{
    // Without a maximum the digits stay grey. The amount counts as at the limit when it equals the
    // maximum, so a maximum of 0 applies to any amount.
    const char* const tag = maximum.has_value() && amount >= *maximum ? kMoneyAtLimit : kMoneyGrey;
    std::array<std::string, kMoneyDigits> texts;
    uint32_t power = 1;
    // Runs from the last text to the first, with the units at the end: 1234 puts 4 in the last
    // text and 3 in the one before. The test comes before the decrement, so the unsigned index
    // does not wrap at 0. Unused places show 0, and digits beyond the available places are
    // dropped.
    for (size_t i = kMoneyDigits; i-- > 0;)
    {
        char text[24];
        std::snprintf(text, sizeof text, "%s%u", tag, (amount / power) % 10u);
        texts[i] = text;
        power *= 10u;
    }
    return texts;
}

std::string DockActionImage(const int32_t action)
{
    return FromTable(kDockImages, action);
}

std::string PowerIconImage(const int32_t kind)
{
    return FromTable(kPowerIcons, kind);
}

std::string ComponentCircleImage(const int32_t kind)
{
    return FromTable(kCircles, kind);
}
