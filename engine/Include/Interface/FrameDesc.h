#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Corvath
{

class CFont;
class ITexture;

// The order of the five state textures and state colours of a description.
enum EControlState : uint32_t
{
    STATE_NORMAL = 0,
    STATE_FOCUSED = 1,
    STATE_PRESSED = 2,
    STATE_DISABLED = 3,
    STATE_HOVER = 4,
};
constexpr size_t kControlStateCount = 5;

// The colour descriptions start with: opaque white, which draws a texture unchanged.
constexpr uint32_t kDescWhite = 0xFFFFFFFFu;

using StateTextures = std::array<ITexture*, kControlStateCount>;
using StateColours = std::array<uint32_t, kControlStateCount>;

// What a frame is created from. Menus fill one and hand it to the interface's factory; the control copies
// what it reads (a font or texture gets a reference of the control's own) and keeps no pointer to the
// record, so one record may serve many controls. The record itself holds no references: its font and
// textures must live while controls are created from it.
//
// Records of the control kinds extend this one. A control reads their extension only when the kind tag
// equals its own type tag; the base fields it reads from any record.
struct SFrameDesc
{
    // Restores every field but the kind tag to its default.
    void Reset();

    uint8_t m_Enabled = 1;
    uint8_t m_Visible = 1;
    uint32_t m_Anchor = 0;   // see EAnchor
    CFont* m_Font = nullptr; // null: the factory's default font at creation
    std::string m_Text;
    int32_t m_AlignX = 0; // text alignment, as the text layout takes it
    int32_t m_AlignY = 0;
    float m_TextScale = 1.0f;
    StateTextures m_Textures{};
    uint32_t m_Kind = 0; // the type tag of the control the extension is for
};

// Fills a record's colours with opaque white.
template <size_t Count> constexpr std::array<uint32_t, Count> WhiteColours()
{
    std::array<uint32_t, Count> colours{};
    colours.fill(kDescWhite);
    return colours;
}

} // namespace Corvath
